#pragma once
// Story screens that the story engine and the frame reach by type.
#include "frame/Enum.h"
#include "frame/SLayer.h"
#include "story_screens/UIEndingMode.h"
#include "story_screens/UIPhoneCallHistory.h"
#include "story_screens/UIStoryMode.h"
#include "story_screens/UIStoryOption.h"
#include "story_screens/UIStorySpineCharacter.h"
