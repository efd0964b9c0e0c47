/*
 * Polls the input devices and turns their readings into one table of slots, where a set 0x80 bit
 * means down. update() first copies the table to previousKeyState, then lets the keyboard, mouse
 * and controller overwrite their own slots; a press is a difference between the two tables, and
 * key repeat builds on that. The queries answer for the last update(), so it has to run once per
 * frame before them. A device whose read fails is acquired again and tried at the next update.
 * While the system cursor has the mouse, its update is skipped.
 */
#include "media/input/QelInput.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <utility>

#include "core/objects/ClassInfo.h"
#include "core/engine/ErrorManager.h"
#include "core/engine/Logger.h"
#include "core/files/MemoryIniFile.h"
#include "core/engine/Qel.h"
#include "media/graphics/QelGraphics.h"
#include "platform/input/InputSystem.h"
#include "platform/input/KeyCharacters.h"
#include "platform/input/KeyCodes.h"

QEL_REGISTER_CLASS(QelInput, QelInput, nullptr);

namespace {

const char* const SECTION = "QelInput";

// Device calls that must work are asserted with their own text and the failure's name.
#define QEL_INPUT_CHECK(call)                                                              \
    do {                                                                                   \
        if (!(call)) qelFatal("INPUT_CREATEFAILED", #call, QEL_METHOD, __FILE__, __LINE__); \
    } while (0)

}  // namespace

ClassInfo* QelInput::getClassInfo()
{
    return &classInfo;
}

QelInput::QelInput()
{
    QEL_LOG("Starting...");
    double joystickDeadZone = 0.2;
    // The configuration comes before the devices because its flags decide which of them are
    // created. Without one, the member defaults and the 0.2 above stand.
    if (qel && qel->pConfig) readConfiguration(joystickDeadZone);

    dxInput = new platform::InputSystem();

    if (bTrackKeyboard) {
        QEL_LOG("Grabbing keyboard.");
        keyboardDevice = dxInput->createKeyboard();
    }
    if (bTrackMouse) {
        QEL_LOG("Grabbing mouse.");
        mouseDevice = dxInput->createMouse();
    }
    if (bTrackJoystick) {
        using platform::JoystickDevice;
        const auto controllers = dxInput->enumerateControllers();
        if (controllers.empty()) {
            QEL_LOG("Did not find any joysticks.");
        } else {
            const auto& first = controllers.front();
            joystickDevice = dxInput->createJoystick(first);
            QEL_INPUT_CHECK(joystickDevice != nullptr);
            QEL_LOG("Using joystick: %s (%s)", first.instanceName.c_str(), first.productName.c_str());
            QEL_LOG("Grabbing joystick.");
            // All four settings are tried so that each failure gets its own log line, but a single
            // failure is enough to drop the joystick. The null pointer then keeps update() from
            // calling updateJoystick().
            bool ok = true;
            // A range symmetric about 0 lets updateJoystick() take the direction from the sign
            // alone.
            if (!joystickDevice->setRange(JoystickDevice::AXIS_X, -1000, 1000)) {
                QEL_LOG("Error: Can't set range X.");
                ok = false;
            }
            if (!joystickDevice->setRange(JoystickDevice::AXIS_Y, -1000, 1000)) {
                QEL_LOG("Error: Can't set range Y.");
                ok = false;
            }
            // The configured fraction from 0 to 1 becomes a share of the device's unit, so 0.2 is
            // a fifth of it.
            const i32 deadZone = i32(joystickDeadZone * JoystickDevice::DEAD_ZONE_UNIT);
            if (!joystickDevice->setDeadZone(JoystickDevice::AXIS_X, deadZone)) {
                QEL_LOG("Error: Can't set deadzone X.");
                ok = false;
            }
            if (!joystickDevice->setDeadZone(JoystickDevice::AXIS_Y, deadZone)) {
                QEL_LOG("Error: Can't set deadzone Y.");
                ok = false;
            }
            if (!ok) {
                QEL_LOG("Joystick initialization failed. Removing joystick...");
                dxInput->releaseDevice(joystickDevice);
                joystickDevice = nullptr;
            }
        }
    }
    // The devices are acquired by the first failed read of each, so the first frame reads nothing.
    QEL_LOG("Started.");
}

void QelInput::readConfiguration(double& joystickDeadZone)
{
    MemoryIniFile& ini = *qel->pConfig;
    bTrackKeyboard = ini.readBool(SECTION, "bTrackKeyboard", true);
    bTrackMouse = ini.readBool(SECTION, "bTrackMouse", true);
    bTrackJoystick = ini.readBool(SECTION, "bTrackJoystick", true);
    bSwapMouseButtons = ini.readBool(SECTION, "bSwapMouseButtons", false);
    joystickDeadZone = ini.readDoubleWithin(SECTION, "joystickDeadZone", 0.2, 0.0, 1.0);
    // Held keys repeat at most every frame and at least every second, the first time within 2 s.
    repeatRate = ini.readDoubleWithin(SECTION, "repeatRate", 0.1, 0.01, 1.0);
    repeatDelay = ini.readDoubleWithin(SECTION, "repeatDelay", 0.25, 0.0, 2.0);
}

QelInput::~QelInput()
{
    // Devices are given back through dxInput, so all of them must go before it is deleted.
    if (keyboardDevice) {
        keyboardDevice->unacquire();
        dxInput->releaseDevice(keyboardDevice);
        keyboardDevice = nullptr;
    }
    if (mouseDevice) {
        mouseDevice->unacquire();
        dxInput->releaseDevice(mouseDevice);
        mouseDevice = nullptr;
    }
    if (joystickDevice) {
        joystickDevice->unacquire();
        dxInput->releaseDevice(joystickDevice);
        joystickDevice = nullptr;
    }
    delete dxInput;
    dxInput = nullptr;
}

void QelInput::resetMouse()
{
    const QelGraphics* graphics = qel ? qel->pQelGraphics : nullptr;
    if (!graphics) return;
    mousePosition = Vector3(float(graphics->fovWidth / 2), float(graphics->fovHeight / 2), 0.0f);
    // The bounds start as all 0, and with bUseBounds set updateMouse() would then hold the pointer
    // at (0, 0); this opens them to the virtual screen.
    bounds[0] = 0.0f;
    bounds[1] = 0.0f;
    bounds[2] = float(graphics->fovWidth);
    bounds[3] = float(graphics->fovHeight);
}

void QelInput::update()
{
    // The timer is reloaded one update after it runs out, so getRepeatedKey() sees it at or below
    // 0 for a single frame. With a rate of 0.1 and frames of 0.04 it goes 0.06, 0.02, -0.02 (due),
    // then back to 0.1 and down to 0.06. The overshoot is dropped, so repeats fall on whole
    // frames.
    if (repeatTimer <= 0.0) repeatTimer = repeatRate;
    repeatTimer -= qel ? qel->getFrameDelta() : 0.0;

    // One copy serves every slot, the mouse's and the controller's too, keyboard tracked or not.
    std::memcpy(previousKeyState, keyState, sizeof keyState);
    if (bTrackKeyboard) updateKeyboard();
    if (bTrackMouse && bMouseCaptured) updateMouse();
    if (bTrackJoystick && joystickDevice) updateJoystick();
}

void QelInput::updateKeyboard()
{
    // The list lasts one frame: whoever reads typing must do so before the next update.
    typedKeys.clear();
    if (keyboardDevice && keyboardDevice->getState(keyState) != platform::InputResult::Ok) {
        // The clearing below stops at KEY_COUNT, not at the end of the table, because later slots
        // belong to the mouse and controller.
        keyboardDevice->acquire();
        // Keys held while the focus went away would otherwise stay down until it came back.
        std::memset(keyState, 0, platform::KeyboardDevice::KEY_COUNT);
        // The presses taken here are dropped, so a frame whose read failed types nothing.
        keyboardDevice->takePresses();
    } else if (keyboardDevice) {
        typedKeys = keyboardDevice->takePresses();
    }
    const bool shift = isDown(platform::KEY_LEFT_SHIFT) || isDown(platform::KEY_RIGHT_SHIFT);
    const bool ctrl = isDown(platform::KEY_LEFT_CONTROL) || isDown(platform::KEY_RIGHT_CONTROL);
    const bool alt = isDown(platform::KEY_LEFT_ALT) || isDown(platform::KEY_RIGHT_ALT);
    // Pairs are tested before single keys, because with Ctrl and Shift down the plain Shift test
    // would match too. With all three down, Ctrl+Alt wins and the code is 4.
    if (ctrl && alt) modifierCode = 4;
    else if (ctrl && shift) modifierCode = 5;
    else if (alt && shift) modifierCode = 6;
    else if (shift) modifierCode = 1;
    else if (ctrl) modifierCode = 2;
    else if (alt) modifierCode = 3;
    else modifierCode = 0;
}

void QelInput::updateMouse()
{
    previousMouseState = mouseState;
    if (mouseDevice && mouseDevice->getState(mouseState) == platform::InputResult::Ok) {
        // Swapping the reading itself means the slots and isAnyMouseButtonNew() both see swapped
        // buttons. previousMouseState is a copy of an already swapped reading, so comparing the
        // two stays consistent.
        if (bSwapMouseButtons) std::swap(mouseState.buttons[0], mouseState.buttons[1]);
    } else {
        if (mouseDevice) mouseDevice->acquire();
        // The last reading's movement must not be applied a second time, nor its buttons stick.
        mouseState = platform::MouseState{};
    }

    const float s = float(sensitivity);
    const double scaling = qel ? qel->hardwareMouseScaling : 1.0;
    mouseMotion.x = float(double(float(mouseState.x) * s) * scaling);
    // The device counts y downwards and mousePosition upwards, hence the minus. A reading of 4
    // with sensitivity 1.5 and scaling 2 moves the pointer by -12.
    mouseMotion.y = float(double(-(float(mouseState.y) * s)) * scaling);
    mouseMotion.z = float(double(float(mouseState.z) * s) * scaling);
    mousePosition = mousePosition + mouseMotion;

    if (bUseBounds) {
        const QelGraphics* graphics = qel ? qel->pQelGraphics : nullptr;
        const bool fullScreen = graphics && graphics->bFullScreen;
        const bool outside = mousePosition.x < bounds[0] || mousePosition.x > bounds[2] ||
                             mousePosition.y < bounds[1] || mousePosition.y > bounds[3];
        // This has to come before the clamp: setMouseCaptured() places the system cursor from
        // mousePosition, which here still lies past the edge, so the cursor continues outside
        // instead of stopping on the border.
        if (!fullScreen && bReleaseMouseAtEdge && outside) setMouseCaptured(false, 0, 0, 0);
        mousePosition.x = std::clamp(mousePosition.x, bounds[0], bounds[2]);
        mousePosition.y = std::clamp(mousePosition.y, bounds[1], bounds[3]);
    }
    if (bMouseSlots) updateMouseSlots();
}

void QelInput::updateMouseSlots()
{
    const float mx = mouseMotion.x;
    const float my = mouseMotion.y;
    const auto slot = [](bool down) -> u8 { return down ? 0x80 : 0x00; };
    // The limits 0.4 and 2.4 make the directions overlap, so a diagonal movement sets two slots.
    // (10, 3) is right only, (10, 5) is right and up since 5 > 4 and 5 < 24, and (10, 30) is up
    // only. Without movement the strict comparisons leave all four up.
    keyState[SLOT_MOUSE_DOWN] = slot(-my > 0.4f * std::fabs(mx));
    keyState[SLOT_MOUSE_UP] = slot(my > 0.4f * std::fabs(mx));
    keyState[SLOT_MOUSE_LEFT] = slot(mx < 0 && std::fabs(my) < 2.4f * std::fabs(mx));
    keyState[SLOT_MOUSE_RIGHT] = slot(mx > 0 && std::fabs(my) < 2.4f * std::fabs(mx));
    // Button bytes are copied as read, since they carry the same 0x80 bit as the keys.
    for (int i = 0; i < 4; ++i) keyState[SLOT_MOUSE_BUTTON0 + i] = mouseState.buttons[i];
}

void QelInput::updateJoystick()
{
    previousJoystickState = joystickState;
    if (joystickDevice->poll() != platform::InputResult::Ok ||
        joystickDevice->getState(joystickState) != platform::InputResult::Ok)
        joystickDevice->acquire();
    // joystickState is refreshed either way; the flag only decides whether it is mirrored into the
    // slots.
    if (!bJoystickSlots) return;
    const auto slot = [](bool down) -> u8 { return down ? 0x80 : 0x00; };
    // Inside the dead zone the axes read 0, so no direction is down.
    keyState[SLOT_JOYSTICK_UP] = slot(joystickState.y < 0);
    // The controller's y counts downwards, unlike mousePosition: -1000 is fully up.
    keyState[SLOT_JOYSTICK_DOWN] = slot(joystickState.y > 0);
    keyState[SLOT_JOYSTICK_LEFT] = slot(joystickState.x < 0);
    keyState[SLOT_JOYSTICK_RIGHT] = slot(joystickState.x > 0);
    for (int i = 0; i < platform::JoystickDevice::BUTTON_COUNT; ++i)
        keyState[SLOT_JOYSTICK_BUTTON0 + i] = joystickState.buttons[i];
}

bool QelInput::isKeyPressed(i32 slot) const
{
    if (slot < 0 || slot >= INPUT_SLOT_COUNT) return false;
    // Down now but not in the previous frame, so a held key counts as pressed for one frame only.
    // The range test above lets callers pass any number.
    return (keyState[slot] & 0x80) && !(previousKeyState[slot] & 0x80);
}

i32 QelInput::getNewKey() const
{
    for (i32 slot = 0; slot < INPUT_SLOT_COUNT; ++slot)
        if (isKeyPressed(slot)) return slot;
    return 0;
}

i32 QelInput::getRepeatedKey()
{
    const i32 newKey = getNewKey();
    if (newKey != 0) {
        // A new key takes over the repeat and waits repeatDelay; after that update() reloads the
        // timer with repeatRate. With a delay of 0.25 and frames of 0.1 the first repeat comes on
        // the third update. A delay of 0 is reloaded at once, so the first repeat then comes after
        // repeatRate.
        repeatKey = newKey;
        repeatTimer = repeatDelay;
        return newKey;
    }
    // Releasing the key ends its repeats, even if other keys are still held.
    if (isDown(repeatKey) && repeatTimer <= 0.0) return repeatKey;
    return 0;
}

char QelInput::keyToChar(i32 slot) const
{
    // Slots from 256 up are not keyboard keys, and the u8 cast below would turn them into some:
    // 272 would become 16.
    if (slot <= 0 || slot >= 256) return 0;
    const bool shift = isDown(platform::KEY_LEFT_SHIFT) || isDown(platform::KEY_RIGHT_SHIFT);
    return platform::KeyCharacters::toChar(u8(slot), shift);
}

char QelInput::keyToChar(const platform::KeyPress& press) const
{
    return press.code == 0 ? 0 : platform::KeyCharacters::toChar(press.code, press.shift);
}

bool QelInput::isAnyMouseButtonNew() const
{
    // Reads the mouse states, not the slots, so it also works with bMouseSlots off.
    for (int i = 0; i < 4; ++i)
        if ((mouseState.buttons[i] & 0x80) && !(previousMouseState.buttons[i] & 0x80)) return true;
    return false;
}

void QelInput::setMouseCaptured(bool capture, float x, float y, float z)
{
    if (!mouseDevice) return;
    const QelGraphics* graphics = qel ? qel->pQelGraphics : nullptr;
    if (capture) {
        // A capture while already captured must not move the pointer. bMouseCaptured starts as 1,
        // so this also holds before the first release.
        if (bMouseCaptured) return;
        mouseDevice->acquire();
        bMouseCaptured = 1;
        mouseMotion = Vector3();
        if ((x != 0 || y != 0 || z != 0) && graphics && graphics->screenWidth > 0 && graphics->screenHeight > 0) {
            // The window may show the back buffer scaled, with bars in full screen.
            if (graphics->dxDevice) graphics->dxDevice->windowPointToBackBuffer(x, y);
            // Scales back buffer pixels to virtual units and turns y over. With a 1280x960 screen
            // and a 640x480 virtual one, (100, 60) becomes (50, 450). The window conversion has to
            // come first, as the division is by the back buffer's size.
            mousePosition = Vector3(std::trunc(x * float(graphics->fovWidth) / float(graphics->screenWidth)),
                                    std::trunc((float(graphics->screenHeight) - y) * float(graphics->fovHeight) /
                                               float(graphics->screenHeight)),
                                    0.0f);
        }
        return;
    }
    if (!bMouseCaptured) return;
    mouseDevice->unacquire();
    bMouseCaptured = 0;
    mouseMotion = Vector3();
    if (graphics && graphics->fovWidth > 0 && graphics->fovHeight > 0) {
        // The system cursor reappears where the engine's cursor is (window pixels, y down).
        float px = mousePosition.x * float(graphics->screenWidth) / float(graphics->fovWidth);
        // The reverse of the capture mapping: (50, 450) gives back buffer pixel (100, 60) again,
        // which then still needs converting to a window point.
        float py = float(graphics->screenHeight) -
                   mousePosition.y * float(graphics->screenHeight) / float(graphics->fovHeight);
        if (graphics->dxDevice) graphics->dxDevice->backBufferPointToWindow(px, py);
        dxInput->placeCursor(i32(px), i32(py));
    }
}
