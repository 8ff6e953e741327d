// The lobby in the whole game: each case starts from a saved record of its own, reaches the
// lobby through the title and checks what the lobby saved and showed.
#include <algorithm>
#include <string>

#include "data/Constants.h"
#include "data/TableManager.h"
#include "frame/FrameBridge.h"
#include "frame/LocalizationSettings.h"
#include "frame/TextManager.h"
#include "lobby/UIProfilePopUp.h"
#include "shell/ShellServices.h"
#include "shell/UIPopUp.h"
#include "platform/ui/UITemplate.h"
#include "frame/TimeExtension.h"
#include "game/GameSession.h"
#include "lobby/LobbyOffers.h"
#include "lobby/UICommonCharacter.h"
#include "lobby/UIFavorEffect.h"
#include "lobby/UILobby.h"
#include "lobby/UILobbyNav.h"
#include "lobby/UILobbySetting.h"
#include "platform/render/Renderer.h"
#include "platform/render/Window.h"
#include "platform/runtime/Clock.h"
#include "platform/sdk/Offerwall.h"
#include "platform/sdk/Services.h"
#include "platform/sdk/Store.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UISprite.h"
#include "services/ServiceManagers.h"
#include "shell/UIToast.h"

namespace
{
using gametest::GameSession;
using gametest::Json;

// Builds the saved record as JSON text by joining pieces. An empty lobbyCharacters leaves the
// LOBBYCHARACTER key out altogether. The extra text lands right before STORY, so it has to end
// with its own comma. Episodes 100 and 101 are cleared, while 102 is only in the checked list.
std::string Record(const std::string& lobbyCharacters, const std::string& extra = "")
{
    return R"({"NAME": "Mina", "CREATE_DT": 1, "TUTORIAL_CLEAR": {"LOBBY_DT": 1},
               "ITEM": [{"ITEM_CODE": 202, "QTY": 10}],)" +
           (lobbyCharacters.empty() ? std::string() : "\"LOBBYCHARACTER\": " + lobbyCharacters + ",") + extra +
           R"( "STORY": {"SCENE_NUMBER": 2, "ROUND": 0, "CLEAR": [{"INDEX": 100, "ROUND": 1}, {"INDEX": 101, "ROUND": 1}],
                         "CHECKED_LIST": [{"INDEX": 100, "TORF": true}, {"INDEX": 101, "TORF": true},
                                          {"INDEX": 102, "TORF": true}]}})";
}
// Character 2 alone, shown in the lobby and already seen, so any other character the story has
// unlocked counts as new.
constexpr const char* kONLY_TWO = R"([{"INDEX": 1, "CHARACTER": 2, "IS_NOWON": true, "IS_CHECKED": true}])";

// Runs the lobby inside a full game session. Start saves the record and walks in; the helpers then
// look up live objects or decode the saved record, so a test can compare what is on screen with
// what was stored.
class LobbyGame : public GameSession
{
protected:
    void TearDown() override
    {
        GameSession::TearDown();
        // The renderer stays for the process: the font caches belong to the first one made.
        if (m_Renderer) platform::render::RemoveFrameHooks();
    }
    // `pictures`: draw off-screen, so that Shot can save what a player would see.
    void Start(const std::string& record, bool pictures = false)
    {
        if (pictures)
        {
            platform::render::RenderConfig rc;
            rc.offscreen = true;
            rc.width = 720;
            rc.height = 1280;
            // The renderer is shared by the process and may be ready from an earlier test, so it
            // is initialised once while the frame hooks are installed for each test that draws.
            if (!platform::render::Renderer::Get().IsReady())
            {
                ASSERT_TRUE(platform::render::Renderer::Get().Init(rc));
            }
            platform::render::InstallFrameHooks();
            m_Renderer = true;
        }
        // The record has to be stored before the game starts, because the session reads it on the
        // way to the lobby.
        SaveReturningGuest(record);
        StartIntoLobby();
    }
    // True once this test has installed the frame hooks; TearDown removes them only then.
    bool m_Renderer = false;
    UILobby* Lobby() { return GameManager::Instance()->GetObject<UILobby>(); }
    // Reduces the saved rows to pairs of character and shown-in-lobby flag, sorted by character so
    // the order of rows in the record does not matter. A missing field reads as 0 or false.
    static std::vector<std::pair<int, bool>> SavedLobbyCharacters(const Json& user)
    {
        std::vector<std::pair<int, bool>> out;
        for (const Json& e : user["LOBBYCHARACTER"]) out.emplace_back(e.value("CHARACTER", 0), e.value("IS_NOWON", false));
        std::sort(out.begin(), out.end());
        return out;
    }
    // Finds the chooser row by the character it holds, skipping rows that have no data yet.
    // Returns null when no row matches.
    UILobbySettingSlot* SlotOf(int character)
    {
        for (auto* slot : platform::GameObject::FindObjectsOfType<UILobbySettingSlot>())
            if (slot->m_MyData && slot->m_MyData->CHARACTER == character) return slot;
        return nullptr;
    }
    // Runs one frame first so that the latest changes are drawn, which also moves game time on by
    // a step. Needs a Start with pictures, since otherwise this test has no frame hooks.
    void Shot(const std::string& name)
    {
        Frames(1);
        EXPECT_TRUE(platform::render::Renderer::Get().SaveScreenshot(GAME_TEST_BINARY_DIR "/" + name)) << name;
    }
};

