// The input part in the running engine: slots, edges, repeat timing, modifiers, characters, the
// mouse in virtual-screen units, focus loss and the controller, written through the input layer.
#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "core/engine/Qel.h"
#include "media/graphics/QelGraphics.h"
#include "media/input/QelInput.h"
#include "platform/input/InputSystem.h"
#include "platform/input/KeyCodes.h"
#include "support/HeadlessEngine.h"

using namespace platform;

namespace {

// Runs a headless engine frame by frame and checks what its input part makes of the input fed in
// between. There are two ways in: key() and the device setters write straight to a device, while
// focus() and sdlKey() build SDL events and pass them through InputSystem. A test must call
// start() first, since input is null before it and the configuration text has to be written before
// the engine starts. Whatever is fed in shows in the slots, edges, typed keys and mouse position
// only after the next frame(). After a focus loss, one frame goes by on acquiring the devices
// again before input counts.
class InputTest : public ::testing::Test {
protected:
    void start(const std::string& userConfiguration = "")
    {
        // The tests that measure time rely on this 0.01: one frame moves the clock by a hundredth
        // of a second, so frame(10) is 0.1 s. The extra text is appended after the [Qel] section
        // and brings its own section header.
        engine.writeUserConfiguration("[Qel]\r\nframeRate=0.01000000\r\n" + userConfiguration);
        engine.start();
        input = qel->pQelInput;
        ASSERT_NE(input, nullptr);
        frame();  // the first reads fail and acquire the devices
    }
    void frame(int count = 1) { engine.runFrames(count); }
    // Bypasses SDL and the scancode table and takes a key code directly. It needs a keyboard
    // device, so it cannot be used when bTrackKeyboard is No, where keyboardDevice is null.
    void key(u8 code, bool down) { input->keyboardDevice->setKey(code, down); }
    void focus(bool gained)
    {
        SDL_Event event{};
        event.type = SDL_WINDOWEVENT;
        event.window.event = gained ? SDL_WINDOWEVENT_FOCUS_GAINED : SDL_WINDOWEVENT_FOCUS_LOST;
        input->dxInput->onInputEvent(event);
    }

    // A key event as the window delivers it.
    void sdlKey(SDL_Scancode scancode, bool down, bool repeat = false)
    {
        SDL_Event event{};
        event.type = down ? SDL_KEYDOWN : SDL_KEYUP;
        event.key.keysym.scancode = scancode;
        event.key.repeat = repeat ? 1 : 0;
        input->dxInput->onInputEvent(event);
    }
    // Turns the presses recorded for the latest frame into text. Each KeyPress is converted by
    // itself, so its character does not depend on which keys are held by now.
    std::string typed() const
    {
        std::string text;
        for (const KeyPress& press : input->typedKeys)
            if (const char c = input->keyToChar(press)) text += c;  // Shift itself types nothing
        return text;
    }

    HeadlessEngine engine;
    QelInput* input = nullptr;
};

}  // namespace

TEST_F(InputTest, KeysTypedBetweenTwoFramesAreAllKeptInOrderWithTheirShift)
{
    start();
    // A fast typist: Shift+A, then b, all before the next frame; A is already up again.
    sdlKey(SDL_SCANCODE_LSHIFT, true);
    sdlKey(SDL_SCANCODE_A, true);
    sdlKey(SDL_SCANCODE_A, false);
    sdlKey(SDL_SCANCODE_LSHIFT, false);
    sdlKey(SDL_SCANCODE_B, true);
    // By the time the frame reads the keyboard, both A and Shift are up. "Ab" can only come out if
    // each press kept its order and the Shift state of its own moment; judged by the final state,
    // the text would be "ab".
    frame();
    EXPECT_EQ(typed(), "Ab");
    EXPECT_TRUE(input->isKeyPressed(KEY_A)) << "a tap between two frames reads as down for one frame";
    frame();
    EXPECT_EQ(typed(), "") << "each press is typed once";

    // The system's key repeat of a held key types nothing more.
    sdlKey(SDL_SCANCODE_B, true, true);
    // B is still held from before, and its event is a key-down with the repeat flag. Taken as a
    // fresh press it would type a second b.
    frame();
    EXPECT_EQ(typed(), "");
    sdlKey(SDL_SCANCODE_B, false);

    // Presses pending when the window loses the focus are dropped with the held keys.
    sdlKey(SDL_SCANCODE_C, true);
    // C has been pressed but no frame has read it yet, so it exists only as a pending press. It
    // must not surface once the focus is back, which is why two frames follow: one to acquire the
    // devices, one to read them.
    focus(false);
    frame();
    focus(true);
    frame(2);
    EXPECT_EQ(typed(), "");
}

