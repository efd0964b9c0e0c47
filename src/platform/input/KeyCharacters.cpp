/*
 * Translates key codes into the characters they type, with and without shift. A readable list of
 * keys is expanded at compile time into two tables indexed by code, so a lookup is a single array
 * access with no start-up order to mind.
 */
#include "platform/input/KeyCharacters.h"

#include <array>

#include "platform/input/KeyCodes.h"

namespace platform {

namespace {

// One key's pair of characters; keys that ignore shift, such as space, carry the same one twice.
struct KeyCharacter {
    u8 code;
    char plain;
    char shifted;
};

// US layout. Keypad keys that also move the cursor type nothing without Num Lock state.
constexpr KeyCharacter keyCharacters[] = {
    {KEY_ESCAPE, 0x1B, 0x1B},       {KEY_1, '1', '!'},
    {KEY_2, '2', '@'},              {KEY_3, '3', '#'},
    {KEY_4, '4', '$'},              {KEY_5, '5', '%'},
    {KEY_6, '6', '^'},              {KEY_7, '7', '&'},
    {KEY_8, '8', '*'},              {KEY_9, '9', '('},
    {KEY_0, '0', ')'},              {KEY_MINUS, '-', '_'},
    {KEY_EQUALS, '=', '+'},         {KEY_BACKSPACE, 8, 8},
    {KEY_TAB, 9, 9},                {KEY_Q, 'q', 'Q'},
    {KEY_W, 'w', 'W'},              {KEY_E, 'e', 'E'},
    {KEY_R, 'r', 'R'},              {KEY_T, 't', 'T'},
    {KEY_Y, 'y', 'Y'},              {KEY_U, 'u', 'U'},
    {KEY_I, 'i', 'I'},              {KEY_O, 'o', 'O'},
    {KEY_P, 'p', 'P'},              {KEY_LEFT_BRACKET, '[', '{'},
    {KEY_RIGHT_BRACKET, ']', '}'},  {KEY_RETURN, 13, 13},
    {KEY_A, 'a', 'A'},              {KEY_S, 's', 'S'},
    {KEY_D, 'd', 'D'},              {KEY_F, 'f', 'F'},
    {KEY_G, 'g', 'G'},              {KEY_H, 'h', 'H'},
    {KEY_J, 'j', 'J'},              {KEY_K, 'k', 'K'},
    {KEY_L, 'l', 'L'},              {KEY_SEMICOLON, ';', ':'},
    {KEY_APOSTROPHE, '\'', '"'},    {KEY_GRAVE, '`', '~'},
    {KEY_BACKSLASH, '\\', '|'},     {KEY_Z, 'z', 'Z'},
    {KEY_X, 'x', 'X'},              {KEY_C, 'c', 'C'},
    {KEY_V, 'v', 'V'},              {KEY_B, 'b', 'B'},
    {KEY_N, 'n', 'N'},              {KEY_M, 'm', 'M'},
    {KEY_COMMA, ',', '<'},          {KEY_PERIOD, '.', '>'},
    {KEY_SLASH, '/', '?'},          {KEY_MULTIPLY, '*', '*'},
    {KEY_SPACE, ' ', ' '},          {KEY_SUBTRACT, '-', '-'},
    {KEY_ADD, '+', '+'},            {KEY_NONUS_BACKSLASH, '\\', '|'},
};

// With 256 entries every u8 code is a valid index, and codes absent from the list stay at the zero
// character.
struct CharacterTable {
    std::array<char, 256> plain{};
    std::array<char, 256> shifted{};
};

constexpr CharacterTable buildTable()
{
    CharacterTable table;
    for (const KeyCharacter& key : keyCharacters) {
        // Should a code be listed twice, the later entry wins.
        table.plain[key.code] = key.plain;
        table.shifted[key.code] = key.shifted;
    }
    return table;
}

constexpr CharacterTable table = buildTable();

}  // namespace

// Returns the zero character for a key that types nothing, so callers must test for it. Only shift
// is considered: KEY_1 gives '1' or, with shift, '!', and Caps Lock has to be worked into the
// argument by the caller if wanted.
char KeyCharacters::toChar(u8 code, bool shift)
{
    return shift ? table.shifted[code] : table.plain[code];
}

}  // namespace platform
