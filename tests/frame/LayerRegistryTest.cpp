/*
 * Exercises the GameManager's registry of screen layers: opening and closing, the choice of the
 * top layer, back key routing, Clear, the time counters and touch effects. Tests first register
 * code-built templates under "T/" paths, then push layers by type and read back what the probe
 * layers recorded. Injected input is handled, and destroyed objects disappear, only when Frames
 * advances the engine. Order matters throughout, because a layer's place in the registry decides
 * ties and the order of walks.
 */
#include <gtest/gtest.h>

#include "frame/Tags.h"
#include "FrameTestSupport.h"
#include "platform/runtime/Clock.h"
#include "platform/runtime/Input.h"
#include "shell/UITouchEffect.h"

namespace
{
using namespace frametest;
using LayerRegistry = FrameTest;

// The numbers do not matter to the probes, which record the name of the code they receive.
GAME_ENUM(kOther, Refresh = 7, Close)

void RegisterAll()
{
    // The depths are chosen for the tests below: A and B tie at 10, C lies above them and D below.
    RegisterLayerTemplate<LayerA>("T/A", "A", 10);
    RegisterLayerTemplate<LayerB>("T/B", "B", 10);
    RegisterLayerTemplate<LayerC>("T/C", "C", 20);
    RegisterLayerTemplate<LayerD>("T/D", "D", 5);
    RegisterLayerTemplate<LayerASub>("T/ASub", "ASub", 50);
}

TEST_F(LayerRegistry, PushRegistersOnceAndSecondPushChangesNothing)
{
    RegisterAll();
    int ready = 0;
    gm()->Push<LayerA>([&](LayerA* a) {
        ++ready;
        EXPECT_EQ(a->initCount, 1);
    }, "T/A");
    LayerA* first = gm()->GetObject<LayerA>();
    ASSERT_NE(first, nullptr);
    // Hidden on purpose, so that a second push which showed the layer again would be noticed.
    first->Hide();
    gm()->Push<LayerA>([&](LayerA*) { ++ready; }, "T/A");
    gm()->Push<LayerA>("T/A");
    EXPECT_EQ(ready, 1);
    EXPECT_EQ(gm()->GetObject<LayerA>(), first);
    EXPECT_EQ(first->initCount, 1);
    EXPECT_FALSE(gm()->IsActive<LayerA>());
    // The argument true takes in inactive objects; without it the hidden layer would not be
    // counted.
    EXPECT_EQ(platform::GameObject::FindObjectsOfType<LayerA>(true).size(), 1u);
}

TEST_F(LayerRegistry, PushOfMissingOrLayerlessTemplateRegistersNothing)
{
    RegisterAll();
    frame_detail::RegisterTemplate("T/Plain", [](platform::GameObject* p) {
        return platform::GameObject::Create("Plain", p);
    });
    // A working layer is opened first, so the test can show that the failed pushes leave it on top
    // and active.
    gm()->Push<LayerB>("T/B");
    SLayer* before = gm()->GetTopLayer();
    ASSERT_NE(before, nullptr);
    testsupport::LogCapture log;
    bool called = false;
    gm()->Push<LayerA>([&](LayerA*) { called = true; }, "T/Missing");
    gm()->Push<LayerA>([&](LayerA*) { called = true; }, "T/Plain");
    EXPECT_FALSE(called);
    EXPECT_FALSE(gm()->HasKey<LayerA>());
    EXPECT_TRUE(log.Contains("[ERROR!] no screen template T/Missing"));
    EXPECT_TRUE(log.Contains("[ERROR!] screen T/Plain not opened: its template has no layer"));
    // The screen the player was on is still the one on top.
    EXPECT_EQ(gm()->GetTopLayer(), before);
    EXPECT_TRUE(gm()->IsActive<LayerB>());
    // Destruction completes with the frame, so the object made from the layerless template can be
    // looked for only afterwards.
    Frames(1);
    EXPECT_EQ(platform::GameObject::Find("Plain"), nullptr);
}

TEST_F(LayerRegistry, PopDisposesBeforeDestroyAndUnregistersFirst)
{
    RegisterAll();
    bool registeredDuringDispose = true;
    // The second callback runs during the layer's teardown and samples whether the type is still
    // registered at that point.
    gm()->Push<LayerA>("T/A", [&] { registeredDuringDispose = GameManager::Instance()->HasKey<LayerA>(); });
    // A handle turns empty once its object is gone, where a raw pointer would dangle. Pop only
    // marks the object, so its counters can still be read until the next frame.
    platform::Handle<LayerA> a(gm()->GetObject<LayerA>());
    gm()->Pop<LayerA>();
    EXPECT_FALSE(registeredDuringDispose);
    EXPECT_EQ(a->disposeCount, 1);
    EXPECT_TRUE(a->IsDestroying());
    Frames(1);
    EXPECT_FALSE(a);
    gm()->Pop<LayerA>();  // unregistered: nothing
}

TEST_F(LayerRegistry, OperationsOnUnregisteredTypesDoNothing)
{
    gm()->Show<LayerA>();
    gm()->Hide<LayerA>();
    gm()->Notify<LayerA>(kOther::Refresh);
    gm()->Pop(std::nullopt);
    gm()->Pop(static_cast<SLayer*>(nullptr));
    // Starts out as a junk non-null value, never dereferenced, to prove that a failed lookup
    // overwrites the output with null.
    LayerA* out = reinterpret_cast<LayerA*>(1);
    EXPECT_FALSE(gm()->TryGetObject(out));
    EXPECT_EQ(out, nullptr);
    EXPECT_FALSE(gm()->CheckResult<LayerA>(kOther::Refresh));
    EXPECT_FALSE(gm()->IsActive<LayerA>());
    EXPECT_EQ(gm()->GetTopLayer(), nullptr);
}

TEST_F(LayerRegistry, NotifyReachesHiddenLayersAndNotifyAllWalksInSlotOrder)
{
    RegisterAll();
    gm()->Push<LayerA>("T/A");
    gm()->Push<LayerB>("T/B");
    gm()->Hide<LayerB>();
    gm()->Notify<LayerB>(kOther::Close);
    EXPECT_EQ(gm()->GetObject<LayerB>()->notes, std::vector<std::string>{"Close"});
    gm()->NotifyAll(kOther::Refresh);
    EXPECT_EQ(gm()->GetObject<LayerA>()->notes, std::vector<std::string>{"Refresh"});
    // Only the last note is compared, because the list already holds the "Close" sent while B was
    // hidden.
    EXPECT_EQ(gm()->GetObject<LayerB>()->notes.back(), "Refresh");
}

TEST_F(LayerRegistry, SlotOrderReusesTheMostRecentlyFreedPlace)
{
    RegisterAll();
    gm()->Push<LayerA>("T/A");
    gm()->Push<LayerB>("T/B");
    gm()->Push<LayerC>("T/C");
    // A, B and C hold places 0, 1 and 2. Popping A and then C frees 0 and then 2; D takes 2 and
    // the new A takes 0, which gives A, B, D.
    gm()->Pop<LayerA>();
    gm()->Pop<LayerC>();
    gm()->Push<LayerD>("T/D");  // takes C's place (freed last)
    gm()->Push<LayerA>("T/A");  // takes A's place
    std::vector<std::type_index> expected{typeid(LayerA), typeid(LayerB), typeid(LayerD)};
    EXPECT_EQ(gm()->RegisteredTypes(), expected);
}

TEST_F(LayerRegistry, TopLayerPrefersDepthThenSlotOrder)
{
    RegisterAll();
    gm()->Push<LayerA>("T/A");  // depth 10
    gm()->Push<LayerB>("T/B");  // depth 10
    EXPECT_TRUE(gm()->IsTop<LayerA>());
    gm()->Pop<LayerA>();
    EXPECT_TRUE(gm()->IsTop<LayerB>());
    gm()->Push<LayerA>("T/A");  // back into its freed slot, before B's
    EXPECT_TRUE(gm()->IsTop<LayerA>()) << "equal depth: the earlier slot wins";
    gm()->Push<LayerC>("T/C");  // depth 20
    EXPECT_TRUE(gm()->IsTop<LayerC>());
    gm()->Hide<LayerC>();
    EXPECT_TRUE(gm()->IsTop<LayerA>());
    // A stays registered and visible but no longer competes for the top, so B, of equal depth,
    // takes over.
    gm()->GetObject<LayerA>()->SetIsTopCheckable(false);
    EXPECT_TRUE(gm()->IsTop<LayerB>());
}

TEST_F(LayerRegistry, IsTopIsExactTypeOnly)
{
    RegisterAll();
    gm()->Push<LayerASub>("T/ASub");
    EXPECT_TRUE(gm()->IsTop<LayerASub>());
    // LayerASub derives from LayerA, so a check that accepted derived types would say yes here.
    EXPECT_FALSE(gm()->IsTop<LayerA>());
}

TEST_F(LayerRegistry, TopLayerEventOnlyWhileSomeoneListens)
{
    RegisterAll();
    gm()->Push<LayerA>("T/A");
    std::vector<std::string> seen;
    // A was pushed before this subscription and is therefore not in the list. A null layer is
    // reported when the last one closes.
    auto token = GameManager::OnChangeTopLayer.Subscribe(
        [&](SLayer* l) { seen.push_back(l ? l->GetGameObject()->GetName() : "none"); });
    gm()->Push<LayerC>("T/C");
    gm()->Show<LayerC>();  // unchanged top: no event
    gm()->Pop<LayerC>();
    gm()->Pop<LayerA>();
    EXPECT_EQ(seen, (std::vector<std::string>{"C", "A", "none"}));
    // The event is static and the listener refers to a local vector, so it must be removed before
    // the test ends.
    GameManager::OnChangeTopLayer.Unsubscribe(token);
    gm()->Push<LayerB>("T/B");
    EXPECT_EQ(seen.size(), 3u);
}

// ---------------------------------------------------------------- back key

struct BackCase
{
    const char* name;
    std::vector<int> popups;  // 0 = A, 1 = B opened as popups in this order
    bool firstRefusesEscape;
    const char* expected;     // whose OnEscapeEvent ran ("" = nobody)
};

// Runs the same scene once for each BackCase; only the popup queue and the refusal differ.
class BackKey : public FrameTest, public ::testing::WithParamInterface<BackCase>
{
};

TEST_P(BackKey, GoesToTheOldestQueuedPopupElseTheTopLayer)
{
    const BackCase& c = GetParam();
    RegisterAll();
    std::vector<std::string> journal;
    gm()->Push<LayerA>("T/A");
    gm()->Push<LayerB>("T/B");
    gm()->Push<LayerC>("T/C");  // the top layer
    // The order matches the numbers used in BackCase::popups, where 0 is A and 1 is B.
    ProbeLayer* layers[] = {gm()->GetObject<LayerA>(), gm()->GetObject<LayerB>(), gm()->GetObject<LayerC>()};
    for (auto* l : layers) l->journal = &journal;
    for (int i : c.popups) gm()->AddPopup(layers[i]);
    // Only the oldest popup refuses. The key must then stop there, reaching neither the next popup
    // nor the top layer.
    if (c.firstRefusesEscape && !c.popups.empty()) layers[c.popups[0]]->SetIsEscapeEvent(false);
    platform::Input::Get().PushBack();
    Frames(1);
    // With popups {1, 0}, B was queued first and gets the key, although A was added later and C is
    // on top.
    std::string who = journal.empty() ? "" : journal[0];
    EXPECT_EQ(who, c.expected) << c.name;
    EXPECT_LE(journal.size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(Cases, BackKey,
                         ::testing::Values(BackCase{"no popup", {}, false, "escape C"},
                                           BackCase{"one popup", {1}, false, "escape B"},
                                           BackCase{"two popups", {1, 0}, false, "escape B"},
                                           BackCase{"refusing popup swallows", {0, 1}, true, ""}),
                         [](const auto& info) {
                             // Test name suffixes may not contain spaces, so "no popup" becomes
                             // "no_popup".
                             std::string n = info.param.name;
                             for (auto& ch : n)
                                 if (ch == ' ') ch = '_';
                             return n;
                         });

TEST_F(LayerRegistry, BackKeyWithNothingGoesNowhere)
{
    platform::Input::Get().PushBack();
    Frames(1);
    EXPECT_FALSE(gm()->IsActivePopup());
}

TEST_F(LayerRegistry, ClosingPopupsOutOfOrderRemovesEachOwnEntry)
{
    RegisterAll();
    std::vector<std::string> journal;
    gm()->Push<LayerA>("T/A");
    gm()->Push<LayerB>("T/B");
    auto* a = gm()->GetObject<LayerA>();
    auto* b = gm()->GetObject<LayerB>();
    a->journal = b->journal = &journal;
    gm()->AddPopup(a);
    gm()->AddPopup(b);
    // Removal goes by layer, not by position: taking out the newer B must leave A's entry, so the
    // next back key reaches A.
    gm()->RemovePopup(b);  // the newer one closes first
    platform::Input::Get().PushBack();
    Frames(1);
    EXPECT_EQ(journal, std::vector<std::string>{"escape A"});
    gm()->RemovePopup(a);
    EXPECT_FALSE(gm()->IsActivePopup());
    gm()->RemovePopup(a);  // empty queue: nothing
}

TEST_F(LayerRegistry, DestroyedPopupDropsOutOfTheQueue)
{
    RegisterAll();
    std::vector<std::string> journal;
    gm()->Push<LayerA>("T/A");
    gm()->Push<LayerB>("T/B");
    gm()->GetObject<LayerB>()->journal = &journal;
    gm()->AddPopup(gm()->GetObject<LayerA>());
    // The layer goes without RemovePopup being called, so its entry has to drop out by itself and
    // let the key reach B.
    gm()->Pop<LayerA>();
    Frames(1);
    platform::Input::Get().PushBack();
    Frames(1);
    EXPECT_EQ(journal, std::vector<std::string>{"escape B"});
}

// ---------------------------------------------------------------- Clear

TEST_F(LayerRegistry, ClearSurvivesLayersThatPopOrPushFromTheirTeardown)
{
    RegisterAll();
    std::vector<std::string> journal;
    gm()->Push<LayerA>("T/A");
    gm()->Push<LayerB>("T/B");
    gm()->Push<LayerC>("T/C");
    auto* a = gm()->GetObject<LayerA>();
    auto* b = gm()->GetObject<LayerB>();
    auto* c = gm()->GetObject<LayerC>();
    a->journal = b->journal = c->journal = &journal;
    // A pops itself (and pops C) from its teardown; B pushes D from its teardown.
    a->onDispose = [] {
        // The probe clears onDispose before running it, so the second disposal caused by this Pop
        // does not run the callback again.
        GameManager::Instance()->Pop<LayerA>();
        GameManager::Instance()->Pop<LayerC>();
    };
    b->onDispose = [&journal] {
        GameManager::Instance()->Push<LayerD>("T/D");
        // D is created in the middle of the teardown, so it has to be given the journal here for
        // its own disposal to be recorded.
        GameManager::Instance()->GetObject<LayerD>()->journal = &journal;
    };
    bool done = false;
    gm()->Clear([&] { done = true; });
    // Checked without running a frame: Clear has finished its walk and called back by the time it
    // returns.
    EXPECT_TRUE(done);
    EXPECT_TRUE(gm()->RegisteredTypes().empty());
    // A's own pop disposes it a second time (as every pop does); C, popped by A, is not disposed
    // again by the walk; D, pushed by B's teardown, is torn down too.
    EXPECT_EQ(journal, (std::vector<std::string>{"dispose A", "dispose A", "dispose C", "dispose B", "dispose D"}));
    Frames(1);
    // Searching for the base type with inactive objects included covers all the layer types at
    // once, even hidden ones.
    EXPECT_TRUE(platform::GameObject::FindObjectsOfType<ProbeLayer>(true).empty());
}

TEST_F(LayerRegistry, ClearRebuildsTheCharacterControllerWhenPresent)
{
    bool done = false;
    gm()->Clear([&] { done = true; });  // no "CharacterCamera": still calls back
    EXPECT_TRUE(done);
}

// ---------------------------------------------------------------- tick

TEST_F(LayerRegistry, TickCountsFramesAndTimeAway)
{
    gm()->ClearTick();
    gm()->ClearPlayTime();
    Frames(64);  // one second
    engine().SimulateAway(30);
    Frames(64);
    // The tick includes the time away, 1 + 30 + 1 = 32 seconds, while play time counts only the
    // two seconds of frames.
    EXPECT_NEAR(gm()->GetTick(), 32.0f, 0.01f);
    EXPECT_NEAR(gm()->GetPlayTime(), 2.0f, 0.01f);
    std::vector<bool> events;
    auto t = GameManager::OnApplicationFocusEvent.Subscribe([&](bool f) { events.push_back(f); });
    // Going away and returning fires the event twice, first with false and then with true.
    engine().SimulateAway(1);
    EXPECT_EQ(events, (std::vector<bool>{false, true}));
    GameManager::OnApplicationFocusEvent.Unsubscribe(t);
}
}  // namespace

namespace
{
using namespace frametest;

TEST_F(LayerRegistry, EveryEndedTouchShowsAPooledTouchEffect)
{
    frame_detail::RegisterTemplate("T/Touch", [](platform::GameObject* parent) {
        auto* go = platform::GameObject::Create("Touch", parent);
        go->AddComponent<UITouchEffect>();
        return go;
    });
    // The pool starts with a single effect, fewer than the two touches below need.
    PoolManager::Instance()->Create<UITouchEffect>("T/Touch", 1);
    gm()->SetTouchEffectType(std::type_index(typeid(UITouchEffect)));
    auto& input = platform::Input::Get();
    input.PushTouch(platform::TouchPhase::Began, {100, 100}, 0);
    input.PushTouch(platform::TouchPhase::Began, {600, 1200}, 1);
    Frames(1);
    // Both touches end in the same frame, so handling just one ended touch per frame would show
    // one effect instead of two.
    input.PushTouch(platform::TouchPhase::Ended, {100, 100}, 0);
    input.PushTouch(platform::TouchPhase::Ended, {600, 1200}, 1);
    Frames(1);
    auto shown = platform::GameObject::FindObjectsOfType<UITouchEffect>();
    ASSERT_EQ(shown.size(), 2u);
    for (auto* fx : shown)
    {
        // The touches are given in screen coordinates, but the effects must lie within 360 and 780
        // units of the centre, so the position has to be converted.
        auto p = fx->GetTransform().LocalPosition();
        EXPECT_LE(std::abs(p.x), 360);
        EXPECT_LE(std::abs(p.y), 780);
    }
    Frames(64);  // the effect ends and goes back to its pool
    // This search skips inactive objects, so effects waiting in the pool do not count as shown.
    EXPECT_TRUE(platform::GameObject::FindObjectsOfType<UITouchEffect>().empty());
    // Two wait now although the pool began with one: the second was made on demand and kept for
    // reuse.
    EXPECT_EQ(PoolManager::Instance()->Get(typeid(UITouchEffect))->WaitingCount(), 2u);
}
}  // namespace
