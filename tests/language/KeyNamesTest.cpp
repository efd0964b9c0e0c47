// Setting the current language: the input slot names it hands out and the fatal cases.
#include <gtest/gtest.h>

#include <array>
#include <set>
#include <string>
#include <utility>

#include "core/engine/Qel.h"
#include "language/Language.h"
#include "media/input/QelInput.h"
#include "support/HeadlessEngine.h"
#include "support/FatalErrorCatcher.h"

namespace {

// Sets a language on a Language object and checks the names it then gives to the input slots,
// first on objects of their own and then through a running engine, where setting the language also
// fills the names held by QelInput. A name is found in two steps: a key-name row of the text table
// maps to one slot, and a slot without a row gets the language's word for "unknown" with its
// number. No language is set at first, and the last tests check that reading a text in that state,
// setting one outside the table or missing an entry ends in a fatal error, which FatalErrorCatcher
// lets them catch as FatalError.
enum { ENGLISH, FRENCH, GERMAN };

// Sets the language first, because writeKeyNames() names the slots in the current one. The object
// stays in that language after the call.
std::array<std::string, KEY_NAME_SLOTS> keyNamesIn(Language& language, int lang)
{
    language.setCurrentLanguage(lang);
    std::array<std::string, KEY_NAME_SLOTS> names;
    language.writeKeyNames(names);
    return names;
}

}  // namespace

TEST(KeyNames, SlotsAreNamedByTheirRowsOrAsUnknown)
{
    Language language;
    const auto names = keyNamesIn(language, ENGLISH);
    struct Case {
        int slot;
        const char* name;
    };
    // The cases sit at the borders of the ranges: 255 is the last keyboard slot, 256 to 259 are
    // the joystick's directions, 260 to 271 a gap, 272 to 303 its buttons, and the mouse starts at
    // 304. Arrow keys are named by a single byte below 0x20, an icon rather than a word.
    const Case cases[] = {
        {0, ""},           {1, "ESC"},          {2, "1"},           {14, "BACKSPACE"},  {28, "ENTER"},
        {57, "SPACE"},     {59, "F1"},          {84, "UNKNOWN-84"}, {86, "OEM 102"},    {156, "NUMPADENTER"},
        {184, "RALT"},     {200, "\x05"},       {203, "\x03"},      {205, "\x04"},      {208, "\x06"},
        {211, "DELETE"},   {237, "MEDIASELECT"}, {238, "UNKNOWN-238"}, {255, "UNKNOWN-255"}, {256, "JOYUP"},
        {259, "JOYRIGHT"}, {260, "UNKNOWN-260"}, {271, "UNKNOWN-271"}, {272, "JOYBUTTON0"}, {303, "JOYBUTTON31"},
        {304, "MOUSEUP"},  {307, "MOUSERIGHT"}, {308, "MOUSEBUTTON0"}, {311, "MOUSEBUTTON3"},
    };
    for (const auto& c : cases) EXPECT_EQ(names[c.slot], c.name) << "slot " << c.slot;
}

TEST(KeyNames, EveryKeyNameRowHasASlotOfItsOwn)
{
    std::set<int> slots;
    for (int row = DIK_ESCAPE; row <= DIK_MOUSEBUTTON3; ++row) {
        const int slot = Language::slotOfKeyNameRow(row);
        EXPECT_GT(slot, 0) << row;
        EXPECT_LT(slot, KEY_NAME_SLOTS) << row;
        // The set drops duplicates, so if two rows led to one slot it would end up smaller than
        // the number of rows, and the size check after the loop would fail.
        slots.insert(slot);
    }
    EXPECT_EQ(slots.size(), static_cast<size_t>(DIK_MOUSEBUTTON3 - DIK_ESCAPE + 1));
}

