#include "core/ObjectPointer.h"

#include "core/QelBase.h"

ObjectPointer::~ObjectPointer()
{
    set(nullptr);
}

void ObjectPointer::set(QelBase* object)
{
    if (target) target->pointers.unlinkChild(this);
    target = object;
    if (object) object->pointers.appendChild(this);
    // Telling the owner of a cleared pointer is the focus manager's event delivery, which arrives
    // with the focus and event dispatch.
}

ObjectPointerList::~ObjectPointerList()
{
    clear();
}

void ObjectPointerList::clear()
{
    while (firstChild) static_cast<ObjectPointer*>(firstChild)->set(nullptr);
}
