#pragma once
// Turns the fatal-error exit into a FatalError exception carrying the message, and records message
// boxes instead of showing them, for as long as the object lives.
#include <stdexcept>
#include <string>
#include <vector>

struct FatalError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

class FatalErrorCatcher {
public:
    FatalErrorCatcher();
    ~FatalErrorCatcher();
    FatalErrorCatcher(const FatalErrorCatcher&) = delete;
    FatalErrorCatcher& operator=(const FatalErrorCatcher&) = delete;

    struct Box {
        std::string caption, text;
    };
    std::vector<Box> boxes;
};

// Runs the statement and returns the fatal message it ended with; fails the test when it did not
// end in a fatal error.
#define EXPECT_FATAL_MESSAGE(statement, expected)                  \
    do {                                                           \
        std::string fatalMessage_;                                 \
        try {                                                      \
            statement;                                             \
        } catch (const FatalError& e) {                            \
            fatalMessage_ = e.what();                              \
        }                                                          \
        EXPECT_EQ(fatalMessage_, std::string(expected)) << #statement; \
    } while (0)

// The fatal message the statement ended with, or "" when it returned normally. Needs a live
// FatalErrorCatcher.
template <typename F>
std::string fatalMessageOf(F&& statement)
{
    try {
        statement();
    } catch (const FatalError& e) {
        return e.what();
    }
    return "";
}

// fatalMessageOf with a catcher of its own for the length of the call.
template <typename F>
std::string catchFatalMessage(F&& statement)
{
    FatalErrorCatcher catcher;
    return fatalMessageOf(statement);
}
