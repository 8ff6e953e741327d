/*
 * Runs the settings screen: sound, push, vibration, language, account and privacy choices.
 * Initialization fills the widgets from the shared SettingData record, and the touch handlers
 * change that record, save it and redraw. Volumes are the exception: sliders act on SoundManager
 * at once, but their values reach the record only in DisposeObject. Reset, sign-out and account
 * drop each start from a confirming popup, use m_Busy to keep a second one from starting, and end
 * by asking the start-up object to restart the game. Work that finishes later holds the screen by
 * handle, since it may have closed meanwhile.
 */
#include "shell/UISetting.h"

#include <vector>

#include "data/Constants.h"
#include "data/DataManager.h"
#include "frame/GameManager.h"
#include "frame/Initialization.h"
#include "frame/LocalizationSettings.h"
#include "frame/SoundManager.h"
#include "frame/Tags.h"
#include "frame/UINetworkLoading.h"
#include "frame/UtilManager.h"
#include "platform/device/Device.h"
#include "platform/json/Json.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/resources/Settings.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/Task.h"
#include "platform/sdk/Cloud.h"
#include "platform/sdk/GamesService.h"
#include "platform/sdk/Notifications.h"
#include "platform/sdk/Services.h"
#include "platform/ui/UIAnimation.h"
#include "platform/ui/UIControls.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UITemplate.h"
#include "platform/ui/UIWidget.h"
#include "services/ServiceManagers.h"
#include "services/UIAccountLink.h"
#include "shell/PopupManager.h"
#include "shell/ShellServices.h"
#include "shell/UILanguagePopup.h"
#include "shell/UITitle.h"
#include "shell/UITopBar.h"
#include "story/StoryManager.h"

namespace
{
using namespace platform::ui;
using L = SettingData::kLOGIN_TYPE;

constexpr int kTEXT_NO_NETWORK = 8019;

// Login kinds that have a cloud session to end. The others, such as Guest, are signed out or
// dropped locally without waiting for the cloud.
bool IsCloudKind(L type) { return type == L::Google || type == L::Apple || type == L::GameCenter; }

std::string LegalSetting(const char* key) { return platform::Settings::Get().String(std::string("LEGAL.") + key); }

void ShowLoading()
{
    auto* gm = GameManager::Instance();
    // The loading layer is pushed once and afterwards only shown and hidden, so repeated calls do
    // not stack copies of it.
    if (!gm->HasKey<UINetworkLoading>()) gm->Push<UINetworkLoading>(Constants::kPREFAB_UI_COMMON_NETWORK_LOADING);
    gm->Show<UINetworkLoading>();
}
void HideLoading() { GameManager::Instance()->Hide<UINetworkLoading>(); }

// The player's cloud session ends; the cloud back end forgets the user.
void CloudSignOut() { platform::sdk::Cloud().SignOut(); }

// Deletes the cloud-save slot; `done(false)` when the slot could not be opened.
void DeleteCloudSlot(std::function<void(bool)> done)
{
    namespace sdk = platform::sdk;
    // The slot must be opened first because Delete needs the metadata that opening returns. A
    // result of true means that the slot was opened and its deletion was requested; it does not
    // wait for the deletion to finish.
    sdk::GamesService().OpenWithAutomaticConflictResolution(
        GPGSManager::kSAVE_SLOT, sdk::DataSource::ReadNetworkOnly, sdk::ConflictStrategy::UseLongestPlaytime,
        [done](sdk::SavedGameRequestStatus status, const sdk::SnapshotMetadata& meta) {
            if (status != sdk::SavedGameRequestStatus::Success)
            {
                platform::Log::Error("Account drop: the cloud save could not be opened to delete it");
                done(false);
                return;
            }
            sdk::GamesService().Delete(meta);
            done(true);
        });
}

}  // namespace

