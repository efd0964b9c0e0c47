/*
 * Yields an owner's children one per call to next, passing over dead ones and, unless asked for,
 * hidden ones.
 */
#include "core/objects/ChildIterator.h"

#include "core/objects/BasicLink.h"

ChildIterator::ChildIterator(BasicLink* owner, i32 flags)
    : flags(flags), owner(owner), upcoming((flags & ITERATE_BACKWARDS) ? owner->lastChild : owner->firstChild)
{
}

BasicLink* ChildIterator::next()
{
    if (done) return nullptr;
    for (;;) {
        // The continue below also leads here, so a child found already dead is destroyed without
        // being yielded. A walk abandoned early leaves its current child undestroyed.
        if (current && (flags & ITERATE_DESTROY_DEAD) && current->bDead) {
            current->destroy();
            current = nullptr;
        }
        current = upcoming;
        if (!current) {
            done = 1;
            return nullptr;
        }
        upcoming = (flags & ITERATE_BACKWARDS) ? current->prev : current->next;
        if (current->bDead) continue;
        if (current->bHidden && !(flags & ITERATE_HIDDEN)) continue;
        return current;
    }
}
