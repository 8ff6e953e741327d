#pragma once
// Whether a shop row is on offer: the one rule behind the shop's lists, every buy check, the
// package popups and the lobby's package icon.
#include <cstdint>

struct ShopData;

namespace ShopOffer
{
// The item that removes interstitials; its shop row is not offered once it is held.
inline constexpr int kAD_REMOVE_INDEX = 203;

// Now on the device's real clock, in epoch milliseconds: daily limits count local days of it.
int64_t NowMs();
// Whether the product of a row's AOS_ID was bought: logged this run or kept in RECEIPT.
bool IsBought(const ShopData& row);
// An active row that is not sold out, within its limits at `nowMs`, with its prerequisite bought.
bool IsOffered(const ShopData& row, int64_t nowMs);
inline bool IsOffered(const ShopData& row) { return IsOffered(row, NowMs()); }
}  // namespace ShopOffer
