#pragma once
// The engine's input part: reads keyboard, mouse and the first game controller once per frame
// into 312 input slots (now and in the previous frame), keeps the mouse in virtual-screen units,
// repeats held keys, turns keys into characters and holds every slot's localised name.
#include <string>
#include <vector>

#include "core/Types.h"
#include "platform/input/JoystickState.h"
#include "platform/input/KeyboardDevice.h"
#include "platform/input/MouseState.h"
#include "platform/gfx/Vector3.h"

class ClassInfo;

namespace platform {
class InputSystem;
class JoystickDevice;
class KeyboardDevice;
class MouseDevice;
}  // namespace platform

// Input slot numbers.
constexpr i32 INPUT_SLOT_COUNT = 312;
constexpr i32 SLOT_JOYSTICK_UP = 256;
constexpr i32 SLOT_JOYSTICK_DOWN = 257;
constexpr i32 SLOT_JOYSTICK_LEFT = 258;
constexpr i32 SLOT_JOYSTICK_RIGHT = 259;
constexpr i32 SLOT_JOYSTICK_BUTTON0 = 272;
constexpr i32 SLOT_MOUSE_DOWN = 304;
constexpr i32 SLOT_MOUSE_UP = 305;
constexpr i32 SLOT_MOUSE_LEFT = 306;
constexpr i32 SLOT_MOUSE_RIGHT = 307;
constexpr i32 SLOT_MOUSE_BUTTON0 = 308;

class QelInput {
public:
    QelInput();
    virtual ClassInfo* getClassInfo();
    virtual ~QelInput();
    QelInput(const QelInput&) = delete;
    QelInput& operator=(const QelInput&) = delete;

    // Centres the mouse and bounds it to the virtual screen; called once the graphics exist.
    void resetMouse();
    // Once per ticking frame, before the screens tick.
    void update();

    bool isKeyPressed(i32 slot) const;
    // The lowest slot that went down in this frame, or 0.
    i32 getNewKey() const;
    // A newly pressed slot, or the held one when its repeat is due; 0 otherwise.
    i32 getRepeatedKey();
    // The character the key types with only Shift applied; 0 when none.
    char keyToChar(i32 slot) const;
    // The same with the Shift state the key was pressed with.
    char keyToChar(const platform::KeyPress& press) const;
    bool isAnyMouseButtonNew() const;
    // Hands the mouse to the engine (at a click point in window pixels, unless all zero) or back
    // to the system cursor.
    void setMouseCaptured(bool capture, float x, float y, float z);

    static ClassInfo classInfo;

    platform::InputSystem* dxInput = nullptr;
    platform::KeyboardDevice* keyboardDevice = nullptr;
    platform::MouseDevice* mouseDevice = nullptr;
    platform::JoystickDevice* joystickDevice = nullptr;
    i32 modifierCode = 0;  // 0 none, 1 Shift, 2 Ctrl, 3 Alt, 4 Ctrl+Alt, 5 Ctrl+Shift, 6 Alt+Shift
    std::string keyNames[INPUT_SLOT_COUNT];
    u8 bUseBounds = 1;
    float bounds[4] = {0, 0, 0, 0};  // minimum x, minimum y, maximum x, maximum y
    double sensitivity = 1.0;
    Vector3 mousePosition;  // virtual-screen units, origin lower left, y up
    Vector3 mouseMotion;    // the movement applied by the last update
    double repeatRate = 0.1;
    double repeatDelay = 0.25;
    u8 bJoystickSlots = 1;
    u8 bMouseSlots = 0;
    u8 bReleaseMouseAtEdge = 0;
    u8 bSwapMouseButtons = 0;
    platform::MouseState mouseState;
    platform::MouseState previousMouseState;
    platform::JoystickState joystickState;
    platform::JoystickState previousJoystickState;
    u8 bTrackKeyboard = 1;
    u8 bTrackMouse = 1;
    u8 bMouseCaptured = 1;
    u8 bTrackJoystick = 1;
    u8 keyState[INPUT_SLOT_COUNT] = {};
    u8 previousKeyState[INPUT_SLOT_COUNT] = {};
    double repeatTimer = 0.0;
    i32 repeatKey = 0;
    // The keyboard keys that went down since the previous frame, in the order they were pressed:
    // what typing reads, so that two keys in one frame both count.
    std::vector<platform::KeyPress> typedKeys;

private:
    void readConfiguration(double& joystickDeadZone);
    bool isDown(i32 slot) const { return (keyState[slot] & 0x80) != 0; }
    void updateKeyboard();
    void updateMouse();
    void updateMouseSlots();
    void updateJoystick();
};
