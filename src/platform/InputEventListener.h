#pragma once
// Where the window's event pump hands keyboard, mouse, controller and focus events. The input
// layer registers itself while it exists; the pump forwards each event to the registered one.
union SDL_Event;

namespace platform {

class InputEventListener {
public:
    virtual ~InputEventListener() = default;
    virtual void onInputEvent(const SDL_Event& event) = 0;

    // The listener that receives events now, or null.
    static InputEventListener* current();
    static void setCurrent(InputEventListener* listener);
    // For the pump: forwards the event when a listener is registered.
    static void forward(const SDL_Event& event);
};

}  // namespace platform
