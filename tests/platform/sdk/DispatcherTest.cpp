/*
 * Checks when and where queued answers run: on the main thread, in a later frame than the post, by
 * due time and then in the order posted. A post names an owner object, and its answer is dropped
 * once that owner has died; a post without an owner still runs.
 */
#include <gtest/gtest.h>

#include <thread>

#include "SdkFixture.h"
#include "platform/sdk/Dispatcher.h"

using namespace platform::sdk;

using DispatcherTest = SdkTest;

TEST_F(DispatcherTest, AnswersComeOnALaterFrameInOrder)
{
    auto owner = std::make_shared<int>(0);
    std::vector<int> order;
    Dispatcher::Get().Post(owner, 0, [&] { order.push_back(1); });
    Dispatcher::Get().Post(owner, 0.25, [&] { order.push_back(3); });
    Dispatcher::Get().Post(owner, 0, [&] {
        order.push_back(2);
        // An answer posted while answers run waits for the next frame.
        Dispatcher::Get().Post(owner, 0, [&] { order.push_back(4); });
    });
    Dispatcher::Get().Pump();  // same frame as the posts: nothing yet
    EXPECT_TRUE(order.empty());
    Frames(1);
    EXPECT_EQ(order, (std::vector<int>{1, 2}));
    Frames(1);
    EXPECT_EQ(order, (std::vector<int>{1, 2, 4}));
    // Two frames have passed already, so this makes 16; at 1/64 s a frame that is exactly the 0.25
    // s delay.
    Frames(14);  // 0.25 s after the post
    EXPECT_EQ(order, (std::vector<int>{1, 2, 4, 3}));
}

TEST_F(DispatcherTest, AnAnswerFromAnotherThreadRunsOnTheMainThread)
{
    auto owner = std::make_shared<int>(0);
    auto mainThread = std::this_thread::get_id();
    std::thread::id ranOn;
    int runs = 0;
    std::thread([&] {
        Dispatcher::Get().PostFromAnyThread(owner, [&] {
            ranOn = std::this_thread::get_id();
            ++runs;
        });
    }).join();
    // join() has returned, so the answer is already queued; zero runs show that the worker did not
    // execute it.
    EXPECT_EQ(runs, 0);
    Frames(1);
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(ranOn, mainThread);
}

TEST_F(DispatcherTest, AnswersOfAnOwnerThatWentAwayAreDropped)
{
    auto owner = std::make_shared<int>(0);
    int runs = 0;
    Dispatcher::Get().Post(owner, 0, [&] { ++runs; });
    Dispatcher::Get().Post({}, 0, [&] { ++runs; });  // no owner: always delivered
    owner.reset();
    Frames(2);
    EXPECT_EQ(runs, 1);
}
