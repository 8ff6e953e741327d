/*
 * Declares the background layer, its tuning constants and the state its effects share. UpdateUI
 * starts a row, FinishDirection cuts it short and DisposeObject gives up the texture, particles
 * and cross-fade copy. The protected coroutines are meant to be started through UpdateUI, which
 * prepares the row data they read.
 */
#pragma once
// The story background: one full-screen picture with 17 effects (fades, cross-fade, flicker,
// camera tilt, zooms, rotations, reset, look pans) and the particle effect of the shown picture.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/render/Renderer.h"
#include "platform/runtime/Object.h"
#include "story/UIBasePictureLayer.h"
#include "story/VNParticleManager.h"
#include "story/VNStoryData.h"

namespace platform::ui
{
class UITexture;
class UICamera;
}  // namespace platform::ui

class UIBaseBackground : public UIBasePictureLayer<VNBackgroundData>
{
public:
    UIBaseBackground() : UIBasePictureLayer(kBUNDLE_NAME) {}

    using kEFFECT = VNBackgroundData::kEFFECT;

    // Used in two ways: as the DURATION that asks for an endless rotation, and as the value at
    // which EndlessTurn's clock stops.
    static constexpr int kLIMITED = -1;
    // Where EndlessTurn's clock starts; the distance to kLIMITED is the longest time it can run.
    static constexpr int kLIMITED_TIME = -1000000000;
    static constexpr const char* kBUNDLE_NAME = "BG";
    static constexpr const char* kBUNDLE_PATH = "Textures/{0}";
    static constexpr float kDURATION = 1;
    static constexpr float kZOOM_DELAY = 1;
    static constexpr float kEXTREME_ZOOM_IN = 5;
    // Seconds for one full turn of an endless rotation.
    static constexpr float kLIMITED_ROTATE_TIME = 1;
    // Despite the names, this and kLOOK_LEFT_RIGHT_MOVE_SPEED are time factors on a quarter of the
    // duration, so a larger value pans slower. kLOOK_WAIT_TIME is a share of the whole duration
    // and is spent twice. If one changes, the others must too, or LookAround no longer fills its
    // row: 2 * 0.45 / 4 + 0.7 / 4 + 2 * 0.3 = 1.
    static constexpr float kLOOK_CENTER_MOVE_SPEED = 0.45f;
    static constexpr float kLOOK_WAIT_TIME = 0.3f;
    static constexpr float kLOOK_LEFT_RIGHT_MOVE_SPEED = 0.7f;
    static constexpr int kIMAGE_MIN_WIDTH = 720;
    static constexpr int kIMAGE_MIN_HEIGHT = 1560;
    static constexpr int kINFERENCE_IMAGE_HEIGHT = 1560;

    std::vector<VNBackgroundParticleData> m_Particles;
    // Borrowed from VNParticleManager and given back with Push.
    platform::Handle<VNParticleObject> m_EnableParticle;
    // Exists only for a cross-fade; its game object is created by UpdateFadeIn and destroyed by
    // DestroyDummy.
    platform::Handle<platform::ui::UITexture> m_DummyTexture;
    std::vector<std::string> m_ListOfStretchTexture;
    std::vector<std::string> m_ListOfInferenceTexture;

    void DisposeObject() override;
    void Initialization() override;
    void FinishDirection() override;
    virtual void UpdateUI(VNBackgroundData data, std::function<void()> endCallback);

    bool IsDefineEffect(const VNBackgroundData& data) const;
    // Rotation about the vertical axis, in degrees (drawn as a horizontal squeeze).
    float VerticalAngle() const { return m_VerticalAngle; }
    // Name of the picture on the widget ("" without one).
    const std::string& ShownImage() const { return m_ShownImage; }
    // Name of the last row's picture, loaded or not.
    const std::string& GetShownName() const { return m_ShownName; }

protected:
    void Awake() override;
    void BindWidgets();
    void LoadTexture();
    void ResetTransform();
    void UpdateParticle();
    void DestroyDummy();
    void SetScale(float s);
    void SetVerticalAngle(float deg);
    void ApplyEndState(kEFFECT effect);
    float ZoomTarget() const;

    platform::Task UpdateFadeOut();
    platform::Task UpdateFadeIn();
    platform::Task UpdateFadeInOut();
    platform::Task UpdateFadeOutIn();
    platform::Task UpdateFlicker();
    platform::Task UpdateTilt();
    platform::Task UpdateZoom(float from, float to);
    platform::Task UpdateZoom3Step(bool in);
    platform::Task UpdateHorizontalRotate();
    platform::Task UpdateVerticalRotate();
    platform::Task UpdateReset();
    // The argument is a direction, +1 or -1, which is multiplied by a quarter of the picture's
    // width; it is not a position.
    platform::Task UpdateLook(float toX);
    platform::Task UpdateLookAround();
    platform::Task UpdateCenterToLeftMove(float d);
    platform::Task UpdateCenterToRightMove(float d);
    platform::Task UpdateLeftToRightMove(float d);
    platform::Task UpdateRightToLeftMove(float d);
    platform::Task UpdateLeftToCenterMove(float d);
    platform::Task UpdateRightToCenterMove(float d);
    platform::Task Move(float fromX, float toX, float d);
    platform::Task EndlessTurn(std::function<void(float)> apply);

    std::string m_ShownName;
    float m_VerticalAngle = 0;
    // Scale before the vertical squeeze, so the picture's height follows it directly while its
    // width may be smaller.
    float m_BaseScale = 1;
};
