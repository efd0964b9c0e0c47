#pragma once
// A game controller as a polled device. Raw axis values (-32768..32767) are scaled into each
// axis's range after its dead zone; the hats read as point-of-view angles.
#include <array>
#include <string>

#include "platform/BaseTypes.h"
#include "platform/input/InputResult.h"
#include "platform/input/JoystickState.h"

struct _SDL_Joystick;

namespace platform {

class JoystickDevice {
public:
    enum Axis { AXIS_X, AXIS_Y, AXIS_Z, AXIS_RX, AXIS_RY, AXIS_RZ, AXIS_SLIDER0, AXIS_SLIDER1, AXIS_COUNT };
    static constexpr int BUTTON_COUNT = 32;
    static constexpr int HAT_COUNT = 4;
    // Dead zones are given in ten-thousandths of the axis range.
    static constexpr i32 DEAD_ZONE_UNIT = 10000;

    // A device on an opened SDL joystick (closed with the device), or a virtual one (null).
    JoystickDevice(std::string instanceName, std::string productName, _SDL_Joystick* joystick = nullptr);
    ~JoystickDevice();
    JoystickDevice(const JoystickDevice&) = delete;
    JoystickDevice& operator=(const JoystickDevice&) = delete;

    const std::string& getInstanceName() const { return instanceName; }
    const std::string& getProductName() const { return productName; }
    _SDL_Joystick* getSdlJoystick() const { return joystick; }

    bool setRange(Axis axis, i32 minimum, i32 maximum);
    bool setDeadZone(Axis axis, i32 tenThousandths);

    void setRawAxis(int axis, i16 value);
    void setButton(int button, bool down);
    void setHat(int hat, u8 sdlHatBits);
    void setFocus(bool focused);

    InputResult acquire();
    void unacquire();
    InputResult poll();
    // A button that went down since the last read reads as down in it, even if it is up again.
    InputResult getState(JoystickState& state);

private:
    i32 scaledAxis(int axis) const;

    std::string instanceName;
    std::string productName;
    _SDL_Joystick* joystick;
    std::array<i16, AXIS_COUNT> raw{};
    std::array<i32, AXIS_COUNT> rangeMin{};
    std::array<i32, AXIS_COUNT> rangeMax{};
    std::array<i32, AXIS_COUNT> deadZone{};
    std::array<u8, HAT_COUNT> hats{};
    std::array<u8, BUTTON_COUNT> buttons{};
    std::array<bool, BUTTON_COUNT> pressedSinceRead{};
    bool focused = true;
    bool acquired = false;
    bool lost = false;
};

}  // namespace platform
