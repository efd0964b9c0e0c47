// The input layer below the engine: the scan-code table, the key characters and the devices fed
// from SDL events.
#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include "platform/input/InputSystem.h"
#include "platform/input/KeyCharacters.h"
#include "platform/input/KeyCodes.h"
#include "platform/input/KeyTable.h"
#include "platform/input/PointerTravel.h"

using namespace platform;

// Checks the input layer by direct lookups in its two tables and by SDL events built in memory and
// handed to InputSystem::onInputEvent, so no window or real device is involved. A device counts
// input only once acquire() has succeeded, and losing the focus takes that away until the focus is
// back and acquire() is called again. The tests therefore keep a strict order: create, acquire,
// feed events, read. Reads have effects too: a mouse read hands over the summed motion and starts
// a new sum, while held buttons stay in the state.
TEST(KeyTable, MapsScancodesToKeyCodesIncludingTheExtendedKeys)
{
    struct Case {
        SDL_Scancode scancode;
        u8 code;
    };
    const Case cases[] = {
        {SDL_SCANCODE_ESCAPE, 0x01},      {SDL_SCANCODE_A, 0x1E},        {SDL_SCANCODE_RETURN, 0x1C},
        {SDL_SCANCODE_LCTRL, 0x1D},       {SDL_SCANCODE_LSHIFT, 0x2A},   {SDL_SCANCODE_RSHIFT, 0x36},
        {SDL_SCANCODE_LALT, 0x38},        {SDL_SCANCODE_SPACE, 0x39},    {SDL_SCANCODE_F9, 0x43},
        {SDL_SCANCODE_F10, 0x44},         {SDL_SCANCODE_F11, 0x57},      {SDL_SCANCODE_F12, 0x58},
        {SDL_SCANCODE_GRAVE, 0x29},       {SDL_SCANCODE_KP_7, 0x47},     {SDL_SCANCODE_KP_0, 0x52},
        // Extended keys: the keypad's Enter and slash, the right-hand modifiers, Pause and the
        // navigation block share a scan code with a plain key plus 0x80.
        {SDL_SCANCODE_KP_ENTER, 0x9C},    {SDL_SCANCODE_RCTRL, 0x9D},    {SDL_SCANCODE_KP_DIVIDE, 0xB5},
        {SDL_SCANCODE_PRINTSCREEN, 0xB7}, {SDL_SCANCODE_RALT, 0xB8},     {SDL_SCANCODE_PAUSE, 0xC5},
        {SDL_SCANCODE_HOME, 0xC7},        {SDL_SCANCODE_UP, 0xC8},       {SDL_SCANCODE_PAGEUP, 0xC9},
        {SDL_SCANCODE_LEFT, 0xCB},        {SDL_SCANCODE_RIGHT, 0xCD},    {SDL_SCANCODE_END, 0xCF},
        {SDL_SCANCODE_DOWN, 0xD0},        {SDL_SCANCODE_PAGEDOWN, 0xD1}, {SDL_SCANCODE_INSERT, 0xD2},
        {SDL_SCANCODE_DELETE, 0xD3},      {SDL_SCANCODE_LGUI, 0xDB},     {SDL_SCANCODE_APPLICATION, 0xDD},
        {SDL_SCANCODE_UNKNOWN, 0x00},     {SDL_SCANCODE_F24, 0x00},
    };
    for (const Case& c : cases)
        EXPECT_EQ(int(KeyTable::fromScancode(c.scancode)), int(c.code)) << SDL_GetScancodeName(c.scancode);
}

TEST(KeyTable, NoTwoPlainKeysShareACode)
{
    // Only alternative keys for one key (the ISO hash key, the two mute keys) may share.
    int seen[256] = {};
    // Walks the whole SDL scancode range, not just the keys listed in the test above, so a clash
    // between two rarely used keys shows as well. Code 0 stands for "no key code" and is skipped,
    // since many scancodes share it.
    for (int s = 0; s < SDL_NUM_SCANCODES; ++s) {
        const u8 code = KeyTable::fromScancode(SDL_Scancode(s));
        if (code && s != SDL_SCANCODE_NONUSHASH && s != SDL_SCANCODE_AUDIOMUTE) {
            // The old count is compared before it is raised: the first scancode with a code finds
            // 0, a second one finds 1 and fails, and the message then gives the number of that
            // second scancode.
            EXPECT_EQ(seen[code]++, 0) << s;
        }
    }
}

