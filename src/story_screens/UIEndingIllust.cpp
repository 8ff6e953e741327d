/*
 * Shows a character's ending picture and, on confirm, fades back to the title. UpdateEndingIllust
 * supplies the character and picture; OnTouchConfirm then pushes the fade, whose callback
 * schedules the change of layers through GameManager.
 */
#include "story_screens/UIEndingIllust.h"

#include "data/Constants.h"
#include "frame/GameManager.h"
#include "frame/ResourceManager.h"
#include "frame/SoundManager.h"
#include "platform/ui/UIAnimation.h"
#include "platform/ui/UISprite.h"
#include "platform/ui/UITemplate.h"
#include "shell/UIFade.h"
#include "shell/UITitle.h"
#include "shell/UITopBar.h"

void UIEndingIllust::Initialization()
{
    SLayer::Initialization();
    if (auto* go = platform::ui::FindOptional(GetGameObject(), "m_Texture"))
        m_Texture = go->GetComponent<platform::ui::UITexture>();
    platform::ui::RegisterHandler(this, "OnTouchConfirm", [this] { OnTouchConfirm(); });
}

void UIEndingIllust::UpdateEndingIllust(const CharacterData& data)
{
    m_CharIdx = data.INDEX;
    // The character index is already stored here, so CharacterCode is right even when there is no
    // picture to load.
    if (data.REPLAY.empty() || data.REPLAY.front().IMAGE_NAME.empty()) return;
    m_ImageName = data.REPLAY.front().IMAGE_NAME;
    // An IMAGE_NAME of "A" loads "Textures/ILLUST/A" with the extension .png.
    auto texture = ResourceManager::Instance()->LoadBundle<platform::render::Texture>(
        "ILLUST", "Textures/ILLUST/" + m_ImageName, ".png");
    if (!texture || !m_Texture) return;
    m_Texture->SetMainTexture(texture);
    // Follows the texture assignment because the size is taken from the texture.
    m_Texture->MakePixelPerfect();
}

void UIEndingIllust::OnTouchConfirm()
{
    // One new playthrough per ending, however often the picture is tapped during the fade.
    if (m_Confirmed) return;
    m_Confirmed = true;
    if (SoundManager::HasInstance()) SoundManager::Instance()->PlayEffect(kSFX::CONFIRM);
    GameManager::Instance()->Push<UIFade>(Constants::kPREFAB_UI_COMMON_FADE, [] {
        // Not inside the fade's own teardown: the title restarts the whole game flow.
        GameManager::Instance()->Invoke("ClearEnding", 0, [] {
            // The order matters: the title is pushed before it is notified, so that there is a
            // UITitle to receive ClearEnding.
            GameManager* gm = GameManager::Instance();
            gm->Pop<UIEndingIllust>();
            gm->Hide<UITopBar>();
            gm->Push<UITitle>(Constants::kPREFAB_UI_TITLE);
            gm->Notify<UITitle>(UITitle::kNOTIFY::ClearEnding);
        });
    });
}
