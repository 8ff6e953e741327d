/*
 * Derives one access state per episode button from the user's story record, then uses that state
 * both to pick what the button shows and to decide what a tap does. SetMySlotData drives it: bind
 * the widgets, store the episode and its row, run SetMyState, then SetMyUI, which only reads the
 * state already worked out. A tap trusts the stored state too, so SetMyState has to run again
 * after the record changes. In a Tendency row the siblings are alternatives and are judged
 * together through the parent's m_ThisList.
 */
#include "story_screens/UIMemberSlot.h"

#include <algorithm>
#include <string>

#include "data/DataManager.h"
#include "data/EventManager.h"
#include "frame/GameManager.h"
#include "frame/SoundManager.h"
#include "frame/TextManager.h"
#include "platform/runtime/Log.h"
#include "platform/ui/UIAnimation.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UITemplate.h"
#include "server/NetworkManager.h"
#include "shell/ShellServices.h"
#include "shell/UITopBar.h"
#include "story/StoryManager.h"
#include "story_screens/UIStoryMode.h"
#include "story_screens/UIStoryModeSlot.h"

namespace
{
using T = DirectionData::kTYPE;
// Item index whose held quantity a tap on a NeedBuy button compares with the episode's price.
constexpr int kSTRENGTH = 202;

void SetActive(platform::GameObject* go, bool on)
{
    if (go) go->SetActive(on);
}

// Null while no DataManager exists, so callers must test the result before reading the record.
const StoryData* Story()
{
    return DataManager::HasInstance() ? DataManager::Instance()->UserStoryData() : nullptr;
}

bool InClear(const StoryData& s, int index)
{
    return std::any_of(s.CLEAR.begin(), s.CLEAR.end(), [&](const UserClearData& c) { return c.INDEX == index; });
}
bool InPurchase(const StoryData& s, int index)
{
    return std::any_of(s.PURCHASE_STORY.begin(), s.PURCHASE_STORY.end(),
                       [&](const IndexTimeData& p) { return p.INDEX == index; });
}
bool InChecked(const StoryData& s, int index)
{
    return std::any_of(s.CHECKED_LIST.begin(), s.CHECKED_LIST.end(),
                       [&](const RewardGetData& c) { return c.INDEX == index; });
}
}  // namespace

void UIMemberSlot::Awake()
{
    Bind();
    platform::ui::RegisterHandler(this, "OnTouchMySlot", [this] { OnTouchMySlot(); });
}

void UIMemberSlot::Bind()
{
    // Awake and SetMySlotData both call this, so whichever comes first does the lookup and the
    // other costs nothing.
    if (m_Bound) return;
    m_Bound = true;
    using platform::ui::FindOptional;
    platform::GameObject* root = GetGameObject();
    // Gives null when either the object or its label component is absent, which is why label
    // pointers are tested before use.
    auto label = [root](const char* name) -> platform::ui::UILabel* {
        platform::GameObject* go = FindOptional(root, name);
        return go ? go->GetComponent<platform::ui::UILabel>() : nullptr;
    };
    m_Price_Root = FindOptional(root, "m_Price_Root");
    m_Price_Label = label("m_Price_Label");
    m_Reward_Root = FindOptional(root, "m_Reward_Root");
    m_Continue_Root = FindOptional(root, "m_Continue_Root");
    m_Unable_Root = FindOptional(root, "m_Unable_Root");
    m_Clear_Root = FindOptional(root, "m_Clear_Root");
    m_NowOn_Root = FindOptional(root, "m_NowOn_Root");
    m_Episode_Label = label("m_Episode_Label");
    m_Condition_Root = FindOptional(root, "m_Condition_Root");
    m_Condition_Label = label("m_Condition_Label");
    m_Lack_Root = FindOptional(root, "m_Lack_Root");
}

void UIMemberSlot::DisposeObject()
{
    platform::Log::Error("UIMemberSlot::DisposeObject is not implemented");
}

void UIMemberSlot::Hide()
{
    // Without data, SetMyState, SetMyUI, EnterStory and a tap all return at once, so a hidden
    // button can't act on its old episode.
    m_MyData.reset();
    SetActive(m_Continue_Root, false);
    SetActive(m_Price_Root, false);
    SetActive(m_Unable_Root, false);
    SetActive(m_Clear_Root, false);
    SetActive(m_NowOn_Root, false);
    SObject::Hide();
}

