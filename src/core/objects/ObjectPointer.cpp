/*
 * Keeps an aimed pointer linked in its target's list. Changes go through set, so a target emptying
 * its list with clear nulls each pointer and tells its owner, if it has one.
 */
#include "core/objects/ObjectPointer.h"

#include "core/screens/FocusManager.h"
#include "core/objects/ObjectEvent.h"
#include "core/engine/Qel.h"
#include "core/objects/QelBase.h"

ObjectPointer::~ObjectPointer()
{
    set(nullptr);
}

void ObjectPointer::set(QelBase* object)
{
    const bool wasAimed = target != nullptr;
    if (target) target->pointers.unlinkChild(this);
    target = object;
    if (object) {
        object->pointers.appendChild(this);
        return;
    }
    // Only a change from aimed to null is reported; clearing twice sends one event.
    if (!wasAimed || !owner) return;
    ObjectEvent event;
    event.code = EVENT_POINTER_CLEARED;
    event.target = owner;
    event.dispatcher = qel ? qel->pFocusManager : nullptr;
    event.param1 = this;
    FocusManager::deliver(event);
}

ObjectPointerList::~ObjectPointerList()
{
    clear();
}

void ObjectPointerList::clear()
{
    while (firstChild) static_cast<ObjectPointer*>(firstChild)->set(nullptr);
}