std::string UISetting::LegalPageAddress(const std::string& base, const std::string& language)
{
    // English serves every language other than Korean and Japanese: a base of "terms" gives
    // "terms_ko" for Korean and "terms_en" for French.
    const char* suffix = language == "Korean" ? "ko" : language == "Japanese" ? "ja" : "en";
    return base + "_" + suffix;
}

void UISetting::SetPushable(bool on)
{
    // Remote messages come by a topic named after the language in use.
    const std::string topic = LocalizationSettings::Instance()->GetCurrentLanguage();
    // Without a language there is no topic to name, so nothing is subscribed or unsubscribed.
    if (topic.empty()) return;
    if (on)
        platform::sdk::Cloud().SubscribeTopic(topic);
    else
        platform::sdk::Cloud().UnsubscribeTopic(topic);
}

void UISetting::RequestRestart()
{
    auto* init = UtilManager::Instance()->FindObject<::Initialization>(kTAG::Initialization);
    if (!init)
    {
        platform::Log::Error("Restart asked with no start-up object in the scene");
        return;
    }
    // Once, after the frame's callbacks: the popup that asked has closed by then.
    init->CancelInvoke("ReStart");
    platform::Handle<::Initialization> held(init);
    init->Invoke("ReStart", 0, [held] {
        if (::Initialization* i = held.Get()) i->ReStart();
    });
}

void UISetting::Awake()
{
    platform::GameObject* go = GetGameObject();
    m_DefaultOnSprite = FindWidget<UIWidget>(go, "Tabs/Default/On");
    m_PrivacyOnSprite = FindWidget<UIWidget>(go, "Tabs/Privacy/On");
    m_DefaultTabLabel = FindWidget<UILabel>(go, "Tabs/Default/Label");
    m_PrivacyTabLabel = FindWidget<UILabel>(go, "Tabs/Privacy/Label");
    m_RootOfDefault = FindOptional(go, "Default");
    m_RootOfPrivacy = FindOptional(go, "Privacy");
    m_SliderOfBGMVol = FindWidget<UISlider>(go, "Default/BGM/Slider");
    m_SliderOfSFXVol = FindWidget<UISlider>(go, "Default/SFX/Slider");
    m_SliderOfVoice = FindWidget<UISlider>(go, "Default/Voice/Slider");
    m_PushSprite = FindWidget<UIWidget>(go, "Default/Push/Toggle");
    m_VibrateSprite = FindWidget<UIWidget>(go, "Default/Vibrate/Toggle");
    m_SpriteOfPersonalAd = FindWidget<UIWidget>(go, "Privacy/PersonalAd/Toggle");
    m_LabelOfPersonalAd = FindWidget<UILabel>(go, "Privacy/PersonalAd/State");
    m_RootOfDefaultAOS = FindOptional(go, "Default/AOS");
    m_RootOfDefaultIOS = FindOptional(go, "Default/IOS");
    m_RootOfPrivacyAOS = FindOptional(go, "Privacy/AOS");
    m_RootOfPrivacyIOS = FindOptional(go, "Privacy/IOS");
    m_SpriteOfAOSResetButton = FindWidget<UIWidget>(go, "Default/AOS/Reset");
    m_SpriteOfAosAccountLink = FindWidget<UIWidget>(go, "Default/AOS/AccountLink");
    m_LabelCurrentLanguage = FindWidget<UILabel>(go, "Default/Language/Value");
    m_LabelCurrentVoice = FindWidget<UILabel>(go, "Default/VoiceLanguage/Value");
    m_LoginTypeLabel = FindWidget<UILabel>(go, "Default/Account/Type");
    m_UserIDLabel = FindWidget<UILabel>(go, "Default/Account/UserID");
    // The template may override the tab colours, so this has to run before SetTab uses them.
    if (auto* values = go->GetComponent<UITemplateValues>())
    {
        m_TabOnColor = values->GetColor("m_TabOnColor", m_TabOnColor);
        m_TabOffColor = values->GetColor("m_TabOffColor", m_TabOffColor);
    }
    // Pairs each handler name used by the template with a member function. A new button needs a
    // row here as well as its method.
    struct Bind
    {
        const char* name;
        void (UISetting::*fn)();
    };
    const Bind binds[] = {
        {"OnTouchDefaultTab", &UISetting::OnTouchDefaultTab}, {"OnTouchPrivacyTab", &UISetting::OnTouchPrivacyTab},
        {"OnTouchPush", &UISetting::OnTouchPush},             {"OnTouchVibrate", &UISetting::OnTouchVibrate},
        {"OnTouchFilter", &UISetting::OnTouchFilter},         {"OnTouchLanguage", &UISetting::OnTouchLanguage},
        {"OnTouchVoice", &UISetting::OnTouchVoice},           {"OnTouchAccountLink", &UISetting::OnTouchAccountLink},
        {"OnTouchInquiry", &UISetting::OnTouchInquiry},       {"OnTouchRestore", &UISetting::OnTouchRestore},
        {"OnTouchReset", &UISetting::OnTouchReset},           {"OnTouchSignOut", &UISetting::OnTouchSignOut},
        {"OnTouchDrop", &UISetting::OnTouchDrop},             {"OnTouchPersonalAd", &UISetting::OnTouchPersonalAd},
        {"OnTouchDoNotSell", &UISetting::OnTouchDoNotSell},   {"OnTouchTerms", &UISetting::OnTouchTerms},
        {"OnTouchPrivacyPolicy", &UISetting::OnTouchPrivacyPolicy}, {"OnTouchClose", &UISetting::OnTouchClose},
    };
    for (const Bind& b : binds)
    {
        // The pointer is copied out because the registered lambda outlives both the loop variable
        // and the local table.
        auto fn = b.fn;
        RegisterHandler(this, b.name, [this, fn] { (this->*fn)(); });
    }
    // Slider events are subscribed through a handle, so a change that arrives after the screen is
    // destroyed is ignored.
    platform::Handle<UISetting> self(this);
    if (m_SliderOfBGMVol) m_SliderOfBGMVol->onChange.Subscribe([self](float v) { if (self) self->OnChangeBGM(v); });
    if (m_SliderOfSFXVol) m_SliderOfSFXVol->onChange.Subscribe([self](float v) { if (self) self->OnChangeSFX(v); });
    if (m_SliderOfVoice) m_SliderOfVoice->onChange.Subscribe([self](float v) { if (self) self->OnChangeVoice(v); });

}

