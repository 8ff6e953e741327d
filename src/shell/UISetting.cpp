#include "shell/UISetting.h"

#include "data/DataManager.h"
#include "data/Constants.h"
#include "frame/GameManager.h"
#include "platform/ui/UIAnimation.h"
#include "platform/ui/UITemplate.h"
#include "services/UIAccountLink.h"
#include "story/StoryManager.h"

void UISetting::Initialization()
{
    SLayer::Initialization();
    platform::ui::RegisterHandler(this, "OnTouchAccountLink", [this] { OnTouchAccountLink(); });
    using L = SettingData::kLOGIN_TYPE;
    const L type = DataManager::Instance()->SettingData().LOGIN_TYPE;
    if (auto* link = platform::ui::FindOptional(GetGameObject(), "AccountLink"))
        link->SetActive(type == L::None || type == L::Guest);
}

void UISetting::OnTouchAccountLink()
{
    GameManager::Instance()->Push<UIAccountLink>(Constants::kPREFAB_UI_ACCOUNT_LINK);
}

void UISetting::DisposeObject()
{
    DataManager::Instance()->SaveSettingData();
    // The story engine takes the vibration setting when the screen closes.
    StoryManager::Instance()->UpdateVibrate();
    SLayer::DisposeObject();
}

void UISetting::OnEscapeEvent() { GameManager::Instance()->Pop<UISetting>(); }
