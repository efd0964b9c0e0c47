/*
 * Keeps the latest raw input of one controller and turns it into a scaled reading on request. The
 * setters store input whether or not the device is acquired, while poll and getState succeed only
 * between acquire and the next unacquire or loss of focus. Losing focus ends the acquisition for
 * good, so the caller must acquire again after focus returns.
 */
#include "platform/input/JoystickDevice.h"

#include <SDL2/SDL_joystick.h>

#include <cmath>
#include <utility>

namespace platform {

JoystickDevice::JoystickDevice(std::string instance, std::string product, _SDL_Joystick* sdlJoystick)
    : instanceName(std::move(instance)), productName(std::move(product)), joystick(sdlJoystick)
{
    // Until told otherwise an axis reads over the unsigned 16-bit range, centred at 32767.
    rangeMin.fill(0);
    rangeMax.fill(65535);
}

JoystickDevice::~JoystickDevice()
{
    if (joystick) SDL_JoystickClose(joystick);
}

bool JoystickDevice::setRange(Axis axis, i32 minimum, i32 maximum)
{
    // Rejecting an empty or reversed range leaves the former one in force.
    if (axis < 0 || axis >= AXIS_COUNT || minimum >= maximum) return false;
    rangeMin[axis] = minimum;
    rangeMax[axis] = maximum;
    return true;
}

bool JoystickDevice::setDeadZone(Axis axis, i32 tenThousandths)
{
    // The full 10000 is allowed and makes the axis read as its centre throughout.
    if (axis < 0 || axis >= AXIS_COUNT || tenThousandths < 0 || tenThousandths > DEAD_ZONE_UNIT) return false;
    deadZone[axis] = tenThousandths;
    return true;
}

void JoystickDevice::setRawAxis(int axis, i16 value)
{
    if (axis >= 0 && axis < AXIS_COUNT) raw[axis] = value;
}

void JoystickDevice::setButton(int button, bool down)
{
    if (button < 0 || button >= BUTTON_COUNT) return;
    buttons[size_t(button)] = down ? 0x80 : 0x00;
    // Remembers the press until getState reads it, so a tap that begins and ends between two reads
    // is not missed.
    if (down) pressedSinceRead[size_t(button)] = true;
}

void JoystickDevice::setHat(int hat, u8 sdlHatBits)
{
    if (hat >= 0 && hat < HAT_COUNT) hats[hat] = sdlHatBits;
}

void JoystickDevice::setFocus(bool isFocused)
{
    focused = isFocused;
    // Only a device that was acquired becomes lost; one that never was keeps reporting
    // NotAcquired.
    if (!focused && acquired) {
        acquired = false;
        lost = true;
    }
}

InputResult JoystickDevice::acquire()
{
    if (!focused) return InputResult::NoFocus;
    acquired = true;
    lost = false;
    return InputResult::Ok;
}

void JoystickDevice::unacquire()
{
    acquired = false;
    // Giving the device up on purpose also clears the loss, so later reads say NotAcquired, not
    // InputLost.
    lost = false;
}

InputResult JoystickDevice::poll()
{
    if (!acquired) return lost ? InputResult::InputLost : InputResult::NotAcquired;
    return InputResult::Ok;
}

InputResult JoystickDevice::getState(JoystickState& state)
{
    if (!acquired) return lost ? InputResult::InputLost : InputResult::NotAcquired;
    state.x = scaledAxis(AXIS_X);
    state.y = scaledAxis(AXIS_Y);
    state.z = scaledAxis(AXIS_Z);
    state.rx = scaledAxis(AXIS_RX);
    state.ry = scaledAxis(AXIS_RY);
    state.rz = scaledAxis(AXIS_RZ);
    state.sliders[0] = scaledAxis(AXIS_SLIDER0);
    state.sliders[1] = scaledAxis(AXIS_SLIDER1);
    for (int i = 0; i < HAT_COUNT; ++i) {
        // Indexed by SDL's hat bits: up 1, right 2, down 4, left 8. Up with right is 3 and reads
        // 4500; impossible pairs such as up with down read as centred.
        static constexpr u32 angles[16] = {
            JoystickState::POV_CENTRED, 0,     9000,  4500,  18000, JoystickState::POV_CENTRED, 13500,
            JoystickState::POV_CENTRED, 27000, 31500, JoystickState::POV_CENTRED,
            JoystickState::POV_CENTRED, 22500, JoystickState::POV_CENTRED,
            JoystickState::POV_CENTRED, JoystickState::POV_CENTRED};
        state.pov[i] = angles[hats[i] & 0x0F];
    }
    for (int i = 0; i < BUTTON_COUNT; ++i) {
        state.buttons[i] = pressedSinceRead[size_t(i)] ? 0x80 : buttons[size_t(i)];
        // Reading uses up the remembered press, so a second reader would miss a short tap.
        pressedSinceRead[size_t(i)] = false;
    }
    return InputResult::Ok;
}

i32 JoystickDevice::scaledAxis(int axis) const
{
    // -1..1 over the raw range, then the dead zone around the centre reads as the centre and
    // the rest of the travel is stretched so the range's ends are still reached.
    double position = (raw[axis] + 32768.0) / 65535.0 * 2.0 - 1.0;
    const double zone = deadZone[axis] / double(DEAD_ZONE_UNIT);
    const double magnitude = std::fabs(position);
    // Also covers a zone of 1, since the magnitude does not exceed 1; the division below therefore
    // has a non-zero divisor. With a zone of 0.2, a position of 0.6 becomes 0.5.
    if (magnitude <= zone)
        position = 0.0;
    else
        position = std::copysign((magnitude - zone) / (1.0 - zone), position);
    // Worked out in double because the width of a large i32 range can overflow. For -1000 to 1000
    // half is 1000, and a position of 0.5 reads 500.
    const double half = (double(rangeMax[axis]) - double(rangeMin[axis])) / 2.0;
    return i32(std::lround(rangeMin[axis] + half + position * half));
}

}  // namespace platform