void UISetting::Initialization()
{
    SLayer::Initialization();
    // The AOS groups are shown and the IOS groups hidden on both tabs; missing groups are skipped.
    for (platform::GameObject* g : {m_RootOfDefaultAOS, m_RootOfPrivacyAOS})
        if (g) g->SetActive(true);
    for (platform::GameObject* g : {m_RootOfDefaultIOS, m_RootOfPrivacyIOS})
        if (g) g->SetActive(false);
    auto& setting = DataManager::Instance()->SettingData();
    // The stored choice is copied first, since RefreshPersonalAd below writes its argument back
    // into the record.
    m_IsPersonalAd = setting.IS_PERSONAL_AD;
    if (m_SliderOfBGMVol) m_SliderOfBGMVol->SetValue(setting.BGM_VOLUME);
    if (m_SliderOfSFXVol) m_SliderOfSFXVol->SetValue(setting.SFX_VOLUME);
    if (m_SliderOfVoice) m_SliderOfVoice->SetValue(setting.VOICE_VOLUME);
    const std::string language = LocalizationSettings::Instance()->GetCurrentLanguage();
    if (m_LabelCurrentLanguage)
    {
        // The language is shown by its own text code. A language other than these three leaves the
        // label as it was.
        if (language == "Korean") m_LabelCurrentLanguage->SetText(shell::BundleText(10072));
        else if (language == "Japanese") m_LabelCurrentLanguage->SetText(shell::BundleText(10076));
        else if (language == "English") m_LabelCurrentLanguage->SetText(shell::BundleText(10073));
    }
    if (m_LabelCurrentVoice) m_LabelCurrentVoice->SetText(shell::LocalText(8026));
    // Redrawing the push toggle also renews the topic subscription, so opening the screen brings
    // it in line with the saved choice.
    RefreshPush();
    SetVibrate(setting.VIB);
    ApplyVolumes();
    const L type = setting.LOGIN_TYPE;
    const std::string kind = LoginTypeName(type);
    if (m_LoginTypeLabel) m_LoginTypeLabel->SetText("Account Type : " + kind);
    if (m_UserIDLabel) m_UserIDLabel->SetText("User ID : " + platform::device::DeviceUniqueIdentifier());
    // The link button looks active only for None and Guest, the same test that OnTouchAccountLink
    // makes before it opens the link popup.
    ShowSprite(m_SpriteOfAosAccountLink, m_AccountLinkButtonName,
               type == L::None || type == L::Guest ? kACTIVE_BTN_NAME : kINACTIVE_BTN_NAME);
    // Reset is greyed while a story is playing; OnTouchReset repeats the check, because the look
    // of the button does not block the touch.
    const bool playing = StoryManager::HasInstance() && StoryManager::Instance()->IsPlay();
    ShowSprite(m_SpriteOfAOSResetButton, m_ResetButtonName, playing ? kINACTIVE_BTN_NAME : kACTIVE_BTN_NAME);
    RefreshPersonalAd(m_IsPersonalAd);
    SetTab(false);
}

