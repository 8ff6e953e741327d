/*
 * Runs the screen where the player picks the lobby character. Show calls Init, which pairs the
 * slots with the table rows and lets each slot work out its marks from the user record. A tapped
 * slot reports to its parent, either as a selection or, when locked, as a toast with the unlock
 * condition. The selection stays local until ClickConfirm sends it, and the reply changes the
 * lobby character and returns to the lobby. Opening the screen also reports the new characters as
 * seen.
 */
#include "lobby/UILobbySetting.h"

#include <algorithm>

#include "data/DataManager.h"
#include "data/TableManager.h"
#include "frame/GameManager.h"
#include "frame/PoolManager.h"
#include "frame/SoundManager.h"
#include "frame/SpriteNames.h"
#include "platform/ui/UISprite.h"
#include "frame/TextManager.h"
#include "lobby/UICommonCharacter.h"
#include "lobby/UILobby.h"
#include "platform/runtime/Log.h"
#include "platform/ui/UIAnimation.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UITemplate.h"
#include "server/NetworkManager.h"
#include "shell/UIToast.h"
#include "story/StoryManager.h"

namespace
{
// Reads the object's own active flag, and a missing object counts as not shown. The marks serve as
// state too: taps and Init read them back.
bool Shown(const platform::Handle<platform::GameObject>& go) { return go.Get() && go.Get()->IsActiveSelf(); }

void Mark(platform::Handle<platform::GameObject>& go, bool on)
{
    if (platform::GameObject* g = go.Get()) g->SetActive(on);
}

void PlayBuiltIn(kSFX sfx)
{
    if (SoundManager::HasInstance()) SoundManager::Instance()->PlayEffect(sfx);
}
}  // namespace

// ---------------------------------------------------------------- slot

void UILobbySettingSlot::Awake()
{
    using namespace platform::ui;
    platform::GameObject* go = GetGameObject();
    if (auto* l = FindOptional(go, "Name")) m_CharNameLabel = l->GetComponent<UILabel>();
    m_LockedObj = FindOptional(go, "Locked");
    m_SelectObj = FindOptional(go, "Select");
    m_NewObj = FindOptional(go, "New");
    m_NowOnObj = FindOptional(go, "NowOn");
    platform::Handle<UILobbySettingSlot> self(this);
    RegisterHandler(this, "OnTouchMySlot", [self] {
        if (auto* slot = self.Get()) slot->OnTouchMySlot();
    });
}

bool UILobbySettingSlot::IsLockedShown() const { return Shown(m_LockedObj); }
bool UILobbySettingSlot::IsNewShown() const { return Shown(m_NewObj); }
bool UILobbySettingSlot::IsSelectShown() const { return Shown(m_SelectObj); }
bool UILobbySettingSlot::IsNowOnShown() const { return Shown(m_NowOnObj); }

// OPEN_NUMBER is compared with scene numbers: one checked or purchased episode of that scene
// unlocks the character. 0 needs no episode, and without a story record everything else is locked.
bool UILobbySettingSlot::IsLocked(const CharacterSettingData& row)
{
    if (row.OPEN_NUMBER == 0) return false;
    const StoryData* story = DataManager::Instance()->UserStoryData();
    if (!story) return true;
    StoryManager* sm = StoryManager::Instance();
    auto ofScene = [&](const auto& e) { return sm->GetDirectionSceneNumber(e.INDEX) == row.OPEN_NUMBER; };
    return std::none_of(story->CHECKED_LIST.begin(), story->CHECKED_LIST.end(), ofScene) &&
           std::none_of(story->PURCHASE_STORY.begin(), story->PURCHASE_STORY.end(), ofScene);
}

