#pragma once
// A small timed state machine carried by every engine object: a switch asked for with a delay
// happens in the first tick after which the summed deltas reach the delay.
#include "core/Types.h"

class PropertyContainer;

class StateBase {
public:
    virtual ~StateBase() = default;
    // Advances timeInState and performs a pending switch.
    virtual void tick(double time, double dt);
    // Called after every switch, with state and timeInState already set; may switch again.
    virtual void onStateChanged() {}
    // Adds the four state fields to a container of serialisable properties.
    virtual void registerProperties(PropertyContainer* container);

    // Nothing when stateGoto is already s and force is false; a delay not above 0 switches at once.
    void gotoState(i32 s, double delay = 0.0, bool force = false);

    i32 state = 0;
    double timeInState = 0.0;
    double stateLeft = 0.0;  // a switch is pending only while this is above 0
    i32 stateGoto = 0;
};
