#pragma once
// The coupon screen: the player types a code and redeems it at the coupon service, or opens the
// coupon web page. The service's answer comes back through CallbackEvent.
#include <string>

#include "frame/Enum.h"
#include "frame/SLayer.h"

namespace platform::ui
{
class UILabel;
class UIInput;
}  // namespace platform::ui

class UICoupon : public SLayer
{
public:
    GAME_NESTED_ENUM(kNOTIFY, SUCCESS = 100, EMPTYPARAM = -1, LACKPARAM = -2, NOUSERINFO = -3, DUPLICATECODE = -4,
                     PARAMERROR = -5, LIMITCOUNT = -6, READYITEMCODE = -7, RECEIVEDITEMCOODE = -8, EXPIREDCODE = -9,
                     NONECODE = -10, ETCERROR = -99)

    static constexpr const char* kCOUPON_PAGE_PATH = "/coupon/story/corvinths";

    void Initialization() override;
    void Show() override;
    void OnEscapeEvent() override { OnTouchCancel(); }

    void OnTouchCancel();
    void OnTouchCouponPage();
    void OnTouchConfirm(const std::string& code);
    // The service's result code for a coupon use.
    void CallbackEvent(int result);

    // Letters and decimal digits of any script, after trimming white space at both ends.
    static bool IsValidText(const std::string& text);
    // The local text a result shows (0: nothing).
    static int ResultText(int result);
    // The coupon web page on the service host; "" without a host.
    static std::string couponUrl();

    platform::ui::UIInput* inputField = nullptr;
    platform::ui::UILabel* couponCodeLabel = nullptr;
};