void UIMemberSlot::SetMySlotData(const DirectionData& data, UIStoryModeSlot* parent)
{
    Bind();
    m_MyData = data;
    m_MyParent = parent;
    // The state must come first, since SetMyUI picks the roots from m_MyState.
    SetMyState();
    SetMyUI();
}

void UIMemberSlot::SetMyState()
{
    if (!m_MyData) return;
    const StoryData* story = Story();
    if (!story)
    {
        // Error turns off the five state roots in SetMyUI and makes a tap toast text id 0.
        m_MyState = AccessState::Error;
        return;
    }
    const DirectionData& d = *m_MyData;
    const int scene = story->SCENE_NUMBER;
    const bool branch = m_MyParent && m_MyParent->m_RouteType == UIStoryModeSlot::RouteType::Tendency;
    if (!branch)
    {
        // Outside a Tendency row each button is judged alone. Clearance is tested before the scene
        // number, so a cleared episode stays Cleared even if the record still stands at its scene.
        if (InClear(*story, d.INDEX))
            m_MyState = AccessState::Cleared;
        else if (scene == d.SCENE_NUMBER.CURRENT)
        {
            if (m_MyParent) m_MyParent->SetMyActiveOn(GetGameObject()->GetName());
            // With the record at scene 5, an uncleared episode numbered 5 is NeedBuy until
            // PURCHASE_STORY holds it, then OnGoing. A prologue skips the purchase and is OnGoing
            // straight away. Any other uncleared number gives Yet.
            m_MyState = (!InPurchase(*story, d.INDEX) && d.TYPE != T::Prologue) ? AccessState::NeedBuy
                                                                                : AccessState::OnGoing;
        }
        else
            m_MyState = AccessState::Yet;
        return;
    }

    // Zero means that no sibling was found. If several siblings match, the last one in the list
    // counts.
    int bought = 0, cleared = 0;
    for (const DirectionData& sibling : m_MyParent->m_ThisList)
    {
        if (InPurchase(*story, sibling.INDEX)) bought = sibling.INDEX;
        if (InClear(*story, sibling.INDEX)) cleared = sibling.INDEX;
    }
    // One choice settles the whole row. With siblings 11 and 12 and 11 bought, 11 is OnGoing and
    // 12 NotSelected; once 11 is cleared it becomes Cleared and 12 stays NotSelected.
    if (bought != 0 || cleared != 0)
    {
        if (cleared == d.INDEX)
            m_MyState = AccessState::Cleared;
        else if (bought != d.INDEX)
            m_MyState = AccessState::NotSelected;
        else
        {
            m_MyState = AccessState::OnGoing;
            m_MyParent->SetMyActiveOn(GetGameObject()->GetName());
        }
        return;
    }
    // From here no sibling is bought or cleared. A record short of this scene means Yet; one
    // already past it should have left a choice behind, so that case is logged and marked Error.
    if (scene != d.SCENE_NUMBER.CURRENT)
    {
        if (scene < d.SCENE_NUMBER.CURRENT)
            m_MyState = AccessState::Yet;
        else
        {
            platform::Log::Error("해당 지점의 상태값 누락됨, 비 정상정 값 대입");
            m_MyState = AccessState::Error;
        }
        return;
    }
    // Only the first condition is tested, against the quantity held now: a need of 30 fails with
    // 29 and passes with 30. No condition counts as met.
    if (!d.IF.empty() && DataManager::Instance()->GetItemQty(d.IF.front().NEED_INDEX) < d.IF.front().NEED_QTY)
    {
        m_MyState = AccessState::Lacked;
        return;
    }
    m_MyState = AccessState::NeedBuy;
    m_MyParent->SetMyActiveOn(GetGameObject()->GetName());
}