TEST_F(InputTest, KeyEdgesLastOneFrameAndTheLowestNewKeyWins)
{
    start();
    // S goes down before A, so the order of pressing and the order of slots disagree. getNewKey()
    // must answer by slot.
    key(KEY_S, true);
    key(KEY_A, true);
    frame();
    EXPECT_TRUE(input->isKeyPressed(KEY_A));
    EXPECT_TRUE(input->isKeyPressed(KEY_S));
    EXPECT_EQ(input->getNewKey(), KEY_A);  // 0x1E, the lower slot
    frame();
    EXPECT_FALSE(input->isKeyPressed(KEY_A));
    EXPECT_EQ(input->getNewKey(), 0);
    // The key is still down in the second frame. Only the edge has gone: isKeyPressed() and
    // getNewKey() report the change, keyState the held key.
    EXPECT_EQ(input->keyState[KEY_A], 0x80);
}

TEST_F(InputTest, APressAndItsReleaseBetweenTwoFramesReadAsDownForOneFrame)
{
    start();
    // The mouse has slots of its own only while this flag is set. Without it the second tap would
    // leave its slot at 0.
    input->bMouseSlots = 1;
    struct Tap {
        const char* what;
        i32 slot;
        std::function<void(bool)> hold;
    };
    // Each entry wraps its device's setter, so the same sequence runs for a key and for a mouse
    // button and both have to follow the same rule.
    const Tap taps[] = {
        {"key", KEY_D, [&](bool down) { key(KEY_D, down); }},
        {"mouse button", SLOT_MOUSE_BUTTON0, [&](bool down) { input->mouseDevice->setButton(0, down); }},
    };
    for (const Tap& tap : taps) {
        SCOPED_TRACE(tap.what);
        tap.hold(true);
        // The release comes before any frame has looked, so the device has to remember the press
        // by itself. The next frame shows it as down, and the one after as up.
        tap.hold(false);
        frame();
        EXPECT_TRUE(input->isKeyPressed(tap.slot));
        frame();
        EXPECT_EQ(input->keyState[tap.slot], 0);
        // A press that is still held after its frame stays down.
        tap.hold(true);
        // The first of these frames sees the new press and the second sees it held. Clearing the
        // slot after one frame, as for a tap, would wrongly let go of a key that is still down.
        frame(2);
        EXPECT_EQ(input->keyState[tap.slot], 0x80);
        tap.hold(false);
        frame();
        EXPECT_EQ(input->keyState[tap.slot], 0);
    }
}

TEST_F(InputTest, WithoutTheKeyboardTheMouseSlotsStillHaveEdges)
{
    // With the keyboard off there is no keyboard read to hang the edge detection on, yet the mouse
    // slots still need their previous state compared in each frame.
    start("[QelInput]\r\nbTrackKeyboard=No\r\n");
    ASSERT_EQ(input->keyboardDevice, nullptr);
    input->bMouseSlots = 1;
    input->mouseDevice->setButton(0, true);
    frame();
    EXPECT_TRUE(input->isKeyPressed(SLOT_MOUSE_BUTTON0));
    frame();
    EXPECT_EQ(input->keyState[SLOT_MOUSE_BUTTON0], 0x80);
    EXPECT_FALSE(input->isKeyPressed(SLOT_MOUSE_BUTTON0)) << "held, not new again";
}

