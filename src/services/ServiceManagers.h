#pragma once
// The platform-service wrappers that start-up, restart and the data store call. Each is a
// singleton in its own header; each talks to its SDK stand-in (platform/sdk) and reports through
// callbacks.
#include "services/AdmobManager.h"
#include "services/AirBridgeManager.h"
#include "services/CouponManager.h"
#include "services/FirebaseManager.h"
#include "services/GPGSManager.h"
#include "services/IAPManager.h"
#include "services/PushManager.h"
#include "services/TapjoyManager.h"
#include "services/VersionCheckManager.h"
