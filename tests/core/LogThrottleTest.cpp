#include <gtest/gtest.h>

#include "core/engine/LogThrottle.h"

TEST(LogThrottle, letsTheFirstLinesOfASecondThroughAndReportsTheRestOnceItIsOver)
{
    LogThrottle throttle(3);
    const double start = 100.0;
    int allowed = 0;
    for (int i = 0; i < 1000; ++i) allowed += throttle.allow(start + i * 0.0001) ? 1 : 0;
    EXPECT_EQ(allowed, 3);
    // Nothing is reported while the second runs; once, when it is over.
    EXPECT_EQ(throttle.takeHeldBack(start + 0.5), 0);
    EXPECT_EQ(throttle.takeHeldBack(start + 1.0), 997);
    EXPECT_EQ(throttle.takeHeldBack(start + 1.0), 0);
    // The next second starts afresh.
    EXPECT_TRUE(throttle.allow(start + 1.0));
    EXPECT_TRUE(throttle.allow(start + 1.1));
    EXPECT_TRUE(throttle.allow(start + 1.2));
    EXPECT_FALSE(throttle.allow(start + 1.3));
    EXPECT_EQ(throttle.takeAllHeldBack(), 1);
    EXPECT_EQ(throttle.takeAllHeldBack(), 0);
}
