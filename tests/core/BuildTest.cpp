/*
 * A test that cannot fail, so that running it proves the test program compiles, links and starts.
 */
#include <gtest/gtest.h>

TEST(Build, links)
{
    SUCCEED();
}
