#include "game/objects/ObjectGroup.h"

#include "core/objects/ChildIterator.h"

void ObjectGroup::frame()
{
    // The iterator reads each successor before handing out a member, so a member appended while
    // the last one is framed waits for the next walk. A game object's render is its frame.
    ChildIterator members(this, ITERATE_DESTROY_DEAD);
    while (BasicLink* member = members.next()) static_cast<QelBase*>(member)->render();
}
