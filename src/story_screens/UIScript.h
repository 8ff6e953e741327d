#pragma once
// The story's dialogue box: the typewriter line of every played row with the speaker's name
// plate, an optional face chip, a conversation or monologue frame, and the backlog record.
#include <optional>
#include <string>

#include "frame/Enum.h"
#include "platform/runtime/Math.h"
#include "story/UIBaseScript.h"

namespace platform::ui
{
class UISprite;
}

class UIScript : public UIBaseScript
{
public:
    GAME_NESTED_ENUM(kNOTIFY, UpdateChar6Position = 0, UpdateSubEventPosition = 1, CheckAuto = 2)

    platform::GameObject* m_ConversationBox = nullptr;
    platform::GameObject* m_MonologueBox = nullptr;
    platform::GameObject* m_RootOfFaceChip = nullptr;
    platform::ui::UISprite* m_SpriteOfFaceChip = nullptr;
    platform::GameObject* m_ObjectOfNameLabel = nullptr;

    // Layout values of the screen template.
    platform::Vec3 kNON_NAME_LABEL_POSITION{};
    platform::Vec3 kDEFAULT_LABEL_POSITION{};
    int kDEFAULT_LABEL_WIDTH = 560;
    platform::Vec3 kFACE_CHIP_LABEL_POSIION{};
    int kFACE_CHIP_LABEL_WIDTH = 440;
    platform::Vec3 kBOX_POSITION_FOR_CHAR_6{};
    platform::Vec3 kBOX_POSITION_FOR_SUBEVENT{};
    platform::Vec3 kDEFAULT_NAME_POS{};
    platform::Vec3 kFACE_CHIP_NAME_POS{};

    void Notify(Enum code) override;
    void Initialization() override;
    std::optional<std::string> GetText() override;
    void UpdateUI(VNScriptData data, bool isSkip, std::function<void()> endCallback) override;
    void UpdateName() override;
    void UpdateTorso(int faceChip) override;

    void CheckAuto();

    // The player's name in place of "{0}", in the line's current-language field.
    static void CheckUserName(VNScriptData& line);
    static std::string CheckUserName(const std::string& text);

    int ShownFaceChip() const { return m_ShownFaceChip; }

private:
    void BindScriptWidgets();
    void PlaceTalkBox(platform::Vec3 at);
    bool m_ScriptBound = false;
    int m_ShownFaceChip = 0;
};