// With no LOBBYCHARACTER key at all, entering the lobby must itself create the row for character
// 2, save it and show that character.
TEST_F(LobbyGame, AFreshRecordGetsCharacterTwoShownAndTheDailyUpdate)
{
    Start(Record(""));
    const Json saved = SavedUser();
    using Pairs = std::vector<std::pair<int, bool>>;
    EXPECT_EQ(SavedLobbyCharacters(saved), (Pairs{{2, true}}));
    // The default of 0 makes a missing date and a zero date fail alike.
    EXPECT_NE(saved.value("ATTENDANCE_DT", int64_t{0}), 0) << "the daily update was not saved";
    ASSERT_NE(Lobby(), nullptr);
    UICommonCharacter* view = Lobby()->m_LobbyCharacter.Get();
    ASSERT_NE(view, nullptr);
    ASSERT_TRUE(view->m_MyData);
    EXPECT_EQ(view->m_MyData->CODE, 2);
    EXPECT_TRUE(view->GetGameObject()->IsActiveInHierarchy());
}

// Follows one visit to the chooser: opening it saves the new characters as seen, touching rows
// only changes the selection, and the confirm alone moves the lobby character.
TEST_F(LobbyGame, ChooserMarksNewCharactersSeenKeepsTheLobbyCharacterAndConfirmMovesIt)
{
    Start(Record(kONLY_TWO), true);
    auto* gm = GameManager::Instance();
    UILobbyNav* nav = gm->GetObject<UILobbyNav>();
    ASSERT_NE(nav, nullptr);
    ASSERT_TRUE(nav->m_CharacterOpenObj.Get() && nav->m_CharacterOpenObj.Get()->IsActiveSelf())
        << "scenes 1 and 2 read: the new-character badge is lit";
    Shot("lobby_badges.png");

    nav->OnTouchLobbySetting();
    Frames(2);
    ASSERT_TRUE(gm->IsActive<UILobbySetting>());
    EXPECT_FALSE(gm->IsActive<UILobby>());
    using Pairs = std::vector<std::pair<int, bool>>;
    // Nothing has been confirmed yet. Opening the chooser is enough to add rows for 3 and 4, both
    // with IS_NOWON false.
    EXPECT_EQ(SavedLobbyCharacters(SavedUser()), (Pairs{{2, true}, {3, false}, {4, false}}))
        << "both new characters saved as seen, character 2 still in the lobby";
    ASSERT_NE(SlotOf(3), nullptr);
    EXPECT_TRUE(SlotOf(3)->IsNewShown()) << "the marks of this opening stay on screen";
    EXPECT_TRUE(SlotOf(5)->IsLockedShown());
    EXPECT_TRUE(SlotOf(2)->IsNowOnShown());
    Shot("lobby_chooser.png");

    // A locked row explains itself in a toast, once while it shows.
    SlotOf(5)->OnTouchMySlot();
    // The second touch comes while the first toast is still up and must not add another.
    SlotOf(5)->OnTouchMySlot();
    Frames(2);
    int toasts = 0;
    // Toasts are pooled, so hidden ones can turn up in the search. Only a visible strip carrying
    // the expected number counts.
    for (auto* t : platform::GameObject::FindObjectsOfType<UIToast>())
        if (t->IsStripVisible() && t->Text().find("24") != std::string::npos) ++toasts;
    EXPECT_EQ(toasts, 1);

    UILobbySetting* chooser = gm->GetObject<UILobbySetting>();
    // Touching the selected row again falls back to the current character.
    SlotOf(3)->OnTouchMySlot();
    EXPECT_TRUE(SlotOf(3)->IsSelectShown());
    SlotOf(3)->OnTouchMySlot();
    // The selection goes back to character 2 instead of becoming empty, so a confirm at this point
    // would still have a character to work with.
    ASSERT_TRUE(chooser->m_SelectCharacter);
    EXPECT_EQ(chooser->m_SelectCharacter->CHARACTER, 2);
    EXPECT_FALSE(SlotOf(3)->IsSelectShown());

    SlotOf(4)->OnTouchMySlot();
    chooser->ClickConfirm();
    Frames(2);
    // One row at most is the lobby character: 4 gains the flag, 2 loses it in the same save, and 3
    // stays seen but not shown.
    EXPECT_EQ(SavedLobbyCharacters(SavedUser()), (Pairs{{2, false}, {3, false}, {4, true}}));
    // The chooser must be gone from the manager, not merely hidden, before the lobby counts as
    // back.
    EXPECT_FALSE(gm->HasKey<UILobbySetting>());
    EXPECT_TRUE(gm->IsActive<UILobby>());
    EXPECT_EQ(Lobby()->m_LobbyCharacter.Get()->m_MyData->CODE, 4);
    EXPECT_FALSE(nav->m_CharacterOpenObj.Get()->IsActiveSelf()) << "all characters seen: the badge is out";
}

