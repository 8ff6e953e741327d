/*
 * Drives the account-link popup and the steps behind it. A touch signs in, OnSignedIn reads the
 * cloud save, and the result leads to LoadGPGSData, which adopts the cloud record, or
 * OverrideGPGSData, which uploads the device's. Both end in Finish, which stores the login kind
 * and restarts, or in Fail, which shows the message view. The SDK answers arrive later, so each
 * callback holds a handle and does nothing if the layer is gone.
 */
#include "services/UIAccountLink.h"

#include <cmath>

#include "data/Constants.h"
#include "data/DataManager.h"
#include "frame/GameManager.h"
#include "frame/Initialization.h"
#include "frame/SoundManager.h"
#include "frame/TextManager.h"
#include "frame/UINetworkLoading.h"
#include "platform/json/Record.h"
#include "platform/runtime/Log.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIAnimation.h"
#include "platform/ui/UITemplate.h"
#include "platform/ui/UIWidget.h"
#include "services/ActiveUserTracker.h"
#include "services/FirebaseManager.h"
#include "services/GPGSManager.h"
#include "shell/PopupManager.h"

namespace
{
void ShowLoading()
{
    auto* gm = GameManager::Instance();
    if (!gm->HasKey<UINetworkLoading>()) gm->Push<UINetworkLoading>(Constants::kPREFAB_UI_COMMON_NETWORK_LOADING);
    gm->Show<UINetworkLoading>();
}

void HideLoading()
{
    if (GameManager::Instance()->HasKey<UINetworkLoading>()) GameManager::Instance()->Hide<UINetworkLoading>();
}

// Outside any SDK callback, once the frame that asked for it is over.
platform::Task RestartNextFrame()
{
    co_await platform::NextFrame{};
    // Looked up again after the wait, since the object found a frame earlier may be gone by now.
    if (auto* init = platform::GameObject::FindObjectOfType<::Initialization>()) init->ReStart();
    else platform::Log::Error("Account link: no start-up object to restart with");
}
}  // namespace

void UIAccountLink::Initialization()
{
    using namespace platform::ui;
    platform::GameObject* go = GetGameObject();
    // Missing nodes leave their pointers null, and the view methods check for that, so a prefab
    // without one of these parts still opens.
    if (auto* t = FindOptional(go, "Popup/Title")) m_TitleLabel = t->GetComponent<UILabel>();
    if (auto* m = FindOptional(go, "Popup/Message")) m_MessageLabel = m->GetComponent<UILabel>();
    m_GoogleBtn = FindOptional(go, "Popup/Google");
    m_Popup_Obj = FindOptional(go, "Popup");
    if (auto* bg = FindOptional(go, "Popup/BG")) m_BG_Sprite = bg->GetComponent<UIWidget>();
    RegisterHandler(this, "OnTouchGoogle", [this] { OnTouchGoogle(); });
    RegisterHandler(this, "OnTouchClose", [this] { OnEscapeEvent(); });
    ShowLinkRoot();
    SLayer::Initialization();
    SetIsEscapeEvent(true);
}

void UIAccountLink::OnEscapeEvent()
{
    if (SoundManager::HasInstance()) SoundManager::Instance()->PlayEffect(kSFX::CONFIRM);
    GameManager::Instance()->Pop<UIAccountLink>();
}

void UIAccountLink::ShowLinkRoot()
{
    if (m_GoogleBtn) m_GoogleBtn->SetActive(true);
    if (m_MessageLabel) m_MessageLabel->GetGameObject()->SetActive(false);
    if (m_TitleLabel) m_TitleLabel->SetText(TextManager::Instance()->GetLocalText(10018));
    // Has to come last: the layout reads which parts are active and how large the title text
    // prints.
    ResizePopup();
}

void UIAccountLink::ShowFailedMessage()
{
    // With the button hidden, ResizePopup lays out the message in its place. IsFailedMessageShown
    // reads the message's active flag, so that flag is the record of which view is up.
    if (m_GoogleBtn) m_GoogleBtn->SetActive(false);
    if (m_MessageLabel)
    {
        m_MessageLabel->GetGameObject()->SetActive(true);
        m_MessageLabel->SetText(TextManager::Instance()->GetLocalText(8072));
    }
    if (m_TitleLabel) m_TitleLabel->SetText(TextManager::Instance()->GetLocalText(10039));
    ResizePopup();
}

bool UIAccountLink::IsFailedMessageShown() const
{
    return m_MessageLabel && m_MessageLabel->GetGameObject()->IsActiveSelf();
}

