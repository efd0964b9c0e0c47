#pragma once
// Receives the window's keyboard, mouse, controller and focus events.
union SDL_Event;

namespace platform {

class InputEventListener {
public:
    virtual ~InputEventListener() = default;
    virtual void onInputEvent(const SDL_Event& event) = 0;
};

}  // namespace platform
