/*
 * Compares a price with what the player holds and chooses the toast text and tab by whether the
 * price is in PIN.
 */
#include "story_screens/PriceCheck.h"

#include "data/Constants.h"
#include "data/DataManager.h"
#include "frame/PoolManager.h"
#include "shell/ShellServices.h"
#include "shell/UIToast.h"

namespace price_check
{
bool HoldsOrToast(const std::optional<PayData>& pay)
{
    // An absent price counts as free too, and neither case asks DataManager.
    if (!pay || pay->NEED_QTY <= 0) return true;
    if (DataManager::Instance()->HasItemQty(*pay)) return true;
    const bool cash = pay->NEED_INDEX == static_cast<int>(kITEM::PIN);
    // With no toast to show, the result is still false.
    if (UIToast* toast = PoolManager::Instance()->Pop<UIToast>())
        toast->SetLackToast(shell::BundleText(cash ? 1015 : 1016),
                            cash ? UIToast::MoveType::SingleItem : UIToast::MoveType::StrengthItem, 0);
    return false;
}
}  // namespace price_check