// Stacks title and content downwards from the background's top, sizes the background to fit and
// raises the popup by half its height to keep it centred. With the background at y 0, a title 40
// high and the default paddings, the title sits at -60 and the content at -130. The button ends at
// -210, so the height is 270 and the popup moves to y 135. A message 100 high ends at -230 and
// gives 290.
void UIAccountLink::ResizePopup()
{
    if (!m_TitleLabel || !m_BG_Sprite || !m_Popup_Obj) return;
    const float bgY = m_BG_Sprite->GetGameObject()->GetTransform().LocalPosition().y;
    const float titleY = bgY - static_cast<float>(m_TopBottomPadding);
    m_TitleLabel->GetGameObject()->GetTransform().SetLocalPosition(0, titleY);
    const float contentY = titleY - m_TitleLabel->PrintedSize().y - static_cast<float>(m_BetweenPadding);
    float bottom = contentY;
    if (m_GoogleBtn && m_GoogleBtn->IsActiveSelf())
    {
        m_GoogleBtn->GetTransform().SetLocalPosition(0, contentY);
        // The button takes a fixed 80 units, whereas the message is measured from its printed
        // text.
        bottom = contentY - 80;
    }
    else if (m_MessageLabel)
    {
        m_MessageLabel->GetGameObject()->GetTransform().SetLocalPosition(0, contentY);
        bottom = contentY - m_MessageLabel->PrintedSize().y;
    }
    const int height = static_cast<int>(std::floor(bgY - (bottom - static_cast<float>(m_TopBottomPadding))));
    m_BG_Sprite->SetHeight(height);
    const float x = m_Popup_Obj->GetTransform().LocalPosition().x;
    m_Popup_Obj->GetTransform().SetLocalPosition(x, static_cast<float>(height) / 2.0f);
}

void UIAccountLink::OnLinkResult()
{
    if (m_IsSuccess)
    {
        platform::Log::Info("Account link: linked");
        GameManager::Instance()->Pop<UIAccountLink>();
        return;
    }
    ShowFailedMessage();
}

void UIAccountLink::OnTouchGoogle()
{
    if (SoundManager::HasInstance()) SoundManager::Instance()->PlayEffect(kSFX::CONFIRM);
    // Shown before the login starts, so that a failure, which hides the layer, has something to
    // hide even if it comes at once.
    ShowLoading();
    platform::Handle<UIAccountLink> self(this);
    // A failed sign-in hides the loading layer and never calls back: the layer stays for a retry.
    GPGSManager::Instance()->Login([self] {
        if (UIAccountLink* layer = self.Get()) layer->OnSignedIn();
    });
}

void UIAccountLink::OnSignedIn()
{
    platform::Handle<UIAccountLink> self(this);
    GPGSManager::Instance()->LoadSnapshot([self](GPGSManager::LoadResult result, const std::string& text) {
        UIAccountLink* layer = self.Get();
        if (!layer) return;
        using R = GPGSManager::LoadResult;
        // An unreadable save is kept apart from an empty one: treating it as empty would upload
        // the device's record over a cloud save that may exist.
        if (result == R::Failed || result == R::SignedOut)
        {
            layer->Fail("the cloud save could not be read");
            return;
        }
        if (result == R::Empty)
        {
            platform::Log::Info("Account link: no cloud save; the device's record is uploaded");
            layer->OverrideGPGSData();
            return;
        }
        // The loading layer goes before the choice popup opens; both outcomes show it again when
        // they start their work.
        HideLoading();
        // With login kind None, the cloud record is taken without asking. With another kind the
        // player chooses which record to keep.
        if (DataManager::Instance()->SettingData().LOGIN_TYPE == SettingData::kLOGIN_TYPE::None)
        {
            layer->LoadGPGSData(text);
            return;
        }
        PopupManager::Instance()->ShowAccountLinkPopUp(
            [self] {
                if (UIAccountLink* l = self.Get()) l->OverrideGPGSData();
            },
            [self, text] {
                if (UIAccountLink* l = self.Get()) l->LoadGPGSData(text);
            },
            nullptr);
    });
}

void UIAccountLink::LoadGPGSData(const std::string& cloudText)
{
    ShowLoading();
    // The login kind is changed in Finish alone, so a rejected record leaves it as it was.
    if (!DataManager::Instance()->AdoptCloudRecord(cloudText))
    {
        Fail("the cloud save is not a record");
        return;
    }
    Finish();
}

void UIAccountLink::OverrideGPGSData()
{
    ShowLoading();
    DataManager* data = DataManager::Instance();
    const ::UserData* user = data->UserData();
    if (!user)
    {
        Fail("there is no record on the device");
        return;
    }
    // The local save comes before the upload, so the device's copy is written whatever the cloud
    // answers.
    data->SaveUserDataLocal();
    platform::Handle<UIAccountLink> self(this);
    GPGSManager::Instance()->SaveGame(platform::json::WriteText(*user), [self](bool ok) {
        UIAccountLink* layer = self.Get();
        if (!layer) return;
        if (!ok)
        {
            layer->Fail("the device's record could not be written to the cloud save");
            return;
        }
        layer->Finish();
    });
}

void UIAccountLink::Fail(const char* why)
{
    platform::Log::Warning(std::string("Account link failed: ") + why + "; the login kind is unchanged");
    HideLoading();
    ShowFailedMessage();
}

// Reached once the chosen record is in place. The settings are saved before the restart is queued,
// so the restarted game finds the Google login kind.
void UIAccountLink::Finish()
{
    FirebaseManager::Instance()->SignOut();
    if (ActiveUserTracker::HasInstance()) ActiveUserTracker::Instance()->DisposeObject();
    DataManager* data = DataManager::Instance();
    data->SettingData().NEED_SERVER_DATA = false;
    data->SettingData().LOGIN_TYPE = SettingData::kLOGIN_TYPE::Google;
    data->SaveSettingData();
    HideLoading();
    m_IsSuccess = true;
    // The coroutine runs on the start-up object, not on this layer, so it doesn't depend on the
    // layer surviving the frame.
    if (auto* init = platform::GameObject::FindObjectOfType<::Initialization>()) init->StartCoroutine(RestartNextFrame());
    else platform::Log::Error("Account link: no start-up object to restart with");
}
