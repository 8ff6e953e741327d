/*
 * Exercises the two singleton bases, the enum macros with their run-time names, and the layer
 * basics. The object-backed singleton lives on a game object, so the tests follow it through
 * creation, adoption from the scene, disposal and a full teardown, whereas the plain one is
 * checked for being created once. The enum tests need no engine and therefore use TEST, not the
 * fixture.
 */
#include <gtest/gtest.h>

#include "frame/Enum.h"
#include "frame/SLayer.h"
#include "frame/Singleton.h"
#include "frame/Tags.h"
#include "FrameTestSupport.h"

namespace
{
class CounterManager : public SingletonGameObject<CounterManager>
{
public:
    int value = 0;
};

class PlainManager : public SingletonObject<PlainManager>
{
public:
    int value = 0;
};

// Mixes several ways a value can arise: Beta counts on from 3 to 4, Gamma is hexadecimal 16,
// Epsilon counts on from -2 to -1, and Alias copies the 4 of Beta.
GAME_ENUM(kSample, Alpha = 3, Beta, Gamma = 0x10, Delta = -2, Epsilon, Alias = Beta)

class Holder
{
public:
    // First starts at 0, and Third counts on from 5 to 6.
    GAME_NESTED_ENUM(kNOTIFY, First, Second = 5, Third)
};

using frametest::FrameTest;
using SingletonTest = FrameTest;

TEST_F(SingletonTest, FirstReadCreatesOnePersistentObjectAndLaterReadsReuseIt)
{
    CounterManager* a = CounterManager::Instance();
    ASSERT_NE(a, nullptr);
    // The object is named after the type, namespace included.
    EXPECT_EQ(a->GetGameObject()->GetName(), "(anonymous namespace)::CounterManager");
    EXPECT_TRUE(a->GetGameObject()->IsPersistent());
    EXPECT_EQ(CounterManager::Instance(), a);
    EXPECT_EQ(platform::GameObject::FindObjectsOfType<CounterManager>().size(), 1u);
}

TEST_F(SingletonTest, ManagerAlreadyInTheSceneIsAdopted)
{
    auto* go = platform::GameObject::Create("Preplaced");
    auto* placed = go->AddComponent<CounterManager>();
    EXPECT_EQ(CounterManager::Instance(), placed);
    EXPECT_EQ(platform::GameObject::FindObjectsOfType<CounterManager>().size(), 1u);
}

TEST_F(SingletonTest, DisposeGivesAFreshManagerOnNextUse)
{
    CounterManager* a = CounterManager::Instance();
    a->value = 42;
    // The serial tells the two managers apart even if the new one is placed at the old address.
    const uint64_t serial = a->InstanceId();
    a->DisposeObject();
    EXPECT_FALSE(CounterManager::HasInstance());
    CounterManager* b = CounterManager::Instance();
    EXPECT_NE(b->InstanceId(), serial);
    EXPECT_EQ(b->value, 0);
}

TEST_F(SingletonTest, SceneTeardownLeavesNoDanglingInstance)
{
    CounterManager::Instance()->value = 7;
    engine().DestroyAll();
    EXPECT_FALSE(CounterManager::HasInstance());
    EXPECT_EQ(CounterManager::Instance()->value, 0);
}

TEST_F(SingletonTest, PlainSingletonIsCreatedOnce)
{
    PlainManager* p = PlainManager::Instance();
    p->value = 3;
    EXPECT_EQ(PlainManager::Instance(), p);
    EXPECT_EQ(PlainManager::Instance()->value, 3);
}

TEST(EnumNames, ValuesFollowTheDeclarationRules)
{
    struct Case
    {
        kSample value;
        int number;
        const char* name;
    };
    // Alias and Beta share the value 4, and the name lookup gives the one declared first, so Alias
    // reads back as Beta.
    const Case cases[] = {
        {kSample::Alpha, 3, "Alpha"},  {kSample::Beta, 4, "Beta"},       {kSample::Gamma, 16, "Gamma"},
        {kSample::Delta, -2, "Delta"}, {kSample::Epsilon, -1, "Epsilon"}, {kSample::Alias, 4, "Beta"},
    };
    for (const auto& c : cases)
    {
        EXPECT_EQ(static_cast<int>(c.value), c.number);
        EXPECT_EQ(EnumName(c.value), c.name);
        EXPECT_EQ(Enum(c.value).Name(), c.name);
    }
    // Looking up by name still knows the alias, and a value without an enumerator, 99, is given as
    // its digits.
    EXPECT_EQ(EnumInfoFor<kSample>().ValueOf("Alias"), 4);
    EXPECT_EQ(EnumName(static_cast<kSample>(99)), "99");
}

TEST(EnumNames, NestedAndTagEnumsCarryTheirNames)
{
    EXPECT_EQ(EnumName(Holder::kNOTIFY::Third), "Third");
    EXPECT_EQ(static_cast<int>(Holder::kNOTIFY::Third), 6);
    EXPECT_EQ(EnumName(kTAG::AudioSourceForVoice), "AudioSourceForVoice");
    EXPECT_EQ(static_cast<int>(kTAG::Initialization), 6);
    // The wrapper remembers the enum type beside the number, so Is can tell two enums apart even
    // where their values coincide.
    Enum e = Holder::kNOTIFY::Second;
    EXPECT_TRUE(e.Is<Holder::kNOTIFY>());
    EXPECT_FALSE(e.Is<kTAG>());
    EXPECT_EQ(e.Value(), 5);
    EXPECT_FALSE(Enum().HasValue());
}

TEST_F(SingletonTest, LayerDisposeCallbackRunsOnceAndCheckResultIsFalse)
{
    auto* go = platform::GameObject::Create("L");
    auto* layer = go->AddComponent<frametest::LayerA>();
    int runs = 0;
    layer->SetDisposeCallback([&] { ++runs; });
    layer->DisposeObject();
    layer->DisposeObject();
    EXPECT_EQ(runs, 1);
    EXPECT_FALSE(layer->CheckResult(kTAG::UIRoot));
    EXPECT_FALSE(layer->IsEscapeEvent());
    EXPECT_FALSE(layer->IsTopCheckable());
}

TEST_F(SingletonTest, InitializationTakesTheDepthOfTheOwnPanel)
{
    frametest::RegisterLayerTemplate<frametest::LayerA>("T/A", "A", 17);
    // The 17 above arrives as the layer's depth, but -1 is not passed on: that layer reports 0.
    frametest::RegisterLayerTemplate<frametest::LayerB>("T/B", "B", -1);
    gm()->Push<frametest::LayerA>("T/A");
    gm()->Push<frametest::LayerB>("T/B");
    EXPECT_EQ(gm()->GetObject<frametest::LayerA>()->Depth(), 17);
    EXPECT_EQ(gm()->GetObject<frametest::LayerB>()->Depth(), 0);
    EXPECT_TRUE(gm()->GetObject<frametest::LayerB>()->IsTopCheckable());
}
}  // namespace
