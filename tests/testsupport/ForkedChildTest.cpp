// The helpers that run a piece of a test in a forked child: whatever the piece does, the child
// ends there, its result reaches the test whole, and a child that fails says why in the test.
#include <csignal>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include "support/FileSizeLimit.h"
#include "support/TempFolder.h"
#include "support/UnprivilegedChild.h"

namespace {

using Body = std::function<int()>;

struct Helper {
    const char* name;
    int (*run)(const Body& body);
};

int sizeLimited(const Body& body)
{
    return runWithFileSizeLimit(1 << 20, body);
}

int unprivileged(const Body& body)
{
    TempFolder temp;
    EXPECT_TRUE(giveToUnprivileged(temp.path().string()));
    return runUnprivileged(temp.path(), body);
}

const std::vector<Helper> HELPERS = {{"file-size limit", sizeLimited}, {"unprivileged", unprivileged}};

// The helper's result, with the failures it added to the test kept aside.
int runCatchingFailures(const Helper& helper, const Body& body, ::testing::TestPartResultArray& failures)
{
    ::testing::ScopedFakeTestPartResultReporter reporter(
        ::testing::ScopedFakeTestPartResultReporter::INTERCEPT_ONLY_CURRENT_THREAD, &failures);
    return helper.run(body);
}

}  // namespace

TEST(ForkedChild, resultReachesTheTestWhole)
{
    for (const Helper& helper : HELPERS) {
        for (const int value : {0, 7, 256, -3}) {
            SCOPED_TRACE(std::string(helper.name) + " child giving " + std::to_string(value));
            EXPECT_EQ(helper.run([value] { return value; }), value);
        }
    }
}

TEST(ForkedChild, aBodyThatThrowsOrDiesFailsTheTestNamingTheCause)
{
    struct Case {
        const char* body;
        Body run;
        const char* cause;
    };
    const std::vector<Case> cases = {
        {"throws", []() -> int { throw std::runtime_error("a fault in the body"); }, "threw"},
        {"is killed", [] { return ::raise(SIGKILL); }, "did not end normally"},
    };
    for (const Helper& helper : HELPERS) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(helper.name) + " child whose body " + c.body);
            ::testing::TestPartResultArray failures;
            EXPECT_EQ(runCatchingFailures(helper, c.run, failures), -1);
            ASSERT_EQ(failures.size(), 1);
            EXPECT_TRUE(failures.GetTestPartResult(0).nonfatally_failed());
            EXPECT_THAT(failures.GetTestPartResult(0).message(), ::testing::HasSubstr(c.cause));
        }
    }
}