// The record holds a cool-down that ended an hour ago. The lobby should open the package list, but
// only after the store has answered, and store 0 as the new cool-down end.
TEST_F(LobbyGame, PastCoolDownIsResetAndTheListOpensOnceTheStoreIsReady)
{
    // A bare object with a panel and the popup component is enough here, because the test only
    // asks whether the popup was opened.
    frame_detail::RegisterTemplate(Constants::kPREFAB_UI_POPUP_PACKAGE_LIST, [](platform::GameObject* parent) {
        auto* go = platform::GameObject::Create("UIPackageListPopup", parent);
        go->AddComponent<platform::ui::UIPanel>();
        go->AddComponent<UIPackageListPopup>();
        return go;
    });
    // The store answers after a second.
    auto store = std::make_shared<platform::sdk::LocalStore>();
    store->SetDefaultDelay(1.0);
    // The store has to be in place before Start, as the lobby begins waiting for it on entry.
    platform::sdk::SetStore(store);
    // The record keeps times in ticks, so 3600 seconds are multiplied by the ticks in one second
    // before being taken off.
    const int64_t past = TimeExtension::GetLocalTicks() - 3600 * DateTime::kTicksPerSecond;
    Start(Record(kONLY_TWO, R"( "AD": {"PACKAGE_POPUP_COOL_EDDT": )" + std::to_string(past) + "},"));
    auto* gm = GameManager::Instance();
    ASSERT_TRUE(Lobby()->IsWaitingForStore());
    EXPECT_FALSE(gm->HasKey<UIPackageListPopup>());
    // Long enough for the one-second answer to arrive and for the lobby to act on it.
    Frames(150);
    EXPECT_FALSE(Lobby()->IsWaitingForStore());
    EXPECT_TRUE(gm->HasKey<UIPackageListPopup>());
    // The default of -1 tells a missing key from a reset one; only a stored 0 passes.
    EXPECT_EQ(SavedUser()["AD"].value("PACKAGE_POPUP_COOL_EDDT", int64_t{-1}), 0);
    // Registered templates outlive the session, so this one is dropped before another test can
    // open it.
    frame_detail::ClearRegisteredTemplates();
}

