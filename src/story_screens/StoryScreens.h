#pragma once
// Story screens that the story engine and the frame reach by type; their own screens fill them in.
#include "frame/Enum.h"
#include "frame/SLayer.h"
#include "story_screens/UIStoryMode.h"
#include "story_screens/UIStoryOption.h"
#include "story_screens/UIStorySpineCharacter.h"

class UIEndingMode : public SLayer
{
};

class UIPhoneCallHistory : public SLayer
{
};
