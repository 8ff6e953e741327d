/*
 * Lists the endings as buttons, sells one of them and starts it. Each Show reloads the endings
 * from StoryManager, lets every button work out its look, condition text and state, and then
 * offers a finish reward that is still open. A tap either enters an ending that is already bought
 * or asks, checks the price and sends the purchase request. The story starts from that request's
 * callback, and entering it pops the screen.
 */
#include "story_screens/UIEndingMode.h"

#include <array>

#include "data/Constants.h"
#include "data/DataManager.h"
#include "data/EventManager.h"
#include "data/TableManager.h"
#include "frame/GameManager.h"
#include "frame/SoundManager.h"
#include "frame/TextManager.h"
#include "lobby/UILobby.h"
#include "platform/runtime/Log.h"
#include "platform/ui/UIAnimation.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UISprite.h"
#include "platform/ui/UITemplate.h"
#include "server/NetworkManager.h"
#include "shell/PopupManager.h"
#include "shell/ShellServices.h"
#include "shell/UITopBar.h"
#include "story/StoryManager.h"
#include "story_screens/PriceCheck.h"

namespace
{
// The first and last index bound the seven looks in LookOf; a further ending needs both a wider
// range and another table entry.
constexpr int kFIRST_ENDING = 136;
constexpr int kLAST_ENDING = 142;
constexpr int kPROLOGUE_INDEX = 100;

struct EndingLook
{
    // Text id of the name. In the favour entries the same number, 2 to 5, also serves as the
    // character index in SetMyButton.
    int nameText;
    const char* button;
    const char* icon;  // null: icon and condition hidden
    bool favor;        // condition as favour percentages (text 1077) rather than a count (1079)
    platform::Color tint;
};

// Does not check the index itself, so callers must pass 136 to 142. For example, 138 picks entry
// 2, the Chaotic look.
const EndingLook& LookOf(int index)
{
    static const std::array<EndingLook, 7> kLooks = {{
        {3501, "Btn_Ending_Normal", nullptr, false, platform::Color::White()},
        {3500, "Btn_Ending_Lawful", "Icon_Story_Lawful", false, platform::Color::White()},
        {3502, "Btn_Ending_Chaotic", "Icon_Story_Chaotic", false, platform::Color::White()},
        {2, "Btn_Ending_Character01", "Ui_Room_Gauge", true, {201 / 255.f, 202 / 255.f, 216 / 255.f, 1}},
        {3, "Btn_Ending_Character02", "Ui_Room_Gauge", true, {140 / 255.f, 166 / 255.f, 221 / 255.f, 1}},
        {4, "Btn_Ending_Character03", "Ui_Room_Gauge", true, {219 / 255.f, 142 / 255.f, 105 / 255.f, 1}},
        {5, "Btn_Ending_Character04", "Ui_Room_Gauge", true, {230 / 255.f, 153 / 255.f, 195 / 255.f, 1}},
    }};
    return kLooks[index - kFIRST_ENDING];
}

void SetActive(platform::GameObject* go, bool on)
{
    if (go) go->SetActive(on);
}

template <class T>
T* Find(platform::GameObject* root, const char* name)
{
    platform::GameObject* go = platform::ui::FindOptional(root, name);
    return go ? go->GetComponent<T>() : nullptr;
}

bool Contains(const std::vector<IndexTimeData>& list, int index)
{
    for (const IndexTimeData& e : list)
        if (e.INDEX == index) return true;
    return false;
}
}  // namespace

// ---- button

void UIEndingButton::Awake() { Bind(); }

void UIEndingButton::Bind()
{
    // SetMyButton also binds, as it can run before Awake; the flag keeps the handler from being
    // registered twice.
    if (m_Bound) return;
    m_Bound = true;
    platform::GameObject* root = GetGameObject();
    m_NameLabel = Find<platform::ui::UILabel>(root, "m_NameLabel");
    m_BtnSprite = Find<platform::ui::UISprite>(root, "m_BtnSprite");
    m_InactiveObj = platform::ui::FindOptional(root, "m_InactiveObj");
    m_IconSprite = Find<platform::ui::UISprite>(root, "m_IconSprite");
    m_ConditionLabel = Find<platform::ui::UILabel>(root, "m_ConditionLabel");
    platform::ui::RegisterHandler(this, "OnTouchEndingBtn", [this] { OnTouchEndingBtn(); });
}

void UIEndingButton::DisposeObject() { platform::Log::Error("UIEndingButton::DisposeObject is not implemented"); }

