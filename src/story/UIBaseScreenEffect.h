#pragma once
// Full-screen effects of a row: a picture that fades, flickers or bounces, a flash animation,
// or a camera shake. The pipeline does not wait for it; its busy flag makes a tap finish it.
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "platform/render/Renderer.h"
#include "platform/runtime/Object.h"
#include "story/UIBasePictureLayer.h"
#include "story/VNStoryData.h"

namespace platform::ui
{
class UITexture;
class UICamera;
class UIAnimation;
}  // namespace platform::ui


class UIBaseScreenEffect : public UIBasePictureLayer<VNScreenData>
{
public:
    UIBaseScreenEffect() : UIBasePictureLayer(kBUNDLE_NAME) {}

    using kEFFECT = VNScreenData::kEFFECT;

    static constexpr int kLIMITED = -1;
    static constexpr int kLIMITED_TIME = -1000000000;
    static constexpr const char* kBUNDLE_NAME = "ScreenEffect";
    static constexpr const char* kBUNDLE_PATH = "Textures/ScreenEffect/{0}";
    static constexpr float kDURATION = 1.0f;
    static constexpr float kBOUNCE_SCALE = 1.5f;
    static constexpr int kSHAKE_RANGE = 5;

    std::string kFLASH_OUT_CLIP = "FlashOut";
    platform::Handle<platform::ui::UIAnimation> m_Animation;
    bool m_IsUseAnimation = true;
    std::vector<platform::Handle<platform::GameObject>> m_EffectList;

    void DisposeObject() override;
    void Initialization() override;
    void FinishDirection() override;
    virtual void UpdateUI(VNScreenData data);

    bool IsDefinefEffect(const VNScreenData& data) const;
    // The shake's random source; seeded for repeatable runs.
    void SetRandomSeed(uint32_t seed) { m_Random.seed(seed); }

protected:
    void Awake() override;
    void BindWidgets();
    void UpdateTexture();
    platform::Task UpdateFadeOut();
    platform::Task UpdateFadeIn();
    platform::Task UpdateFadeInOut();
    platform::Task UpdateFadeOutIn();
    platform::Task UpdateFlicker();
    platform::Task UpdateFlashOut();
    platform::Task UpdateBounce();
    platform::Task UpdateShaking();

    std::mt19937 m_Random{std::random_device{}()};
};
