/*
 * These tests check the text, time and colour helpers one by one, mostly on edge cases: empty
 * text, bytes above 0x7F, missing digits and values out of range.
 */
#include <gtest/gtest.h>

#include "core/engine/Formatting.h"
#include "support/CommaLocale.h"

TEST(Formatting, argumentsAreNotInterpreted)
{
    EXPECT_EQ(format("%s(): %s", "Qel::frame", "100% done %d"), "Qel::frame(): 100% done %d");
}

TEST(Formatting, longTextIsKeptWhole)
{
    // Longer than 65535, so neither a common fixed buffer nor a 16-bit length could hold it.
    std::string big(70000, 'x');
    EXPECT_EQ(format("<%s>", big.c_str()), "<" + big + ">");
}

TEST(Formatting, numbersUseFullStopUnderAnyLocale)
{
    CommaLocale comma;
    if (!comma.active()) GTEST_SKIP() << "no locale with a decimal comma could be made";
    EXPECT_EQ(format("%.8lf", 0.015), "0.01500000");
}

TEST(Formatting, timeStampOfEpoch)
{
    // Expected times are in UTC, so the machine's time zone must not matter.
    EXPECT_EQ(timeStamp(0), "1970-01-01 00.00.00");
    EXPECT_EQ(timeStamp(981173106), "2001-02-03 04.05.06");
}

TEST(Formatting, lerpColor)
{
    // Each channel is blended alone and its fraction dropped: 255 * 0.5 = 127.5 gives 0x7F.
    EXPECT_EQ(lerpColor(0xFF000000u, 0xFFFFFFFFu, 0.5f), 0xFF7F7F7Fu);
    EXPECT_EQ(lerpColor(0x12345678u, 0x9ABCDEF0u, 0.0f), 0x12345678u);
    EXPECT_EQ(lerpColor(0x12345678u, 0x9ABCDEF0u, 1.0f), 0x9ABCDEF0u);
    // 0 + 255 * 2 = 510 keeps its low 8 bits; 255 + (0 - 255) * 2 = -255 wraps to 1.
    EXPECT_EQ(lerpColor(0x000000FFu, 0x00FF0000u, 2.0f), 0x00FE0001u);
}

TEST(Formatting, toLowerChangesOnlyAsciiLetters)
{
    std::string text = "AbZ-\xC4\xD6!";
    toLower(text);
    EXPECT_EQ(text, "abz-\xC4\xD6!");
}

TEST(Formatting, popLine)
{
    struct Case {
        std::string text, line, rest;
    } cases[] = {
        {"a\r\nb", "a", "b"},
        {"a\nb\nc", "a", "b\nc"},
        {"whole", "whole", ""},
        {"", "", ""},
        {"\r\n", "", ""},
    };
    for (auto& c : cases) {
        std::string text = c.text;
        // The line is returned without its break and removed from text. With no break left, the
        // whole text is taken.
        EXPECT_EQ(popLine(text), c.line) << c.text;
        EXPECT_EQ(text, c.rest) << c.text;
    }
}

TEST(Formatting, toInt)
{
    EXPECT_EQ(toInt(" 42abc"), 42);
    EXPECT_EQ(toInt("-7"), -7);
    // Text without a number gives 0, so a caller cannot tell it from "0".
    EXPECT_EQ(toInt("abc"), 0);
    EXPECT_EQ(toInt(""), 0);
}

TEST(Formatting, quotedForLogEscapesWhatCouldForgeALineAndCutsLongText)
{
    const struct {
        // A backslash is doubled, so typed "\x0A" stays distinct from an escaped line feed. The
        // explicit length 9 keeps the zero byte inside the text.
        std::string text, quoted;
    } cases[] = {
        {"plain key-1", "plain key-1"},
        {"a\nb\rc", "a\\x0Ab\\x0Dc"},
        {"\x1B[2J\x7F\xFF", "\\x1B[2J\\x7F\\xFF"},
        {std::string("zero\0byte", 9), "zero\\x00byte"},
        {"back\\x0A", "back\\\\x0A"},
        // Log lines put it in single quotes, which it must not end.
        {"key' forged", "key\\x27 forged"},
        {std::string(64, 'k'), std::string(64, 'k')},
        {std::string(65, 'k'), std::string(64, 'k') + "..."},
    };
    for (const auto& c : cases) EXPECT_EQ(quotedForLog(c.text), c.quoted) << c.text;
    // The limit counts the text alone; the three dots come on top.
    EXPECT_EQ(quotedForLog("abcdef", 3), "abc...");
}
