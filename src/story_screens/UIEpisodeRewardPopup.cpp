#include "story_screens/UIEpisodeRewardPopup.h"

#include "frame/GameManager.h"
#include "frame/PoolManager.h"
#include "platform/ui/UIAnimation.h"

void UIEpisodeRewardPopup::Awake()
{
    // Pooled layers are never pushed, so they set themselves up as the registry would.
    SLayer::Initialization();
    platform::ui::RegisterHandler(this, "OnTouchConfirm", [this] { ExitPopUp(); });
}

void UIEpisodeRewardPopup::InitRewardPopup(const std::vector<ItemQtyData>& list, int type)
{
    m_List = list;
    m_Type = type;
}

void UIEpisodeRewardPopup::Show()
{
    SLayer::Show();
    m_Open = true;
    GameManager::Instance()->AddPopup(this);
}

void UIEpisodeRewardPopup::ExitPopUp()
{
    if (!m_Open) return;
    m_Open = false;
    platform::Handle<UIEpisodeRewardPopup> self(this);
    auto cb = std::move(m_DefaultBtnCallback);
    m_DefaultBtnCallback = nullptr;
    GameManager::Instance()->RemovePopup(this);
    if (cb) cb();
    if (self) PoolManager::Instance()->Push<UIEpisodeRewardPopup>(this);
}

void UIEpisodeRewardPopup::DisposeObject()
{
    if (m_Open) GameManager::Instance()->RemovePopup(this);
    m_Open = false;
    SLayer::DisposeObject();
}
