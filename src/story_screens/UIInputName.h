/*
 * Submit checks and trims the input, then opens a confirmation whose accept action sends the
 * request; the reply pops the layer and runs the end callback. The later steps carry a handle to
 * the layer and their own copy of the name, because the layer may be gone by the time they run.
 */
#pragma once
// The name prompt shown before the first episode or call: checks the typed name, confirms it in
// a two-button popup and stores it through the server; its dispose lets the opener go on.
#include <functional>
#include <string>

#include "frame/GameManager.h"
#include "frame/PoolManager.h"
#include "frame/SLayer.h"
#include "frame/SoundManager.h"
#include "frame/TextManager.h"
#include "platform/ui/UIAnimation.h"
#include "platform/ui/UIControls.h"
#include "platform/ui/UITemplate.h"
#include "server/NetworkManager.h"
#include "shell/PopupManager.h"
#include "shell/UISetting.h"
#include "shell/UIToast.h"
#include "story_screens/NameRules.h"

class UIInputName : public SLayer
{
public:
    std::function<void()> m_Callback;

    void SetEndCallback(std::function<void()> callback) { m_Callback = std::move(callback); }

    void Initialization() override
    {
        SLayer::Initialization();
        platform::ui::RegisterHandler(this, "OnTouchCancle", [this] { OnTouchCancle(); });
        platform::ui::RegisterHandler(this, "OnTouchSubmit", [this] {
            auto* go = platform::ui::FindOptional(GetGameObject(), "Input");
            auto* input = go ? go->GetComponent<platform::ui::UIInput>() : nullptr;
            // A missing input field is submitted as an empty string and goes through the same
            // check.
            OnTouchSubmit(input ? input->GetValue() : std::string());
        });
    }

    void OnTouchSubmit(const std::string& text)
    {
        // The check sees the text as typed; the trimmed copy is what gets confirmed and sent.
        if (!NameRules::IsValidName(text))
        {
            if (UIToast* toast = PoolManager::Instance()->Pop<UIToast>()) toast->SetToast(10031, false, false, nullptr, 0, true);
            return;
        }
        std::string name = NameRules::Trim(text);
        if (SoundManager::HasInstance()) SoundManager::Instance()->PlayEffect(kSFX::CONFIRM);
        TextManager* texts = TextManager::Instance();
        std::string content = texts->GetLocalText(10032);
        // Replaces the first placeholder only, 3 being its length. The npos test is needed because
        // replace throws for a position past the end.
        if (size_t at = content.find("{0}"); at != std::string::npos) content.replace(at, 3, name);
        platform::Handle<UIInputName> self(this);
        PopupManager::Instance()->TwoBtnStringPopup(
            "", content, "", texts->GetLocalText(999), texts->GetLocalText(1000), false,
            [self, name] {
                GameManager* gm = GameManager::Instance();
                // Popped before the request goes out, so it is closed whatever the reply.
                if (gm->HasKey<UISetting>()) gm->Pop<UISetting>();
                NetworkManager::Instance()->ReqInputName(name, [self] {
                    UIInputName* layer = self.Get();
                    if (!layer) return;
                    // Copied before the pop, which may destroy the layer together with its member.
                    // The callback runs last, so the opener continues with the prompt already
                    // popped.
                    auto callback = layer->m_Callback;
                    GameManager::Instance()->Pop<UIInputName>();
                    if (callback) callback();
                });
            },
            nullptr);
    }

    // Leaves without running m_Callback or sending a request.
    void OnTouchCancle()
    {
        if (SoundManager::HasInstance()) SoundManager::Instance()->PlayEffect(kSFX::CANCEL);
        GameManager::Instance()->Pop<UIInputName>();
    }
};
