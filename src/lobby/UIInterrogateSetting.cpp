/*
 * Fills the four interrogation character buttons and sends the player from the chooser to the room
 * or back to the lobby. Show hands each button its row of the character table, and the button
 * works out its own portrait, name, lock and badge from it. A click returns to the chooser through
 * the parent handle taken in InitSlot: an open slot ends in FinishSetting, a locked one in a
 * toast. FinishSetting hides the chooser only after the room has opened, so a failure leaves the
 * player where they were.
 */
#include "lobby/UIInterrogateSetting.h"

#include "data/Constants.h"
#include "data/DataManager.h"
#include "data/TableManager.h"
#include "frame/GameManager.h"
#include "frame/PoolManager.h"
#include "frame/SoundManager.h"
#include "frame/TextManager.h"
#include "lobby/InterrogateRules.h"
#include "lobby/UIInterrogateLobby.h"
#include "lobby/UILobby.h"
#include "platform/runtime/Log.h"
#include "platform/ui/UIAnimation.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UISprite.h"
#include "platform/ui/UITemplate.h"
#include "shell/UIToast.h"
#include "shell/UITopBar.h"
#include "shell/UITutorial.h"

namespace
{
using platform::ui::FindOptional;

// Ignores an empty handle, so a template without the optional object needs no check at the call.
void Active(const platform::Handle<platform::GameObject>& go, bool on)
{
    if (platform::GameObject* g = go.Get()) g->SetActive(on);
}

// Gives an empty handle both when the path is not found and when the object lacks the component;
// users of the handle must test Get().
template <class T>
platform::Handle<T> Comp(platform::GameObject* root, const char* path)
{
    platform::GameObject* go = FindOptional(root, path);
    return platform::Handle<T>(go ? go->GetComponent<T>() : nullptr);
}

// The locked toast names the unlock number; the wording is ours.
constexpr const char* kLOCKED_TEXT = "Opens at {0}.";
}  // namespace

void UIInterrogateSettingSlot::Awake()
{
    platform::GameObject* go = GetGameObject();
    m_NewNotiObject = FindOptional(go, "m_NewNotiObject");
    m_LockedObject = FindOptional(go, "m_LockedObject");
    m_CharSprite = Comp<platform::ui::UISprite>(go, "m_CharSprite");
    m_PushPinSprite = Comp<platform::ui::UISprite>(go, "m_PushPinSprite");
    m_CharNameLabel = Comp<platform::ui::UILabel>(go, "m_CharNameLabel");
    platform::Handle<UIInterrogateSettingSlot> self(this);
    // The handler keeps a handle instead of a raw pointer, so a click arriving after the slot is
    // gone does nothing.
    platform::ui::RegisterHandler(this, "OnClickMyButton", [self] {
        if (auto* s = self.Get()) s->OnClickMyButton();
    });
}

// A null row leaves the slot as it was. On a first call that means no parent either, so clicks are
// ignored.
void UIInterrogateSettingSlot::InitSlot(const CharacterSettingData* row)
{
    if (!row) return;
    m_MyData = *row;
    m_MyCharIdx = row->CHARACTER;
    Active(m_LockedObject, false);
    // The badge has to be cleared here, because SetMyButtonUI can only switch it on; otherwise a
    // badge from an earlier showing would stay after the episode was bought.
    Active(m_NewNotiObject, false);
    m_ParentUI = GameManager::Instance()->GetObject<UIInterrogateSetting>();
    SetMyButtonUI();
    Show();
}

// Asks the record afresh on each call, and answers false while no story data is loaded.
bool UIInterrogateSettingSlot::ChechAvailable() const
{
    const StoryData* story = DataManager::Instance()->UserStoryData();
    return story && interrogate::HasNewEpisode(*story, m_MyCharIdx);
}

bool UIInterrogateSettingSlot::IsBadgeShown() const
{
    return m_NewNotiObject.Get() && m_NewNotiObject.Get()->IsActiveSelf();
}

void UIInterrogateSettingSlot::SetMyButtonUI()
{
    const int code = m_MyCharIdx;
    // The portrait and the name are set together or not at all: one missing widget or a code
    // outside 1 to 5 leaves both unchanged.
    if (m_CharSprite.Get() && m_CharNameLabel.Get() && code >= 1 && code <= 5)
    {
        // The sprite number is ten times the code less ten: character 3 gives 20, hence
        // "Btn_Lobby_Change_Character020".
        m_CharSprite.Get()->SetSpriteName(TextManager::FormatText(a_TempFormat, {std::to_string(10 * code - 10)}));
        m_CharNameLabel.Get()->SetText(TextManager::Instance()->GetBundleText(code));
    }
    // Pins are numbered one below the character, so character 2 uses "Img_Lobby_Change_Deco01".
    if (auto* pin = m_PushPinSprite.Get()) pin->SetSpriteName("Img_Lobby_Change_Deco0" + std::to_string(code - 1));
    Active(m_LockedObject, m_ButtonState == MyState::Locked);
    if (ChechAvailable()) Active(m_NewNotiObject, true);
}

