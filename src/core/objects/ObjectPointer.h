#pragma once
// A pointer to an engine object that becomes null by itself when the object dies. While aimed, the
// pointer is a node in its target's `pointers` list.
#include "core/objects/BasicLink.h"

class QelBase;

class ObjectPointer : public BasicLink {
public:
    explicit ObjectPointer(QelBase* owner) : owner(owner) {}
    ~ObjectPointer() override;

    // Aims the pointer (null clears it). Aiming it at its own target moves it to the list's end.
    void set(QelBase* object);

    QelBase* target = nullptr;
    QelBase* owner;  // told when the pointer becomes null because its target died
};

// The list of pointers aimed at one object, in the order in which they were aimed.
class ObjectPointerList : public BasicLink {
public:
    // Clears every pointer still aimed at the object.
    ~ObjectPointerList() override;
    void clear();
};
