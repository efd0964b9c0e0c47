#pragma once
// An object of the game's world. All of its per-frame work (moving, testing collisions, drawing,
// leaving) happens in frame, which the render pass calls; the tick pass only advances its state
// machine and its children's.
#include "core/objects/QelBase.h"

class GameObject : public QelBase {
public:
    GameObject() = default;
    ~GameObject() override = default;
    // Runs frame only: an object with children frames them itself.
    void render() override;
    virtual void frame();
};
