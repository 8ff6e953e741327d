/*
 * Checks the coroutine tasks that components own: when they resume, what stops them, and that
 * their frames are released. A task runs to its first wait inside StartCoroutine, and later steps
 * come as the test advances a clock of 1/64 s per frame, so waits can be counted in exact frames.
 * The fixture gives each test an owner component on its own object and a trace that tasks write
 * to. Tasks and delayed calls both depend on that owner and end with it.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/runtime/Clock.h"
#include "platform/runtime/Component.h"
#include "platform/runtime/GameObject.h"
#include "support/EngineFixture.h"

using namespace platform;

namespace
{
class Owner : public Component
{
};

// Counts how many times it was destroyed, to prove task frames are released.
struct Sentinel
{
    int* destroyed;
    // The object is a local of the coroutine, so this also runs when a task is dropped while
    // suspended at a wait.
    ~Sentinel() { ++*destroyed; }
};

// Members are public because the stop functions reach them through a TaskTest pointer, which
// protected access from a derived test class would not allow.
class TaskTest : public testsupport::EngineTest
{
public:
    void SetUp() override
    {
        EngineTest::SetUp();
        go = GameObject::Create("owner");
        owner = go->AddComponent<Owner>();
    }
    GameObject* go = nullptr;
    Owner* owner = nullptr;
    std::vector<std::string> trace;
};

// The reference is kept across waits, so the vector must outlive the task.
Task Steps(std::vector<std::string>& trace)
{
    trace.push_back("begin");
    co_await NextFrame{};
    trace.push_back("frame");
    co_await WaitSeconds{0.5};
    trace.push_back("half-second");
    co_await NextFrame{};
    trace.push_back("end");
}
}  // namespace

TEST_F(TaskTest, FirstStepRunsSynchronouslyThenWaitsOnTheSteppedClock)
{
    TaskId id = owner->StartCoroutine(Steps(trace));
    EXPECT_EQ(trace, (std::vector<std::string>{"begin"}));
    Frames(1);
    EXPECT_EQ(trace.back(), "frame");
    // 0.5 s at 1/64 s per frame is exactly 32 frames.
    Frames(31);
    EXPECT_EQ(trace.back(), "frame");
    // After 31 frames only 0.484 s have passed; this one makes it 0.5 s.
    Frames(1);
    EXPECT_EQ(trace.back(), "half-second");
    EXPECT_TRUE(owner->IsCoroutineRunning(id));
    Frames(1);
    EXPECT_EQ(trace.back(), "end");
    EXPECT_FALSE(owner->IsCoroutineRunning(id));
}

TEST_F(TaskTest, StopsWithoutItsTail)
{
    struct Case
    {
        const char* name;
        std::function<void(TaskTest*, TaskId)> stop;
    };
    std::vector<Case> cases = {
        {"deactivate owner", [](TaskTest* t, TaskId) { t->go->SetActive(false); }},
        {"deactivate parent",
         [](TaskTest* t, TaskId) {
             // The parent is deactivated only after the owner is attached, so the stop arrives
             // through the hierarchy and not from the owner's own flag.
             GameObject* p = GameObject::Create("parent");
             t->go->SetParent(p);
             p->SetActive(false);
         }},
        {"destroy owner object", [](TaskTest* t, TaskId) { GameObject::Destroy(t->go); }},
        {"destroy component", [](TaskTest* t, TaskId) { GameObject::Destroy(t->owner); }},
        {"stop by handle", [](TaskTest* t, TaskId id) { t->owner->StopCoroutine(id); }},
        {"stop all", [](TaskTest* t, TaskId) { t->owner->StopAllCoroutines(); }},
    };
    for (auto& c : cases)
    {
        // Each case needs a fresh owner, since the case before may have deactivated or destroyed
        // it.
        SetUp();
        int destroyed = 0;
        bool tail = false;
        // The pointers come in as parameters, which are copied into the coroutine's frame.
        // Captures would stay in the lambda object, which would then have to outlive the task.
        auto body = [](int* destroyed, bool* tail) -> Task {
            Sentinel s{destroyed};
            co_await WaitSeconds{1};
            *tail = true;
        };
        TaskId id = owner->StartCoroutine(body(&destroyed, &tail));
        Frames(2);
        c.stop(this, id);
        // 100 frames are about 1.56 s, past the one-second wait, so a task still alive would have
        // set the tail flag by now.
        Frames(100);
        EXPECT_FALSE(tail) << c.name;
        EXPECT_EQ(destroyed, 1) << c.name << ": the task's frame is released once";
        EXPECT_EQ(engine().RunningTaskCount(), 0u) << c.name;
        TearDown();
    }
}

TEST_F(TaskTest, NestedTasksShareTheWaitAndResumeTheParent)
{
    auto child = [](std::vector<std::string>& t) -> Task {
        t.push_back("child-begin");
        co_await WaitSeconds{0.25};
        t.push_back("child-end");
    };
    auto parent = [&](std::vector<std::string>& t) -> Task {
        t.push_back("parent-begin");
        // Awaiting the child runs it to its own first wait in the same step, which is why both
        // begin entries exist before any frame.
        co_await child(t);
        t.push_back("parent-after-child");
        co_await NextFrame{};
        t.push_back("parent-end");
    };
    owner->StartCoroutine(parent(trace));
    EXPECT_EQ(trace, (std::vector<std::string>{"parent-begin", "child-begin"}));
    // 0.25 s is 16 frames, and the parent resumes in the same frame in which the child ends.
    Frames(16);
    EXPECT_EQ(trace, (std::vector<std::string>{"parent-begin", "child-begin", "child-end", "parent-after-child"}));
    Frames(1);
    EXPECT_EQ(trace.back(), "parent-end");
}

TEST_F(TaskTest, DeactivatingItselfFromInsideTheTaskEndsItAtItsNextWait)
{
    int destroyed = 0;
    bool tail = false;
    auto body = [this](int* destroyed, bool* tail) -> Task {
        Sentinel s{destroyed};
        co_await NextFrame{};
        go->SetActive(false);  // the rest of this step still runs, like any code after a call
        co_await NextFrame{};
        *tail = true;
    };
    owner->StartCoroutine(body(&destroyed, &tail));
    Frames(5);
    EXPECT_FALSE(tail);
    EXPECT_EQ(destroyed, 1);
}

TEST_F(TaskTest, WaitUntilAndRealtimeIgnoringTimeScale)
{
    bool flag = false;
    bool done = false;
    auto body = [](bool* flag, bool* done) -> Task {
        co_await WaitUntil{[flag] { return *flag; }};
        co_await WaitRealtimeSeconds{0.5};
        *done = true;
    };
    owner->StartCoroutine(body(&flag, &done));
    Frames(10);
    EXPECT_FALSE(done);
    flag = true;
    Clock::Get().SetTimeScale(0);
    // In this frame the task sees the flag and begins its real-time wait. The 31 + 1 frames that
    // follow make up the 0.5 s.
    Frames(1);
    Frames(31);
    EXPECT_FALSE(done);
    Frames(1);
    EXPECT_TRUE(done) << "real time passes while game time is paused";
    // The clock is shared, so a scale left at 0 could freeze game time for later tests.
    Clock::Get().SetTimeScale(1);
}

TEST_F(TaskTest, InactiveOwnerCannotStartATask)
{
    testsupport::LogCapture log;
    go->SetActive(false);
    TaskId id = owner->StartCoroutine(Steps(trace));
    EXPECT_FALSE(id);
    // The refusal comes before the first step, which would otherwise have run inside
    // StartCoroutine.
    EXPECT_TRUE(trace.empty());
    EXPECT_TRUE(log.Contains("[WARNING!]"));
}

TEST_F(TaskTest, InvokeLaterRepeatsAndCancels)
{
    int once = 0, repeated = 0;
    owner->Invoke("once", 0.25f, [&] { ++once; });
    // The last argument is the repeat interval. At 8 frames per 0.125 s the calls fall on frames 8
    // and 16, so there are two when the other call fires on frame 16.
    owner->Invoke("tick", 0.125f, [&] { ++repeated; }, 0.125f);
    EXPECT_TRUE(owner->IsInvoking("once"));
    Frames(15);
    EXPECT_EQ(once, 0);
    Frames(1);
    EXPECT_EQ(once, 1);
    EXPECT_FALSE(owner->IsInvoking("once"));
    EXPECT_EQ(repeated, 2);
    owner->CancelInvoke("tick");
    // One more second would bring eight further calls if the cancel had not worked.
    Frames(64);
    EXPECT_EQ(repeated, 2);

    owner->Invoke("late", 0.1f, [&] { ++once; });
    GameObject::Destroy(go);
    // The call was due after about 7 frames, so 20 are enough to show that it was dropped.
    Frames(20);
    EXPECT_EQ(once, 1) << "a call whose owner is gone is dropped";
}