void UISetting::ShowSprite(UIWidget* w, std::string& name, const std::string& sprite)
{
    // The name is recorded before the widget check, so the logical state stays right even when the
    // template lacks the widget.
    name = sprite;
    if (!w) return;
    // Offline art: the template names a tint per sprite.
    if (auto* values = GetGameObject()->GetComponent<UITemplateValues>())
        if (values->Has(sprite)) w->SetColor(values->GetColor(sprite));
    if (auto* knob = FindOptional(w->GetGameObject(), "Knob"))
    {
        // A toggle's knob sits at x 22 when on and at -22 when off; any other sprite name centres
        // it at 0.
        const float x = sprite == kTOGGLE_ON ? 22.0f : sprite == kTOGGLE_OFF ? -22.0f : 0.0f;
        knob->GetTransform().SetLocalPosition({x, 0, 0});
    }
}

void UISetting::SetTab(bool privacy)
{
    // Both tabs are switched together from one flag, so exactly one of the two pages is meant to
    // be visible: true hides the default root and shows the privacy root.
    m_PrivacyTab = privacy;
    if (m_DefaultOnSprite) m_DefaultOnSprite->GetGameObject()->SetActive(!privacy);
    if (m_PrivacyOnSprite) m_PrivacyOnSprite->GetGameObject()->SetActive(privacy);
    if (m_DefaultTabLabel) m_DefaultTabLabel->SetColor(privacy ? m_TabOffColor : m_TabOnColor);
    if (m_PrivacyTabLabel) m_PrivacyTabLabel->SetColor(privacy ? m_TabOnColor : m_TabOffColor);
    if (m_RootOfDefault) m_RootOfDefault->SetActive(!privacy);
    if (m_RootOfPrivacy) m_RootOfPrivacy->SetActive(privacy);
}

void UISetting::OnTouchDefaultTab()
{
    shell::PlaySfx("CONFIRM");
    SetTab(false);
}
void UISetting::OnTouchPrivacyTab()
{
    shell::PlaySfx("CONFIRM");
    SetTab(true);
}

void UISetting::OnChangeBGM(float value)
{
    shell::PlaySfx("CONFIRM");
    SoundManager::Instance()->SetBGMVolume(value);
}
void UISetting::OnChangeSFX(float value)
{
    shell::PlaySfx("CONFIRM");
    // One slider drives two channels, the ordinary effects and the story effects, so both must be
    // set together here and in ApplyVolumes.
    SoundManager::Instance()->SetEffectVolume(value);
    SoundManager::Instance()->SetStoryEffectVolume(value);
}
void UISetting::OnChangeVoice(float value)
{
    shell::PlaySfx("CONFIRM");
    SoundManager::Instance()->SetVoiceVolume(value);
}