TEST_F(InputTest, HeldKeyRepeatsAtOnceThenAfterTheDelayThenAtTheRate)
{
    start();
    std::vector<double> repeats;
    const double pressedAt = qel->getEngineTime();
    key(KEY_DOWN, true);
    // Sixty frames cover 0.6 s. With repeats expected near 0, 0.25, 0.35, 0.45 and 0.55 s after
    // the first, the four needed below fit in with some room.
    for (int i = 0; i < 60; ++i) {
        frame();
        if (input->getRepeatedKey() == KEY_DOWN) repeats.push_back(qel->timer.globalClock);
        // Asking must not use up the repeat, because several callers may ask within one frame. The
        // call two lines up has already asked once, so these are the second and third answers.
        EXPECT_EQ(input->getRepeatedKey(), input->getRepeatedKey()) << "calls within a frame agree";
    }
    ASSERT_GE(repeats.size(), 4u);
    const double first = repeats[0];
    // A repeat can only fall on a frame, so it may be off by one frame of 0.01 s. The extra 0.0001
    // absorbs rounding in the clock.
    EXPECT_NEAR(repeats[1] - first, 0.25, 0.0101);
    EXPECT_NEAR(repeats[2] - repeats[1], 0.1, 0.0101);
    EXPECT_NEAR(repeats[3] - repeats[2], 0.1, 0.0101);
    EXPECT_LE(first - pressedAt, 0.02);

    // A second key pressed while the first is held takes the repeat over.
    key(KEY_UP, true);
    // Down is still held when Up arrives. Up repeats at once, which starts its own delay from this
    // frame.
    frame();
    EXPECT_EQ(input->getRepeatedKey(), KEY_UP);
    frame(10);
    // About 0.1 s after the takeover the 0.25 s delay is still running, so neither key may repeat.
    // A result of KEY_DOWN here would mean that the older key had kept its own rhythm.
    EXPECT_EQ(input->getRepeatedKey(), 0);
    frame(15);
    bool upRepeated = false;
    // These 15 frames span 0.15 s, longer than the 0.1 s between repeats, so at least one repeat
    // of Up falls within them wherever the previous one landed.
    for (int i = 0; i < 15; ++i) {
        frame();
        const i32 repeated = input->getRepeatedKey();
        EXPECT_NE(repeated, KEY_DOWN);
        upRepeated |= repeated == KEY_UP;
    }
    EXPECT_TRUE(upRepeated);
}

TEST_F(InputTest, ModifierCodesAndCharactersFollowTheHeldKeys)
{
    start();
    struct Case {
        std::vector<u8> held;
        i32 code;
    };
    // Left and right keys count alike, and each pair has its own code: Control with Alt is 4,
    // Control with Shift 5, Alt with Shift 6. With three held, Control and Alt win and Shift is
    // ignored, so that case gives 4 again.
    const Case cases[] = {
        {{}, 0},
        {{KEY_LEFT_SHIFT}, 1},
        {{KEY_RIGHT_SHIFT}, 1},
        {{KEY_LEFT_CONTROL}, 2},
        {{KEY_RIGHT_CONTROL}, 2},
        {{KEY_LEFT_ALT}, 3},
        {{KEY_RIGHT_ALT}, 3},
        {{KEY_LEFT_CONTROL, KEY_RIGHT_ALT}, 4},
        {{KEY_LEFT_CONTROL, KEY_LEFT_ALT, KEY_LEFT_SHIFT}, 4},
        {{KEY_RIGHT_CONTROL, KEY_RIGHT_SHIFT}, 5},
        {{KEY_LEFT_ALT, KEY_LEFT_SHIFT}, 6},
    };
    for (const Case& c : cases) {
        for (u8 held : c.held) key(held, true);
        frame();
        EXPECT_EQ(input->modifierCode, c.code);
        for (u8 held : c.held) key(held, false);
        // A frame with the keys released separates the cases. Without it, keys of one case could
        // still be held when the next is read.
        frame();
    }

    EXPECT_EQ(input->keyToChar(KEY_A), 'a');
    EXPECT_EQ(input->keyToChar(KEY_F1), 0);
    EXPECT_EQ(input->keyToChar(0), 0);
    EXPECT_EQ(input->keyToChar(SLOT_JOYSTICK_UP), 0);
    // keyToChar() takes slot numbers, which run past the 256 key codes. Such a slot types nothing;
    // cut down to one byte, 300 would become 44 and be mistaken for a key on the keyboard.
    EXPECT_EQ(input->keyToChar(300), 0);
    key(KEY_RIGHT_SHIFT, true);
    frame();
    EXPECT_EQ(input->keyToChar(KEY_A), 'A');
    EXPECT_EQ(input->keyToChar(KEY_2), '@');
}

