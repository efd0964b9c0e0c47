/*
 * Checks that qelMethodName cuts a compiler's pretty function signature down to class and method.
 * The table feeds it the spellings of different compilers, with return types, arguments, template
 * notes and lambdas to strip, and expects one common form. Unnamed namespaces, for instance, come
 * out as "{anonymous}" whichever way they were written.
 */
#include <gtest/gtest.h>

#include "core/engine/MethodName.h"

TEST(MethodName, classAndMethodFromPrettySignatures)
{
    struct Case {
        const char* pretty;
        const char* name;
    } cases[] = {
        {"void Qel::frame(Context*)", "Qel::frame"},
        {"Logger::Logger()", "Logger::Logger"},
        {"virtual Logger::~Logger()", "Logger::~Logger"},
        {"std::function<void(int)> Console::handler(const std::string&)", "Console::handler"},
        {"std::map<int, int> Table::rows() const", "Table::rows"},
        {"void Pair<A, B>::swap() [with A = int; B = int]", "Pair<A, B>::swap"},
        {"Qel::frame(Context*)::<lambda()>", "Qel::frame"},
        {"plain", "plain"},
        // Clang's spellings: the pointer or reference binds to the name, unnamed namespaces in words.
        {"QelBase *NetRole::findObject(i32)", "NetRole::findObject"},
        {"const std::string &Language::getText(int) const", "Language::getText"},
        {"Packet **Queue::slot()", "Queue::slot"},
        {"(anonymous namespace)::LentRole::LentRole(NetRole *)", "{anonymous}::LentRole::LentRole"},
        {"void (anonymous namespace)::Walker::step(int)", "{anonymous}::Walker::step"},
        {"{anonymous}::LentRole::LentRole(NetRole*)", "{anonymous}::LentRole::LentRole"},
    };
    for (const Case& c : cases) EXPECT_EQ(qelMethodName(c.pretty), c.name) << c.pretty;
    // The TEST macro builds a class from suite and test name and puts this body in its TestBody
    // method, so renaming the test changes the expected text.
    EXPECT_STREQ(QEL_METHOD, "MethodName_classAndMethodFromPrettySignatures_Test::TestBody");
}
