#pragma once
// The in-call screen: the caller's call picture and name while a phone call plays, and the
// hang-up button.
#include <string>

#include "frame/SLayer.h"

namespace platform::ui
{
class UITexture;
class UILabel;
}

class UIPhoneCallPlay : public SLayer
{
public:
    const std::string m_IllustName = "call_{0}";
    const std::string kBUNDLE_NAME = "ILLUST";
    const std::string kBUNDLE_PATH = "Textures/ILLUST/{0}";

    void Initialization() override;
    // Caller codes 2 to 5; any other code leaves the screen as it is.
    void Init(int charIdx);
    void OnClickHangUp();

    // The lower-case name of a caller; empty outside 2 to 5.
    static std::string CallerName(int charIdx);
    int CharacterCode() const { return m_CharIdx; }
    const std::string& IllustPath() const { return m_IllustPath; }

private:
    platform::ui::UITexture* m_BG_Texture = nullptr;
    platform::ui::UILabel* m_NameLabel = nullptr;
    int m_CharIdx = 0;
    std::string m_IllustPath;
};