// Covers the two ways a wait can end without a store: running into the time limit, which leaves a
// log line, and being told to stop.
TEST_F(LobbyGame, StoreThatNeverStartsEndsTheWaitWithALog)
{
    // A store whose answer never comes in time.
    auto store = std::make_shared<platform::sdk::LocalStore>();
    // A million seconds, far past the lobby's own limit, so the answer cannot be what ends the
    // wait.
    store->SetDefaultDelay(1.0e6);
    platform::sdk::SetStore(store);
    Start(Record(kONLY_TWO));
    ASSERT_TRUE(Lobby()->IsWaitingForStore());
    testsupport::LogCapture log;
    // Two seconds over the limit give the time-out room to fire, while a wait that never ends
    // still fails the test.
    ASSERT_TRUE(RunUntil([&] { return !Lobby()->IsWaitingForStore(); }, UILobby::kSTORE_WAIT_LIMIT + 2));
    EXPECT_TRUE(log.Contains("the store did not start"));
    // A navigation button stops a wait that is still running.
    Lobby()->Show();
    // Showing the lobby again starts a fresh wait even though the last one timed out.
    ASSERT_TRUE(Lobby()->IsWaitingForStore());
    GameManager::Instance()->Notify<UILobby>(UILobby::kNOTIFY::StopAllAnimation);
    // No frame runs after the notification, so the wait must end inside the call itself.
    EXPECT_FALSE(Lobby()->IsWaitingForStore());
}

// Visits the offerwall twice, once earning nothing and once earning 7, and compares the saved cash
// with its value after entering the lobby.
TEST_F(LobbyGame, OfferwallEarningsAddCashAndNothingForNone)
{
    Start(Record(kONLY_TWO));
    // Reads the saved record anew on each call, so it sees what was stored and not just what is in
    // memory. No row for item 200 counts as 0.
    auto cash = [&] {
        const Json saved = SavedUser();
        for (const Json& i : saved["ITEM"])
            if (i.value("ITEM_CODE", 0) == 200) return i.value("QTY", 0);
        return 0;
    };
    // EarnOnNextShow and Balance are reached through the local offerwall type, so the test cannot
    // go on with another kind.
    auto* wall = dynamic_cast<platform::sdk::LocalOfferwall*>(&platform::sdk::Offerwall());
    ASSERT_NE(wall, nullptr);
    const int before = cash();
    wall->EarnOnNextShow(0);
    Lobby()->OnTouchOfferwall();
    Frames(30);
    EXPECT_EQ(cash(), before);
    wall->EarnOnNextShow(7);
    Lobby()->OnTouchOfferwall();
    Frames(30);
    EXPECT_EQ(cash(), before + 7);
    // The 7 must be gone from the wall once paid, or a later visit could pay it again.
    EXPECT_EQ(wall->Balance(), 0);
}