TEST_F(InputTest, MouseMovesInVirtualUnitsWithYUpSensitivityAndBounds)
{
    start();
    const QelGraphics& graphics = *qel->pQelGraphics;
    EXPECT_EQ(input->mousePosition.x, float(graphics.fovWidth / 2));
    EXPECT_EQ(input->mousePosition.y, float(graphics.fovHeight / 2));

    input->sensitivity = 1.5;
    input->mouseDevice->addMotion(10, 20, 0);  // right and towards the user
    frame();
    // The sensitivity scales both axes, 10 * 1.5 = 15 and 20 * 1.5 = 30, and the sign of y flips
    // because the device counts downwards while the virtual screen counts upwards.
    EXPECT_FLOAT_EQ(input->mouseMotion.x, 15.0f);
    EXPECT_FLOAT_EQ(input->mouseMotion.y, -30.0f);
    EXPECT_FLOAT_EQ(input->mousePosition.x, float(graphics.fovWidth / 2) + 15.0f);
    EXPECT_FLOAT_EQ(input->mousePosition.y, float(graphics.fovHeight / 2) - 30.0f);

    // Far more than the screen's size in one step, to the left and down. The position stops at 0
    // on both axes, and the opposite motion stops at the full width and height, which are
    // themselves allowed values.
    input->mouseDevice->addMotion(-5000, 5000, 0);
    frame();
    EXPECT_EQ(input->mousePosition.x, 0.0f);
    EXPECT_EQ(input->mousePosition.y, 0.0f);
    input->mouseDevice->addMotion(5000, -5000, 0);
    frame();
    EXPECT_EQ(input->mousePosition.x, float(graphics.fovWidth));
    EXPECT_EQ(input->mousePosition.y, float(graphics.fovHeight));
    EXPECT_TRUE(input->bMouseCaptured) << "screens that hide the pointer never let the mouse go";

    // The mouse slots stay off whatever the mouse does.
    input->mouseDevice->addMotion(-30, 30, 0);
    // The button is down on the device, but bMouseSlots has not been set, so no slot from
    // SLOT_MOUSE_DOWN upwards may react. isAnyMouseButtonNew() does not depend on the slots and
    // still sees the click.
    input->mouseDevice->setButton(0, true);
    frame();
    for (i32 slot = SLOT_MOUSE_DOWN; slot < INPUT_SLOT_COUNT; ++slot) EXPECT_EQ(input->keyState[slot], 0) << slot;
    EXPECT_TRUE(input->isAnyMouseButtonNew());
}

TEST_F(InputTest, SwappedButtonsReadTheRightButtonFirst)
{
    start("[QelInput]\r\nbSwapMouseButtons=Yes\r\n");
    // Device button 1 is the right one. The swap is applied to the state that has been read, so
    // code that looks at buttons[0] needs no knowledge of the setting.
    input->mouseDevice->setButton(1, true);
    frame();
    EXPECT_EQ(input->mouseState.buttons[0], 0x80);
    EXPECT_EQ(input->mouseState.buttons[1], 0);
}