void UISetting::SetVoiceSlider(float value)
{
    if (m_SliderOfVoice) m_SliderOfVoice->SetValue(value);
}
// Reads 0 when the template has no voice slider, which looks the same as a slider set to silence.
float UISetting::VoiceSlider() const { return m_SliderOfVoice ? m_SliderOfVoice->GetValue() : 0; }

void UISetting::ApplyVolumes()
{
    // Pushes slider positions rather than the saved record to the sound manager, so the sliders
    // must be filled first. A missing slider leaves its channel untouched.
    auto* sound = SoundManager::Instance();
    if (m_SliderOfBGMVol) sound->SetBGMVolume(m_SliderOfBGMVol->GetValue());
    if (m_SliderOfSFXVol)
    {
        sound->SetEffectVolume(m_SliderOfSFXVol->GetValue());
        sound->SetStoryEffectVolume(m_SliderOfSFXVol->GetValue());
    }
}

void UISetting::RefreshPush()
{
    // The saved record decides, not the current look of the toggle, so callers change PUSH before
    // calling this. The sprite, the flag and the topic then follow from the one value.
    const bool push = DataManager::Instance()->SettingData().PUSH;
    ShowSprite(m_PushSprite, m_PushSpriteName, push ? kTOGGLE_ON : kTOGGLE_OFF);
    m_IsActivePush = push;
    SetPushable(push);
}

void UISetting::OnTouchPush()
{
    shell::PlaySfx("CONFIRM");
    auto& setting = DataManager::Instance()->SettingData();
    // Turning push off needs no permission, so it is saved and shown at once. Turning it on has to
    // wait for the system's answer.
    if (setting.PUSH)
    {
        setting.PUSH = false;
        DataManager::Instance()->SaveSettingData();
        RefreshPush();
        return;
    }
    PushManager::Instance()->RequestNotificationPermission();
    auto request = platform::sdk::Notifications().RequestPermission();
    platform::Handle<UISetting> self(this);
    // The handle and the request are passed as parameters, not captured: a coroutine keeps its
    // parameters in its own frame, while the captures would die with the temporary lambda.
    StartCoroutine([](platform::Handle<UISetting> self,
                      std::shared_ptr<platform::sdk::PermissionRequest> request) -> platform::Task {
        using S = platform::sdk::PermissionStatus;
        while (request && request->Status() == S::RequestPending) co_await platform::NextFrame{};
        // The answer is stored even if the screen has closed by then; only the redraw needs the
        // screen. Anything but Allowed leaves push off.
        DataManager::Instance()->SettingData().PUSH = request && request->Status() == S::Allowed;
        DataManager::Instance()->SaveSettingData();
        if (self) self->RefreshPush();
    }(self, request));
}

void UISetting::SetVibrate(bool on)
{
    // The flag, the saved record, the toggle and the story engine are all set here, so no caller
    // should change one of them alone. OnTouchVibrate flips the flag that this keeps.
    m_IsActiveVib = on;
    DataManager::Instance()->SettingData().VIB = on;
    DataManager::Instance()->SaveSettingData();
    ShowSprite(m_VibrateSprite, m_VibrateSpriteName, on ? kTOGGLE_ON : kTOGGLE_OFF);
    StoryManager::Instance()->SetVibration(on);
}

void UISetting::OnTouchVibrate()
{
    shell::PlaySfx("CONFIRM");
    SetVibrate(!m_IsActiveVib);
}

