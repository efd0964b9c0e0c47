#pragma once
// An intrusive tree node that is also the head of its own ordered child list. Adding, removing and
// walking children allocate nothing; objects leave a walked list by setting bDead.
#include "core/Types.h"

class ClassInfo;

class BasicLink {
public:
    BasicLink() = default;
    virtual ClassInfo* getClassInfo();
    // Unlinks the node from its parent, then deletes its children, last first, without destroy.
    virtual ~BasicLink();
    // Deletes the node.
    virtual void destroy();
    BasicLink(const BasicLink&) = delete;
    BasicLink& operator=(const BasicLink&) = delete;

    // The node must be in no list; it is not unlinked from an earlier one.
    void appendChild(BasicLink* node);
    void prependChild(BasicLink* node);
    // Removes the node from this list and clears its parent; its own sibling links are left as
    // they were (the next insertion overwrites them).
    void unlinkChild(BasicLink* node);
    // Unlinks and deletes the last child until none is left.
    void deleteChildren();

    static ClassInfo classInfo;

    BasicLink* prev = nullptr;
    BasicLink* next = nullptr;
    BasicLink* firstChild = nullptr;
    BasicLink* lastChild = nullptr;
    BasicLink* parent = nullptr;
    u8 bDead = 0;
    u8 bHidden = 0;
};
