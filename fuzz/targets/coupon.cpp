// The coupon service's answers: the sealed envelope and the reward list inside it. The first
// byte picks the way in: 0 opens the rest as an envelope, 1 seals the rest and opens it again
// before reading it as a list, anything else reads the rest as a list directly.
#include <sys/stat.h>

#include <cstddef>
#include <cstdint>
#include <fstream>
#include <string>

#include "data/TableManager.h"
#include "platform/crypto/Crypto.h"
#include "platform/resources/Settings.h"
#include "services/CouponManager.h"
#include "support/FuzzSupport.h"

namespace
{
CouponManager* Coupon()
{
    static CouponManager* coupon = [] {
        fuzzsupport::InstallScripts(fuzzsupport::ContentTables());
        TableManager::Instance()->LoadDefaultBundles();
        // A fixed key of this process only, in an owner-only file, as the service's key is kept.
        static const fuzzsupport::ScratchFile key("coupon.key");
        key.Write(platform::crypto::Base64Encode(platform::crypto::AsBytes("0123456789abcdef0123456789abcdef")));
        ::chmod(key.path.c_str(), 0600);
        platform::Settings::Get().Set("COUPON.SERVICE_HOST", "https://coupon.invalid");
        platform::Settings::Get().Set("COUPON.KEY_FILE", key.path);
        CouponManager::Instance()->Initialization();
        if (!CouponManager::Instance()->HasKey()) __builtin_trap();
        return CouponManager::Instance();
    }();
    return coupon;
}

void ReadList(CouponManager* c, const std::string& text)
{
    c->couponList = {7};
    c->itemCode = {200};
    c->itemCount = {1};
    c->needConfirm = true;
    if (!c->ReadyParsing(text))
    {
        // A refused list leaves the lists it had.
        if (c->couponList != std::vector<int>{7} || c->itemCode != std::vector<int>{200} ||
            c->itemCount != std::vector<int>{1} || !c->needConfirm)
            __builtin_trap();
        return;
    }
    if (c->itemCode.size() != c->itemCount.size()) __builtin_trap();
    if (c->needConfirm != !c->couponList.empty()) __builtin_trap();
    for (size_t i = 0; i < c->itemCode.size(); ++i)
        if (c->itemCount[i] <= 0 || !TableManager::Instance()->GetItemData(c->itemCode[i])) __builtin_trap();
    if (!c->itemCode.empty())
    {
        auto rewards = CouponManager::MakeRewardList(c->itemCode, c->itemCount);
        if (!rewards || rewards->size() != c->itemCode.size()) __builtin_trap();
    }
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzzsupport::Quiet();
    if (size < 1) return 0;
    CouponManager* c = Coupon();
    const std::string text(fuzzsupport::Text(data + 1, size - 1));
    std::string error;
    switch (data[0])
    {
        case 0:
            if (!c->Open(text, &error) && error.empty()) __builtin_trap();  // a refusal says why
            break;
        case 1:
        {
            // What the game seals it opens to the same text.
            auto opened = c->Open(c->Seal(text), &error);
            if (!opened || *opened != text) __builtin_trap();
            ReadList(c, *opened);
            break;
        }
        default: ReadList(c, text); break;
    }
    return 0;
}
