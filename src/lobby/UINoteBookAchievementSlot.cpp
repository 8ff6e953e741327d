/*
 * Shows one achievement in the notebook and opens its popup when tapped. InitDefault puts the slot
 * in its locked look, and UpdateIcon later moves it to the opened look, with or without the reward
 * taken. Both keep m_ArchiveStatus in step with the visible objects, and OnTouchSlot decides by
 * that status.
 */
#include "lobby/UINoteBookAchievementSlot.h"

#include "data/Constants.h"
#include "frame/GameManager.h"
#include "frame/PoolManager.h"
#include "frame/TextManager.h"
#include "lobby/LobbyWidgets.h"
#include "lobby/UIAchivementPopUp.h"
#include "platform/ui/UIWidget.h"
#include "shell/ShellServices.h"

void UINoteBookAchievementSlot::Awake()
{
    using namespace platform::ui;
    platform::GameObject* go = GetGameObject();
    m_TitleNumLabel = FindWidget<UILabel>(go, "TitleNum");
    m_ContentLabel = FindWidget<UILabel>(go, "Content");
    m_TimeInfoLabel = FindWidget<UILabel>(go, "Info");
    m_LockedObj = FindOptional(go, "Locked");
    m_OpenedObj = FindOptional(go, "Opened");
    m_BeforeRewardObj = FindOptional(go, "BeforeReward");
    m_AfterRewardObj = FindOptional(go, "AfterReward");
    if (auto* t = FindOptional(go, "TitleSprite")) m_TitleSprite = t->GetComponent<UIWidget>();
    if (auto* values = go->GetComponent<UITemplateValues>())
    {
        m_LockedTitleColor = values->GetColor("m_LockedTitleColor", m_LockedTitleColor);
        m_OpenedTitleColor = values->GetColor("m_OpenedTitleColor", m_OpenedTitleColor);
        m_LockedTextColor = values->GetColor("m_LockedTextColor", m_LockedTextColor);
        m_OpenedTextColor = values->GetColor("m_OpenedTextColor", m_OpenedTextColor);
    }
    lobby::BindButton(go, "", this, &UINoteBookAchievementSlot::OnTouchSlot);
}

void UINoteBookAchievementSlot::InitDefault(const MemoryAchivementData& data)
{
    m_MyData = data;
    m_ArchiveIdx = data.INDEX;
    lobby::SetLabel(m_TitleNumLabel, TextManager::FormatText(shell::BundleText(2554), {std::to_string(data.INDEX)}));
    lobby::SetLabel(m_ContentLabel, shell::BundleText(data.TITLE_NAME_INDEX));
    lobby::SetLabel(m_TimeInfoLabel, shell::BundleText(data.INFO_INDEX));
    // The full reset matters because slots come from a pool and UpdateIcon does nothing for an
    // achievement not yet cleared. Without it, a reused slot could keep the opened look of its
    // previous entry.
    m_ArchiveStatus = ArchiveStatus::NotCleared;
    lobby::SetActive(m_LockedObj, true);
    lobby::SetActive(m_OpenedObj, false);
    lobby::SetActive(m_BeforeRewardObj, false);
    lobby::SetActive(m_AfterRewardObj, false);
    SetColors(false);
}

void UINoteBookAchievementSlot::UpdateIcon(bool isClear, bool isGetReward)
{
    // The change goes one way: a row that is not cleared leaves the slot as it was, even if it
    // says the reward was taken. Going back to the locked look takes InitDefault.
    if (!isClear) return;
    m_ArchiveStatus = isGetReward ? ArchiveStatus::AfterReward : ArchiveStatus::BeforeReward;
    lobby::SetActive(m_BeforeRewardObj, !isGetReward);
    lobby::SetActive(m_AfterRewardObj, isGetReward);
    lobby::SetActive(m_LockedObj, false);
    lobby::SetActive(m_OpenedObj, true);
    SetColors(true);
}

void UINoteBookAchievementSlot::SetColors(bool open)
{
    if (m_TitleSprite) m_TitleSprite->SetColor(open ? m_OpenedTitleColor : m_LockedTitleColor);
    // The title number and the content share this colour; m_TimeInfoLabel keeps its own.
    const platform::Color text = open ? m_OpenedTextColor : m_LockedTextColor;
    if (m_TitleNumLabel) m_TitleNumLabel->SetColor(text);
    if (m_ContentLabel) m_ContentLabel->SetColor(text);
}

void UINoteBookAchievementSlot::OnTouchSlot()
{
    if (m_ArchiveStatus == ArchiveStatus::NotCleared) return;
    shell::PlaySfx("CONFIRM");
    GameManager* gm = GameManager::Instance();
    // The popup is pushed only when the manager has none, then fetched and filled on each tap, so
    // an existing popup is given this slot's achievement.
    if (!gm->HasKey<UIAchivementPopUp>()) gm->Push<UIAchivementPopUp>(Constants::kPREFAB_UI_NOTEBOOK_ACHIEVEMENT_POPUP);
    if (auto* popup = gm->GetObject<UIAchivementPopUp>()) popup->InitMyPopUpData(m_MyData);
}

void UINoteBookAchievementSlot::DisposeObject()
{
    auto* pools = PoolManager::Instance();
    // The slot goes back to its pool for reuse; when the manager has no such pool, it is just
    // hidden.
    if (pools->HasKey<UINoteBookAchievementSlot>()) pools->Push<UINoteBookAchievementSlot>(this);
    else GetGameObject()->SetActive(false);
}