void UIInterrogateSettingSlot::OnClickMyButton()
{
    UIInterrogateSetting* parent = m_ParentUI.Get();
    if (!parent) return;
    if (SoundManager::HasInstance()) SoundManager::Instance()->PlayEffect(kSFX::CONFIRM);
    if (m_ButtonState != MyState::Locked)
    {
        parent->FinishSetting(m_MyCharIdx);
        return;
    }
    // Without a stored row the toast names 0 as the unlock number.
    parent->PrintToast(TextManager::FormatText(kLOCKED_TEXT, {std::to_string(m_MyData ? m_MyData->OPEN_NUMBER : 0)}), false);
}

// ---------------------------------------------------------------- chooser

void UIInterrogateSetting::Awake()
{
    platform::GameObject* go = GetGameObject();
    // Buttons are stored in code order from 2 to 5, and Show relies on it: the list position alone
    // decides which character a button gets.
    for (int code = 2; code <= 5; ++code)
        if (auto* b = FindOptional(go, "Buttons/UIInterroSettingSlot_" + std::to_string(code)))
            m_ButtonList.emplace_back(b->GetComponent<UIInterrogateSettingSlot>());
    m_TipLabel = Comp<platform::ui::UILabel>(go, "m_TipLabel");
    m_SelkorPanel = FindOptional(go, "Buttons/UIInterroSettingSlot_2");
    m_DovrinPanel = FindOptional(go, "Buttons/UIInterroSettingSlot_3");
    m_CaspelPanel = FindOptional(go, "Buttons/UIInterroSettingSlot_4");
    m_OrdanePanel = FindOptional(go, "Buttons/UIInterroSettingSlot_5");
    platform::Handle<UIInterrogateSetting> self(this);
    platform::ui::RegisterHandler(this, "OnClickBack", [self] {
        if (auto* s = self.Get()) s->OnClickBack();
    });
}

void UIInterrogateSetting::Show()
{
    const std::vector<CharacterSettingData>& rows = TableManager::Instance()->GetCharSetList();
    for (size_t i = 0; i < m_ButtonList.size(); ++i)
    {
        UIInterrogateSettingSlot* button = m_ButtonList[i].Get();
        if (!button) continue;
        const CharacterSettingData* row = nullptr;
        // Index 0 looks for character 2 and index 3 for character 5. The search runs to the end,
        // so with duplicate rows the last one wins.
        for (const CharacterSettingData& r : rows)
            if (r.CHARACTER == static_cast<int>(i) + 2) row = &r;
        button->InitSlot(row);
    }
    if (SoundManager::HasInstance()) SoundManager::Instance()->PlayBGM(kBUNDLE::BGM, EnumName(kBGM::LOBBY));
    SLayer::Show();
    const UserData* user = DataManager::Instance()->UserData();
    // A zero date means the tutorial has not been completed; it is pushed over the chooser after
    // SLayer::Show, and FinishSetting removes it.
    if (user && user->TUTORIAL_CLEAR.INTERROGATE_SELECT_DT == 0)
    {
        GameManager* gm = GameManager::Instance();
        if (!gm->HasKey<UITutorial>()) gm->Push<UITutorial>(Constants::kPREFAB_UI_TUTORIAL);
        gm->Notify<UITutorial>(UITutorial::TUTORIALTYPE::Interrogate_Select);
    }
}

// Codes outside 0 to 5 are dropped before anything is changed. The tutorial is popped before the
// room is tried, so it is gone even if the room fails to open.
void UIInterrogateSetting::FinishSetting(int code)
{
    if (code < 0 || code > 5) return;
    GameManager* gm = GameManager::Instance();
    if (gm->HasKey<UITutorial>()) gm->Pop<UITutorial>();
    if (!UIInterrogateLobby::OpenRoom(code))
    {
        platform::Log::Info("the interrogation room cannot open");
        return;
    }
    gm->Show<UITopBar>();
    gm->Notify<UITopBar>(UITopBar::kNOTIFY::ShowTendency);
    Hide();
}

void UIInterrogateSetting::OnClickBack()
{
    if (SoundManager::HasInstance()) SoundManager::Instance()->PlayEffect(kSFX::CANCEL);
    GameManager* gm = GameManager::Instance();
    // Popping removes this very layer, so the manager is fetched beforehand and no member is
    // touched afterwards.
    gm->Pop<UIInterrogateSetting>();
    gm->Show<UILobby>();
}

void UIInterrogateSetting::PrintToast(const std::string& text, bool isPositive)
{
    // While the last toast is still visible a new one is dropped, not queued, so repeated taps on
    // a locked slot do not stack strips.
    if (UIToast* last = a_Toast.Get(); last && last->IsStripVisible()) return;
    UIToast* toast = PoolManager::Instance()->Pop<UIToast>();
    if (!toast) return;
    toast->SetToast(text, isPositive, false, nullptr, 0);
    a_Toast = toast;
}
