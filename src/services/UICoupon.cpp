/*
 * Lets a player redeem a coupon code or open the coupon web page. Initialization wires the touch
 * handlers and ends in Show. A confirm is checked locally first, for sign-in and for the form of
 * the text, and only then raises the loading layer and passes the code to CouponManager.
 * CallbackEvent takes the numeric result, has ResultText turn it into a popup text, and closes the
 * screen on success alone.
 */
#include "services/UICoupon.h"

#include <cctype>

#include "data/DataManager.h"
#include "frame/GameManager.h"
#include "frame/SoundManager.h"
#include "frame/UINetworkLoading.h"
#include "data/Constants.h"
#include "platform/device/Launcher.h"
#include "platform/resources/Settings.h"
#include "platform/runtime/Log.h"
#include "platform/ui/UIControls.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIAnimation.h"
#include "platform/ui/UITemplate.h"
#include "services/CouponManager.h"
#include "shell/PopupManager.h"
#include "shell/NameRules.h"

namespace
{
void PlaySfx(kSFX sfx)
{
    if (SoundManager::HasInstance()) SoundManager::Instance()->PlayEffect(sfx);
}
}  // namespace

void UICoupon::Initialization()
{
    SLayer::Initialization();
    using namespace platform::ui;
    platform::GameObject* go = GetGameObject();
    // A prefab without this child leaves inputField null, so later uses test it first.
    if (auto* input = FindOptional(go, "Input")) inputField = input->GetComponent<UIInput>();
    if (auto* label = FindOptional(go, "CouponCode")) couponCodeLabel = label->GetComponent<UILabel>();
    RegisterHandler(this, "OnTouchCancel", [this] { OnTouchCancel(); });
    RegisterHandler(this, "OnTouchCouponPage", [this] { OnTouchCouponPage(); });
    // The text is read at each tap, not at registration. Without an input box an empty string goes
    // on, which OnTouchConfirm refuses.
    RegisterHandler(this, "OnTouchConfirm", [this] { OnTouchConfirm(inputField ? inputField->GetValue() : std::string()); });
    SetIsEscapeEvent(true);
    Show();
}

void UICoupon::Show()
{
    SLayer::Show();
    if (inputField) inputField->m_DefaultText = "COUPON CODE";
}

void UICoupon::OnTouchCancel()
{
    PlaySfx(kSFX::CANCEL);
    GameManager::Instance()->Pop<UICoupon>();
}

std::string UICoupon::couponUrl()
{
    // The path constant begins with a slash, so trailing ones are dropped here; a host of nothing
    // but slashes ends up empty and gives no address.
    std::string host = platform::Settings::Get().String("COUPON.SERVICE_HOST");
    while (!host.empty() && host.back() == '/') host.pop_back();
    return host.empty() ? std::string() : host + kCOUPON_PAGE_PATH;
}

void UICoupon::OnTouchCouponPage()
{
    const std::string url = couponUrl();
    // Searching backwards from position 0 can match only at the start, so this is a prefix test,
    // and an empty address fails it too.
    if (url.rfind("https://", 0) != 0)
    {
        platform::Log::Warning("Failed to open web page: no https coupon service host is set");
        return;
    }
    if (!platform::device::OpenURL(url)) platform::Log::Warning("Failed to open web page: the device refused it");
}

// A hyphen or an inner space is refused, while blanks at the ends pass.
bool UICoupon::IsValidText(const std::string& text) { return NameRules::IsValidName(text); }

void UICoupon::OnTouchConfirm(const std::string& code)
{
    // HasInstance comes first, so a missing DataManager counts as signed out and Instance is not
    // reached.
    const bool signedIn = DataManager::HasInstance() &&
                          DataManager::Instance()->SettingData().LOGIN_TYPE != SettingData::kLOGIN_TYPE::None;
    if (!signedIn || !IsValidText(code))
    {
        PopupManager::Instance()->OneBtnLocalPopup(0, 8021, 0, false, nullptr);
        return;
    }
    auto* gm = GameManager::Instance();
    // Pushed only when absent, so repeated confirms share one loading layer.
    if (!gm->HasKey<UINetworkLoading>()) gm->Push<UINetworkLoading>(Constants::kPREFAB_UI_COMMON_NETWORK_LOADING);
    gm->Show<UINetworkLoading>();
    std::string userType = LoginTypeName(DataManager::Instance()->SettingData().LOGIN_TYPE);
    // toupper is undefined for negative values other than EOF, hence the unsigned cast.
    for (auto& c : userType) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    // Sent exactly as typed: the service decides what surrounding spaces mean.
    CouponManager::Instance()->Use(code, userType, "", 1);
}

int UICoupon::ResultText(int result)
{
    switch (result)
    {
        case static_cast<int>(kNOTIFY::SUCCESS): return 7201;
        case static_cast<int>(kNOTIFY::DUPLICATECODE):
        case static_cast<int>(kNOTIFY::RECEIVEDITEMCOODE): return 8022;
        case static_cast<int>(kNOTIFY::LACKPARAM):
        case static_cast<int>(kNOTIFY::NOUSERINFO):
        case static_cast<int>(kNOTIFY::PARAMERROR):
        case static_cast<int>(kNOTIFY::LIMITCOUNT):
        case static_cast<int>(kNOTIFY::READYITEMCODE):
        case static_cast<int>(kNOTIFY::EXPIREDCODE):
        case static_cast<int>(kNOTIFY::NONECODE):
        case static_cast<int>(kNOTIFY::ETCERROR): return 8023;
        default: return 0;
    }
}

void UICoupon::CallbackEvent(int result)
{
    const int text = ResultText(result);
    // A code without a text, such as 0, leaves the screen as it is.
    if (text == 0) return;
    PopupManager::Instance()->OneBtnLocalPopup(0, text, 0, false, nullptr);
    if (result == static_cast<int>(kNOTIFY::SUCCESS)) GameManager::Instance()->Pop<UICoupon>();
}
