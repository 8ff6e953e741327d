/*
 * Decides whether a call's condition is met and runs the lobby where a caller is chosen. InitLobby
 * builds a pooled entry for each code from 2 to 5, and each entry fetches and keeps its own call
 * list. UpdateBtns redraws the entries from the user record without fetching those lists again. A
 * tap hides the lobby and passes the entry's list to UIPhoneCallHistory, whose buttons use the
 * same condition test; going back returns the entries to their pool.
 */
#include "story_screens/UIPhoneCallLobby.h"

#include <algorithm>

#include "data/Constants.h"
#include "data/DataManager.h"
#include "data/UserData.h"
#include "frame/GameManager.h"
#include "frame/PoolManager.h"
#include "frame/SoundManager.h"
#include "frame/SpriteNames.h"
#include "frame/TextManager.h"
#include "lobby/UILobby.h"
#include "platform/runtime/Log.h"
#include "platform/ui/UIAnimation.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UISprite.h"
#include "platform/ui/UITemplate.h"
#include "shell/ShellServices.h"
#include "story/StoryManager.h"
#include "story_screens/UIPhoneCallHistory.h"

namespace
{
template <class T>
T* Find(platform::GameObject* root, const char* name)
{
    platform::GameObject* go = platform::ui::FindOptional(root, name);
    return go ? go->GetComponent<T>() : nullptr;
}

bool Holds(const std::vector<IndexTimeData>& list, int index)
{
    return std::any_of(list.begin(), list.end(), [index](const IndexTimeData& e) { return e.INDEX == index; });
}
}  // namespace

// Only the first condition counts, and a call without one is open. The new mark in the lobby and
// the locked state in the call list both rest on this answer, so a change here moves both.
bool IsCallConditionMet(const UserData& user, const DirectionData& call)
{
    if (call.IF.empty()) return true;
    const IfData& c = call.IF.front();
    const StoryData& story = user.STORY;
    switch (c.NEED_TYPE)
    {
        case IfData::kTYPE::Favor:
        case IfData::kTYPE::Tendency:
            // Read from the best record and not from the quantity held now. Type, item and
            // quantity must match in one entry: a need of 50 passes with a best of 50 and fails
            // with 49.
            return std::any_of(user.BEST_RECORD.begin(), user.BEST_RECORD.end(), [&](const BestQtyData& b) {
                return b.TYPE == static_cast<int>(c.NEED_TYPE) && b.ITEM_CODE == c.NEED_INDEX && b.QTY >= c.NEED_QTY;
            });
        case IfData::kTYPE::SceneNumber:
            // Needs a checked episode with exactly this scene number; a later one does not stand
            // in for it.
            return std::any_of(story.CHECKED_LIST.begin(), story.CHECKED_LIST.end(), [&](const RewardGetData& r) {
                return StoryManager::Instance()->GetDirectionSceneNumber(r.INDEX) == c.NEED_INDEX;
            });
        // Uses the present quantity, so spending the item can close the condition again.
        case IfData::kTYPE::Item: return DataManager::Instance()->GetItemQty(c.NEED_INDEX) >= c.NEED_QTY;
        // Looks up the call's own index in OPEN_CALL; the condition's index and quantity play no
        // part.
        case IfData::kTYPE::Select: return Holds(story.OPEN_CALL, call.INDEX);
        // An unknown type counts as unmet, which keeps the call locked.
        default: return false;
    }
}

// ---- character entry

void UIPhoneCallCharSlot::Awake() { Bind(); }

void UIPhoneCallCharSlot::Bind()
{
    if (m_Bound) return;
    m_Bound = true;
    platform::GameObject* root = GetGameObject();
    m_CharSD_Sprite = Find<platform::ui::UISprite>(root, "m_CharSD_Sprite");
    m_CharName_Label = Find<platform::ui::UILabel>(root, "m_CharName_Label");
    m_NewObj = platform::ui::FindOptional(root, "m_NewObj");
    m_TotalCount_Label = Find<platform::ui::UILabel>(root, "m_TotalCount_Label");
    // Portrait names come from the template. Without that component the list stays empty and
    // UpdateUI logs the missing portrait.
    if (const auto* v = root->GetComponent<platform::ui::UITemplateValues>())
        m_SD_string = v->GetStringList("m_SD_string");
    platform::ui::RegisterHandler(this, "ClickChracterBtn", [this] { ClickChracterBtn(); });
}

void UIPhoneCallCharSlot::InitCharBtn(int code)
{
    Bind();
    // A code outside 2 to 5 leaves the entry with its earlier code and list.
    if (code < 2 || code > 5) return;
    m_MyCharIdx = code;
    m_MyCharList = StoryManager::Instance()->GetCallDirection(code);
    UpdateUI();
}

bool UIPhoneCallCharSlot::CheckAvilable() const
{
    const UserData* user = DataManager::Instance()->UserData();
    if (!user) return false;
    // True when at least one call is open and not yet in CHECKED_CALL; this drives the new mark.
    return std::any_of(m_MyCharList.begin(), m_MyCharList.end(), [&](const DirectionData& call) {
        return IsCallConditionMet(*user, call) && !Holds(user->STORY.CHECKED_CALL, call.INDEX);
    });
}

