#pragma once
// A reward popup component kept for its templates; it has no behaviour of its own.
#include "platform/runtime/Component.h"

class UIRewardPopup : public platform::Component
{
};
