#pragma once
// The money paths of a headless game, one saved step at a time: a store purchase through the
// local store and the purchase hook, a purchase paid in pins, a costume, a duty mission started,
// finished and its reward taken, and a coupon opened and fetched at the coupon peer, kept in the
// record as sent for confirmation, then given once the service confirmed it. Each step writes
// the record once.
#include <sys/stat.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "ReliabilitySupport.h"
#include "data/TableManager.h"
#include "platform/device/Device.h"
#include "platform/http/HttpClient.h"
#include "platform/resources/Settings.h"
#include "platform/runtime/Engine.h"
#include "platform/sdk/Services.h"
#include "platform/sdk/Store.h"
#include "services/ServiceManagers.h"

namespace reliability
{
enum class MoneyStep : int
{
    StorePurchase,
    PinPurchase,
    Costume,
    MissionStart,
    MissionFinish,
    MissionReward,
    CouponSent,
    CouponGrant,
};
constexpr int kMONEY_STEPS = 8;
constexpr const char* kMONEY_STEP_NAMES[kMONEY_STEPS] = {
    "store purchase", "pin purchase", "costume", "mission start", "mission finish", "mission reward",
    "coupon confirmation sent", "coupon grant"};
constexpr int kPACK_ROW = 600;        // 300 pins, sold by the store as "pin_pack_300"
constexpr int kPIN_ROW = 500;         // 40 pins for items 700 and 701
constexpr int kPIN = 200;
constexpr int kCOUPON_ITEM = 202;     // given by coupons only
constexpr int kCOUPON_QTY = 5;
constexpr int kMISSION = 3;

inline MoneyStep StepOf(int n) { return static_cast<MoneyStep>((n - 1) % kMONEY_STEPS); }

inline std::string StorePendingFile(const std::string& folder) { return folder + "/store_pending.json"; }

// Where the game finds the coupon peer; the folder's files are the peer's.
struct CouponPeer
{
    std::string url, caFile, keyFile;
};

class MoneyGame
{
public:
    // A game over `folder` with its store and the coupon service at `peer`, signed in as the saved
    // guest, the store started the way the title starts it. False when something did not start.
    bool Start(const std::string& folder, const CouponPeer& peer)
    {
        StartGame(folder);
        platform::device::SetDataFolder(folder);
        platform::sdk::ResetServices();
        m_Store = std::make_shared<platform::sdk::LocalStore>(StorePendingFile(folder));
        m_Store->SetDefaultDelay(0);
        m_Store->SetCatalogue({{"pin_pack_300", "Pins", "300 pins", "1.99", "USD", "$1.99"}});
        platform::sdk::SetStore(m_Store);
        auto& http = platform::http::HttpClient::Get();
        http.SetCaFile(peer.caFile);
        http.SetDefaultTimeouts(20, 10);
        platform::Settings::Get().Set("COUPON.SERVICE_HOST", peer.url);
        platform::Settings::Get().Set("COUPON.KEY_FILE", peer.keyFile);
        CouponManager::Instance()->Initialization();
        SignInGuest();
        // The title's binding of the store to the purchase hook.
        IAPManager* iap = IAPManager::Instance();
        iap->OnPurchaseReady.Subscribe([](bool error, int reason) { NetworkManager::Instance()->OnPurchaseReady(error, reason); });
        iap->OnPurchaseComplete.Subscribe(
            [](const ShopData& row, const std::string& transactionId, int64_t dt, std::function<void()> confirm) {
                NetworkManager::Instance()->OnPurchase(row, transactionId, dt, std::move(confirm));
            });
        iap->InitializeUGSAndIAP();
        return Run([&] { return iap->IsInitialized(); });
    }

    // The next start: the reward list is fetched and confirmed as the title and the lobby do, and
    // the store hands over what it still holds unconfirmed. False when it did not settle.
    bool Restart(const std::string& folder, const CouponPeer& peer)
    {
        if (!Start(folder, peer)) return false;
        if (!FetchRewards()) return false;
        if (CouponManager::Instance()->needConfirm && !Confirm()) return false;
        return Run([&] { return m_Store->Unconfirmed().empty() && Idle(); });
    }

    // Step `n` (1, 2, ...) of the loop. False when it did not complete.
    bool Step(int n)
    {
        const int cycle = (n - 1) / kMONEY_STEPS;
        NetworkManager* net = NetworkManager::Instance();
        bool done = false;
        auto mark = [&done] { done = true; };
        switch (StepOf(n))
        {
            case MoneyStep::StorePurchase:
            {
                const size_t confirmed = m_Store->Confirmed().size();
                if (!IAPManager::Instance()->Purchase(*TableManager::Instance()->GetShopData(kPACK_ROW))) return false;
                return Run([&] { return m_Store->Confirmed().size() > confirmed; });
            }
            case MoneyStep::PinPurchase: net->ReqPurchaseByPin(kPIN_ROW, "", kPIN, 40, mark); return done;
            case MoneyStep::Costume: net->ReqPurchaseCostume(710 + cycle % 5, kPIN, 30, mark); return done;
            case MoneyStep::MissionStart: net->ReqStartDutyMission(kMISSION, 1000.0, mark); return done;
            case MoneyStep::MissionFinish: net->ReqFinishMission(kMISSION, mark); return done;
            case MoneyStep::MissionReward: net->ReqGetMissionReward(kMISSION, cycle % 2 == 1, mark); return done;
            case MoneyStep::CouponSent:
                CouponManager::Instance()->Use("GIFT", "GUEST", "", 1);
                if (!Run([] { return Idle(); }) || !FetchRewards() || !CouponManager::Instance()->needConfirm)
                    return false;
                CouponManager::Instance()->ConfirmReward(nullptr);
                return true;
            case MoneyStep::CouponGrant: return Run([] { return !CouponManager::Instance()->needConfirm && Idle(); });
        }
        return false;
    }

    platform::sdk::LocalStore& Store() { return *m_Store; }

private:
    static bool Idle() { return platform::http::HttpClient::Get().ActiveCount() == 0; }

    // Frames, with real waits for the peer, until `done`; at most about half a minute.
    template <class F>
    static bool Run(F done)
    {
        for (int i = 0; i < 6000; ++i)
        {
            if (done()) return true;
            platform::http::HttpClient::Get().WaitForActivity(5);
            platform::Engine::Get().RunFrames(1, testsupport::kStep);
        }
        return done();
    }

    static bool FetchRewards()
    {
        std::string got;
        CouponManager::Instance()->GetRewardList(platform::device::DeviceUniqueIdentifier(), [&] { got = "ok"; },
                                                 [&] { got = "failed"; });
        return Run([&] { return !got.empty(); }) && got == "ok";
    }

    static bool Confirm()
    {
        CouponManager::Instance()->ConfirmReward(nullptr);
        return Run([] { return !CouponManager::Instance()->needConfirm && Idle(); });
    }

    std::shared_ptr<platform::sdk::LocalStore> m_Store;
};
}  // namespace reliability