// Turns held and needed favour into whole percentages of the maximum, rounded down: 50 held and
// 150 needed of 200 give 25 and 75, and 2 of 3 gives 66. A maximum of 0 returns zeros instead of
// dividing by it.
std::pair<int, int> UIEndingButton::FavorPercents(int favor, int needQty, int maxFavor)
{
    if (maxFavor == 0) return {0, 0};
    const double max = maxFavor;
    return {static_cast<int>(favor / max * 100.0), static_cast<int>(needQty / max * 100.0)};
}

void UIEndingButton::SetMyButton(const DirectionData* a_Data)
{
    Bind();
    if (!a_Data) return;
    const int index = a_Data->INDEX;
    // Keeps LookOf inside its table. A rejected row leaves the button's earlier data and look in
    // place.
    if (index < kFIRST_ENDING || index > kLAST_ENDING)
    {
        platform::Log::Error("[ERROR!] WRONG DIRECTION INDEX, " + std::to_string(index) + "IS NOT AN ENDGIND DIRECTION");
        return;
    }
    // Stored as a copy, because the screen replaces its list of rows on each Show.
    m_MyData = *a_Data;
    const EndingLook& look = LookOf(index);
    if (m_NameLabel)
    {
        m_NameLabel->SetText(shell::BundleText(look.nameText));
        m_NameLabel->SetColor(look.tint);
    }
    if (m_BtnSprite) m_BtnSprite->SetSpriteName(look.button);
    // The look without an icon is the one without a condition, so icon and label are hidden
    // together.
    const bool withCondition = look.icon != nullptr;
    if (m_IconSprite)
    {
        m_IconSprite->GetGameObject()->SetActive(withCondition);
        if (withCondition) m_IconSprite->SetSpriteName(look.icon);
    }
    if (m_ConditionLabel) m_ConditionLabel->GetGameObject()->SetActive(withCondition);
    if (!withCondition)
        SetActive(m_InactiveObj, false);
    else if (a_Data->IF.empty())
        platform::Log::Error("[ERROR!] the ending " + std::to_string(index) + " has no condition to show");
    else if (m_ConditionLabel)
    {
        // Only the first condition is displayed; whether the ending can be played is decided
        // separately by TryGetEndingCondition below.
        const IfData& c = a_Data->IF.front();
        if (look.favor)
        {
            const int character = look.nameText;
            const CharacterData* row = TableManager::Instance()->GetCharacterData(character);
            // A character without a table row counts as maximum 0, so the label shows 0 for both
            // values.
            auto [held, need] = FavorPercents(DataManager::Instance()->GetFavorByCharIdx(character), c.NEED_QTY,
                                              row ? row->MAX_FAVOR : 0);
            m_ConditionLabel->SetText(
                TextManager::FormatText(shell::BundleText(1077), {std::to_string(held), std::to_string(need)}));
        }
        else
            m_ConditionLabel->SetText(TextManager::FormatText(
                shell::BundleText(1079),
                {std::to_string(DataManager::Instance()->GetItemQty(c.NEED_INDEX)), std::to_string(c.NEED_QTY)}));
    }

    // An ending bought in this playthrough is the only one left to play.
    isPurchased = false;
    const StoryData* story = DataManager::Instance()->UserStoryData();
    // Looks for any bought ending, not just this button's. If 139 is bought, every button gets
    // isPurchased, but only the one for 139 is possible and the other six are covered as inactive.
    if (story)
        for (const DirectionData& ending : StoryManager::Instance()->GetAllEndingDirection())
            if (Contains(story->PURCHASE_STORY, ending.INDEX))
            {
                isPurchased = true;
                isPossible = ending.INDEX == index;
                SetActive(m_InactiveObj, !isPossible);
                return;
            }
    // With nothing bought, or no story data, the ending's own conditions decide.
    isPossible = StoryManager::Instance()->TryGetEndingCondition(index);
    SetActive(m_InactiveObj, !isPossible);
}

void UIEndingButton::OnTouchEndingBtn()
{
    if (!isPossible || !m_MyData) return;
    SoundManager::Instance()->PlayEffect(kBUNDLE::SFX, Enum(kSFX::CONFIRM));
    // isPossible has already limited this to the bought ending itself, so it starts without a
    // popup or a second payment.
    if (isPurchased)
    {
        EnterStory();
        return;
    }
    const std::string name = shell::BundleText(m_MyData->STRING_INDEX);
    // The popup can outlast the button, so its confirm goes through a handle and buys nothing once
    // the button is gone.
    platform::Handle<UIEndingButton> self(this);
    PopupManager::Instance()->TwoBtnStringPopup(
        TextManager::FormatText(shell::BundleText(500), {name}), TextManager::FormatText(shell::BundleText(501), {name}),
        shell::BundleText(502), shell::BundleText(504), shell::BundleText(503), true,
        [self] {
            if (UIEndingButton* b = self.Get()) b->Buy();
        },
        nullptr);
}

