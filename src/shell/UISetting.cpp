#include "shell/UISetting.h"

#include "data/DataManager.h"
#include "frame/GameManager.h"

void UISetting::DisposeObject()
{
    DataManager::Instance()->SaveSettingData();
    if (s_UpdateVibrate) s_UpdateVibrate();
    SLayer::DisposeObject();
}

void UISetting::OnEscapeEvent() { GameManager::Instance()->Pop<UISetting>(); }
