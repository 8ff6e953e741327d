/*
 * Drives NetworkManager's purchase hook and checks its order: the shop reply grants the goods, the
 * record is saved, the confirmation runs, and then the sound and the screens follow. The fixture
 * swaps in a shop rule that grants a table row's rewards, and gathers screen calls, store
 * start-ups and the sound in one list, m_Screens, so tests can compare their order. StoreDriver
 * ties a local store to the hook, so that an unconfirmed purchase can be delivered again after a
 * simulated crash.
 */
#include "frame/AssetFixture.h"
#include "frame/SoundManager.h"
#include "frame/Tags.h"
#include "platform/audio/AudioSource.h"
#include "platform/sdk/Services.h"
#include "platform/sdk/Store.h"
#include "server/ServerFixture.h"
#include "shell/UIPackagePopup.h"
#include "shell/UIShop.h"

namespace servertest
{
namespace
{
// Tells at compile time whether U has a GRANTED_TRANSACTION member. A missing member gives false
// here instead of a compile error, because the expression depends on the template parameter.
template <class U>
constexpr bool kKeepsTransactions = requires(U u) { u.GRANTED_TRANSACTION; };

class PurchaseHook : public ServerTest
{
protected:
    void SetUp() override
    {
        ServerTest::SetUp();
        // The purchase sound comes from the SFX bundle through the effect channel.
        auto* channel = platform::GameObject::Create(EnumName(kTAG::AudioSourceForEffect));
        channel->SetTag(EnumName(kTAG::AudioSourceForEffect));
        auto* source = channel->AddComponent<platform::audio::AudioSource>();
        m_Effect = platform::Handle<platform::audio::AudioSource>(source);
        SoundManager::Instance()->SetAudioSourceForEffectTag(kTAG::AudioSourceForEffect);
        SoundManager::Instance()->SetEffectRootPath("Sounds/SFX/");
        const std::vector<uint8_t> wav = frametest::MakeWav(0.5);
        m_Sounds.Set("Sounds/SFX/PURCHASE", std::string(wav.begin(), wav.end()), ".wav");
        m_Sounds.Install("sfx");
        PushProbe<UIShop>("shop");
        PushProbe<UIPackagePopup>("package");
        // Pushing the probes may already have written entries; each test has to start from an
        // empty list.
        m_Screens.clear();
        m_StoreConnect = IAPManager::OnConnect.Subscribe([this](bool on) {
            if (on) m_Screens.push_back("store init");
        });
        // Grants the row's rewards, as the shop rule does.
        LocalServer::OverrideEndpoint("shop", [](const LocalRequest& r) -> std::optional<Json> {
            const ShopData* row = TableManager::Instance()->GetShopData(static_cast<int>(r.Int("INDEX")));
            // A null reply stands for a refusal: nothing is granted for an index without a table
            // row.
            if (!row) return Json();
            Json items = Json::object();
            for (const ItemQtyData& e : row->REWARD) LocalServer::AccumulateItem(items, e.ITEM_CODE, e.QTY);
            return Json{{"ITEM", items}};
        });
        SignInGuest();
    }

    void TearDown() override
    {
        // OnConnect is static and outlives the test, while its subscriber captures this; left
        // subscribed, a later event would call into a destroyed fixture.
        IAPManager::OnConnect.Unsubscribe(m_StoreConnect);
        ServerTest::TearDown();
    }

    // The purchase sound joins the screens' entries when it starts.
    void BeforeScreenEntry() override
    {
        const platform::audio::AudioSource* effect = m_Effect.Get();
        const bool playing = effect && effect->IsPlaying() && effect->Clip() &&
                             effect->Clip()->Name().find("PURCHASE") != std::string::npos;
        // Only the change from silent to playing adds an entry. The sound is polled before each
        // screen entry and on each Screens() call, so one that starts between two entries is
        // listed ahead of the later one, and a sound that keeps playing is listed once.
        if (playing && !m_SoundSeen) m_Screens.push_back("sound PURCHASE");
        m_SoundSeen = playing;
    }