TEST_F(InputTest, LosingTheFocusReleasesKeysAndAddsNoStaleMotion)
{
    start();
    key(KEY_SPACE, true);
    input->mouseDevice->setButton(0, true);
    input->mouseDevice->addMotion(10, 0, 0);
    frame();
    const float x = input->mousePosition.x;
    ASSERT_EQ(input->keyState[KEY_SPACE], 0x80);

    focus(false);
    // Several frames, so that a motion of 10 left over from before would show up if a failed read
    // reused the old state. Keys and buttons drop to 0, while the cursor's position stays where it
    // was.
    frame(3);
    EXPECT_EQ(input->keyState[KEY_SPACE], 0);
    EXPECT_EQ(input->mouseState.buttons[0], 0);
    EXPECT_EQ(input->mousePosition.x, x);
    EXPECT_EQ(input->mouseMotion.x, 0.0f);

    focus(true);
    frame();  // the read fails once more and acquires again
    // Fed only after the frame that acquires the mouse, because a device that is not acquired
    // ignores motion. The result is exactly x + 4: neither the old 10 nor anything from the time
    // without focus is added.
    input->mouseDevice->addMotion(4, 0, 0);
    key(KEY_SPACE, true);
    frame();
    EXPECT_EQ(input->mousePosition.x, x + 4.0f);
    EXPECT_TRUE(input->isKeyPressed(KEY_SPACE));
}

TEST_F(InputTest, MouseIsHandedOverAtTheEdgeAndTakenBackAtTheClickPoint)
{
    start("[QelGraphics]\r\nbFullScreen=No\r\n");
    const QelGraphics& graphics = *qel->pQelGraphics;
    ASSERT_FALSE(graphics.bFullScreen);
    input->bReleaseMouseAtEdge = 1;
    input->mouseDevice->addMotion(5000, 100, 0);  // off the right edge, below the centre
    frame();
    EXPECT_FALSE(input->bMouseCaptured);
    // The engine's own position is held at the edge, although the push went beyond it. The
    // overshoot is used only to place the system cursor, as computed next.
    EXPECT_EQ(input->mousePosition.x, float(graphics.fovWidth));
    // The system cursor appears where the engine's cursor was pushed to, in window pixels with y
    // down: past the right edge, below the centre.
    const float s = float(input->sensitivity);
    // The casts between float and double are part of the expected value. The placement is cut to
    // whole pixels, so rounding in another order could land one pixel off.
    const float pushedX = float(graphics.fovWidth / 2) + float(double(5000.0f * s) * qel->hardwareMouseScaling);
    const float pushedY = float(graphics.fovHeight / 2) + float(double(-(100.0f * s)) * qel->hardwareMouseScaling);
    const auto placed = input->dxInput->lastCursorPlacement();
    EXPECT_TRUE(placed.placed);
    EXPECT_EQ(placed.x, i32(pushedX * float(graphics.screenWidth) / float(graphics.fovWidth)));
    // Virtual y grows upwards from the bottom and window y downwards from the top, hence the
    // subtraction from the screen height. A push below the centre must therefore give a y larger
    // than half the height.
    EXPECT_EQ(placed.y, i32(float(graphics.screenHeight) - pushedY * float(graphics.screenHeight) / float(graphics.fovHeight)));
    EXPECT_GT(placed.y, graphics.screenHeight / 2);
    input->mouseDevice->addMotion(-50, 0, 0);  // the system cursor has it now
    frame();
    EXPECT_EQ(input->mousePosition.x, float(graphics.fovWidth));

    const float clickX = float(graphics.screenWidth) / 4.0f;
    const float clickY = float(graphics.screenHeight) / 4.0f;
    // The click point is in window pixels with y down. A click a quarter of the way down the
    // window becomes three quarters of the way up the virtual screen, and both coordinates are cut
    // to whole units.
    input->setMouseCaptured(true, clickX, clickY, 0);
    EXPECT_TRUE(input->bMouseCaptured);
    EXPECT_EQ(input->mousePosition.x, std::trunc(clickX * float(graphics.fovWidth) / float(graphics.screenWidth)));
    EXPECT_EQ(input->mousePosition.y,
              std::trunc((float(graphics.screenHeight) - clickY) * float(graphics.fovHeight) /
                         float(graphics.screenHeight)));
    input->mouseDevice->addMotion(3, 0, 0);
    frame();
    EXPECT_EQ(input->mouseMotion.x, 3.0f);
}

