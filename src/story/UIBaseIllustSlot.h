/*
 * Declares the slot that the illustration layer takes from a pool, drives through UpdateUI and
 * FinishDirection, and polls through IsProgress. A row lives in m_Data from UpdateUI until
 * DisposeObject, so the slot still answers for its picture name after the effect has ended.
 */
#pragma once
// One pooled view of the illustration layer: a still picture with one of 15 effects, or a video.
#include <optional>
#include <string>
#include <vector>

#include "frame/SObject.h"
#include "platform/audio/VideoClip.h"
#include "platform/render/Renderer.h"
#include "platform/runtime/Object.h"
#include "story/VNStoryData.h"

namespace platform::ui
{
class UITexture;
class UICamera;
class UIPanel;
}  // namespace platform::ui
namespace platform::audio
{
class VideoPlayer;
}

class UIBaseIllustSlot : public SObject
{
public:
    using kEFFECT = VNIllustData::kEFFECT;

    static constexpr const char* kCAMERA_TAG = "MainCamera";
    static constexpr const char* kBUNDLE_NAME = "ILLUST";
    static constexpr const char* kBUNDLE_PATH = "Textures/ILLUST/{0}";
    // Used when the row's DURATION is 0.
    static constexpr float kDURATION = 1;
    static constexpr float kZOOM_DELAY = 1;
    // Target scale of ExtremeZoomIn when the row's VALUE is 0.
    static constexpr float kEXTREME_ZOOM_IN = 5;
    static constexpr float kTRIPLE_DELAY = 1;

    platform::Handle<platform::ui::UIPanel> m_Panel;
    platform::Handle<platform::ui::UITexture> m_Texture;
    platform::Handle<platform::GameObject> m_RootOfVideo;
    platform::Handle<platform::audio::VideoPlayer> m_VideoPlayer;
    // Read from the template's values; while false, the player's events are not subscribed and a
    // video row is not sent to the player.
    bool m_IsUseVideo = false;
    std::optional<VNIllustData> m_Data;
    platform::Handle<platform::ui::UICamera> m_Camera;
    platform::TaskId m_Coroutine;
    // True from UpdateUI until the effect or video is over; the layer holds the story while it is
    // set on a slot in its list.
    bool m_IsProgress = false;
    std::vector<platform::render::TexturePtr> m_TripleTexture;
    platform::TaskId m_TripleCoroutine;

    void DisposeObject() override;
    virtual void FinishDirection();
    virtual void UpdateUI(VNIllustData data);
    virtual platform::render::TexturePtr GetResource(const std::string& path);
    // The clip "<path>.mp4" of the ILLUST bundle; null (with the reason) when missing.
    virtual platform::audio::VideoClipPtr GetVideoResource(const std::string& path, std::string* error);

    platform::ui::UICamera* MainCamera();
    bool IsProgress() const { return m_IsProgress; }
    // False for a slot without a row, even if the widget still holds that picture.
    bool IsSame(const std::string& imageName) const { return m_Data && m_Data->IMAGE_NAME == imageName; }
    // Goes by the row's type alone, so it stays true after the clip has ended or failed.
    bool IsVideo() const { return m_Data && m_Data->TYPE == VNIllustData::kTYPE::Video; }
    bool IsDefinefEffect(const VNIllustData& data) const;
    void EnableClipping();
    void DisableClipping();
    void GetTripleTexture();

protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;
    void BindWidgets();
    void LoadTexture();
    void ApplyEndState();
    void EndEffect();
    float Duration() const;
    float ZoomTarget() const;
    void SetScale(float s);
    void SetClip(float w, float h);
    void StopTasks();

    platform::Task UpdateFade(float from, float to);
    platform::Task UpdateColorFade(float from, float mid, float to);
    platform::Task UpdateTilt();
    platform::Task UpdateZoom(float from, float to);
    platform::Task UpdateZoom3Step(bool in);
    platform::Task UpdateTurnOn();
    platform::Task UpdateTurnOff();
    platform::Task UpdateRotateBottomToRight();
    platform::Task UpdateAppear(float side);

    // Name of the picture now in the widget, empty after a failed load. It outlives DisposeObject,
    // so a reused slot can skip loading the same picture.
    std::string m_ShownImage;
    // Zero means not subscribed yet; BindWidgets tests this id for both player events.
    uint64_t m_EndId = 0;
    uint64_t m_ErrorId = 0;
};
