/*
 * Counts a requested state change down in tick and carries it out there, or at once in gotoState
 * when there is no delay; both paths zero timeInState before calling onStateChanged.
 */
#include "core/objects/StateBase.h"

#include "core/net/TypedProperties.h"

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

void StateBase::registerProperties(PropertyContainer* container)
{
    container->appendChild(new PropertyInt(0, "state", &state));
    container->appendChild(new PropertyDouble(PROPERTY_HALF, "timeInState", &timeInState));
    container->appendChild(new PropertyDouble(PROPERTY_NONETWORK, "stateLeft", &stateLeft));
    container->appendChild(new PropertyInt(PROPERTY_NONETWORK, "stateGoto", &stateGoto));
}

void StateBase::gotoState(i32 s, double delay, bool force)
{
    // The test is against the goal, not the current state, so repeating a pending request does not
    // restart its delay.
    if (stateGoto == s && !force) return;
    stateGoto = s;
    stateLeft = delay;
    if (delay <= 0.0) {
        timeInState = 0.0;
        state = s;
        onStateChanged();
    }
}