// Leaving full screen moves the window under the still system pointer: SDL, which measures in
// window pixels, reports the move as motion, which would push the engine's cursor past the top of
// the picture and let the mouse go.
TEST_F(InputTest, AChangeOfDisplayModeKeepsThePointerWhereItStoodAndTheMouseTaken)
{
    start("[QelGraphics]\r\nbFullScreen=Yes\r\n");
    QelGraphics& graphics = *qel->pQelGraphics;
    ASSERT_TRUE(graphics.bFullScreen);
    input->bReleaseMouseAtEdge = 1;
    i32 screenX = 700, screenY = 40;  // the system pointer, near the top of the screen
    // Replaces the query for the pointer's place on the screen. The lambda holds the two locals by
    // reference, so changing them later moves the pointer, and leaving them alone keeps it still
    // whatever SDL reports.
    input->dxInput->setScreenPoint([&](i32& x, i32& y) {
        x = screenX;
        y = screenY;
        return true;
    });
    const auto moved = [&](i32 xrel, i32 yrel) {
        SDL_Event event{};
        event.type = SDL_MOUSEMOTION;
        event.motion.xrel = xrel;
        event.motion.yrel = yrel;
        input->dxInput->onInputEvent(event);
        frame();
    };
    // Gives the travel measurement its starting point. The first event has nothing to be measured
    // from and falls back to SDL's numbers, so it carries zeros to leave the cursor alone.
    moved(0, 0);
    // Written to the device directly, this moves the engine's cursor but not the pointer's screen
    // point, so the measurement above keeps its base.
    input->mouseDevice->addMotion(150, -200, 0);  // onto an item near the top of the picture
    frame();
    const Vector3 stood = input->mousePosition;
    // The cursor has to be close to the top for the test to prove anything: only then could the
    // motion reported later carry it over the edge.
    ASSERT_GT(stood.y, float(graphics.fovHeight) - 100.0f);

    graphics.changePresentationParameters(graphics.bBilinearFilter != 0, graphics.screenWidth, graphics.screenHeight,
                                          false, graphics.bUseVSync != 0);
    frame(3);
    ASSERT_FALSE(graphics.bFullScreen);
    // The window now lies in the middle of the desktop: the still pointer stands that much
    // further up and left in it.
    const i32 left = (graphics.desktopWidth - graphics.screenWidth) / 2;
    const i32 top = (graphics.desktopHeight - graphics.screenHeight) / 2;
    // If the window filled the desktop's height, the reported motion would have no vertical part
    // and the check below would pass without testing anything.
    ASSERT_GT(top, 0);
    // SDL reports a jump of (-left, -top), but screenX and screenY are unchanged, so the measured
    // travel is (0, 0) and the cursor must stay exactly where it stood.
    moved(-left, -top);
    EXPECT_TRUE(input->bMouseCaptured);
    EXPECT_EQ(input->mousePosition.x, stood.x);
    EXPECT_EQ(input->mousePosition.y, stood.y);

    // The pointer still follows the mouse, by what it travelled on the screen.
    screenX += 4;
    screenY += 6;
    moved(4, 6);
    EXPECT_TRUE(input->bMouseCaptured);
    const auto scaled = [&](float units) {
        return float(double(units * float(input->sensitivity)) * qel->hardwareMouseScaling);
    };
    // Compares the distance moved, not the position, with the scaled screen travel of 4 and 6. The
    // 6 downwards on the screen becomes -6 in virtual units.
    EXPECT_FLOAT_EQ(input->mousePosition.x - stood.x, scaled(4.0f));
    EXPECT_FLOAT_EQ(input->mousePosition.y - stood.y, scaled(-6.0f));
}