TEST(KeyNames, FollowTheCurrentLanguage)
{
    Language language;
    const auto french = keyNamesIn(language, FRENCH);
    EXPECT_EQ(french[84], "INCONNUE-84");
    EXPECT_EQ(french[260], "INCONNUE-260");
    EXPECT_EQ(french[0x10], "A");  // AZERTY: the key in the Q place
    EXPECT_EQ(french[200], "\x05");

    const auto german = keyNamesIn(language, GERMAN);
    // Compared with the table itself and not with a literal, so a change to the German wording
    // does not break this test. What is checked is that the right row reaches the slot.
    EXPECT_EQ(german[1], language.table[GERMAN][DIK_ESCAPE]);
    EXPECT_EQ(german[308], language.table[GERMAN][DIK_MOUSEBUTTON0]);
    EXPECT_EQ(german[0x15], "Z");  // QWERTZ
    EXPECT_EQ(german[84], "UNBEKANNT-84");
    EXPECT_STREQ(language.getText(OK), language.table[GERMAN][OK]);
}

TEST(KeyNames, TheEnginesTableNamesTheInputSlotsWhenTheLanguageIsSet)
{
    HeadlessEngine engine;
    engine.start();
    ASSERT_TRUE(qel && qel->pQelInput && qel->pLanguage);
    Language& language = *qel->pLanguage;
    EXPECT_EQ(language.currentLanguage, -1);
    EXPECT_EQ(qel->pQelInput->keyNames[1], "");  // no language yet, no names
    // The one call both switches the language and renames the engine's slots; nothing else asks
    // QelInput to update. Slot 260 has no row of its own, so it shows that the word for unknown
    // follows along too.
    language.setCurrentLanguage(GERMAN);
    EXPECT_EQ(qel->pQelInput->keyNames[1], language.table[GERMAN][DIK_ESCAPE]);
    EXPECT_EQ(qel->pQelInput->keyNames[308], language.table[GERMAN][DIK_MOUSEBUTTON0]);
    EXPECT_EQ(qel->pQelInput->keyNames[260], "UNBEKANNT-260");
    EXPECT_EQ(qel->pQelInput->keyNames[0], "");
}

TEST(LanguageErrors, ALanguageOutsideTheTableIsFatal)
{
    FatalErrorCatcher catcher;
    Language language;
    // The two values lie just outside the range on either side: 5 is the first index past the five
    // languages. -1 is what currentLanguage holds before a language is set, yet it cannot be set
    // on purpose.
    for (auto [lang, statement] : {std::pair{5, "currentLanguage<LANGUAGE_MAX"}, std::pair{-1, "currentLanguage>=0"}}) {
        std::string message;
        try {
            language.setCurrentLanguage(lang);
        } catch (const FatalError& e) {
            message = e.what();
        }
        // If no error was raised, the message is still empty and this check fails, so the loop
        // needs no separate test that something was thrown.
        EXPECT_NE(message.find(std::string(" Statement: ") + statement + "\n Function: Language::setCurrentLanguage()\n"),
                  std::string::npos)
            << message;
    }
}

TEST(LanguageErrors, ReadingBeforeALanguageIsSetIsFatal)
{
    FatalErrorCatcher catcher;
    Language language;
    EXPECT_THROW(
        {
            try {
                language.getText(OK);
            } catch (const FatalError& e) {
                EXPECT_NE(std::string(e.what()).find("Statement: currentLanguage>=0"), std::string::npos);
                // Thrown on so that EXPECT_THROW sees it. The inner catch is there only to look at
                // the text, which the macro cannot do.
                throw;
            }
        },
        FatalError);
}

TEST(LanguageErrors, AMissingEntryIsFatal)
{
    FatalErrorCatcher catcher;
    Language language;
    language.table[2][100] = nullptr;
    std::string message;
    try {
        // Called directly, since the entry is removed after the object was built. The message
        // still names the constructor as its function.
        language.verifyComplete();
    } catch (const FatalError& e) {
        message = e.what();
    }
    // rfind() with position 0 can match only at the very start, so this tests that the message
    // begins with the text and leaves open what follows.
    EXPECT_EQ(message.rfind("Error: String 100 is missing from language 2.\n Function: Language::Language()\n", 0), 0u)
        << message;
}