// A spoken line holds for its voice length plus one second. Touches in that time must neither
// restart nor replace it, a touch afterwards starts a new line, and leaving the lobby cuts it
// short.
TEST_F(LobbyGame, LobbyLineIgnoresTouchesForItsVoiceAndOneSecondMore)
{
    Start(Record(kONLY_TWO), true);
    UICommonCharacter* view = Lobby()->m_LobbyCharacter.Get();
    ASSERT_NE(view, nullptr);
    platform::GameObject* box = view->m_DialogBox.Get();
    ASSERT_NE(box, nullptr);
    view->OnClickCharacter();
    ASSERT_TRUE(view->IsPlayLobbyDialogue());
    ASSERT_TRUE(box->IsActiveSelf());
    // Length of the voice in seconds, read while the line runs because it goes back to 0
    // afterwards.
    const float talk = view->m_LobbymouthTime;
    ASSERT_GT(talk, 0);
    const std::string first = view->m_DialogText.Get()->GetText();
    EXPECT_FALSE(first.empty());
    Frames(10);
    Shot("lobby_line.png");
    // The bubble is the printed text plus the lobby's margins.
    const platform::Vec2 printed = view->m_DialogText.Get()->PrintedSize();
    // The margins are 120 across and 80 down, and the sum is cut to whole units. A printed size of
    // 200.5 by 40 gives a bubble of 320 by 120.
    EXPECT_EQ(view->m_DialogSprite.Get()->Width(), static_cast<int>(printed.x + 120));
    EXPECT_EQ(view->m_DialogSprite.Get()->Height(), static_cast<int>(printed.y + 80));
    // Touches inside the line and its extra second change nothing.
    const int inside = static_cast<int>((talk + 1.0) / testsupport::kStep) - 20;
    // Starts at 10 because that many frames have already run since the touch.
    for (int f = 10; f < inside; f += 8)
    {
        view->OnClickCharacter();
        Frames(8);
        ASSERT_TRUE(box->IsActiveSelf()) << "the line ended early at frame " << f;
        // A touch that began another line could keep the box open, so the text is compared as
        // well.
        ASSERT_EQ(view->m_DialogText.Get()->GetText(), first);
    }
    ASSERT_TRUE(RunUntil([&] { return !view->IsPlayLobbyDialogue(); }, 1.0));
    EXPECT_FALSE(box->IsActiveSelf());
    Frames(2);
    EXPECT_EQ(view->m_LobbymouthTime, 0);
    view->OnClickCharacter();
    EXPECT_TRUE(view->IsPlayLobbyDialogue()) << "a touch after the line starts a new one";
    // Leaving the lobby stops the line at once.
    GameManager::Instance()->Notify<UILobby>(UILobby::kNOTIFY::StopAllAnimation);
    // Checked without running a frame: the notification has to stop the line and hide its box by
    // itself.
    EXPECT_FALSE(view->IsPlayLobbyDialogue());
    EXPECT_FALSE(box->IsActiveSelf());
}

// Opens a second gain while the first is still on screen. The second must wait its turn, and each
// after-action must run exactly once, when its own popup ends.
TEST_F(LobbyGame, FavourGainDuringThePopupIsShownAfterItWithItsAfterAction)
{
    Start(Record(kONLY_TWO), true);
    auto* gm = GameManager::Instance();
    int afterFirst = 0, afterSecond = 0;
    using K = SelectRewardData::kTYPE;
    // The actions hold references to the local counters, so both popups have to finish before the
    // test returns.
    UIFavorEffect::Open({SelectRewardData(K::Favor, 3, 4), SelectRewardData(K::Item, 205, 2)}, [&] { ++afterFirst; });
    ASSERT_TRUE(gm->IsActive<UIFavorEffect>());
    UIFavorEffect::Open({SelectRewardData(K::Item, 206, 3)}, [&] { ++afterSecond; });
    // The second gain is queued and does not replace the one on screen.
    EXPECT_EQ(UIFavorEffect::PendingCount(), 1u);
    Frames(40);
    Shot("favour_popup.png");
    UIFavorEffect* popup = gm->GetObject<UIFavorEffect>();
    // The first call carried favour for character 3 and item 205, which light the favour and good
    // parts. The evil part stays dark until item 206 arrives with the second call.
    EXPECT_TRUE(popup->m_FavorRoot.Get()->IsActiveSelf());
    EXPECT_TRUE(popup->m_GoodRoot.Get()->IsActiveSelf());
    EXPECT_FALSE(popup->m_EvilRoot.Get()->IsActiveSelf());
    EXPECT_FALSE(popup->m_FavorQty.Get()->GetText().empty());
    Frames(100);  // past the 2 s
    // With the 40 frames before the picture, its own frame and the last 100, 141 frames have
    // passed: the first popup is over and the second is still up.
    EXPECT_EQ(afterFirst, 1);
    EXPECT_EQ(afterSecond, 0);
    ASSERT_TRUE(gm->IsActive<UIFavorEffect>()) << "the second gain follows";
    // Looked up again, since the second gain may be shown by another object.
    popup = gm->GetObject<UIFavorEffect>();
    EXPECT_FALSE(popup->m_FavorRoot.Get()->IsActiveSelf());
    EXPECT_TRUE(popup->m_EvilRoot.Get()->IsActiveSelf());
    EXPECT_EQ(popup->m_EvilRoot.Get()->GetTransform().LocalPosition().x, 0) << "alone, the chaotic part is centred";
    Frames(140);
    EXPECT_EQ(afterSecond, 1);
    EXPECT_FALSE(gm->HasKey<UIFavorEffect>());
    // Still 1: the end of the second popup must not run the first action again.
    EXPECT_EQ(afterFirst, 1);
}

}  // namespace