TEST_F(InputTest, WithoutAControllerItsSlotsStayUp)
{
    // Virtual controllers are attached for the whole process, not for one engine, so any left
    // attached must go before this engine looks for joysticks.
    InputSystem::detachVirtualControllers();
    start();
    // Real hardware cannot be detached from here, and with it the log line below would not be
    // written.
    if (SDL_NumJoysticks() > 0) GTEST_SKIP() << "a real controller is attached";
    EXPECT_NE(engine.log().find("QelInput::QelInput(): Did not find any joysticks."), std::string::npos);
    for (i32 slot = SLOT_JOYSTICK_UP; slot < SLOT_MOUSE_DOWN; ++slot) EXPECT_EQ(input->keyState[slot], 0);
}

TEST_F(InputTest, ControllerDirectionsHonourTheDeadZoneAndButtonsFillTheirSlots)
{
    // Attached before start(), because the engine looks for joysticks while it starts. Once it has
    // opened the pad, the next lines can detach it again without losing joystickDevice, and a
    // check that ends the test early leaves no pad for other tests.
    InputSystem::attachVirtualController("Test pad");
    start("[QelInput]\r\njoystickDeadZone=0.20000000\r\n");
    InputSystem::detachVirtualControllers();
    ASSERT_NE(input->joystickDevice, nullptr);
    EXPECT_NE(engine.log().find("QelInput::QelInput(): Using joystick: Test pad (Test pad)"), std::string::npos);
    frame();  // acquired by the first failed read

    struct Case {
        i16 x, y;
        i32 readX, readY;
        bool up, down, left, right;
    };
    // The dead zone is cut off and the rest stretched to 0..1000. For 6000 the share is 6000 /
    // 32768 = 0.18, below 0.2, so it reads 0. For 16384 it is 0.5, and (0.5 - 0.2) / 0.8 = 0.375
    // gives 375. Negative y is up.
    const Case cases[] = {
        {0, 0, 0, 0, false, false, false, false},
        {6000, -6000, 0, 0, false, false, false, false},  // inside 0.2 of the travel
        {16384, 0, 375, 0, false, false, false, true},    // half way: (0.5 - 0.2) / 0.8
        {-32768, 0, -1000, 0, false, false, true, false},
        {0, -32768, 0, -1000, true, false, false, false},
        {0, 32767, 0, 1000, false, true, false, false},
    };
    for (const Case& c : cases) {
        input->joystickDevice->setRawAxis(JoystickDevice::AXIS_X, c.x);
        input->joystickDevice->setRawAxis(JoystickDevice::AXIS_Y, c.y);
        frame();
        // One unit of tolerance, since 32767 is just short of full travel and the result is a
        // whole number.
        EXPECT_NEAR(input->joystickState.x, c.readX, 1) << c.x;
        EXPECT_NEAR(input->joystickState.y, c.readY, 1) << c.y;
        EXPECT_EQ(input->keyState[SLOT_JOYSTICK_UP] != 0, c.up) << c.x << "," << c.y;
        EXPECT_EQ(input->keyState[SLOT_JOYSTICK_DOWN] != 0, c.down) << c.x << "," << c.y;
        EXPECT_EQ(input->keyState[SLOT_JOYSTICK_LEFT] != 0, c.left) << c.x << "," << c.y;
        EXPECT_EQ(input->keyState[SLOT_JOYSTICK_RIGHT] != 0, c.right) << c.x << "," << c.y;
    }
    input->joystickDevice->setButton(3, true);
    frame();
    EXPECT_TRUE(input->isKeyPressed(SLOT_JOYSTICK_BUTTON0 + 3));
    // The y axis still points down from the last case, so the slot for down is held and comes
    // before the buttons. It is not new in this frame, so getNewKey() passes over it and reports
    // the button.
    EXPECT_EQ(input->getNewKey(), SLOT_JOYSTICK_BUTTON0 + 3);
}
