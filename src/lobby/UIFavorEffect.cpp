/*
 * Shows one batch of gains at a time in a popup and keeps the others waiting. Open either starts
 * the popup through ShowReward or, while one exists, appends to the static queue s_Pending.
 * ShowReward fills in the parts and starts the clock. Update then moves the gauge, closes the
 * popup, runs the after-action and opens the next waiting batch. m_Running separates a normal end
 * from an early close, which decides whether the queue survives.
 */
#include "lobby/UIFavorEffect.h"

#include <algorithm>

#include "data/Constants.h"
#include "data/DataManager.h"
#include "data/TableManager.h"
#include "frame/Bundle.h"
#include "frame/GameManager.h"
#include "frame/SoundManager.h"
#include "frame/SpriteNames.h"
#include "frame/TextManager.h"
#include "platform/runtime/Clock.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UISprite.h"
#include "platform/ui/UITemplate.h"

namespace
{
// Tendency points arrive as Item rewards told apart by these codes: 205 feeds the Good part, 206
// the Evil part.
constexpr int kLAWFUL = 205;
constexpr int kCHAOTIC = 206;

bool IsFavor(const SelectRewardData& r) { return r.TYPE == SelectRewardData::kTYPE::Favor; }
bool IsTendency(const SelectRewardData& r, int code) { return r.TYPE == SelectRewardData::kTYPE::Item && r.ITEM_CODE == code; }

// A part the template lacks leaves its handle empty and is skipped here.
void Active(platform::Handle<platform::GameObject>& go, bool on)
{
    if (platform::GameObject* g = go.Get()) g->SetActive(on);
}

std::string Formatted(int textId, int qty) { return TextManager::FormatText(TextManager::Instance()->GetBundleText(textId), {std::to_string(qty)}); }
}  // namespace

void UIFavorEffect::Open(const Rewards& rewards, std::function<void()> after)
{
    GameManager* gm = GameManager::Instance();
    if (gm->HasKey<UIFavorEffect>())
    {
        // The after-action travels with its gain, so it runs once that gain has been shown and not
        // when it is queued.
        s_Pending.push_back({rewards, std::move(after)});
        return;
    }
    bool shown = false;
    // The callback captures locals by reference, so it has to run inside Push. It hands ShowReward
    // a copy of after, which keeps the original usable for the fallback below.
    gm->Push<UIFavorEffect>(
        [&](UIFavorEffect* popup) {
            shown = true;
            popup->ShowReward(rewards, after);
        },
        Constants::kPREFAB_UI_COMMON_FAVOR_EFFECT);
    // Without its screen the gain is not shown, but what follows it still runs.
    if (!shown && after) after();
}

void UIFavorEffect::DisposeObject()
{
    // Closed before its time (a restart): the gains waiting behind it belong to the old session.
    if (m_Running) s_Pending.clear();
    m_Running = false;
    SLayer::DisposeObject();
}

// For example, 30 of 120 gives 0.25, and 150 of 120 is cut to 1.
float UIFavorEffect::FavorFill(int favor, int maxFavor)
{
    if (maxFavor <= 0) return 0;
    return std::clamp(static_cast<float>(favor) / static_cast<float>(maxFavor), 0.0f, 1.0f);
}

void UIFavorEffect::Awake()
{
    using namespace platform::ui;
    platform::GameObject* go = GetGameObject();
    m_FavorRoot = FindOptional(go, "Root/Favor");
    m_TendencyPanel = FindOptional(go, "Root/Tendency");
    m_GoodRoot = FindOptional(go, "Root/Tendency/Good");
    m_EvilRoot = FindOptional(go, "Root/Tendency/Evil");
    if (auto* g = FindOptional(go, "Root/Favor/Gauge")) m_SpriteOfGauge = g->GetComponent<UISprite>();
    if (auto* f = FindOptional(go, "Root/Favor/Face")) m_SpriteOfFace = f->GetComponent<UISprite>();
    if (auto* l = FindOptional(go, "Root/Favor/Qty")) m_FavorQty = l->GetComponent<UILabel>();
    if (auto* l = FindOptional(go, "Root/Tendency/Good/Qty")) m_GoodQtyLabel = l->GetComponent<UILabel>();
    if (auto* l = FindOptional(go, "Root/Tendency/Evil/Qty")) m_EvilQtyLabel = l->GetComponent<UILabel>();
    // Without this component both panel positions remain the zero vectors set in the header.
    if (auto* v = go->GetComponent<UITemplateValues>())
    {
        m_TendencyOnlyPos = v->GetVec3("m_TendencyOnlyPos", m_TendencyOnlyPos);
        m_WithFavorPos = v->GetVec3("m_WithFavorPos", m_WithFavorPos);
    }
}

