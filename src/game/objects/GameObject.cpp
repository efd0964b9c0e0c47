/*
 * Routes rendering into frame, whose empty default lets a subclass without per-frame work omit it.
 */
#include "game/objects/GameObject.h"

void GameObject::render()
{
    frame();
}

void GameObject::frame() {}