void UISetting::RefreshPersonalAd(bool on)
{
    // Stores the choice as well as drawing it, so calling this is enough to change the consent.
    m_IsPersonalAd = on;
    ShowSprite(m_SpriteOfPersonalAd, m_PersonalAdSpriteName, on ? kTOGGLE_ON : kTOGGLE_OFF);
    if (m_LabelOfPersonalAd)
    {
        // Off is written in red and on in grey; channels given out of 255 are divided down to the
        // 0 to 1 range, so 111 becomes about 0.44.
        m_LabelOfPersonalAd->SetText(shell::BundleText(on ? 10054 : 10053));
        m_LabelOfPersonalAd->SetColor(on ? platform::Color{111 / 255.f, 111 / 255.f, 134 / 255.f, 1}
                                         : platform::Color{224 / 255.f, 106 / 255.f, 104 / 255.f, 1});
    }
    DataManager::Instance()->SettingData().IS_PERSONAL_AD = on;
    DataManager::Instance()->SaveSettingData();
}

void UISetting::OnTouchPersonalAd()
{
    shell::PlaySfx("CONFIRM");
    // Withdrawing consent takes effect at once, but giving it needs a yes in a popup. Until then
    // the toggle and the saved value stay off.
    if (m_IsPersonalAd)
    {
        RefreshPersonalAd(false);
        return;
    }
    platform::Handle<UISetting> self(this);
    PopupManager::Instance()->TwoBtnLocalPopup(0, 10062, 0, 1000, 999, false, [self] {
        if (self) self->RefreshPersonalAd(true);
    }, nullptr);
}

void UISetting::OpenLanguagePopup(int state)
{
    shell::PlaySfx("CONFIRM");
    auto* gm = GameManager::Instance();
    gm->Push<UILanguagePopup>(Constants::kPREFAB_UI_LANGUAGE_POPUP);
    // The popup is looked up after the push and may be absent, so its mode is set only when it is
    // found.
    if (UILanguagePopup* popup = gm->GetObject<UILanguagePopup>())
        popup->UpdateUI(static_cast<UILanguagePopup::SettingState>(state));
}
void UISetting::OnTouchLanguage() { OpenLanguagePopup(static_cast<int>(UILanguagePopup::SettingState::Language)); }
void UISetting::OnTouchVoice() { OpenLanguagePopup(static_cast<int>(UILanguagePopup::SettingState::Voice)); }

void UISetting::OnTouchAccountLink()
{
    const L type = DataManager::Instance()->SettingData().LOGIN_TYPE;
    // An account that is already linked gets the lock sound and no popup.
    if (type != L::None && type != L::Guest)
    {
        shell::PlayBundleSfx(kSFX::LOCK);
        return;
    }
    shell::PlaySfx("CONFIRM");
    GameManager::Instance()->Push<UIAccountLink>(Constants::kPREFAB_UI_ACCOUNT_LINK);
}

void UISetting::OnTouchInquiry()
{
    shell::PlaySfx("CONFIRM");
    auto* data = DataManager::Instance();
    // The mail body is joined from three texts; the device id, login kind and bundle version go
    // along as separate arguments.
    const std::string body = shell::BundleText(7503) + shell::BundleText(7504) + shell::BundleText(7505);
    UtilManager::Instance()->SendToMail(shell::BundleText(7501), shell::BundleText(7502), body,
                                        platform::device::DeviceUniqueIdentifier(),
                                        LoginTypeName(data->SettingData().LOGIN_TYPE),
                                        data->ServerData().VERSION.BUNDLE_VERSION);
}

void UISetting::OnTouchRestore() { shell::PlaySfx("CONFIRM"); }

void UISetting::OnTouchReset()
{
    // Resetting is refused while a story plays, with the lock sound as the only reply.
    if (StoryManager::HasInstance() && StoryManager::Instance()->IsPlay())
    {
        shell::PlayBundleSfx(kSFX::LOCK);
        return;
    }
    shell::PlaySfx("CONFIRM");
    platform::Handle<UISetting> self(this);
    PopupManager::Instance()->SettingTwoBtnPopup(shell::LocalText(10013), shell::LocalText(8070),
                                                 shell::LocalText(8036), shell::LocalText(999),
                                                 shell::LocalText(10013), true, [self] {
                                                     if (self) self->ResetConfirmed();
                                                 }, nullptr, true);
}

