/*
 * Keeps the sibling chain and the owner's two end pointers in step through insertion, removal and
 * destruction. The destructor takes the node out of its parent's list, if it has one, and then
 * empties its own, so a subtree is deleted by recursion.
 */
#include "core/objects/BasicLink.h"

#include "core/objects/ClassInfo.h"

namespace {
void* createBasicLink()
{
    return new BasicLink;
}
}  // namespace

QEL_REGISTER_CLASS(BasicLink, BasicLink, createBasicLink);

ClassInfo* BasicLink::getClassInfo()
{
    return &classInfo;
}

BasicLink::~BasicLink()
{
    if (parent) parent->unlinkChild(this);
    deleteChildren();
}

void BasicLink::destroy()
{
    delete this;
}

void BasicLink::appendChild(BasicLink* node)
{
    node->parent = this;
    node->next = nullptr;
    node->prev = lastChild;
    if (lastChild)
        lastChild->next = node;
    else
        firstChild = node;
    lastChild = node;
}

void BasicLink::prependChild(BasicLink* node)
{
    node->parent = this;
    node->prev = nullptr;
    node->next = firstChild;
    if (firstChild)
        firstChild->prev = node;
    else
        lastChild = node;
    firstChild = node;
}

void BasicLink::unlinkChild(BasicLink* node)
{
    if (node->prev)
        node->prev->next = node->next;
    else
        firstChild = node->next;
    if (node->next)
        node->next->prev = node->prev;
    else
        lastChild = node->prev;
    node->parent = nullptr;
}

void BasicLink::deleteChildren()
{
    while (BasicLink* child = lastChild) {
        // Unlinking clears the child's parent, so the child's destructor does not unlink it a
        // second time.
        unlinkChild(child);
        delete child;
    }
}