void UIFavorEffect::UpdateGauge(int addFavorValue)
{
    // Rewards are applied before the popup opens: the gauge runs from before the gain to now.
    const int now = DataManager::Instance()->GetFavor(m_CharacterIndex);
    const int max = TableManager::Instance()->GetMaxFavor(m_CharacterIndex);
    // With 50 now, a gain of 10 and a maximum of 100, the gauge runs from 0.4 to 0.5. Despite
    // their names these two fields are rewritten for every favour gain.
    kFILL_MIN_VALUE = FavorFill(now - addFavorValue, max);
    kFILL_MAX_VALUE = FavorFill(now, max);
    if (platform::ui::UISprite* gauge = m_SpriteOfGauge.Get()) gauge->SetFillAmount(kFILL_MIN_VALUE);
}

void UIFavorEffect::ShowReward(const std::optional<Rewards>& rewards, std::function<void()> after)
{
    // Without a batch the clock is not started and after is not kept. An empty batch differs: it
    // skips the parts but still runs the full time and then the after-action.
    if (!rewards) return;
    if (SoundManager::HasInstance()) SoundManager::Instance()->PlayEffect(kBUNDLE::SFX, kSFX::INCREASE);
    m_Time = 0;
    if (!rewards->empty())
    {
        const Rewards& list = *rewards;
        const bool favor = std::any_of(list.begin(), list.end(), IsFavor);
        const bool good = std::any_of(list.begin(), list.end(), [](const auto& r) { return IsTendency(r, kLAWFUL); });
        const bool evil = std::any_of(list.begin(), list.end(), [](const auto& r) { return IsTendency(r, kCHAOTIC); });
        platform::GameObject* panel = m_TendencyPanel.Get();
        if (panel) panel->GetTransform().SetLocalPosition(favor ? m_WithFavorPos : m_TendencyOnlyPos);
        Active(m_FavorRoot, favor);
        Active(m_GoodRoot, good);
        Active(m_EvilRoot, evil);
        // Alone, a tendency part sits in the middle of its panel.
        if (good != evil)
            if (platform::GameObject* only = (good ? m_GoodRoot : m_EvilRoot).Get())
                only->GetTransform().SetLocalPosition(platform::Vec3{0, 0, 0});
        // Several favour rows overwrite one another, so the face, the amount and the gauge end on
        // the last one.
        for (const SelectRewardData& r : list)
        {
            if (IsFavor(r))
            {
                m_CharacterIndex = r.ITEM_CODE;
                if (platform::ui::UISprite* face = m_SpriteOfFace.Get())
                {
                    SpriteManager::Instance()->UpdateAtlas(face, "STORY_HINT");
                    SpriteManager::Instance()->UpdateRoomFace(face, m_CharacterIndex);
                }
                Active(m_FavorRoot, true);
                if (platform::ui::UILabel* l = m_FavorQty.Get()) l->SetText(Formatted(1063, r.QTY));
                UpdateGauge(r.QTY);
            }
            else if (r.ITEM_CODE == kLAWFUL)
            {
                Active(m_GoodRoot, true);
                if (platform::ui::UILabel* l = m_GoodQtyLabel.Get()) l->SetText(Formatted(1061, r.QTY));
            }
            else if (r.ITEM_CODE == kCHAOTIC)
            {
                Active(m_EvilRoot, true);
                if (platform::ui::UILabel* l = m_EvilQtyLabel.Get()) l->SetText(Formatted(1061, r.QTY));
            }
        }
    }
    // An empty after leaves a callback that is already stored in place.
    if (after) m_AfterCallBack = std::move(after);
    m_Running = true;
    Show();
}

void UIFavorEffect::Update()
{
    if (!m_Running) return;
    m_Time += static_cast<float>(platform::Clock::Get().DeltaTime());
    if (m_Time <= m_FillDuration)
    {
        // After 0.25 of 0.5 seconds t is 0.5, so a gauge going from 0.4 to 0.5 stands at 0.45.
        const float t = std::clamp(m_Time / m_FillDuration, 0.0f, 1.0f);
        if (platform::ui::UISprite* gauge = m_SpriteOfGauge.Get())
            gauge->SetFillAmount(kFILL_MIN_VALUE + (kFILL_MAX_VALUE - kFILL_MIN_VALUE) * t);
        return;
    }
    // A frame rarely falls exactly on the end of the fill, so the end value is set outright and
    // held until the total duration has passed.
    if (platform::ui::UISprite* gauge = m_SpriteOfGauge.Get()) gauge->SetFillAmount(kFILL_MAX_VALUE);
    if (m_Time <= m_TotalDuration) return;
    // Cleared before Pop, so that a DisposeObject run by the closing does not take it for an early
    // close and empty the queue.
    m_Running = false;
    // Moved into a local because the popup may be gone after Pop; from there on only locals and
    // the static queue are used.
    auto after = std::move(m_AfterCallBack);
    m_AfterCallBack = nullptr;
    GameManager::Instance()->Pop<UIFavorEffect>();
    if (after) after();
    // A gain that came while this one was up is shown now.
    if (!s_Pending.empty())
    {
        // Taken off the queue before Open, which may append to it: if the after-action opened a
        // popup of its own, this gain goes back to waiting.
        Pending next = std::move(s_Pending.front());
        s_Pending.pop_front();
        Open(next.rewards, std::move(next.after));
    }
}