TEST(KeyCharacters, TypesWithOnlyShiftApplied)
{
    struct Case {
        u8 code;
        char plain;
        char shifted;
    };
    // A 0 means that the key types nothing. The main Return gives 13 but the keypad's Enter gives
    // 0, and keypad 7 types no digit although the keypad's multiply and add keys do type. Shift
    // turns 1 into ! but leaves Space, Backspace (8) and Return as they are.
    const Case cases[] = {
        {KEY_A, 'a', 'A'},        {KEY_1, '1', '!'},     {KEY_SPACE, ' ', ' '},         {KEY_BACKSPACE, 8, 8},
        {KEY_RETURN, 13, 13},     {KEY_MINUS, '-', '_'}, {KEY_SLASH, '/', '?'},         {KEY_F1, 0, 0},
        {KEY_NUMPAD_ENTER, 0, 0}, {KEY_UP, 0, 0},        {KEY_LEFT_SHIFT, 0, 0},        {KEY_NUMPAD7, 0, 0},
        {KEY_MULTIPLY, '*', '*'}, {KEY_ADD, '+', '+'},   {KEY_APOSTROPHE, '\'', '"'},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(KeyCharacters::toChar(c.code, false), c.plain) << int(c.code);
        EXPECT_EQ(KeyCharacters::toChar(c.code, true), c.shifted) << int(c.code);
    }
}

namespace {

SDL_Event keyEvent(SDL_Scancode scancode, bool down, bool repeat = false)
{
    // The event starts zeroed, so only the type, the scancode and the repeat flag carry anything.
    // The key's SDL keycode and modifiers stay 0, which means the layer has to work from the
    // scancode alone.
    SDL_Event event{};
    event.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    event.key.keysym.scancode = scancode;
    event.key.repeat = repeat ? 1 : 0;
    return event;
}

SDL_Event focusEvent(bool gained)
{
    SDL_Event event{};
    event.type = SDL_WINDOWEVENT;
    event.window.event = gained ? SDL_WINDOWEVENT_FOCUS_GAINED : SDL_WINDOWEVENT_FOCUS_LOST;
    return event;
}

}  // namespace

TEST(InputSystem, KeyEventsReachTheKeyboardAndFocusLossReleasesThem)
{
    InputSystem input;
    KeyboardDevice* keyboard = input.createKeyboard();
    u8 keys[256];
    // Reading before acquire() must be refused with its own result, distinct from the InputLost
    // that follows a loss of focus further down.
    EXPECT_EQ(keyboard->getState(keys), InputResult::NotAcquired);
    ASSERT_EQ(keyboard->acquire(), InputResult::Ok);

    input.onInputEvent(keyEvent(SDL_SCANCODE_RCTRL, true));
    input.onInputEvent(keyEvent(SDL_SCANCODE_UP, true));
    // This is a release with the repeat flag set. If the flag were ignored, the key would go up
    // here and KEY_UP would read 0 below instead of 0x80.
    input.onInputEvent(keyEvent(SDL_SCANCODE_UP, false, true));  // a system repeat changes nothing
    ASSERT_EQ(keyboard->getState(keys), InputResult::Ok);
    EXPECT_EQ(keys[KEY_RIGHT_CONTROL], 0x80);
    EXPECT_EQ(keys[KEY_UP], 0x80);

    input.onInputEvent(focusEvent(false));
    // The read reports the loss, and acquire() keeps refusing with NoFocus until the focus is
    // gained. A caller has to retry acquire() rather than give up after one failure.
    EXPECT_EQ(keyboard->getState(keys), InputResult::InputLost);
    EXPECT_EQ(keyboard->acquire(), InputResult::NoFocus);
    input.onInputEvent(focusEvent(true));
    ASSERT_EQ(keyboard->acquire(), InputResult::Ok);
    ASSERT_EQ(keyboard->getState(keys), InputResult::Ok);
    // No SDL_KEYUP was sent for either key. They read as up because the focus loss cleared them;
    // otherwise a key let go in another window would stay held for good.
    EXPECT_EQ(keys[KEY_RIGHT_CONTROL], 0);
    EXPECT_EQ(keys[KEY_UP], 0);
}

