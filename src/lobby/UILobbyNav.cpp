#include "lobby/UILobbyNav.h"

#include "data/Constants.h"
#include "data/DataManager.h"
#include "frame/GameManager.h"
#include "frame/PoolManager.h"
#include "lobby/UILobby.h"
#include "platform/runtime/Log.h"
#include "platform/ui/UIAnimation.h"
#include "platform/ui/UISprite.h"
#include "platform/ui/UITemplate.h"
#include "shell/UITopBar.h"
#include "story_screens/StoryScreens.h"
#include "story_screens/UIStoryModeSlot.h"

namespace
{
constexpr int kSTORY_ROWS = 31;
}

void UILobbyNav::Awake()
{
    if (auto* values = GetGameObject()->GetComponent<platform::ui::UITemplateValues>())
    {
        m_NormalBtnName = values->GetString("m_NormalBtnName", m_NormalBtnName);
        m_EndingBtnName = values->GetString("m_EndingBtnName", m_EndingBtnName);
    }
    platform::ui::RegisterHandler(this, "OnTouchEnterStory", [this] { OnTouchEnterStory(); });
}

void UILobbyNav::Initialization()
{
    SLayer::Initialization();
    SetIsEscapeEvent(false);
    SetIsTopCheckable(false);
}

void UILobbyNav::Show()
{
    const StoryData* story = DataManager::Instance()->UserStoryData();
    const bool ended = story && story->SCENE_NUMBER == Constants::kSCENE_LAST;
    platform::GameObject* btn = platform::ui::FindOptional(GetGameObject(), "StoryButton");
    if (auto* sprite = btn ? btn->GetComponent<platform::ui::UISprite>() : nullptr)
        sprite->SetSpriteName(ended ? m_EndingBtnName : m_NormalBtnName);
    SLayer::Show();
}

void UILobbyNav::OnTouchEnterStory()
{
    GameManager* gm = GameManager::Instance();
    const StoryData* story = DataManager::Instance()->UserStoryData();
    // The lobby stays when the next screen cannot be made.
    if (story && story->SCENE_NUMBER == Constants::kSCENE_LAST)
    {
        if (!gm->HasKey<UIEndingMode>()) gm->Push<UIEndingMode>(Constants::kPREFAB_UI_ENDINGMODE);
        if (!gm->HasKey<UIEndingMode>())
        {
            platform::Log::Error("the ending selection cannot open; the lobby stays");
            return;
        }
        gm->Show<UIEndingMode>();
        gm->Hide<UITopBar>();
    }
    else
    {
        PoolManager::Instance()->Create<UIStoryModeSlot>(Constants::kPREFAB_UI_STORYMODE_SLOT, kSTORY_ROWS);
        if (!gm->HasKey<UIStoryMode>()) gm->Push<UIStoryMode>(Constants::kPREFAB_UI_STORYMODE);
        if (!gm->HasKey<UIStoryMode>())
        {
            platform::Log::Error("the episode map cannot open; the lobby stays");
            return;
        }
        gm->Show<UIStoryMode>();
        if (UIStoryMode* map = gm->GetObject<UIStoryMode>())
            map->CheckTendencyOpen(UILobby::a_LawfulQty, UILobby::a_ChaoticQty);
        UILobby::a_LawfulQty = 0;
        UILobby::a_ChaoticQty = 0;
    }
    gm->Hide<UILobby>();
}