    testsupport::ScriptBundle m_Sounds;
    // A handle and not a raw pointer, since the channel object can be destroyed during a test;
    // BeforeScreenEntry checks the result of Get() for null.
    platform::Handle<platform::audio::AudioSource> m_Effect;
    bool m_SoundSeen = false;
    platform::Event<bool>::Token m_StoreConnect{};
};

TEST_F(PurchaseHook, GrantsSavesThenConfirms)
{
    const ShopData* pack = TableManager::Instance()->GetShopData(600);
    ASSERT_NE(pack, nullptr);
    // -1 is no possible quantity, so a confirmation that never ran cannot be mistaken for a save
    // that holds none.
    int savedAtConfirm = -1;
    Net()->OnPurchase(*pack, "tx-1", 0, [&] {
        // Polls the sound before noting the confirmation; a sound started too early would then
        // stand ahead of "confirm" and fail the comparison below.
        BeforeScreenEntry();
        m_Screens.push_back("confirm");
        savedAtConfirm = SavedItem(Saved(), 200);
    });
    EXPECT_EQ(savedAtConfirm, 300) << "granted and saved before the store hears the confirmation";
    EXPECT_EQ(Screens(), (std::vector<std::string>{"confirm", "sound PURCHASE", "package pop", "shop UpdateSoldOut"}));
    EXPECT_FALSE(GameManager::Instance()->HasKey<UIPackagePopup>());
}

// A store that hands each bought product to the hook; `confirm` decides whether the hook's
// confirmation reaches the store (false: the app stops first).
struct StoreDriver
{
    StoreDriver(const std::string& pendingFile, NetworkManager* net, bool confirm) : store(pendingFile)
    {
        store.SetDefaultDelay(0);
        store.SetCatalogue({{"pin_pack_300", "Pins", "300 pins", "1.99", "USD", "$1.99"}});
        platform::sdk::StoreListener listener;
        // The listener captures this, so a driver must stay at the same address for as long as its
        // store can deliver.
        listener.processPurchase = [this, net, confirm](const platform::sdk::PurchaseEvent& e) {
            const ShopData* row = TableManager::Instance()->GetShopData(e.product.definition.id);
            // Copied out of the event because the confirmation callback holds them by value and
            // must not depend on how long the event lives.
            const std::string pid = e.product.definition.id, tid = e.transactionId;
            // Counted before the row is checked, so the waiting loops end on delivery, whether or
            // not anything is granted.
            ++delivered;
            if (row)
                net->OnPurchase(*row, tid, e.purchaseDateMs, [this, confirm, pid, tid] {
                    // Counts what the hook asked for, even when it is not passed on: the first run
                    // of the crash test ends with one confirmation counted and one purchase still
                    // unconfirmed.
                    ++confirms;
                    if (confirm) store.ConfirmPendingPurchase(pid, tid);
                });
            // Pending keeps the purchase open in the store until ConfirmPendingPurchase is called
            // for it.
            return platform::sdk::PurchaseProcessingResult::Pending;
        };
        store.Initialize({{"pin_pack_300", "", platform::sdk::ProductType::Consumable}}, listener);
    }
    platform::sdk::LocalStore store;
    int delivered = 0;
    int confirms = 0;
};

TEST_F(PurchaseHook, StorePurchaseIsGrantedOnceAcrossACrash)
{
    if constexpr (!kKeepsTransactions<UserData>)
    {
        GTEST_SKIP() << "UserData has no GRANTED_TRANSACTION list";
    }
    else
    {
        // Both drivers open this file; it carries the unconfirmed purchase from the first run to
        // the second.
        const std::string pending = m_Dir.File("store_pending.json");
        {
            // Granted and saved, then the app stops before the store hears the confirmation.
            StoreDriver first(pending, Net(), false);
            Frames(2);
            ASSERT_TRUE(first.store.InitiatePurchase("pin_pack_300", ""));
            engine().RunUntil([&] { return first.delivered > 0; }, 200);
            ASSERT_EQ(first.confirms, 1);
            ASSERT_EQ(SavedItem(Saved(), 200), 300);
            ASSERT_EQ(first.store.Unconfirmed().size(), 1u);
        }
        // Acts out the restart: the objects go, the scripts are installed again and the record is
        // rebuilt from the saved one. Clearing m_Seen last means that any request found later came
        // from the second delivery.
        engine().DestroyAll();
        m_Scripts.Install();
        SignInGuest();
        m_Seen.clear();

        // The next start delivers it again: confirmed, not granted a second time.
        StoreDriver second(pending, Net(), true);
        engine().RunUntil([&] { return second.delivered > 0; }, 200);
        EXPECT_EQ(second.confirms, 1);
        EXPECT_TRUE(m_Seen.empty()) << "no second grant request";
        EXPECT_EQ(Held(200), 300);
        EXPECT_TRUE(second.store.Unconfirmed().empty());

        ASSERT_TRUE(second.store.InitiatePurchase("pin_pack_300", ""));
        engine().RunUntil([&] { return second.delivered > 1; }, 200);
        // 300 from the first purchase and 300 from this one: the same product is granted again
        // because its transaction is new.
        EXPECT_EQ(Held(200), 600) << "a new transaction is granted";
    }
}

TEST_F(PurchaseHook, NoGrantNoConfirmation)
{
    // Replaces the rule from SetUp with one that refuses every purchase.
    LocalServer::OverrideEndpoint("shop", [](const LocalRequest&) -> std::optional<Json> { return Json(); });
    int confirms = 0;
    Net()->OnPurchase(*TableManager::Instance()->GetShopData(600), "tx-2", 0, [&] { ++confirms; });
    EXPECT_EQ(confirms, 0);
    EXPECT_TRUE(Screens().empty());
    EXPECT_TRUE(GameManager::Instance()->HasKey<UIPackagePopup>());
    // The refused transaction is not recorded as granted, so a later delivery of it is not taken
    // for one already paid out.
    EXPECT_FALSE(NetworkManager::IsGrantedTransaction("tx-2"));
}

TEST_F(PurchaseHook, StoreReadyReports)
{
    auto* store = dynamic_cast<platform::sdk::LocalStore*>(&platform::sdk::Store());
    ASSERT_NE(store, nullptr);
    // Drops the calls noted during set-up, so the list below holds only what the hook caused.
    store->ClearCalls();
    Net()->OnPurchaseReady(true, 3);
    EXPECT_EQ(store->Calls(), (std::vector<std::string>{"services production"})) << "a failed start-up starts the store again";
    Net()->OnPurchaseReady(false, 0);
    // The single entry covers both calls: the failed one told no screen anything, and neither
    // raised OnConnect with true.
    EXPECT_EQ(Screens(), (std::vector<std::string>{"shop RefreshPrice"}));
}
}  // namespace
}  // namespace servertest
