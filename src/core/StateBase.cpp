#include "core/StateBase.h"

void StateBase::tick(double, double dt)
{
    timeInState += dt;
    if (stateLeft > 0.0) {
        stateLeft -= dt;
        if (stateLeft <= 0.0) {
            // The overshoot is not carried into the new state.
            state = stateGoto;
            timeInState = 0.0;
            onStateChanged();
        }
    }
}

void StateBase::registerProperties(PropertyContainer*)
{
    // The property classes arrive with the network layer; until then nothing is serialised.
}

void StateBase::gotoState(i32 s, double delay, bool force)
{
    if (stateGoto == s && !force) return;
    stateGoto = s;
    stateLeft = delay;
    if (delay <= 0.0) {
        timeInState = 0.0;
        state = s;
        onStateChanged();
    }
}
