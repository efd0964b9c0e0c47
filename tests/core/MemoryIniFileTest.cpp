/*
 * Pins down how MemoryIniFile turns text into sections and keys, converts values, and writes them
 * out again. Parsing is lenient: the first of two equal keys wins, and spaces inside a line count.
 * Output is sorted and uses CR LF with a blank line after each section, so whole texts can be
 * compared. A read of a missing key is fatal, so callers ask hasKey and set a default first.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>

#include "core/files/MemoryIniFile.h"
#include "support/CommaLocale.h"
#include "support/FatalErrorCatcher.h"
#include "support/TempFolder.h"

namespace {
MemoryIniFile parsed(const std::string& text)
{
    MemoryIniFile ini("");
    ini.parse(text);
    return ini;
}
}  // namespace

TEST(MemoryIniFile, parseRules)
{
    // Blanks at the ends of a line are dropped before it is split at the first "=", so "a = 42 "
    // becomes the key "a " with the value " 42". A header loses its first and last character
    // whatever they are, which turns ";comment" into "commen". Keys ahead of the first header go
    // to the section with the empty name.
    MemoryIniFile ini = parsed(
        "loose=1\n"
        "  [Qel]  \r\n"
        "a = 42 \r\n"
        "b= Yes\n"
        "c=yes\n"
        "d=Yes=No\n"
        "a = second\n"
        "\n"
        ";comment\n"
        "x\n"
        "e=3");
    EXPECT_EQ(ini.getString("", "loose"), "1");
    EXPECT_EQ(ini.getString("Qel", "a "), " 42");  // spaces around "=" belong to key and value
    EXPECT_EQ(ini.getInt("Qel", "a "), 42);
    EXPECT_FALSE(ini.getBool("Qel", "b"));  // begins with a space
    EXPECT_FALSE(ini.getBool("Qel", "c"));  // lower-case y
    EXPECT_EQ(ini.getString("Qel", "d"), "Yes=No");
    // The start of the value decides, so what follows "Yes" does not matter.
    EXPECT_TRUE(ini.getBool("Qel", "d"));
    EXPECT_FALSE(ini.hasKey("Qel", "a"));
    EXPECT_TRUE(ini.sections.count("commen"));  // a line without "=" is always a header
    EXPECT_TRUE(ini.sections.count(""));         // "x" names the empty section
    EXPECT_EQ(ini.getInt("", "e"), 3);
}

TEST(MemoryIniFile, crlfAndLfReadTheSame)
{
    EXPECT_EQ(parsed("[S]\r\nk=v\r\n").sections, parsed("[S]\nk=v").sections);
}

TEST(MemoryIniFile, firstOfTwoValuesIsTheOneSaved)
{
    MemoryIniFile ini = parsed("[S]\nk=first\nk=second\n");
    EXPECT_EQ(ini.text(), "[S]\r\nk=first\r\n\r\n");
}

TEST(MemoryIniFile, valueForms)
{
    MemoryIniFile ini("");
    ini.setBool("S", "yes", true);
    ini.setBool("S", "no", false);
    ini.setInt("S", "int", -12);
    ini.setDouble("S", "rate", 0.015);
    // A set replaces the earlier value, unlike a repeated key in parsed text, where the first one
    // stays.
    ini.setString("S", "int", "replaced");
    // Even asking for a key creates its section, so "[Never]" turns up in the text below with no
    // keys in it.
    ini.hasKey("Never", "there");
    EXPECT_EQ(ini.text(), "[Never]\r\n\r\n[S]\r\nint=replaced\r\nno=No\r\nrate=0.01500000\r\nyes=Yes\r\n\r\n");
    // Text that does not begin with a number reads as 0 and raises no error.
    EXPECT_EQ(ini.getInt("S", "int"), 0);
    EXPECT_DOUBLE_EQ(ini.getDouble("S", "rate"), 0.015);
}

TEST(MemoryIniFile, numbersUseFullStopUnderACommaLocale)
{
    CommaLocale comma;
    if (!comma.active()) GTEST_SKIP() << "no locale with a decimal comma could be made";
    MemoryIniFile ini("");
    ini.setDouble("S", "d", 2.5);
    EXPECT_EQ(ini.getString("S", "d"), "2.50000000");
    ini.setString("S", "e", "0.05");
    EXPECT_DOUBLE_EQ(ini.getDouble("S", "e"), 0.05);
}

TEST(MemoryIniFile, missingKeyIsFatal)
{
    FatalErrorCatcher catcher;
    MemoryIniFile ini = parsed("[Language]\nbMultilanguage=Yes\n");
    std::string message;
    try {
        ini.getInt("Language", "singleLanguage");
    } catch (const FatalError& e) {
        message = e.what();
    }
    // Compared as a prefix, since the source path and whatever follows it are not fixed.
    EXPECT_EQ(message.rfind("Error: Key 'singleLanguage' could not be found in section 'Language'.\n"
                            " Function: MemoryIniFile::getString()\n File: ",
                            0),
              0u)
        << message;
}

TEST(MemoryIniFile, readingWithDefaultAddsTheKeyAndSaveKeepsIt)
{
    TempFolder temp;
    std::string path = temp.file("ZK4.cfg");
    writeWholeFile(path, "[Qel]\r\ndebugLevel=3\r\n");
    {
        MemoryIniFile ini(path);
        // debugLevel is in the file and keeps its 3; debugCode is not, so its fallback 1 is stored
        // and later saved.
        for (auto [key, fallback] : {std::pair{"debugLevel", 0}, std::pair{"debugCode", 1}}) {
            if (!ini.hasKey("Qel", key)) ini.setInt("Qel", key, fallback);
            EXPECT_EQ(ini.getInt("Qel", key), std::string(key) == "debugLevel" ? 3 : 1);
        }
        ini.save();
    }
    EXPECT_EQ(readWholeFile(path), "[Qel]\r\ndebugCode=1\r\ndebugLevel=3\r\n\r\n");
    struct stat info {};
    ASSERT_EQ(stat(path.c_str(), &info), 0);
    // After a save, group and others have no rights on the file, even though it existed before.
    EXPECT_EQ(info.st_mode & 077, 0u);

    MemoryIniFile missing(temp.file("absent.cfg"));
    EXPECT_TRUE(missing.sections.empty());
}