void UISetting::ResetConfirmed()
{
    if (m_Busy) return;
    // Set before the coroutine starts, so a second confirmation cannot begin another reset,
    // sign-out or drop.
    m_Busy = true;
    StartCoroutine([](platform::Handle<UISetting> self) -> platform::Task {
        ShowLoading();
        auto* data = DataManager::Instance();
        // With login type None there is no data reset and only the restart follows. Otherwise the
        // settings are saved before the data is reset, and a Google login also writes the result
        // to its cloud save.
        if (data->SettingData().LOGIN_TYPE != L::None)
        {
            data->SaveSettingData();
            data->ResetData();
            if (data->SettingData().LOGIN_TYPE == L::Google) data->SaveGPGS();
        }
        co_await platform::WaitSeconds{0.5};
        HideLoading();
        (void)self;
        // The restart is static and needs no live screen, so it goes ahead even if this one closed
        // during the half-second wait.
        UISetting::RequestRestart();
    }(platform::Handle<UISetting>(this)));
}

void UISetting::OnTouchSignOut()
{
    shell::PlaySfx("CONFIRM");
    platform::Handle<UISetting> self(this);
    PopupManager::Instance()->SettingTwoBtnPopup(shell::LocalText(10017), shell::LocalText(10027), "",
                                                 shell::LocalText(999), shell::LocalText(10017), true, [self] {
                                                     if (self) self->SignOutConfirmed();
                                                 }, nullptr, true);
}

void UISetting::CloudFailed()
{
    // Releases the guard so that the player can try again, and takes the loading layer away before
    // the popup appears.
    m_Busy = false;
    HideLoading();
    PopupManager::Instance()->OneBtnLocalPopup(0, kTEXT_NO_NETWORK, 0, false, nullptr);
}

void UISetting::FinishSignOut()
{
    auto* data = DataManager::Instance();
    // The common end of sign-out and drop. The cleared login type is saved and the local "user"
    // record deleted before the restart is asked for, so the game starts again without them.
    data->SettingData().LOGIN_TYPE = L::None;
    data->SaveSettingData();
    platform::PreferenceStore::Get().DeleteKey("user");
    RequestRestart();
}

void UISetting::SignOutConfirmed()
{
    if (m_Busy) return;
    auto* data = DataManager::Instance();
    const L type = data->SettingData().LOGIN_TYPE;
    // Facebook and Twitter logins stop here, before m_Busy is set, so nothing changes for them.
    if (type == L::Facebook || type == L::Twitter) return;
    m_Busy = true;
    if (!IsCloudKind(type))
    {
        FinishSignOut();
        return;
    }
    CloudSignOut();
    data->SettingData().NEED_SERVER_DATA = true;
    data->SaveSettingData();
    ShowLoading();
    platform::Handle<UISetting> self(this);
    // Shared by the direct path and the path after an upload. The loading layer is hidden even if
    // the screen is gone, but FinishSignOut needs the screen.
    auto logout = [self] {
        GPGSManager::Instance()->Logout([self] {
            HideLoading();
            if (self) self->FinishSignOut();
        });
    };
    ::UserData* user = data->UserData();
    // Only Google and Apple logins with a user record upload it first. GameCenter, or a missing
    // record, goes straight to the logout.
    if ((type != L::Google && type != L::Apple) || !user)
    {
        logout();
        return;
    }
    // "user" goes only once the cloud holds the record: a failed upload keeps both.
    const std::string json = platform::json::WriteText(*user);
    platform::PreferenceStore::Get().SetString("user", json);
    GPGSManager::Instance()->SaveGame(json, [self, logout](bool ok) {
        // The logout waits for this result, because FinishSignOut deletes the local copy; running
        // it earlier could lose progress that the cloud does not hold yet.
        if (!self) return;
        if (!ok)
        {
            platform::Log::Error("Sign-out: the cloud save failed; the record and the sign-in stay");
            self->CloudFailed();
            return;
        }
        logout();
    });
}

