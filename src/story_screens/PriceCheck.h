#pragma once
// The held-price check shared by the screens that buy a side episode: a price of 0 is free, and
// a lacking player gets the "not enough" toast with its shop tab instead of a request.
#include <optional>

#include "data/TableData.h"

namespace price_check
{
// True when the player holds the price (or it is free); otherwise the lack toast is shown.
bool HoldsOrToast(const std::optional<PayData>& pay);
}  // namespace price_check
