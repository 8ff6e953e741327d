#pragma once
// The lobby's offer widgets: package list popup, package icon and carousel, and the ad button.
#include "services/UIAdButtons.h"
#include "shell/UIPackageOffers.h"
