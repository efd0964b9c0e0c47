// The compiled text table: completeness, the rows every language must hold as given, and the
// byte rules that the fonts and the formatting helper rely on.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <string>
#include <vector>

#include "language/Language.h"

namespace {

// Reads the text table row by row in the five languages and compares the entries with fixed texts,
// with the English row or with rules about single bytes. English is the reference: a translation
// must hold the same format fields and the same icon bytes in the same order, since the code that
// fills in or draws a text does not know its language. The two helpers reduce a text to those
// parts, so that the wording itself may differ. The enum gives the order of the languages in the
// table, so its order must match.
enum { ENGLISH, FRENCH, GERMAN, ITALIAN, SPANISH };

// Gathers the format fields in their order of appearance: "%d of %.2lf" becomes "%d %.2lf ". Only
// "%.2lf" is taken at its full five characters; any other field counts as the percent sign and one
// letter. Two translations that swap their fields therefore compare as different.
std::string fieldsOf(const std::string& text)
{
    std::string fields;
    for (size_t i = text.find('%'); i != std::string::npos; i = text.find('%', i + 1))
        fields += text.substr(i, text.compare(i, 5, "%.2lf") == 0 ? 5 : 2) + " ";
    return fields;
}

std::string iconsOf(const std::string& text)
{
    std::string icons;
    for (char c : text)
        if (static_cast<unsigned char>(c) < 0x20) icons += c;
    return icons;
}

class LanguageTable : public ::testing::Test {
protected:
    Language language;
    // Needs an entry that is present, because a std::string cannot be built from a null pointer.
    std::string text(int lang, int row) const { return language.table[lang][row]; }
};

}  // namespace

TEST_F(LanguageTable, EveryEntryOfEveryLanguageHoldsAText)
{
    EXPECT_EQ(language.currentLanguage, -1);
    int present = 0;
    for (int lang = 0; lang < LANGUAGE_MAX; ++lang)
        for (int row = 0; row < TEXT_ROW_COUNT; ++row)
            if (language.table[lang][row]) ++present;
    // The numbers are written out so that a row or a language added or removed by accident is
    // noticed, which a product of the two constants would not show.
    EXPECT_EQ(present, 5 * 769);
}

TEST_F(LanguageTable, RowsGivenForEveryLanguage)
{
    struct Case {
        int row;
        const char* texts[LANGUAGE_MAX];
    };
    // A nullptr leaves that language unchecked for the row. The literal for "Français" is split
    // after \xE7 because a hex escape takes in every hex digit that follows, and the next letter,
    // a, is one; in "Español" an o follows, so no split is needed.
    const Case cases[] = {
        {NULL_ROW, {"", "", "", "", ""}},
        {LANGUAGENAME, {"English", "Fran\xE7" "ais", "Deutsch", "Italiano", "Espa\xF1ol"}},
        {LANGUAGECODEPAGE, {"", "", "", "", ""}},
        {THOUSANDSEPARATOR, {",", " ", ".", ".", "."}},
        {DECIMALSEPARATOR, {".", ",", ".", ",", ","}},
        {PLACEHOLDER0, {" ", "", "", "", ""}},
        {PLACEHOLDER1, {" ", "", "", "", ""}},
        {PLACEHOLDER2, {" ", "", "", "", ""}},
        {PLACEHOLDER3, {" ", "", "", "", ""}},
        {DIK_NONE, {"", "", "", "", ""}},
        {DIK_UNKNOWN, {"UNKNOWN", "INCONNUE", "UNBEKANNT", "SCONOSCIUTO", "DESCONOCIDO"}},
        // The letter keys follow each keyboard: AZERTY in French, QWERTZ in German.
        {DIK_Q, {"Q", "A", "Q", "Q", "Q"}},
        {DIK_W, {"W", "Z", "W", "W", "W"}},
        {DIK_Y, {"Y", "Y", "Z", "Y", "Y"}},
        {DIK_A, {"A", "Q", "A", "A", "A"}},
        {DIK_Z, {"Z", "W", "Y", "Z", "Z"}},
        {DIK_UP, {"\x05", "\x05", "\x05", "\x05", "\x05"}},
        {DIK_LEFT, {"\x03", "\x03", "\x03", "\x03", "\x03"}},
        {DIK_RIGHT, {"\x04", "\x04", "\x04", "\x04", "\x04"}},
        {DIK_DOWN, {"\x06", "\x06", "\x06", "\x06", "\x06"}},
        {CANCEL, {"\x02  Cancel", "annuler", nullptr, nullptr, nullptr}},
    };
    for (const auto& c : cases)
        for (int lang = 0; lang < LANGUAGE_MAX; ++lang)
            if (c.texts[lang]) {
                EXPECT_EQ(text(lang, c.row), c.texts[lang]) << "row " << c.row << ", language " << lang;
            }
}

TEST_F(LanguageTable, ButtonsKeepTheirIconsAndBlanksInEveryLanguage)
{
    for (int lang = 0; lang < LANGUAGE_MAX; ++lang) {
        // The icon is one byte followed by two blanks, so a label starts at its fourth byte. BACK
        // and QUIT carry the icon in front, NEXT at its end after the blanks.
        EXPECT_EQ(text(lang, BACK).substr(0, 3), "\x09  ") << lang;
        const std::string next = text(lang, NEXT);
        // Stops the test before the subtraction below: with a text shorter than three bytes,
        // size() - 3 would wrap round to a huge position and substr() would throw. Four bytes also
        // mean that at least one belongs to the label.
        ASSERT_GE(next.size(), 4u);
        EXPECT_EQ(next.substr(next.size() - 3), "  \x0A") << lang;
        EXPECT_EQ(text(lang, QUIT).substr(0, 3), "\x02  ") << lang;
        EXPECT_GT(text(lang, QUIT).size(), 3u) << lang;
    }
}

