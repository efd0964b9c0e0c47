/*
 * Turns mouse and keyboard state into events for the focused object. update picks the hovered
 * object, drops a focus that has become hidden or disabled, moves the focus on a press and then
 * sends the input events; because of that order, a drag or key in the same frame as a press goes
 * to the new focus. send fills in an event, and deliver routes it through the target's parent, the
 * target and the parent again until one of them answers true.
 */
#include "core/screens/FocusManager.h"

#include "core/net/NetRole.h"
#include "core/objects/ObjectEvent.h"
#include "core/engine/Qel.h"
#include "core/net/QelNetwork.h"
#include "media/input/QelInput.h"
#include "media/graphics/VectorMath.h"
#include "platform/input/KeyCodes.h"

namespace {

bool isLeftButtonDown(const platform::MouseState& state)
{
    return (state.buttons[0] & 0x80) != 0;
}

}  // namespace

FocusManager::FocusManager() = default;

FocusManager::~FocusManager()
{
    // Cleared here, while this is still a focus manager, so that the owner events they send find it whole.
    hover.set(nullptr);
    focus.set(nullptr);
    roleLink.set(nullptr);
}

void FocusManager::deliver(ObjectEvent& event)
{
    QelBase* target = event.target;
    if (!target) return;
    QelBase* parent = static_cast<QelBase*>(target->parent);
    if (parent && parent->captureEvent(&event)) return;
    // A disabled target is passed over, but its parent still gets the event to bubble.
    if (!target->bDisabled && target->onEvent(&event)) return;
    if (parent) parent->bubbleEvent(&event);
}

bool FocusManager::isInDisabledSubtree(QelBase* object)
{
    for (BasicLink* link = object; link; link = link->parent)
        if (static_cast<QelBase*>(link)->bDisabled) return true;
    return false;
}

void FocusManager::send(i32 code, QelBase* sender, QelBase* target)
{
    ObjectEvent event;
    event.code = code;
    event.sender = sender;
    event.target = target ? target : sender;
    event.dispatcher = this;
    deliver(event);
}

void FocusManager::setFocus(QelBase* object)
{
    if (object == focus.target) return;
    // The loss is delivered while focus still points at the old object; param2 carries the new
    // one, or null.
    if (focus.target) {
        ObjectEvent lost;
        lost.code = EVENT_FOCUS_LOST;
        lost.sender = this;
        lost.target = focus.target;
        lost.dispatcher = this;
        lost.param2 = object;
        deliver(lost);
    }
    focus.set(object);
    if (focus.target) send(EVENT_FOCUS_GAINED, this, focus.target);
}

void FocusManager::update(QelBase* root)
{
    QelInput* input = qel->pQelInput;
    // The role lent to the dispatcher is the current one for the length of the update.
    QelNetwork* network = qel->pQelNetwork;
    if (network && roleLink.target) network->pCurrentRole = dynamic_cast<NetRole*>(roleLink.target);

    // Holding Tab asks pick for the object one below the topmost.
    i32 n = (input->keyState[platform::KEY_TAB] & 0x80) ? 1 : 0;
    hover.set(root ? root->pick(&n) : nullptr);

    if (QelBase* focused = focus.target) {
        if (focused->bHidden || isInDisabledSubtree(focused)) setFocus(nullptr);
    }

    const bool down = isLeftButtonDown(input->mouseState);
    const bool wasDown = isLeftButtonDown(input->previousMouseState);
    if (down && !wasDown) {
        pressPosition = input->mousePosition;
        // A press on a disabled object leaves the focus as it was, while a press on nothing clears
        // it.
        if (hover.target != focus.target) {
            if (!hover.target) setFocus(nullptr);
            else if (!isInDisabledSubtree(hover.target)) setFocus(hover.target);
        }
    }
    if (!down && wasDown) {
        // A release 1.5 units from the press is a click, one 2 units away is not. With no focus,
        // send falls back to the sender, so the event is addressed to this manager itself.
        if (vectorLength(input->mousePosition - pressPosition) < CLICK_DISTANCE) send(EVENT_CLICK, this, focus.target);
    }

    const Vector3& motion = input->mouseMotion;
    if (motion.x != 0 || motion.y != 0 || motion.z != 0) {
        send(EVENT_POINTER_MOVED, this, focus.target);
        if (down) send(EVENT_DRAG, this, focus.target);
    }

    if (input->getRepeatedKey() != 0) send(EVENT_KEY, this, focus.target);
    if (network) network->pCurrentRole = nullptr;
}