namespace
{
// Opens the profile in English, changes page through its tabs, then builds it again in Korean to
// check that both the texts and the language-dependent picture follow.
TEST_F(LobbyGame, ProfilePagesInEnglishAndKorean)
{
    Start(Record(kONLY_TWO, R"( "BEST_RECORD": [],)"), true);
    auto* gm = GameManager::Instance();
    gm->Hide<UILobby>();
    gm->Push<UIProfilePopUp>("Prefabs/UI/NoteBook/UIProfilePopUp");
    UIProfilePopUp* profile = gm->GetObject<UIProfilePopUp>();
    ASSERT_NE(profile, nullptr);
    profile->UpdateProfile(1);
    EXPECT_EQ(profile->m_Name_Label.Get()->GetText(), TextManager::Instance()->GetBundleText(2565));
    // Differing texts show that the two labels were not filled from the same value.
    EXPECT_NE(profile->m_Birth_Label.Get()->GetText(), profile->m_Age_Label.Get()->GetText());
    EXPECT_EQ(profile->m_FavorPercent.Get()->GetText(), "0%");
    // The tab highlights count from 0 and the pages from 1, so page 1 lights entry 0 and page 3
    // lights entry 2.
    EXPECT_TRUE(profile->m_ActiveObjs[0].Get()->IsActiveSelf());
    Shot("profile_en.png");

    // A tab that names no page leaves the page hidden; a good one fills and shows it.
    platform::GameObject* page = platform::ui::FindOptional(profile->GetGameObject(), "Page");
    // The page is taken from the touched object's name: Tab_3 leads to page 3, while this name has
    // no number to read.
    platform::GameObject* bad = platform::GameObject::Create("Tab_x");
    profile->ProfileCharacterClick(bad);
    EXPECT_FALSE(page->IsActiveSelf());
    profile->ProfileCharacterClick(platform::ui::FindOptional(profile->GetGameObject(), "Tabs/Tab_3"));
    EXPECT_TRUE(page->IsActiveSelf());
    EXPECT_EQ(profile->Page(), 3);
    EXPECT_TRUE(profile->m_ActiveObjs[2].Get()->IsActiveSelf());
    EXPECT_FALSE(profile->m_ActiveObjs[0].Get()->IsActiveSelf());

    // Sets the language, then loads the local and the server texts again so that labels made
    // afterwards use it.
    auto language = [](const char* name) {
        LocalizationSettings::Instance()->SetLanguage(name);
        TextManager::Instance()->LoadLocalTextFile("Scripts/STRING_LOCAL", true);
        shell::LoadServerTextTable();
    };
    // A language change restarts the game, so the page is made anew in the new language.
    language("Korean");
    gm->Pop<UIProfilePopUp>();
    // Lets the old page go before a new one is pushed, so the lookup below finds the new one.
    Frames(1);
    gm->Push<UIProfilePopUp>("Prefabs/UI/NoteBook/UIProfilePopUp");
    profile = gm->GetObject<UIProfilePopUp>();
    ASSERT_NE(profile, nullptr);
    profile->UpdateProfile(3);
    EXPECT_EQ(profile->m_Name_Label.Get()->GetText(), "렌 사토");
    EXPECT_EQ(profile->m_Message_Sprite.Get()->GetSpriteName(), "Img_Note_Memo03_KR");
    Shot("profile_ko.png");
    // The language is held by a singleton, so English is put back for the tests that follow.
    language("English");
}
}  // namespace