TEST(PointerTravel, IsMeasuredOnTheScreenExceptInRelativeModeOrWithoutAScreenPoint)
{
    i32 screenX = 0, screenY = 0;
    bool screenKnown = true;
    // The lambda reads the three locals by reference, so each step below sets what the next query
    // answers. Returning false says that there is no screen point to measure from.
    PointerTravel travel([&](i32& x, i32& y) {
        x = screenX;
        y = screenY;
        return screenKnown;
    });
    struct Step {
        const char* what;
        i32 xrel, yrel;
        bool relativeMode, screenKnown;
        i32 screenX, screenY;
        i32 dx, dy;
    };
    const Step steps[] = {
        {"nothing measured before: SDL's own", 2, 3, false, true, 100, 100, 2, 3},
        {"the window moved under the still pointer", -320, -272, false, true, 100, 100, 0, 0},
        {"the pointer moved on the screen", 1, 1, false, true, 104, 99, 4, -1},
        {"relative mode: the device's own motion", 7, -5, true, true, 104, 99, 7, -5},
        {"out of relative mode the measure starts afresh", -3, 2, false, true, 300, 300, -3, 2},
        {"and goes on from there", 0, 0, false, true, 301, 302, 1, 2},
        {"no screen point", 6, 6, false, false, 0, 0, 6, 6},
    };
    // One PointerTravel serves all steps, so their order matters: each is measured from the point
    // the step before left. In the third, (104, 99) minus (100, 100) gives (4, -1) and SDL's own
    // (1, 1) is ignored. Relative mode drops the remembered point, so the step after it falls back
    // to SDL's numbers.
    for (const Step& s : steps) {
        screenX = s.screenX;
        screenY = s.screenY;
        screenKnown = s.screenKnown;
        i32 dx = 0, dy = 0;
        travel.travel(s.xrel, s.yrel, s.relativeMode, dx, dy);
        EXPECT_EQ(dx, s.dx) << s.what;
        EXPECT_EQ(dy, s.dy) << s.what;
    }
}

TEST(InputSystem, MouseSumsMotionBetweenReadsOnlyWhileAcquired)
{
    InputSystem input;
    MouseDevice* mouse = input.createMouse();
    SDL_Event motion{};
    motion.type = SDL_MOUSEMOTION;
    motion.motion.xrel = 3;
    motion.motion.yrel = -2;
    input.onInputEvent(motion);  // not acquired: the system cursor owns it
    ASSERT_EQ(mouse->acquire(), InputResult::Ok);
    input.onInputEvent(motion);
    input.onInputEvent(motion);
    SDL_Event wheel{};
    wheel.type = SDL_MOUSEWHEEL;
    wheel.wheel.y = 1;
    input.onInputEvent(wheel);
    SDL_Event button{};
    button.type = SDL_MOUSEBUTTONDOWN;
    button.button.button = SDL_BUTTON_RIGHT;
    input.onInputEvent(button);

    MouseState state;
    ASSERT_EQ(mouse->getState(state), InputResult::Ok);
    // Two motions of (3, -2) count, giving (6, -4). Had the one sent before acquire() been kept,
    // the sums would be (9, -6).
    EXPECT_EQ(state.x, 6);
    EXPECT_EQ(state.y, -4);
    EXPECT_EQ(state.z, MouseDevice::WHEEL_STEP);
    EXPECT_EQ(state.buttons[0], 0);
    EXPECT_EQ(state.buttons[1], 0x80);
    ASSERT_EQ(mouse->getState(state), InputResult::Ok);
    // The second read, with no event in between, shows the difference between the two kinds of
    // data: motion is used up by a read, a held button is not.
    EXPECT_EQ(state.x, 0);
    EXPECT_EQ(state.buttons[1], 0x80);
}
