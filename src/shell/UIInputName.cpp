/*
 * Takes a typed name through validation, a confirming popup and a server request, and closes the
 * prompt only when the request's callback runs. The later steps run after OnTouchSubmit has
 * returned, so they hold the layer through a handle and carry their own copy of the name.
 * Cancelling pops the layer without running m_Callback.
 */
#include "shell/UIInputName.h"

#include "frame/GameManager.h"
#include "frame/PoolManager.h"
#include "shell/ShellServices.h"
#include "frame/TextManager.h"
#include "platform/ui/UIControls.h"
#include "platform/ui/UIAnimation.h"
#include "platform/ui/UITemplate.h"
#include "server/NetworkManager.h"
#include "shell/NameRules.h"
#include "shell/PopupManager.h"
#include "shell/UISetting.h"
#include "shell/UIToast.h"

namespace
{
constexpr int kTEXT_BAD_NAME = 10031;
constexpr int kTEXT_CONFIRM_NAME = 10032;
}  // namespace

void UIInputName::Initialization()
{
    SLayer::Initialization();
    platform::ui::RegisterHandler(this, "OnTouchCancle", [this] { OnTouchCancle(); });
    platform::ui::RegisterHandler(this, "OnTouchSubmit", [this] {
        auto* go = platform::ui::FindOptional(GetGameObject(), "Input");
        auto* input = go ? go->GetComponent<platform::ui::UIInput>() : nullptr;
        OnTouchSubmit(input ? input->GetValue() : std::string());
    });
}

void UIInputName::OnTouchSubmit(const std::string& text)
{
    // The rules see the text as typed; trimming comes after, and the trimmed name is the one
    // confirmed and sent.
    if (!NameRules::IsValidName(text))
    {
        if (UIToast* toast = PoolManager::Instance()->Pop<UIToast>())
            toast->SetToast(kTEXT_BAD_NAME, false, false, nullptr, 0, true);
        return;
    }
    const std::string name = NameRules::Trim(text);
    shell::PlaySfx("CONFIRM");
    TextManager* texts = TextManager::Instance();
    const std::string content = TextManager::FormatText(texts->GetLocalText(kTEXT_CONFIRM_NAME), {name});
    platform::Handle<UIInputName> self(this);
    PopupManager::Instance()->TwoBtnStringPopup(
        "", content, "", texts->GetLocalText(999), texts->GetLocalText(1000), false,
        [self, name] {
            // The layer may be gone by the time the popup is answered; then nothing is sent.
            if (!self.Get()) return;
            GameManager* gm = GameManager::Instance();
            if (gm->HasKey<UISetting>()) gm->Pop<UISetting>();
            NetworkManager::Instance()->ReqInputName(name, [self] {
                UIInputName* layer = self.Get();
                if (!layer) return;
                // Copied out before the pop, because the layer that owns it may not outlive that
                // call.
                auto callback = layer->m_Callback;
                GameManager::Instance()->Pop<UIInputName>();
                if (callback) callback();
            });
        },
        nullptr);
}

void UIInputName::OnTouchCancle()
{
    shell::PlaySfx("CANCEL");
    GameManager::Instance()->Pop<UIInputName>();
}
