#include "shell/UISetting.h"

#include "data/DataManager.h"
#include "frame/GameManager.h"
#include "story/StoryManager.h"

void UISetting::DisposeObject()
{
    DataManager::Instance()->SaveSettingData();
    // The story engine takes the vibration setting when the screen closes.
    StoryManager::Instance()->UpdateVibrate();
    SLayer::DisposeObject();
}

void UISetting::OnEscapeEvent() { GameManager::Instance()->Pop<UISetting>(); }
