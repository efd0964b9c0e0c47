/*
 * Keeps a single listener pointer that setCurrent replaces without taking ownership; while it is
 * null, forward drops the events.
 */
#include "platform/InputEventListener.h"

namespace platform {

namespace {
InputEventListener* registered = nullptr;
}

InputEventListener* InputEventListener::current()
{
    return registered;
}

void InputEventListener::setCurrent(InputEventListener* listener)
{
    registered = listener;
}

void InputEventListener::forward(const SDL_Event& event)
{
    if (registered) registered->onInputEvent(event);
}

}  // namespace platform
