/*
 * Owns at most one keyboard, one mouse and one joystick, and routes SDL events to whichever exist.
 * An event watch registered for the object's lifetime calls onInputEvent, which translates SDL's
 * codes and passes key, button, motion and focus changes to the devices. The pointers handed out
 * by the create methods stay owned here and end with a release, a replacement or this object.
 * Virtual controllers are held in a list shared by all instances and need no SDL joystick.
 */
#include "platform/input/InputSystem.h"

#include <SDL2/SDL.h>

#include <utility>

#include "platform/input/KeyTable.h"

namespace platform {

namespace {

// A function-local static, built on first use, so names can be attached before any InputSystem
// exists.
std::vector<std::string>& virtualControllers()
{
    static std::vector<std::string> names;
    return names;
}

// SDL's button numbers in the order the engine reads them: left, right, middle, fourth.
int buttonIndex(u8 sdlButton)
{
    switch (sdlButton) {
    case SDL_BUTTON_LEFT: return 0;
    case SDL_BUTTON_RIGHT: return 1;
    case SDL_BUTTON_MIDDLE: return 2;
    case SDL_BUTTON_X1: return 3;
    // Other buttons become -1, and onInputEvent passes that on to the mouse.
    default: return -1;
    }
}

// The pointer on the screen as the window system has it; nothing without video.
bool systemScreenPoint(i32& x, i32& y)
{
    if (!SDL_WasInit(SDL_INIT_VIDEO)) return false;
    int screenX = 0, screenY = 0;
    SDL_GetGlobalMouseState(&screenX, &screenY);
    x = screenX;
    y = screenY;
    return true;
}

}  // namespace

// SDL hands every event to the watch as the window's pump fetches it, on the main thread, so the
// devices see input without the pump knowing about them.
int InputSystem::watchEvents(void* self, SDL_Event* event)
{
    static_cast<InputSystem*>(self)->onInputEvent(*event);
    // SDL ignores the result of an event watch; the event stays in the queue either way.
    return 0;
}

InputSystem::InputSystem() : pointerTravel(systemScreenPoint)
{
    // SDL keeps this raw pointer, so the object must not move; copying is deleted in the class.
    SDL_AddEventWatch(&InputSystem::watchEvents, this);
}

InputSystem::~InputSystem()
{
    // Function and pointer must both match the registration for SDL to remove the watch.
    SDL_DelEventWatch(&InputSystem::watchEvents, this);
    // The joystick has to be closed before its subsystem shuts down. Left to the member
    // destructors, closing would come after SDL_QuitSubSystem.
    joystick.reset();
    if (joystickSubsystemStarted) SDL_QuitSubSystem(SDL_INIT_JOYSTICK);
}

KeyboardDevice* InputSystem::createKeyboard()
{
    // A second call destroys the former keyboard, so pointers from the earlier call dangle. The
    // mouse and joystick behave the same way.
    keyboard = std::make_unique<KeyboardDevice>();
    return keyboard.get();
}

MouseDevice* InputSystem::createMouse()
{
    mouse = std::make_unique<MouseDevice>();
    mouse->onAcquireChanged = [](bool acquired) {
        // Without a window (tests, headless runs) there is no cursor to hide.
        if (SDL_WasInit(SDL_INIT_VIDEO) && (SDL_GetKeyboardFocus() || SDL_GetMouseFocus()))
            SDL_SetRelativeMouseMode(acquired ? SDL_TRUE : SDL_FALSE);
    };
    return mouse.get();
}

std::vector<InputSystem::ControllerInfo> InputSystem::enumerateControllers()
{
    std::vector<ControllerInfo> controllers;
    for (const std::string& name : virtualControllers()) controllers.push_back({-1, name, name});
    // SDL counts subsystem starts, so the flag keeps this to one start, matched by the one quit in
    // the destructor. After a failure the next call tries again, and until then only virtual
    // controllers are listed.
    if (!joystickSubsystemStarted) joystickSubsystemStarted = SDL_InitSubSystem(SDL_INIT_JOYSTICK) == 0;
    if (!joystickSubsystemStarted) return controllers;
    const int count = SDL_NumJoysticks();
    for (int i = 0; i < count; ++i) {
        const char* name = SDL_JoystickNameForIndex(i);
        // SDL returns null for a controller it has no name for.
        std::string instance = name ? name : "";
        SDL_JoystickGUID guid = SDL_JoystickGetDeviceGUID(i);
        char product[64];
        // The GUID text serves as the product name; it takes 33 characters with its terminator, so
        // the buffer has room.
        SDL_JoystickGetGUIDString(guid, product, sizeof product);
        controllers.push_back({i, instance, product});
    }
    return controllers;
}

JoystickDevice* InputSystem::createJoystick(const ControllerInfo& controller)
{
    SDL_Joystick* sdlJoystick = nullptr;
    // A negative index marks a virtual controller, which gets a device with a null SDL joystick.
    if (controller.index >= 0) {
        // SDL's device indices shift when controllers come or go, so the info should come from a
        // recent enumeration. If opening fails, an existing joystick device is kept.
        sdlJoystick = SDL_JoystickOpen(controller.index);
        if (!sdlJoystick) return nullptr;
    }
    joystick = std::make_unique<JoystickDevice>(controller.instanceName, controller.productName, sdlJoystick);
    return joystick.get();
}

void InputSystem::releaseDevice(KeyboardDevice* device)
{
    // Only the current device is released; a pointer to one already replaced is ignored. The other
    // two overloads follow the same rule.
    if (device == keyboard.get()) keyboard.reset();
}

void InputSystem::releaseDevice(MouseDevice* device)
{
    if (device == mouse.get()) mouse.reset();
}

void InputSystem::releaseDevice(JoystickDevice* device)
{
    if (device == joystick.get()) joystick.reset();
}

void InputSystem::attachVirtualController(const std::string& name)
{
    virtualControllers().push_back(name);
}

void InputSystem::detachVirtualControllers()
{
    virtualControllers().clear();
}

void InputSystem::placeCursor(int windowX, int windowY)
{
    // Recorded before the checks below, so lastCursorPlacement answers even when no cursor can be
    // moved.
    cursorPlacement = {windowX, windowY, true};
    if (!SDL_WasInit(SDL_INIT_VIDEO)) return;
    SDL_Window* window = SDL_GetMouseFocus();
    // The window under the pointer is preferred, then the one with the keyboard; with neither,
    // nothing moves.
    if (!window) window = SDL_GetKeyboardFocus();
    if (window) SDL_WarpMouseInWindow(window, windowX, windowY);
}

void InputSystem::setScreenPoint(PointerTravel::ScreenPoint screenPoint)
{
    pointerTravel = PointerTravel(std::move(screenPoint));
}

void InputSystem::setFocus(bool focused)
{
    if (keyboard) keyboard->setFocus(focused);
    if (mouse) mouse->setFocus(focused);
    if (joystick) joystick->setFocus(focused);
}

void InputSystem::onInputEvent(const SDL_Event& event)
{
    switch (event.type) {
    case SDL_KEYDOWN:
    case SDL_KEYUP:
        // SDL repeats key-down events while a key is held; those are dropped, leaving only real
        // changes.
        if (keyboard && !event.key.repeat)
            keyboard->setKey(KeyTable::fromScancode(event.key.keysym.scancode), event.type == SDL_KEYDOWN);
        break;
    case SDL_MOUSEMOTION: {
        // Followed with or without a mouse, so that the first motion the mouse counts has a start.
        i32 dx = 0, dy = 0;
        pointerTravel.travel(event.motion.xrel, event.motion.yrel, SDL_GetRelativeMouseMode() == SDL_TRUE, dx, dy);
        if (mouse) mouse->addMotion(dx, dy, 0);
        break;
    }
    case SDL_MOUSEWHEEL: {
        if (!mouse) break;
        i32 notches = event.wheel.y;
        // With flipped scrolling SDL reports the opposite sign, so a y of -1 counts here as one
        // notch up.
        if (event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED) notches = -notches;
        mouse->addMotion(0, 0, notches * MouseDevice::WHEEL_STEP);
        break;
    }
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
        if (mouse) mouse->setButton(buttonIndex(event.button.button), event.type == SDL_MOUSEBUTTONDOWN);
        break;
    case SDL_JOYAXISMOTION:
        // The event carries SDL's instance id, not the device index used for opening, so the ids
        // are compared to drop events from other controllers. A virtual joystick has no SDL handle
        // and takes none of these events.
        if (joystick && joystick->getSdlJoystick() &&
            event.jaxis.which == SDL_JoystickInstanceID(joystick->getSdlJoystick()))
            joystick->setRawAxis(event.jaxis.axis, event.jaxis.value);
        break;
    case SDL_JOYBUTTONDOWN:
    case SDL_JOYBUTTONUP:
        if (joystick && joystick->getSdlJoystick() &&
            event.jbutton.which == SDL_JoystickInstanceID(joystick->getSdlJoystick()))
            joystick->setButton(event.jbutton.button, event.type == SDL_JOYBUTTONDOWN);
        break;
    case SDL_JOYHATMOTION:
        if (joystick && joystick->getSdlJoystick() &&
            event.jhat.which == SDL_JoystickInstanceID(joystick->getSdlJoystick()))
            joystick->setHat(event.jhat.hat, event.jhat.value);
        break;
    case SDL_WINDOWEVENT:
        if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) setFocus(false);
        if (event.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) setFocus(true);
        break;
    default: break;
    }
}

}  // namespace platform