namespace
{
// Collects only popups whose whole parent chain is active, leaving out hidden ones that still
// exist.
std::vector<UIPopUp*> OpenPopups()
{
    std::vector<UIPopUp*> out;
    for (auto* p : platform::GameObject::FindObjectsOfType<UIPopUp>())
        if (p->GetGameObject()->IsActiveInHierarchy()) out.push_back(p);
    return out;
}

TEST_F(LobbyGame, OfflineShowRaisesOneNetworkPopupAgainUntilOnline)
{
    SaveReturningGuest(Record(kONLY_TWO));
    StartIntoLobby();
    // Goes offline only once the lobby has been reached, so the popup can come from nothing but
    // the Show below.
    platform::device::SetInternetReachability(platform::device::NetworkReachability::NotReachable);
    GameManager::Instance()->Show<UILobby>();
    Frames(2);
    // The show and its package step both find the device offline: one popup, not two.
    std::vector<UIPopUp*> open = OpenPopups();
    ASSERT_EQ(open.size(), 1u);
    EXPECT_EQ(open[0]->ContentText(), TextManager::Instance()->GetLocalText(8019));
    ASSERT_FALSE(open[0]->Buttons().empty());
    // Confirmed while still offline: asked again; once online, gone.
    open[0]->Buttons().front().Get()->OnTouchButton();
    Frames(2);
    // The confirm closed one popup and the repeated check raised another, so the count stays at
    // one.
    ASSERT_EQ(OpenPopups().size(), 1u);
    // Reachability belongs to the device and not to this session; the test ends with it online
    // again.
    platform::device::SetInternetReachability(platform::device::NetworkReachability::ReachableViaLocalAreaNetwork);
    OpenPopups().front()->Buttons().front().Get()->OnTouchButton();
    Frames(2);
    EXPECT_TRUE(OpenPopups().empty());
}
}  // namespace

namespace
{
// Drives the countdown with a faked wall clock beside hand-picked frame lengths, so each expected
// second follows from the numbers given here.
TEST_F(LobbyGame, MissionCountdownStepsOncePerSecondAtMostOncePerFrameThenLightsTheBadge)
{
    // Must exist before the end time is worked out, so that the record and the lobby measure from
    // the same moment.
    ScopedFakeWallClock wall(DateTime(2025, 11, 20, 12, 0, 0, 0, DateTimeKind::Utc));
    // Three seconds from the faked now, hence the 3 expected once the lobby is up.
    const int64_t end = TimeExtension::GetLocalTicks() + 3 * DateTime::kTicksPerSecond;
    Start(Record(kONLY_TWO, R"( "MISSION": [{"INDEX": 1, "EDDT": )" + std::to_string(end) + "}],"));
    UILobbyNav* nav = GameManager::Instance()->GetObject<UILobbyNav>();
    ASSERT_NE(nav, nullptr);
    ASSERT_TRUE(nav->m_IsMissionOn);
    EXPECT_EQ(nav->m_RemainMissionDT, 3);
    EXPECT_FALSE(nav->m_MissionDoneObj.Get()->IsActiveSelf());
    // One long frame counts one second, not two.
    wall.Advance(2.5);
    // The frame is as long as the jump of the wall clock. 2.5 s would cover two whole seconds, but
    // the countdown takes one step per frame and goes from 3 to 2.
    Frames(1, 2.5);
    EXPECT_EQ(nav->m_RemainMissionDT, 2);
    // Half-second frames need no more than two for each remaining second, so 2 s take about four.
    // The cap of 8 ends the loop even if the countdown never does.
    for (int i = 0; i < 8 && nav->m_IsMissionOn; ++i)
    {
        wall.Advance(0.5);
        Frames(1, 0.5);
    }
    EXPECT_FALSE(nav->m_IsMissionOn);
    EXPECT_TRUE(nav->m_MissionDoneObj.Get()->IsActiveSelf()) << "the mission's end lights its badge";
}
}  // namespace
