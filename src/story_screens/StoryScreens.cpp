#include "story_screens/StoryScreens.h"

#include "frame/GameManager.h"
#include "platform/ui/UITemplate.h"