void UIMemberSlot::SetMyUI()
{
    if (!m_MyData) return;
    const DirectionData& d = *m_MyData;
    const StoryData* story = Story();
    const bool checked = story && InChecked(*story, d.INDEX);
    bool price = false, cont = false, unable = false, clear = false, nowOn = false;
    // Lacked and Error fall to the default and leave all five roots off; Lacked gets its own root
    // further down.
    switch (m_MyState)
    {
        case AccessState::Yet: price = unable = true; break;
        case AccessState::NeedBuy: price = nowOn = true; break;
        case AccessState::OnGoing:
            nowOn = true;
            // A prologue offers to continue only until its index enters CHECKED_LIST; other
            // episodes offer it for as long as they are OnGoing.
            cont = d.TYPE != T::Prologue || !checked;
            break;
        case AccessState::Cleared: unable = clear = true; break;
        case AccessState::NotSelected: unable = true; break;
        default: break;
    }
    SetActive(m_Price_Root, price);
    SetActive(m_Continue_Root, cont);
    SetActive(m_Unable_Root, unable);
    SetActive(m_Clear_Root, clear);
    SetActive(m_NowOn_Root, nowOn);
    if (price && m_Price_Label) m_Price_Label->SetText(std::to_string(d.PAY ? d.PAY->NEED_QTY : 0));
    // Depends on the checked list and not on the access state, so an episode still ahead can
    // already show its reward.
    SetActive(m_Reward_Root, !checked && d.TYPE != T::Prologue);

    // Normal buttons carry the episode number and return here; the condition and lack roots below
    // belong to the Lawful and Chaotic buttons.
    if (m_MyType == MyType::Normal)
    {
        if (m_Episode_Label)
        {
            m_Episode_Label->GetGameObject()->SetActive(true);
            m_Episode_Label->SetText(std::to_string(d.SCENE_NUMBER.CURRENT));
        }
        else
            platform::Log::Error("UIMemberSlot: no episode label on " + GetGameObject()->GetName());
        return;
    }
    SetActive(m_Lack_Root, m_MyState == AccessState::Lacked);
    SetActive(m_Condition_Root, true);
    if (m_Condition_Label)
        m_Condition_Label->SetText(TextManager::FormatText(
            shell::BundleText(1031), {std::to_string(d.IF.empty() ? 0 : d.IF.front().NEED_QTY)}));
}

void UIMemberSlot::Toast(int textId)
{
    // Text id 0 stands for no text and sends an empty string without looking one up.
    if (m_MyParent) m_MyParent->PrintToast(textId ? shell::BundleText(textId) : std::string(), false);
}

void UIMemberSlot::OnTouchMySlot()
{
    if (!m_MyData) return;
    switch (m_MyState)
    {
        case AccessState::Yet: Toast(1023); return;
        case AccessState::Cleared: Toast(1024); return;
        case AccessState::NotSelected: Toast(1073); return;
        case AccessState::Lacked:
            // The toast names the missing side by button type; a Normal button would get id 0.
            Toast(m_MyType == MyType::Chaotic ? 1080 : m_MyType == MyType::Lawful ? 1081 : 0);
            return;
        case AccessState::NeedBuy:
        {
            SoundManager::Instance()->PlayEffect(kBUNDLE::SFX, Enum(kSFX::CONFIRM));
            const int price = m_MyData->PAY ? m_MyData->PAY->NEED_QTY : 0;
            // Tested before the request goes out: with a price of 3 and 2 held, the player gets
            // the toast and nothing is sent. An episode without PAY has price 0.
            if (DataManager::Instance()->GetItemQty(kSTRENGTH) < price)
            {
                if (m_MyParent) m_MyParent->PrintToast(shell::BundleText(1016), true);
                return;
            }
            // The file name is copied so that the reply needs nothing from this button, whose data
            // Hide may have dropped by then.
            const std::string file = m_MyData->DIRECTION_FILE;
            NetworkManager::Instance()->ReqBuySubStory(m_MyData->INDEX, [file] {
                EventManager::Instance()->StartStoryEvent(file);
                GameManager::Instance()->Notify<UITopBar>(UITopBar::kNOTIFY::UpdateStrength);
            });
            EnterStory();
            return;
        }
        case AccessState::OnGoing:
            SoundManager::Instance()->PlayEffect(kBUNDLE::SFX, Enum(kSFX::CONFIRM));
            EnterStory();
            return;
        default: Toast(0); return;
    }
}

void UIMemberSlot::EnterStory()
{
    if (!m_MyData) return;
    // The pop is handed over as a callback that captures nothing, so it works even if this button
    // is gone when it runs.
    StoryManager::Instance()->EnterStory(m_MyData->INDEX, [] { GameManager::Instance()->Pop<UIStoryMode>(); });
}
