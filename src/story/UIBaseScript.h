#pragma once
// The dialogue text layer: cuts a line into typing tokens (one UTF-8 character or one whole
// markup tag), types them at the line's speed, shows the name plate and places the talk box,
// then waits at the end of the line before it calls back.
#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "story/UIBaseVNLayer.h"
#include "story/VNStoryData.h"

namespace platform::ui
{
class UILabel;
}

class UIBaseScript : public UIBaseVNLayer
{
public:
    enum class ScriptStoryType : int { MainEvent = 0, SubEvent = 1 };

    const std::string kDEFAULT_TEXT_COLOR_HEXADECIMAL = "[FFFFFF]";
    const float kTYPING_END_DELAY = 0.25f;
    const float kTYPING_END_DELAY_VOICE = 0.25f;
    const float kTYPING_DELAY = 0.025f;

    platform::GameObject* m_RootOfTalkBox = nullptr;
    platform::GameObject* m_RootOfName = nullptr;
    platform::ui::UILabel* m_LabelOfName = nullptr;
    platform::ui::UILabel* m_LabelOfTalkBoxScript = nullptr;
    platform::ui::UILabel* m_LabelOfNoneTalkBoxScript = nullptr;
    std::vector<VNScriptPosition> m_ListOfPosition;

    void DisposeObject() override;
    void Initialization() override;
    void FinishDirection() override;

    // The line's text for the current language; none when there is no text at all.
    virtual std::optional<std::string> GetText() { return std::string(); }
    virtual void UpdateUI(VNScriptData data, bool isSkip, std::function<void()> endCallback);
    virtual void UpdateName();
    virtual void UpdateTalkBox();
    virtual void UpdateTorso(int faceChip) { (void)faceChip; }
    virtual platform::ui::UILabel* GetLabelWithType();

    void ChangeAutoDelay(float time) { m_AutoDelay = time + 1; }
    bool GetIsScriptDirection() const { return m_IsScriptDirection; }
    int GetSpeakerIdx() const { return m_Data ? m_Data->NAME_CODE : 0; }
    void UpdateLabel(const std::string& text);

    // Tokeniser.
    void SplitText(const std::string& text);
    bool EnqueueText(const std::string& text, size_t index, size_t symbolLength);
    static bool IsOpenSymbol(std::string_view token);
    static bool IsCloseSymbol(std::string_view token);
    static bool IsColorTintSymbol(std::string_view token);

    // Read-back for the screens built on this layer and for tests.
    const std::deque<std::string>& GetTextQueue() const { return m_TextQueue; }
    const std::string& GetShownText() const { return m_ShownText; }
    const std::optional<VNScriptData>& GetData() const { return m_Data; }
    bool IsMonoLogue() const { return m_IsMonoLogue; }
    const std::string& GetNameText() const { return m_NameText; }
    bool IsNameShown() const { return m_IsNameShown; }
    bool IsTalkBoxShown() const { return m_IsTalkBoxShown; }
    platform::Vec2 GetTalkBoxPosition() const { return m_TalkBoxPosition; }
    float GetAutoDelay() const { return m_AutoDelay; }

    std::deque<std::string> m_TextQueue;
    std::optional<VNScriptData> m_Data;
    bool m_IsScriptDirection = false;
    bool m_IsEndTypingDelay = false;
    bool m_IsEnqueueColorTint = false;
    int m_EnqueueBBCodeSymbol = 0;
    bool m_IsMonoLogue = false;
    float m_AutoDelay = 0;

protected:
    void BindWidgets();
    void SetNamePlate(bool shown, const std::string& text);
    platform::Task Typing();

    std::string m_ShownText;
    std::string m_NameText;
    bool m_IsNameShown = false;
    bool m_IsTalkBoxShown = false;
    platform::Vec2 m_TalkBoxPosition{};
    bool m_Bound = false;
};

// The number of bytes of the UTF-8 character that starts at `text[i]` (1 for a broken byte).
size_t Utf8CharLength(std::string_view text, size_t i);
