/*
 * Forms the object tree: each object links into a parent's child list, and ticking, rendering,
 * picking and events travel along those links. Tick and render go from parent to children, while
 * events climb through the parent pointers. The child links are cast to QelBase unchecked, so only
 * QelBase objects may be added as children.
 */
#include "core/QelBase.h"

#include "core/ChildIterator.h"
#include "core/ClassInfo.h"
#include "core/Qel.h"

QEL_REGISTER_CLASS(QelBase, BasicLink, QelBase::create);

void* QelBase::create()
{
    return new QelBase;
}

QelBase::QelBase() : liveLink(this)
{
    // Objects created before the engine or its live list exists are not listed, so the destructor
    // tests liveLink.parent.
    if (qel && qel->liveObjects) qel->liveObjects->appendChild(&liveLink);
}

ClassInfo* QelBase::getClassInfo()
{
    return &classInfo;
}

QelBase::~QelBase()
{
    // Each child leaves this list in its own destructor.
    while (BasicLink* child = lastChild) child->destroy();
    if (liveLink.parent) liveLink.parent->unlinkChild(&liveLink);
    // Sets every ObjectPointer still aimed at this object to null, so none is left dangling.
    pointers.clear();
    if (parent) parent->unlinkChild(this);
    deleteChildren();
}

void QelBase::destroy()
{
    // No network role is ever created, so every object is simply deleted.
    delete this;
}

void QelBase::tick(double time, double dt)
{
    // An object's own state moves on before its children tick, so they see the parent's new state.
    StateBase::tick(time, dt);
    ChildIterator children(this, ITERATE_DESTROY_DEAD);
    while (BasicLink* child = children.next()) static_cast<QelBase*>(child)->tick(time, dt);
}

void QelBase::render()
{
    ChildIterator children(this, ITERATE_DESTROY_DEAD);
    while (BasicLink* child = children.next()) static_cast<QelBase*>(child)->render();
}

// Finds the pickable object at index *n, counting down from the last child to the first and taking
// children before their parent. With *n = 1 the first hit lowers it to 0 and is skipped; the next
// makes it -1 and is returned. The counter is used up by the call.
QelBase* QelBase::pick(i32* n)
{
    if (bDisabled) return nullptr;
    ChildIterator children(this, ITERATE_BACKWARDS);
    while (BasicLink* child = children.next()) {
        if (QelBase* picked = static_cast<QelBase*>(child)->pick(n)) {
            if (--*n < 0) return picked;
        }
    }
    if (isPickable() && --*n < 0) return this;
    return nullptr;
}

bool QelBase::isPickable()
{
    return false;
}

bool QelBase::captureEvent(ObjectEvent* e)
{
    if (bDisabled) return true;
    // The recursion comes first, so the root's handler runs before this one; a disabled ancestor
    // stops the event with true.
    if (parent && static_cast<QelBase*>(parent)->captureEvent(e)) return true;
    return onCaptureEvent(e);
}

bool QelBase::bubbleEvent(ObjectEvent* e)
{
    // A disabled object ends the climb with false, so its ancestors never see the event.
    if (bDisabled) return false;
    if (onBubbleEvent(e)) return true;
    return parent ? static_cast<QelBase*>(parent)->bubbleEvent(e) : false;
}

bool QelBase::onCaptureEvent(ObjectEvent* e)
{
    return pEventDelegate ? pEventDelegate->onCaptureEvent(e) : false;
}

bool QelBase::onEvent(ObjectEvent* e)
{
    return pEventDelegate ? pEventDelegate->onEvent(e) : false;
}

bool QelBase::onBubbleEvent(ObjectEvent* e)
{
    return pEventDelegate ? pEventDelegate->onBubbleEvent(e) : false;
}

void QelBase::onQELmodeChange(i32, i32) {}

void QelBase::netSerialize(Packet*)
{
    // Properties, marker and child list are written by the network layer's packets when they exist.
}

void QelBase::onRemoteCallA() {}

void QelBase::onRemoteCallB() {}

void QelBase::destroyChildren()
{
    while (BasicLink* child = lastChild) child->destroy();
}

void QelBase::addChild(QelBase* child)
{
    appendChild(child);
}

void QelBase::removeChild(QelBase* child)
{
    unlinkChild(child);
}

void QelBase::registerProperties(PropertyContainer* container)
{
    // The objectUID property and the "StateBase" container arrive with the property classes.
    (void)container;
}
