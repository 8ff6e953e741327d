#pragma once
// Base of every character view: fades and zooms of the body picture for the story, plus the
// picture loaders and empty hooks the lobby-side views fill in.
#include <functional>
#include <optional>
#include <vector>
#include <string>

#include "frame/Enum.h"
#include "frame/SObject.h"
#include "platform/render/Renderer.h"
#include "platform/runtime/Object.h"
#include "platform/ui/UIWidget.h"
#include "story/VNStoryData.h"

namespace platform::ui
{
class UITexture;
}

class UIBaseCharacterSlot : public SObject
{
public:
    using kEFFECT = VNCharacterData::kEFFECT;
    enum class kIMAGE_TYPE : int
    {
        Body = 0,
        Face = 1,
        Eyes = 2,
        Mouth = 3,
    };

    static constexpr const char* kBUNDLE_NAME = "CHARACTER";
    static constexpr const char* kBUNDLE_PATH = "Textures/CHARACTER/Char_{0}/";
    static constexpr const char* kIMAGE_BODY_NAME = "body_";
    static constexpr const char* kIMAGE_FACE_NAME = "face_";
    static constexpr const char* kIMAGE_EYES_NAME = "eye_";
    static constexpr const char* kIMAGE_MOUTH_NAME = "mouth_";
    static constexpr float kDURATION = 1;

    float kZOOM_IN_SCALE = 1;
    float kDEFAULT_SCALE = 0;
    platform::Handle<platform::ui::UITexture> m_TextureOfBody;
    platform::Handle<platform::ui::UITexture> m_TextureOfFace;
    platform::ui::Pivot m_Pivot = platform::ui::Pivot::Top;
    bool m_IsEyesDirection = true;
    bool m_IsMouthDirection = true;
    std::optional<VNCharacterData> m_Data;
    bool m_IsProgress = false;
    bool m_IsEyesImg = false;
    bool m_IsActiveMouth = false;
    float voiceTime = 0;
    std::string clipName;
    platform::TaskId m_Coroutine;

    void DisposeObject() override;
    virtual void UpdateUI(VNCharacterData data, int depth);
    virtual void UpdateCostume() {}
    virtual void FinishDirection();
    virtual void UpdateBody(VNCharacterData a_Data) { (void)a_Data; }
    virtual void UpdateFace() {}
    virtual void UpdateEyes() {}
    virtual void UpdateMouth() {}
    virtual void UpdateEffect();
    virtual std::string GetImageFileName(kIMAGE_TYPE type, const std::string& prefix, int code);
    virtual std::string GetBundleName(kIMAGE_TYPE type, int code);
    virtual platform::render::TexturePtr GetResource(kIMAGE_TYPE type, const std::string& path, int code);
    virtual void UpdateTexture(kIMAGE_TYPE type, platform::ui::UITexture* texture, const std::string& path, int code)
    {
        (void)type, (void)texture, (void)path, (void)code;
    }

    bool IsProgress() const { return m_IsProgress; }
    void SetVoiceTime(float time, const std::string& clip)
    {
        voiceTime = time;
        clipName = clip;
    }
    bool IsDefinefEffect(const VNCharacterData& data) const;

    // Body pixels with every fully opaque face pixel laid over at (facePosX, facePosY); both
    // pictures as RGBA8 rows. Empty when a size does not match its pixels.
    struct Picture
    {
        int width = 0, height = 0;
        std::vector<uint32_t> pixels;
    };
    static Picture CombineTextures(const Picture& body, const Picture& face, int facePosX, int facePosY);

    // Finds the body picture and the story sizes of the view's template.
    void BindWidgets();

protected:
    void Awake() override;
    void SetBodyAlpha(float a);
    void SetBodyScale(float s);
    float Duration() const;
    platform::Task UpdateFade(float from, float to);
    platform::Task UpdateZoom(float from, float to);
};
