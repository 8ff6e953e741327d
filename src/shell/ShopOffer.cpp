/*
 * Decides whether a shop row can be offered by passing it through a chain of checks, where the
 * first failure ends the search. It combines the row's own limits with held items, stored receipts
 * and this run's purchase log, and changes none of them.
 */
#include "shell/ShopOffer.h"

#include <chrono>

#include "data/DataManager.h"
#include "data/TableManager.h"
#include "platform/runtime/Log.h"
#include "services/IAPManager.h"

namespace ShopOffer
{
int64_t NowMs()
{
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

bool IsBought(const ShopData& row)
{
    // A row without a product id never counts as bought, so a row that names it as prerequisite
    // stays hidden.
    if (row.AOS_ID.empty()) return false;
    if (DataManager::Instance()->CheckReceipt(row.AOS_ID)) return true;
    const auto& log = IAPManager::Instance()->GetReceipt();
    auto it = log.find(row.AOS_ID);
    return it != log.end() && !it->second.empty();
}

bool IsOffered(const ShopData& row, int64_t nowMs)
{
    if (!row.ACTIVE) return false;
    DataManager* data = DataManager::Instance();
    // With a limit of 3, holding 2 passes and holding 3 is refused; a limit of 0 skips this check.
    if (row.MAX_PURCHASE > 0 && data->GetItemQty(row.INDEX) >= row.MAX_PURCHASE) return false;
    if (row.MAX_PURCHASE != 0 && data->CheckReceipt(row.AOS_ID))
    {
        platform::Log::Info(row.AOS_ID + " _ SoldOut By DataManager");
        return false;
    }
    if (!IAPManager::Instance()->IsValidProduct(row.AOS_ID, row.MAX_PURCHASE, row.DAILY_MAX_PURCHASE, nowMs))
    {
        platform::Log::Info(row.AOS_ID + " SoldOut By IAPManager");
        return false;
    }
    if (row.IF_INDEX != 0)
    {
        const ShopData* before = TableManager::Instance()->GetShopData(row.IF_INDEX);
        // An index with no row hides the offer too. Only the purchase of the earlier row counts,
        // not whether that row is still on offer.
        if (!before || !IsBought(*before)) return false;
    }
    if (row.INDEX == kAD_REMOVE_INDEX && data->GetItemQty(kAD_REMOVE_INDEX) > 0) return false;
    return true;
}
}  // namespace ShopOffer
