/*
 * Drives the object pool from outside, through its singleton. Templates registered by path build
 * small objects, Create stocks a pool for one component type, Pop hands an object out, and
 * DisposeObject pushes it back. The fixture sets up the templates and the tagged root before each
 * test, and a static counter in the component tells how many objects were really built. The tests
 * then look at parent, active state and transform as objects are taken, returned and cleared.
 */
#include <gtest/gtest.h>

#include "FrameTestSupport.h"
#include "frame/PoolManager.h"
#include "frame/Tags.h"

namespace
{
using namespace frametest;

class PooledThing : public SObject
{
public:
    static inline int made = 0;
    int serial = 0;
    void Awake() override { serial = ++made; }
    void DisposeObject() override { PoolManager::Instance()->Push<PooledThing>(this); }
};

class Pools : public FrameTest
{
protected:
    void SetUp() override
    {
        FrameTest::SetUp();
        // The counter is static and outlives a test, so the exact counts need it back at zero.
        PooledThing::made = 0;
        frame_detail::RegisterTemplate("T/Thing", [](platform::GameObject* parent) {
            auto* go = platform::GameObject::Create("Thing", parent);
            go->AddComponent<PooledThing>();
            return go;
        });
        // This object lacks the component that the pool looks for, which drives the failure path.
        frame_detail::RegisterTemplate("T/NoSObject", [](platform::GameObject* parent) {
            return platform::GameObject::Create("Bare", parent);
        });
        uiRoot = platform::GameObject::Create("UI Root");
        uiRoot->SetTag(EnumName(kTAG::UIRoot));
        pools()->Initialization(kTAG::UIRoot);
    }
    PoolManager* pools() { return PoolManager::Instance(); }
    platform::GameObject* uiRoot = nullptr;
};

TEST_F(Pools, SecondCreateAddsNothingAndTakesAreFirstInFirstOut)
{
    pools()->Create<PooledThing>("T/Thing", 1);
    // The pool for this type exists by now, so the 5 is ignored and made stays at 1.
    pools()->Create<PooledThing>("T/Thing", 5);
    EXPECT_EQ(PooledThing::made, 1);
    PooledThing* a = pools()->Pop<PooledThing>();
    PooledThing* b = pools()->Pop<PooledThing>();  // grows by one
    ASSERT_TRUE(a && b);
    EXPECT_NE(a, b);
    EXPECT_EQ(PooledThing::made, 2);
    // The queue becomes b, a. A last-in, first-out pool would hand out a below.
    b->DisposeObject();
    a->DisposeObject();
    EXPECT_EQ(pools()->Get(typeid(PooledThing))->WaitingCount(), 2u);
    EXPECT_EQ(pools()->Pop<PooledThing>(), b) << "the one given back first comes out first";
}

TEST_F(Pools, TakenObjectsAreResetUnderTheirParentAndReturnedOnesWaitHidden)
{
    pools()->Create<PooledThing>("T/Thing", 1);
    auto* holder = platform::GameObject::Create("Holder", uiRoot);
    PooledThing* t = pools()->Pop<PooledThing>(&holder->GetTransform());
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->GetGameObject()->GetParent(), holder);
    EXPECT_FALSE(t->GetGameObject()->IsActiveSelf());
    // These values differ from the defaults, so the second Pop proves the reset: 5 to 0, 3 to 1,
    // 45 to 0.
    t->GetTransform().SetLocalPosition(platform::Vec3{5, 6, 7});
    t->GetTransform().SetLocalScale(3);
    t->GetTransform().SetLocalRotation(45);
    t->Show();
    t->DisposeObject();
    EXPECT_FALSE(t->GetGameObject()->IsActiveSelf());
    EXPECT_EQ(t->GetGameObject()->GetParent(), pools()->GetGameObject());
    t->DisposeObject();  // already waiting: ignored
    EXPECT_EQ(pools()->Get(typeid(PooledThing))->WaitingCount(), 1u);
    PooledThing* again = pools()->Pop<PooledThing>();
    EXPECT_EQ(again->GetGameObject()->GetParent(), uiRoot);
    EXPECT_EQ(again->GetTransform().LocalPosition().x, 0);
    EXPECT_EQ(again->GetTransform().LocalScale().x, 1);
    EXPECT_EQ(again->GetTransform().LocalRotation(), 0);
}

TEST_F(Pools, PopWithoutParentKeepsTheObjectUnderThePoolRoot)
{
    pools()->Create<PooledThing>("T/Thing", 1);
    // An explicit nullptr is not the same as leaving the argument out, which uses the UI root.
    PooledThing* t = pools()->Pop<PooledThing>(nullptr);
    ASSERT_NE(t, nullptr) << "a missing parent must not lose the object";
    EXPECT_EQ(t->GetGameObject()->GetParent(), pools()->GetGameObject());
}

TEST_F(Pools, ClearDestroysOnlyWaitingObjects)
{
    pools()->Create<PooledThing>("T/Thing", 2);
    // Handles test false once their object is destroyed, where a raw pointer would dangle.
    platform::Handle<PooledThing> out(pools()->Pop<PooledThing>());
    platform::Handle<PooledThing> waiting(pools()->Pop<PooledThing>());
    waiting->DisposeObject();
    pools()->Clear();
    Frames(1);
    EXPECT_FALSE(waiting);
    ASSERT_TRUE(out);
    EXPECT_FALSE(pools()->HasKey<PooledThing>());
    out->DisposeObject();  // no pool: ignored
    EXPECT_TRUE(out);
    // A count of 0 makes a pool with nothing waiting, so the Pop below can only return the pushed
    // object.
    pools()->Create<PooledThing>("T/Thing", 0);
    out->DisposeObject();  // joins the new pool
    EXPECT_EQ(pools()->Pop<PooledThing>(), out.Get());
}

TEST_F(Pools, BadTemplatesLogAndLeaveThePoolEmpty)
{
    testsupport::LogCapture log;
    pools()->Create<PooledThing>("", 1);
    EXPECT_TRUE(log.Contains("프리팹 패스 스트링값이 비어있음"));
    // Create adds nothing to a pool that exists, so the type is cleared before the next template
    // is tried.
    pools()->Clear<PooledThing>();
    pools()->Create<PooledThing>("T/NoSObject", 1);
    EXPECT_TRUE(log.Contains("[ERROR!] SObject component not found."));
    EXPECT_EQ(pools()->Pop<PooledThing>(), nullptr);
    EXPECT_TRUE(log.Contains("[ERROR!] PoolManager_Pop의 결과 null"));
    EXPECT_EQ(pools()->Pop(typeid(int), nullptr), nullptr);
}
}  // namespace
