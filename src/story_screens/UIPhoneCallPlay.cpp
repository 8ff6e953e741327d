/*
 * Shows who is calling while a phone call plays and ends the call on hang-up. Initialization looks
 * up the optional picture and name widgets, so it has to run before Init for either to be filled.
 * Init turns the caller code into a name, the name into a bundle path and the path into a texture.
 * Hanging up hands control to StoryManager.
 */
#include "story_screens/UIPhoneCallPlay.h"

#include "frame/ResourceManager.h"
#include "frame/SoundManager.h"
#include "frame/TextManager.h"
#include "platform/ui/UIAnimation.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UISprite.h"
#include "platform/ui/UITemplate.h"
#include "story/StoryManager.h"

namespace
{
std::string Format(std::string text, const std::string& value)
{
    // Only the first {0} is replaced, and text without one comes back unchanged.
    size_t at = text.find("{0}");
    if (at != std::string::npos) text.replace(at, 3, value);
    return text;
}
}  // namespace

void UIPhoneCallPlay::Initialization()
{
    SLayer::Initialization();
    platform::GameObject* root = GetGameObject();
    if (auto* go = platform::ui::FindOptional(root, "m_BG_Texture")) m_BG_Texture = go->GetComponent<platform::ui::UITexture>();
    if (auto* go = platform::ui::FindOptional(root, "m_NameLabel")) m_NameLabel = go->GetComponent<platform::ui::UILabel>();
    platform::ui::RegisterHandler(this, "OnClickHangUp", [this] { OnClickHangUp(); });
}

std::string UIPhoneCallPlay::CallerName(int charIdx)
{
    switch (charIdx)
    {
        case 2: return "selkor";
        case 3: return "dovrin";
        case 4: return "caspel";
        case 5: return "ordane";
        default: return {};
    }
}

void UIPhoneCallPlay::Init(int charIdx)
{
    std::string name = CallerName(charIdx);
    if (name.empty()) return;
    m_CharIdx = charIdx;
    // The inner call builds the picture name and the outer one puts it in the folder, so code 2
    // gives Textures/ILLUST/call_selkor.
    m_IllustPath = Format(kBUNDLE_PATH, Format(m_IllustName, name));
    platform::render::TexturePtr texture =
        ResourceManager::Instance()->LoadBundle<platform::render::Texture>(kBUNDLE_NAME, m_IllustPath, ".png");
    if (m_BG_Texture)
    {
        m_BG_Texture->SetMainTexture(texture);
        // With no texture the widget is switched off, so an earlier caller's picture does not stay
        // on screen.
        m_BG_Texture->SetEnabled(texture != nullptr);
    }
    if (m_NameLabel && TextManager::HasInstance()) m_NameLabel->SetText(TextManager::Instance()->GetBundleText(charIdx));
}

void UIPhoneCallPlay::OnClickHangUp()
{
    if (SoundManager::HasInstance()) SoundManager::Instance()->PlayEffect(kSFX::HANGUP);
    StoryManager* story = StoryManager::Instance();
    story->StopCallDelay();
    story->FinishEpisode(StoryManager::kESCAPE::None, true);
}
