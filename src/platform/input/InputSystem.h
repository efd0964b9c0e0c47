#pragma once
// The input layer's root: creates the keyboard, mouse and first controller devices and feeds
// them from SDL's events. Tests drive the devices directly or through onInputEvent.
#include <memory>
#include <string>
#include <vector>

#include "platform/input/InputEventListener.h"
#include "platform/input/JoystickDevice.h"
#include "platform/input/KeyboardDevice.h"
#include "platform/input/MouseDevice.h"
#include "platform/input/PointerTravel.h"

namespace platform {

class InputSystem : public InputEventListener {
public:
    struct ControllerInfo {
        int index;  // SDL device index, or -1 for a virtual controller
        std::string instanceName;
        std::string productName;
    };

    InputSystem();
    ~InputSystem() override;
    InputSystem(const InputSystem&) = delete;
    InputSystem& operator=(const InputSystem&) = delete;

    KeyboardDevice* createKeyboard();
    MouseDevice* createMouse();
    // Attached controllers, virtual ones first. Starts SDL's joystick support on first use.
    std::vector<ControllerInfo> enumerateControllers();
    // Null when the controller cannot be opened.
    JoystickDevice* createJoystick(const ControllerInfo& controller);
    void releaseDevice(KeyboardDevice* device);
    void releaseDevice(MouseDevice* device);
    void releaseDevice(JoystickDevice* device);

    // Offers a controller with no hardware behind it to the next enumeration (tests).
    static void attachVirtualController(const std::string& name);
    static void detachVirtualControllers();

    // Moves the system cursor to a point of the focused window, in window pixels.
    void placeCursor(int windowX, int windowY);
    struct CursorPlacement {
        int x = 0, y = 0;
        bool placed = false;
    };
    // Where placeCursor last put the cursor, also without a window (tests).
    CursorPlacement lastCursorPlacement() const { return cursorPlacement; }

    // Where the system pointer stands on the screen: the window system's own by default; tests
    // give theirs.
    void setScreenPoint(PointerTravel::ScreenPoint screenPoint);

    void onInputEvent(const SDL_Event& event) override;

private:
    static int watchEvents(void* self, SDL_Event* event);
    void setFocus(bool focused);

    std::unique_ptr<KeyboardDevice> keyboard;
    std::unique_ptr<MouseDevice> mouse;
    std::unique_ptr<JoystickDevice> joystick;
    bool joystickSubsystemStarted = false;
    CursorPlacement cursorPlacement;
    PointerTravel pointerTravel;
};

}  // namespace platform
