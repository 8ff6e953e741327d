#include <gtest/gtest.h>

#include <chrono>

#include "platform/runtime/Clock.h"

using namespace std::chrono;
using platform::FrameSleep;

// The window's frame loop sleeps what is left of the frame; a unit mix-up there once made it sleep
// for weeks after the first frame.
TEST(FrameSleep, SleepsTheRestOfTheFrameAndNeverMoreThanOne)
{
    struct Case
    {
        nanoseconds spent;
        int fps;
        nanoseconds expected;
    } cases[] = {
        {milliseconds(0), 60, nanoseconds(16'666'666)},
        {milliseconds(5), 60, nanoseconds(11'666'666)},
        {microseconds(16'600), 60, nanoseconds(66'666)},
        {milliseconds(17), 60, nanoseconds(0)},  // a slow frame: go on at once
        {seconds(2), 60, nanoseconds(0)},
        {milliseconds(10), 30, nanoseconds(23'333'333)},
        {milliseconds(-3), 60, nanoseconds(16'666'666)},  // a clock that stepped back: one frame at most
        {milliseconds(1), 0, nanoseconds(0)},             // no target rate: no pacing
        {milliseconds(1), -1, nanoseconds(0)},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "spent " << c.spent.count() << " ns at " << c.fps << " fps");
        nanoseconds sleep = FrameSleep(c.spent, c.fps);
        EXPECT_EQ(sleep, c.expected);
        if (c.fps > 0)
        {
            EXPECT_LE(sleep, nanoseconds(1'000'000'000LL / c.fps));
        }
    }
}