void UIEndingButton::Buy()
{
    // The price is checked before the request is sent; if the check fails, no request goes out.
    if (!m_MyData || !price_check::HoldsOrToast(m_MyData->PAY)) return;
    // Copied so that the reply can report the story event even if the button has gone. In that
    // case only the entry into the story is skipped.
    const std::string file = m_MyData->DIRECTION_FILE;
    platform::Handle<UIEndingButton> self(this);
    // Entered only once the purchase is recorded: a refused request leaves the screen as it is.
    NetworkManager::Instance()->ReqBuySubStory(m_MyData->INDEX, [self, file] {
        EventManager::Instance()->StartStoryEvent(file);
        GameManager::Instance()->Notify<UITopBar>(UITopBar::kNOTIFY::UpdateStrength);
        if (UIEndingButton* b = self.Get()) b->EnterStory();
    });
}

void UIEndingButton::EnterStory()
{
    if (!m_MyData) return;
    // The screen is popped from the callback, not before the call, so it stays until StoryManager
    // runs it.
    StoryManager::Instance()->EnterStory(m_MyData->INDEX, [] { GameManager::Instance()->Pop<UIEndingMode>(); });
}

// ---- screen

void UIEndingMode::Initialization()
{
    SLayer::Initialization();
    // Emptied first, so that a repeated set-up does not list the buttons twice.
    m_EndingButtonList.clear();
    if (platform::GameObject* parent = platform::ui::FindOptional(GetGameObject(), "m_EndingButtons"))
        for (size_t i = 0; i < parent->ChildCount(); ++i)
            if (auto* b = parent->GetChild(i)->GetComponent<UIEndingButton>()) m_EndingButtonList.push_back(b);
    platform::ui::RegisterHandler(this, "OnTouchClose", [this] { OnTouchClose(); });
}

// Gives the endings to the buttons by position. With fewer endings than buttons it logs an error
// and leaves all buttons as they were; with 8 endings for 7 buttons it warns and shows the first
// 7.
void UIEndingMode::InitEndingMode()
{
    m_EndingDirectionList = StoryManager::Instance()->GetAllEndingDirection();
    if (m_EndingDirectionList.size() < m_EndingButtonList.size())
    {
        platform::Log::Error("[ERROR!] " + std::to_string(m_EndingDirectionList.size()) + " endings for " +
                             std::to_string(m_EndingButtonList.size()) + " ending buttons");
        return;
    }
    if (m_EndingDirectionList.size() > m_EndingButtonList.size())
        platform::Log::Warning("[WARNING!] more endings than ending buttons; the last ones are not shown");
    for (size_t i = 0; i < m_EndingButtonList.size(); ++i) m_EndingButtonList[i]->SetMyButton(&m_EndingDirectionList[i]);
}

void UIEndingMode::Show()
{
    // Done on every Show and before the layer appears, so purchases and conditions changed since
    // the last time are already reflected.
    InitEndingMode();
    CheckFinishReward();
    SoundManager::Instance()->PlayBGM(kBUNDLE::BGM, std::string("STANBY"));
    SLayer::Show();
}

// Offers the reward for the first checked episode whose TORF is false, passing over index 100. The
// popup shows the PIN amount from table value 30030. Both of its buttons request the same
// episode's reward and differ only in the flag they send.
void UIEndingMode::CheckFinishReward()
{
    const StoryData* story = DataManager::Instance()->UserStoryData();
    if (!story) return;
    for (const RewardGetData& c : story->CHECKED_LIST)
    {
        if (c.TORF || c.INDEX == kPROLOGUE_INDEX) continue;
        // The callbacks keep the index by value, since they run after this loop and its list entry
        // are out of reach.
        const int index = c.INDEX;
        ItemQtyData cash;
        cash.ITEM_CODE = static_cast<int>(kITEM::PIN);
        cash.QTY = TableManager::Instance()->GetValue(30030);
        PopupManager::Instance()->RewardPopup(
            {cash}, PopupManager::RewardType::FinishStory,
            [index] { NetworkManager::Instance()->ReqObtainEpisodeReward(index, false); },
            [index] { NetworkManager::Instance()->ReqObtainEpisodeReward(index, true); });
        // One popup per call: with two episodes open, the second is offered on a later Show, once
        // the first is marked.
        return;
    }
}

void UIEndingMode::OnTouchClose()
{
    SoundManager::Instance()->PlayEffect(kBUNDLE::SFX, Enum(kSFX::BACK));
    // Held in a local because the screen is popped first; the lobby steps after it use no member
    // of this object.
    GameManager* gm = GameManager::Instance();
    gm->Pop<UIEndingMode>();
    if (!gm->HasKey<UILobby>()) gm->Push<UILobby>(Constants::kPREFAB_UI_LOBBY);
    gm->Show<UILobby>();
}