TEST_F(LanguageTable, TextsThatReadTheSameInEveryLanguage)
{
    for (int row : {VORRICKVANTRELS, BRELMOOR, CREDITS1B, CREDITS2B1XMAS, CREDITS2B1, CREDITS2B2, CREDITS2B3, CREDITS3B}) {
        // Checked first, because five empty texts would also be equal to one another.
        EXPECT_FALSE(text(ENGLISH, row).empty()) << row;
        for (int lang = 1; lang < LANGUAGE_MAX; ++lang) EXPECT_EQ(text(lang, row), text(ENGLISH, row)) << row;
    }
}

TEST_F(LanguageTable, FieldsIconsAndBytesAgreeAcrossLanguages)
{
    for (int row = 0; row < TEXT_ROW_COUNT; ++row) {
        const std::string english = text(ENGLISH, row);
        for (int lang = 0; lang < LANGUAGE_MAX; ++lang) {
            const std::string t = text(lang, row);
            EXPECT_EQ(fieldsOf(t), fieldsOf(english)) << "row " << row << ", language " << lang;
            // Only "Cancel" drops its icon outside English.
            if (!(row == CANCEL && iconsOf(t).empty())) {
                EXPECT_EQ(iconsOf(t), iconsOf(english)) << "row " << row << ", language " << lang;
            }
            // The bar is allowed once, in CHANGELANGUAGETEXT, and nowhere else in the table.
            EXPECT_EQ(std::count(t.begin(), t.end(), '|'), row == CHANGELANGUAGETEXT ? 1 : 0) << "row " << row;
            for (char c : t) {
                const unsigned char byte = static_cast<unsigned char>(c);
                // In Latin-1, where ç is 0xE7, the bytes from 0x7F to 0x9F are control codes and
                // no letters. One of them in a text points to a character saved in another
                // encoding, such as a curly quote from Windows-1252.
                EXPECT_FALSE(byte >= 0x7F && byte <= 0x9F) << "row " << row << ", language " << lang;
            }
        }
    }
}

TEST_F(LanguageTable, TextsTheGameShowsAreWrittenInEveryLanguage)
{
    // Rows that some screen reads must not be left empty in any language.
    const std::vector<std::pair<int, int>> shown = {{DIK_ESCAPE, DIK_MOUSEBUTTON3}, {COUNTRYNONE, COUNTRYZW},
                                                    {CONFIRM, STOP},          {PLAYERS, NETCONFIGTITLE},
                                                    {SELECTYOURCOUNTRY, INVITINGPLAYERS}, {INTRO1, ENDING16},
                                                    {VORRICKVANTRELS, GAMEOVER}};
    // Both ends of a range are included, and the rows in between come from their numeric order. A
    // row added inside a range is checked without a change here; one added outside is not.
    for (const auto& [first, last] : shown)
        for (int row = first; row <= last; ++row)
            for (int lang = 0; lang < LANGUAGE_MAX; ++lang)
                EXPECT_FALSE(text(lang, row).empty()) << "row " << row << ", language " << lang;
}

TEST_F(LanguageTable, EnglishCountryNamesAreInAlphabeticalOrder)
{
    // Accents sort with their base letter. Serbia and Montenegro keep the places that the
    // country table gives their codes, after Yemen.
    auto sortKey = [](const std::string& name) {
        // Builds a plain lower-case key for comparing names. Accented bytes are mapped to their
        // base letter before tolower(), so "C\xF4te" gives "cote" and sorts between "cos" and
        // "cou". Left as it is, 0xF4 would sort after z.
        std::string key;
        for (char c : name) {
            unsigned char byte = static_cast<unsigned char>(c);
            if (byte >= 0xE0 && byte <= 0xE5) byte = 'a';
            if (byte >= 0xE8 && byte <= 0xEB) byte = 'e';
            if (byte >= 0xEC && byte <= 0xEF) byte = 'i';
            if (byte >= 0xF2 && byte <= 0xF6) byte = 'o';
            if (byte >= 0xF9 && byte <= 0xFC) byte = 'u';
            if (byte == 0xC9) byte = 'E';
            if (byte == 0xD4) byte = 'O';
            // The byte is passed on as unsigned, as tolower() requires: a negative char is outside
            // the range it accepts.
            key += static_cast<char>(std::tolower(byte));
        }
        return key;
    };
    std::vector<std::string> names;
    for (int row = COUNTRYAF; row <= COUNTRYZW; ++row)
        if (row != COUNTRYRS && row != COUNTRYME) names.push_back(sortKey(text(ENGLISH, row)));
    EXPECT_TRUE(std::is_sorted(names.begin(), names.end()));
    // Sorted order alone would still hold if the names were shifted against their rows. These
    // three fix the first, a middle and the last country to their codes.
    EXPECT_EQ(text(ENGLISH, COUNTRYAF), "Afghanistan");
    EXPECT_EQ(text(ENGLISH, COUNTRYAU), "Australia");
    EXPECT_EQ(text(ENGLISH, COUNTRYZW), "Zimbabwe");
}
