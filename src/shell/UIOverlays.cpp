/*
 * Drives three short-lived layers that take themselves off through GameManager. The first counts
 * frame time against a duration, the second waits for its alpha tween to end, and the third waits
 * for its close button. Each Pop names the layer by type, so these layers are handled as one
 * registered instance per type.
 */
#include "shell/UIOverlays.h"

#include "data/Constants.h"
#include "frame/GameManager.h"
#include "frame/SoundManager.h"
#include "platform/runtime/Clock.h"
#include "platform/ui/UIAnimation.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UITemplate.h"
#include "platform/ui/UITween.h"
#include "shell/ShellServices.h"

// ---------------------------------------------------------------- UITouchIgnore

void UITouchIgnore::UpdateUI(float duration)
{
    m_Duration = duration;
    // Zeroing the elapsed time lets a repeated call restart a running wait: called with 0.5 after
    // 0.3 seconds, the layer stays 0.5 seconds more.
    m_Time = 0;
}

void UITouchIgnore::Update()
{
    m_Time += static_cast<float>(platform::Clock::Get().DeltaTime());
    // With the default duration of 0 the first Update already pops the layer, so UpdateUI has to
    // set a duration first.
    if (m_Time >= m_Duration) GameManager::Instance()->Pop<UITouchIgnore>();
}

// ---------------------------------------------------------------- UIInfoMessage

void UIInfoMessage::Awake()
{
    using namespace platform::ui;
    platform::GameObject* go = GetGameObject();
    textLabel = FindWidget<UILabel>(go, "Root/Text");
    if (auto* root = FindOptional(go, "Root"))
    {
        tweenMove = root->GetComponent<TweenPosition>();
        tweenAlpha = root->GetComponent<TweenAlpha>();
    }
    if (tweenAlpha)
    {
        platform::Handle<UIInfoMessage> self(this);
        // Only the alpha tween ends the message; the end of the move tween is not listened to. The
        // handle yields null if the layer is gone by then.
        tweenAlpha->onFinished.Subscribe([self] {
            if (auto* m = self.Get()) m->Finish();
        });
    }
}

const std::string& UIInfoMessage::Text() const
{
    static const std::string empty;
    return textLabel ? textLabel->GetText() : empty;
}

void UIInfoMessage::Show(const std::string& text, std::function<void()> callback)
{
    shell::PlayBundleSfx(kSFX::TOASTSTING);
    if (textLabel) textLabel->SetText(text);
    for (platform::ui::UITweener* t : {static_cast<platform::ui::UITweener*>(tweenMove),
                                       static_cast<platform::ui::UITweener*>(tweenAlpha)})
        if (t)
        {
            // Rewinding first makes a reused message play from its start instead of resting at the
            // end state.
            t->ResetToBeginning();
            t->PlayForward();
        }
    invokeCallback = std::move(callback);
    SLayer::Show();
}

void UIInfoMessage::Finish()
{
    // The callback is moved out before it runs, so a second Finish finds nothing to call.
    auto cb = std::move(invokeCallback);
    invokeCallback = nullptr;
    if (cb) cb();
    GameManager::Instance()->Pop<UIInfoMessage>();
}

// ---------------------------------------------------------------- UIDeniedPopUp

void UIDeniedPopUp::Awake()
{
    using namespace platform::ui;
    platform::GameObject* go = GetGameObject();
    RegisterHandler(this, "ExitPopUp", [this] { ExitPopUp(); });
    // The notice's texts are text ids of the template.
    auto* values = go->GetComponent<UITemplateValues>();
    // The close handler is already registered here, so a template without values still closes.
    if (!values) return;
    if (auto* message = FindWidget<UILabel>(go, "Message"))
        message->SetText(shell::LocalText(values->GetInt("m_MessageTextCode")));
    if (auto* close = FindWidget<UILabel>(go, "Close/Label")) close->SetText(shell::LocalText(values->GetInt("m_CloseTextCode")));
}

void UIDeniedPopUp::Show() { SLayer::Show(); }
void UIDeniedPopUp::Initialization() { SLayer::Initialization(); }
void UIDeniedPopUp::ExitPopUp() { GameManager::Instance()->Pop<UIDeniedPopUp>(); }

void UIDeniedPopUp::Call()
{
    auto* gm = GameManager::Instance();
    if (!gm->HasKey<UIDeniedPopUp>()) gm->Push<UIDeniedPopUp>(Constants::kPREFAB_UI_ACCESSDENIEDPOPUP);
    if (!gm->IsActive<UIDeniedPopUp>()) gm->Show<UIDeniedPopUp>();
}
