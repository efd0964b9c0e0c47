#pragma once
// The record every walk of a child list uses. The next sibling is read before the current child
// is visited and a dead child is destroyed only when the walk moves past it, so a child may mark
// itself or any sibling dead during its visit.
#include "core/Types.h"

class BasicLink;

enum ChildIteratorFlags : i32 {
    ITERATE_BACKWARDS = 1,     // from the last child to the first
    ITERATE_DESTROY_DEAD = 2,  // destroy dead children met on the way
    ITERATE_HIDDEN = 4,        // also yield hidden children
};

struct ChildIterator {
    ChildIterator(BasicLink* owner, i32 flags);

    // The next child to visit, or null (and done set) at the end.
    BasicLink* next();

    u8 done = 0;
    BasicLink* current = nullptr;
    i32 flags;
    BasicLink* owner;
    BasicLink* upcoming;  // the child to look at next
};
