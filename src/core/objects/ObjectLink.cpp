/*
 * Clears the links so that ~BasicLink, running next, unlinks and deletes nothing.
 */
#include "core/objects/ObjectLink.h"

ObjectLink::~ObjectLink()
{
    parent = nullptr;
    firstChild = nullptr;
    lastChild = nullptr;
}
