#pragma once
// The short popup of what a choice, a costume or a gift just earned: favour with one character
// (face and gauge) and lawful or chaotic points. Fills its gauge over half a second from the
// favour before the gain to after it, closes itself after two seconds, then runs its after-action.
#include <deque>
#include <functional>
#include <optional>
#include <vector>

#include "data/RewardData.h"
#include "frame/SLayer.h"
#include "platform/runtime/Math.h"

namespace platform::ui
{
class UILabel;
class UISprite;
}  // namespace platform::ui

class UIFavorEffect : public SLayer
{
public:
    using Rewards = std::vector<SelectRewardData>;

    // Opens the popup, or, while one is up, shows this gain right after it.
    static void Open(const Rewards& rewards, std::function<void()> after);
    static size_t PendingCount() { return s_Pending.size(); }
    static void ClearPending() { s_Pending.clear(); }

    void ShowReward(const std::optional<Rewards>& rewards, std::function<void()> after);
    void UpdateGauge(int addFavorValue);
    // Favour as a share of the maximum, 0..1; a maximum of 0 or less gives 0.
    static float FavorFill(int favor, int maxFavor);

    platform::Handle<platform::GameObject> m_FavorRoot, m_TendencyPanel, m_GoodRoot, m_EvilRoot;
    platform::Handle<platform::ui::UISprite> m_SpriteOfGauge, m_SpriteOfFace;
    platform::Handle<platform::ui::UILabel> m_FavorQty, m_GoodQtyLabel, m_EvilQtyLabel;
    float kFILL_MIN_VALUE = 0.05f;
    float kFILL_MAX_VALUE = 0.05f;
    platform::Vec3 m_TendencyOnlyPos{}, m_WithFavorPos{};
    int m_CharacterIndex = 0;
    float m_Time = 0;
    float m_FillDuration = 0.5f;
    float m_TotalDuration = 2.0f;
    std::function<void()> m_AfterCallBack;

    void DisposeObject() override;

protected:
    void Awake() override;
    void Update() override;

private:
    struct Pending
    {
        Rewards rewards;
        std::function<void()> after;
    };
    static inline std::deque<Pending> s_Pending;
    bool m_Running = false;
};
