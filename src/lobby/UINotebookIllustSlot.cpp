/*
 * Draws one illustration entry and opens the viewer on a tap. InitDefault sets the pictures and
 * the locked state, UpdateIcon then applies the player's progress, and TouchIcon looks the row up
 * again by missionIndex and hands it to the viewer with the getReward flag kept from UpdateIcon.
 */
#include "lobby/UINotebookIllustSlot.h"

#include "data/Constants.h"
#include "data/TableManager.h"
#include "frame/GameManager.h"
#include "frame/PoolManager.h"
#include "frame/TextManager.h"
#include "lobby/LobbyWidgets.h"
#include "lobby/UINoteBook.h"
#include "lobby/UINoteBookIllustPopUp.h"
#include "platform/runtime/Log.h"
#include "shell/ShellServices.h"

void UINotebookIllustSlot::Awake()
{
    using namespace platform::ui;
    platform::GameObject* go = GetGameObject();
    m_Illust_Sprite = FindWidget<UISprite>(go, "Illust");
    m_Locked_Sprite = FindWidget<UISprite>(go, "Locked/Sprite");
    m_Info_Label = FindWidget<UILabel>(go, "Info");
    m_Locked_Obj = FindOptional(go, "Locked");
    m_Reward_Obj = FindOptional(go, "Reward");
    lobby::BindButton(go, "", this, &UINotebookIllustSlot::TouchIcon);
}

void UINotebookIllustSlot::InitDefault(const NoteBookCutsceneData& data)
{
    m_MyData = data;
    missionIndex = data.INDEX;
    getReward = false;
    lobby::SetActive(m_Reward_Obj, false);
    lobby::SetActive(m_Locked_Obj, true);
    // A file name of cut01 gives the sprites cut01_open and cut01_locked.
    lobby::SetSprite(m_Illust_Sprite, TextManager::FormatText(m_IllustFormat, {data.FILE_NAME}));
    lobby::SetSprite(m_Locked_Sprite, TextManager::FormatText(m_LockFormat, {data.FILE_NAME}));
    lobby::SetLabel(m_Info_Label, shell::BundleText(data.INFO_INDEX));
    lobby::SetActive(m_Info_Label, true);
    lobby::SetButtonEnabled(GetGameObject(), false);
}

// Reached and not taken shows the reward mark; reached and taken shows none; not reached locks the
// slot, disables its button and shows no mark whatever isGetReward says.
void UINotebookIllustSlot::UpdateIcon(bool isClear, bool isGetReward)
{
    lobby::SetButtonEnabled(GetGameObject(), isClear);
    lobby::SetActive(m_Locked_Obj, !isClear);
    lobby::SetActive(m_Reward_Obj, isClear && !isGetReward);
    getReward = isGetReward;
}

bool UINotebookIllustSlot::IsTappable() const { return lobby::IsButtonEnabled(GetGameObject()); }

void UINotebookIllustSlot::TouchIcon()
{
    GameManager* gm = GameManager::Instance();
    // Pushed only when the manager does not have the viewer yet.
    if (!gm->HasKey<UINoteBookIllustPopUp>()) gm->Push<UINoteBookIllustPopUp>(Constants::kPREFAB_UI_ILLUST_POPUP);
    const NoteBookCutsceneData* entry = nullptr;
    // The entry pointer leads into this local copy, so the list must live until UpdateIllust has
    // copied the row into its own myData. With duplicate indexes the last row wins, since the loop
    // does not stop.
    const std::vector<NoteBookCutsceneData> entries = TableManager::Instance()->GetNoteBookCutSceneData();
    for (const NoteBookCutsceneData& e : entries)
        if (e.INDEX == missionIndex) entry = &e;
    if (auto* viewer = gm->GetObject<UINoteBookIllustPopUp>())
    {
        if (entry)
            viewer->UpdateIllust(*entry, entry->VOICE_DATA && !entry->VOICE_DATA->empty(), getReward);
        else
            platform::Log::Error("UINotebookIllustSlot: no illustration " + std::to_string(missionIndex));
    }
    gm->Hide<UINoteBook>();
}

void UINotebookIllustSlot::DisposeObject()
{
    auto* pools = PoolManager::Instance();
    if (pools->HasKey<UINotebookIllustSlot>()) pools->Push<UINotebookIllustSlot>(this);
    else GetGameObject()->SetActive(false);
}