void UISetting::OnTouchDrop()
{
    shell::PlaySfx("CONFIRM");
    platform::Handle<UISetting> self(this);
    PopupManager::Instance()->SettingTwoBtnPopup("", shell::LocalText(8073), shell::LocalText(8074),
                                                 shell::LocalText(999), shell::LocalText(1000), true, [self] {
                                                     if (self) self->DropConfirmed();
                                                 }, nullptr, true);
}

void UISetting::DropConfirmed()
{
    if (m_Busy) return;
    m_Busy = true;
    auto* data = DataManager::Instance();
    const L type = data->SettingData().LOGIN_TYPE;
    // Without a cloud login there is no slot to delete, so the drop ends like a plain sign-out.
    if (!IsCloudKind(type))
    {
        CloudSignOut();
        FinishSignOut();
        return;
    }
    ShowLoading();
    platform::Handle<UISetting> self(this);
    // The cloud slot goes first: uploading to it would bring the dropped account back.
    DeleteCloudSlot([self](bool ok) {
        if (!self) return;
        // If the slot could not be opened, the drop stops before the sign-out, so the login type
        // and the local record stay as they were.
        if (!ok)
        {
            self->CloudFailed();
            return;
        }
        CloudSignOut();
        DataManager::Instance()->SaveSettingData();
        GPGSManager::Instance()->Logout([self] {
            HideLoading();
            if (self) self->FinishSignOut();
        });
    });
}

void UISetting::OnTouchDoNotSell()
{
    shell::PlaySfx("CONFIRM");
    PopupManager::Instance()->SettingTwoBtnPopup("", shell::LocalText(10059), "", shell::LocalText(999),
                                                 shell::LocalText(8007), true, [] {
                                                     // This page is always asked for in English, whatever
                                                     // language is in use, so the address ends in "_en".
                                                     // The callback captures nothing and works after the
                                                     // screen has closed.
                                                     UtilManager::Instance()->OpenURL(
                                                         LegalPageAddress(LegalSetting("DO_NOT_SELL_URL"), "English"));
                                                 }, nullptr, false);
}

void UISetting::OnTouchTerms()
{
    shell::PlaySfx("CONFIRM");
    UtilManager::Instance()->OpenURL(
        LegalPageAddress(LegalSetting("TERMS_URL"), LocalizationSettings::Instance()->GetCurrentLanguage()));
}

void UISetting::OnTouchPrivacyPolicy()
{
    UtilManager::Instance()->OpenURL(
        LegalPageAddress(LegalSetting("PRIVACY_URL"), LocalizationSettings::Instance()->GetCurrentLanguage()));
}

void UISetting::OnTouchClose()
{
    shell::PlaySfx("CANCEL");
    auto* gm = GameManager::Instance();
    // The top bar comes back only when the title screen is not active and the bar exists, so
    // closing the settings over the title does not put the bar on it.
    const bool titleShown = gm->IsActive<UITitle>();
    if (!titleShown && gm->HasKey<UITopBar>()) gm->Show<UITopBar>();
    gm->Pop<UISetting>();
}

void UISetting::OnEscapeEvent() { OnTouchClose(); }

void UISetting::DisposeObject()
{
    // Volumes are read back from the sliders here, the one place that writes them to the record; a
    // missing slider keeps its saved value. This must come before the base class disposes of the
    // layer, while the widgets can still be read.
    auto* data = DataManager::Instance();
    auto& setting = data->SettingData();
    if (m_SliderOfBGMVol) setting.BGM_VOLUME = m_SliderOfBGMVol->GetValue();
    if (m_SliderOfSFXVol) setting.SFX_VOLUME = m_SliderOfSFXVol->GetValue();
    if (m_SliderOfVoice) setting.VOICE_VOLUME = m_SliderOfVoice->GetValue();
    data->SaveSettingData();
    // The story engine takes the vibration setting when the screen closes.
    StoryManager::Instance()->UpdateVibrate();
    ApplyVolumes();
    SLayer::DisposeObject();
}