void UILobbySettingSlot::InitMyData(const std::optional<CharacterSettingData>& row, UILobbySetting* parent)
{
    if (!row || !parent) return;
    m_MyData = row;
    m_ParentUI = parent;
    // Slots are refilled at each Show, and the returns below leave early, so marks and flag are
    // cleared first; otherwise a locked or new slot would keep those of the previous opening.
    m_IsOn = false;
    SetSelectObj(false);
    Mark(m_NewObj, false);
    Mark(m_NowOnObj, false);
    if (platform::ui::UILabel* name = m_CharNameLabel.Get()) name->SetText(TextManager::Instance()->GetBundleText(row->CHARACTER));
    if (auto* picture = platform::ui::FindOptional(GetGameObject(), "Picture"))
        SpriteManager::Instance()->UpdateFaceChip(picture->GetComponent<platform::ui::UISprite>(), row->CHARACTER);
    // Name and picture are already set by now, so a locked character can still be recognised.
    if (IsLocked(*row))
    {
        Mark(m_LockedObj, true);
        return;
    }
    Mark(m_LockedObj, false);
    const UserData* user = DataManager::Instance()->UserData();
    const CharacterSettingData* entry = nullptr;
    if (user)
        for (const CharacterSettingData& e : user->LOBBYCHARACTER)
            if (e.CHARACTER == row->CHARACTER)
            {
                entry = &e;
                break;
            }
    // An unlocked character without an entry in LOBBYCHARACTER has not been seen yet. It cannot be
    // the current one, so m_IsOn stays false.
    if (!entry)
    {
        Mark(m_NewObj, true);
        return;
    }
    Mark(m_NowOnObj, entry->IS_NOWON);
    m_IsOn = entry->IS_NOWON;
}

void UILobbySettingSlot::SetSelectObj(bool on) { Mark(m_SelectObj, on); }

void UILobbySettingSlot::OnTouchMySlot()
{
    UILobbySetting* parent = m_ParentUI.Get();
    if (!parent || !m_MyData) return;
    // The lock is taken from the mark set by InitMyData, not worked out again, so the tap agrees
    // with what the player sees.
    if (!IsLockedShown())
    {
        PlayBuiltIn(kSFX::CONFIRM);
        parent->SetSelectCharData(*m_MyData);
        return;
    }
    TextManager* texts = TextManager::Instance();
    // Above 1000 the toast names the character and the title of the scene's first episode, with an
    // empty title if there is none. Up to 1000 it shows the number itself: 12 appears as "12".
    if (m_MyData->OPEN_NUMBER > 1000)
    {
        std::string title;
        if (auto episodes = StoryManager::Instance()->GetDirectionFromScene(m_MyData->OPEN_NUMBER); episodes && !episodes->empty())
            title = texts->GetBundleText(episodes->front().STRING_INDEX);
        parent->PrintToast(TextManager::FormatText(texts->GetBundleText(1087), {texts->GetBundleText(m_MyData->CHARACTER), title}),
                           false);
    }
    else
        parent->PrintToast(TextManager::FormatText(texts->GetBundleText(1086), {std::to_string(m_MyData->OPEN_NUMBER)}), false);
}

// ---------------------------------------------------------------- chooser

void UILobbySetting::Awake()
{
    using namespace platform::ui;
    platform::GameObject* go = GetGameObject();
    // Child order matters, as Init gives table row i to button i. Children without the slot
    // component are left out and take no index.
    if (platform::GameObject* list = FindOptional(go, "Slots"))
        for (size_t i = 0; i < list->ChildCount(); ++i)
            if (auto* slot = list->GetChild(i)->GetComponent<UILobbySettingSlot>()) m_CharacterBtns.emplace_back(slot);
    platform::Handle<UILobbySetting> self(this);
    RegisterHandler(this, "ClickConfirm", [self] {
        if (auto* s = self.Get()) s->ClickConfirm();
    });
    RegisterHandler(this, "OnTouchClose", [self] {
        if (auto* s = self.Get()) s->OnTouchClose();
    });
}

void UILobbySetting::Show()
{
    Init();
    SLayer::Show();
}

void UILobbySetting::Init()
{
    const std::vector<CharacterSettingData>& rows = TableManager::Instance()->GetCharSetList();
    m_NewList.clear();
    m_SelectCharacter.reset();
    // The shorter of the two lists sets the limit: surplus slots are left as they are, and surplus
    // rows do not appear.
    for (size_t i = 0; i < m_CharacterBtns.size() && i < rows.size(); ++i)
    {
        UILobbySettingSlot* slot = m_CharacterBtns[i].Get();
        if (!slot) continue;
        slot->InitMyData(rows[i], this);
        // The table row is stored, not the record's entry, because SetSelectCharData compares the
        // selection with the slots' m_MyData, which are table rows too.
        if (slot->m_IsOn) m_SelectCharacter = rows[i];
        if (slot->IsNewShown()) m_NewList.push_back(rows[i].CHARACTER);
    }
    // Must follow the loop, which collects m_NewList. The New marks already on the slots stay
    // visible until the next Init.
    RemoveNotifications();
}

