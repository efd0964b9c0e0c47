#pragma once
// Turns the mouse and the keyboard into events for engine objects: finds the object under the
// cursor in the top screen, moves the focus on a left click, and sends click, drag, pointer-move
// and key events to the focused object. It is in no tree.
#include "core/objects/ObjectPointer.h"
#include "core/objects/QelBase.h"
#include "platform/gfx/Vector3.h"

class FocusManager : public QelBase {
public:
    // A release closer than this to its press is a click.
    static constexpr float CLICK_DISTANCE = 2.0f;

    FocusManager();
    ~FocusManager() override;

    // Once per ticking frame, after the root (the context manager) was ticked.
    void update(QelBase* root);
    // Moves the focus; null clears it.
    void setFocus(QelBase* object);
    // Builds and delivers an event; a null target means the sender itself.
    void send(i32 code, QelBase* sender, QelBase* target);

    // Capture by the target's ancestors, then the target itself unless disabled, then bubbling;
    // the first that answers true ends it.
    static void deliver(ObjectEvent& event);
    // The object or one of its ancestors is disabled.
    static bool isInDisabledSubtree(QelBase* object);

    ObjectPointer roleLink{this};
    Vector3 pressPosition;
    ObjectPointer focus{this};
    ObjectPointer hover{this};
};