void UIPhoneCallCharSlot::UpdateUI()
{
    // Guards the subtraction below: code 2 maps to portrait 0 and code 5 to 3, while a smaller
    // code would wrap to a huge unsigned index.
    if (m_MyCharIdx < 2) return;
    const size_t at = static_cast<size_t>(m_MyCharIdx - 2);
    if (m_CharSD_Sprite)
    {
        if (at < m_SD_string.size())
        {
            // The callers' portraits lie in the face chip atlas; the template's sprite names no atlas of its own.
            SpriteManager::Instance()->UpdateAtlas(m_CharSD_Sprite, SpriteManager::kFACE_CHIP_ATLAS_NAME);
            m_CharSD_Sprite->SetSpriteName(m_SD_string[at]);
        }
        else
            platform::Log::Error("[ERROR!] no portrait for the caller " + std::to_string(m_MyCharIdx));
    }
    // The caller's code is also the text id of the name.
    if (m_CharName_Label) m_CharName_Label->SetText(shell::BundleText(m_MyCharIdx));
    const StoryData* story = DataManager::Instance()->UserStoryData();
    // Counts this caller's calls found in PURCHASE_STORY; 3 bought out of 8 fills the text with 3
    // and 8. Without a record the count is 0.
    const size_t bought = story ? std::count_if(m_MyCharList.begin(), m_MyCharList.end(),
                                                [&](const DirectionData& d) { return Holds(story->PURCHASE_STORY, d.INDEX); })
                                : 0;
    if (m_TotalCount_Label)
        m_TotalCount_Label->SetText(TextManager::FormatText(
            shell::BundleText(1231), {std::to_string(bought), std::to_string(m_MyCharList.size())}));
    if (m_NewObj) m_NewObj->SetActive(CheckAvilable());
}

void UIPhoneCallCharSlot::ClickChracterBtn()
{
    // Code 0 means the entry was never given a caller.
    if (m_MyCharIdx == 0) return;
    SoundManager::Instance()->PlayEffect(kBUNDLE::SFX, Enum(kSFX::CONFIRM));
    GameManager* gm = GameManager::Instance();
    gm->Hide<UIPhoneCallLobby>();
    if (!gm->HasKey<UIPhoneCallHistory>()) gm->Push<UIPhoneCallHistory>(Constants::kPREFAB_UI_PHONE_CALL_HISTORY);
    gm->Show<UIPhoneCallHistory>();
    // The address of the member list is enough, since InitMyRecord reads it during the call and
    // each button keeps its own copy of its data.
    if (UIPhoneCallHistory* list = gm->GetObject<UIPhoneCallHistory>()) list->InitMyRecord(&m_MyCharList);
}

// ---- lobby

void UIPhoneCallLobby::Initialization()
{
    SLayer::Initialization();
    m_ButtonParent = platform::ui::FindOptional(GetGameObject(), "m_ButtonParent");
    platform::ui::RegisterHandler(this, "OnClickBack", [this] { OnClickBack(); });
}

void UIPhoneCallLobby::Notify(Enum code)
{
    if (code == NotifyType::InitLobby)
        InitCharBtns();
    else if (code == NotifyType::UpdateBtns)
        UpdateBtns();
    // The base class gets each code too, after the lobby has acted on it.
    SLayer::Notify(code);
}

void UIPhoneCallLobby::Show()
{
    SLayer::Show();
    SoundManager::Instance()->PlayBGM(kBUNDLE::BGM, std::string("PHONE"));
}

void UIPhoneCallLobby::InitCharBtns()
{
    platform::Transform* parent = m_ButtonParent ? &m_ButtonParent->GetTransform() : &GetTransform();
    // Appends to m_BtnList, so the lobby should be built once per opening; OnClickBack is what
    // empties the list.
    for (int code = 2; code <= 5; ++code)
    {
        auto* slot = PoolManager::Instance()->Pop<UIPhoneCallCharSlot>(parent);
        if (!slot) return;
        slot->InitCharBtn(code);
        platform::Transform& tr = slot->GetTransform();
        // Entries stand 220 apart going down: codes 2, 3, 4 and 5 land at y 270, 50, -170 and
        // -390. The depth of the template is kept.
        tr.SetLocalPosition({35.f, 270.f - 220.f * (code - 2), tr.LocalPosition().z});
        m_BtnList.push_back(slot);
        slot->Show();
    }
}

void UIPhoneCallLobby::UpdateBtns()
{
    for (UIPhoneCallCharSlot* slot : m_BtnList) slot->UpdateUI();
}

void UIPhoneCallLobby::OnClickBack()
{
    SoundManager::Instance()->PlayEffect(kBUNDLE::SFX, Enum(kSFX::BACK));
    // The entries are returned while the lobby still exists, and the list is then cleared so that
    // it keeps no pointer to an entry the pool may hand out again.
    for (UIPhoneCallCharSlot* slot : m_BtnList) PoolManager::Instance()->Push<UIPhoneCallCharSlot>(slot);
    m_BtnList.clear();
    GameManager* gm = GameManager::Instance();
    gm->Pop<UIPhoneCallLobby>();
    // The main lobby is created only if it is not already held, so an existing one is shown again
    // as it was.
    if (!gm->HasKey<UILobby>()) gm->Push<UILobby>(Constants::kPREFAB_UI_LOBBY);
    gm->Show<UILobby>();
}