void UILobbySetting::RemoveNotifications()
{
    const UserData* user = DataManager::Instance()->UserData();
    if (!user) return;
    auto now = std::find_if(user->LOBBYCHARACTER.begin(), user->LOBBYCHARACTER.end(),
                            [](const CharacterSettingData& e) { return e.IS_NOWON; });
    // Without a current character the marks stay in the record for the next opening.
    if (now == user->LOBBYCHARACTER.end()) return;
    // Copied out because the iterator points into the user record, which must not be relied on
    // once requests are under way.
    const int current = now->CHARACTER;
    NetworkManager* net = NetworkManager::Instance();
    for (int code : m_NewList) net->ReqSeenLobbyCharacter(code, nullptr);
    m_NewList.clear();
    // ClickConfirm sends this same request for the player's choice, so the current character goes
    // last. With 7 and 9 new and 3 current, the order is 7, 9, 3.
    net->ReqSeenLobbyCharacter(current, nullptr);
}

void UILobbySetting::SetSelectCharData(const CharacterSettingData& data)
{
    // Tapping the selected character again drops back to the current one. With A current, tapping
    // B selects it, and tapping B once more clears its highlight and selects A.
    if (m_SelectCharacter && *m_SelectCharacter == data)
    {
        for (auto& h : m_CharacterBtns)
            if (UILobbySettingSlot* slot = h.Get(); slot && slot->m_MyData && *slot->m_MyData == data)
                slot->SetSelectObj(!slot->IsSelectShown());
        // If no slot is current, the selection stays empty and ClickConfirm does nothing.
        m_SelectCharacter.reset();
        for (auto& h : m_CharacterBtns)
            if (UILobbySettingSlot* slot = h.Get(); slot && slot->m_IsOn)
            {
                m_SelectCharacter = slot->m_MyData;
                break;
            }
        return;
    }
    m_SelectCharacter = data;
    for (auto& h : m_CharacterBtns)
        if (UILobbySettingSlot* slot = h.Get())
            slot->SetSelectObj(slot->m_MyData && *slot->m_MyData == data);
}

void UILobbySetting::ClickConfirm()
{
    if (!m_SelectCharacter) return;
    PlayBuiltIn(kSFX::CONFIRM);
    const int code = m_SelectCharacter->CHARACTER;
    // The callback captures only the code, not this screen, which it removes itself and which may
    // be closed before the reply comes. Until the callback runs, the screen stays open.
    NetworkManager::Instance()->ReqSeenLobbyCharacter(code, [code] {
        GameManager* gm = GameManager::Instance();
        if (UILobby* lobby = gm->GetObject<UILobby>()) lobby->ChageLobbyCharacter(UICommonCharacter::ReturnCharData(code, 0, 1));
        gm->Pop<UILobbySetting>();
        gm->Show<UILobby>();
    });
}

void UILobbySetting::OnTouchClose()
{
    PlayBuiltIn(kSFX::CANCEL);
    GameManager* gm = GameManager::Instance();
    // The selection is dropped without a request, but the seen reports sent on opening are not
    // taken back.
    gm->Pop<UILobbySetting>();
    gm->Show<UILobby>();
}

void UILobbySetting::PrintToast(const std::string& message, bool positive)
{
    // While the last toast is still visible, a new message is dropped, not queued, so repeated
    // taps on locked slots do not stack toasts.
    if (UIToast* last = a_Toast.Get(); last && last->IsStripVisible()) return;
    UIToast* toast = PoolManager::Instance()->Pop<UIToast>();
    if (!toast) return;
    toast->SetToast(message, positive, false, nullptr, 0);
    a_Toast = toast;
}
