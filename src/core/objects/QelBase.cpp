#include "core/objects/QelBase.h"

#include <unordered_set>
#include <vector>

#include "core/objects/ChildIterator.h"
#include "core/objects/ClassInfo.h"
#include "core/engine/ErrorManager.h"
#include "core/engine/Formatting.h"
#include "core/net/NetRole.h"
#include "core/net/NetworkCalls.h"
#include "core/net/Packet.h"
#include "core/net/RPC.h"
#include "core/engine/Qel.h"
#include "core/net/QelNetwork.h"
#include "core/net/TypedProperties.h"

QEL_REGISTER_CLASS(QelBase, BasicLink, QelBase::create);

void* QelBase::create()
{
    return new QelBase;
}

QelBase::QelBase() : liveLink(this)
{
    if (qel && qel->liveObjects) qel->liveObjects->appendChild(&liveLink);
}

ClassInfo* QelBase::getClassInfo()
{
    return &classInfo;
}

QelBase::~QelBase()
{
    // Registered objects leave only through destroy, which deletes them on every peer.
    if (objectUID > 0 && THEROLE)
        QEL_ERROR("Deletion of registered object %d is not allowed (use NETDELETE instead).", objectUID);
    // Whatever its UID, no role may keep a freed object.
    NetRole::forgetEverywhere(this);
    // Each child leaves this list in its own destructor.
    while (BasicLink* child = lastChild) child->destroy();
    if (liveLink.parent) liveLink.parent->unlinkChild(&liveLink);
    pointers.clear();
    if (parent) parent->unlinkChild(this);
    deleteChildren();
}

void QelBase::destroy()
{
    if (objectUID > 0 && THEROLE)
        unregisterObjectEverywhere(THEROLE->pCallTarget, this);
    else
        delete this;
}

void QelBase::tick(double time, double dt)
{
    StateBase::tick(time, dt);
    ChildIterator children(this, ITERATE_DESTROY_DEAD);
    while (BasicLink* child = children.next()) static_cast<QelBase*>(child)->tick(time, dt);
}

void QelBase::render()
{
    ChildIterator children(this, ITERATE_DESTROY_DEAD);
    while (BasicLink* child = children.next()) static_cast<QelBase*>(child)->render();
}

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
    if (parent && static_cast<QelBase*>(parent)->captureEvent(e)) return true;
    return onCaptureEvent(e);
}

bool QelBase::bubbleEvent(ObjectEvent* e)
{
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

namespace {

constexpr u32 OBJECT_MARKER = 0xfefdfcfb;

const BasicLink* rootOf(const BasicLink* node)
{
    while (node->parent) node = node->parent;
    return node;
}

// The children named by a received record: each must be free (no parent), must not be the
// receiver or one of its ancestors nor hold the current role (which its owner keeps), may appear
// once, and must not make the tree deeper than a peer may. Linear in the list and the subtrees,
// which are walked from the packet's budget.
bool acceptChildren(QelBase* receiver, const std::vector<QelBase*>& children, Packet* packet)
{
    // A free object holds the receiver (or the role) only when it is the root of its tree. When
    // the walk up stops short of the root, the level is past the bound and no child fits.
    const TreePlace receiverPlace = placeInTree(receiver, packet->treeWalkLeft);
    const BasicLink* receiverRoot = receiverPlace.top;
    NetRole* role = THEROLE;
    const BasicLink* roleRoot = role ? rootOf(role) : nullptr;
    const i32 levelsLeft = MAX_REMOTE_TREE_DEPTH - receiverPlace.level;
    std::unordered_set<const QelBase*> named;
    named.reserve(children.size());
    for (QelBase* child : children) {
        if (child->parent || child == receiverRoot || child == roleRoot) {
            packet->fail(format("Object %d cannot become a child of object %d.", child->objectUID, receiver->objectUID));
            return false;
        }
        if (!named.insert(child).second) {
            packet->fail(format("Object %d is named twice as a child.", child->objectUID));
            return false;
        }
        if (!subtreeFitsLevels(child, levelsLeft, packet->treeWalkLeft)) {
            if (packet->treeWalkLeft <= 0)
                packet->fail("The packet's records walk too much of the tree.");
            else
                packet->fail(format("Object %d would make the tree too deep below object %d.", child->objectUID,
                                    receiver->objectUID));
            return false;
        }
    }
    return true;
}

}  // namespace

void QelBase::netSerialize(Packet* packet)
{
    // A refused record leaves the fields it carries as they were, those read before the fault too.
    const StateBase keptState = *this;
    const i32 keptUID = objectUID;
    serializeProperties(packet);
    if (!packet->bWriting && !packet->failed()) checkReceivedProperties(packet);
    serializeChildren(packet);
    if (!packet->bWriting && packet->failed()) {
        static_cast<StateBase&>(*this) = keptState;
        objectUID = keptUID;
    }
}

void QelBase::checkReceivedProperties(Packet*) {}

void QelBase::serializeProperties(Packet* packet)
{
    PropertyContainer* properties = makePropertyContainer();
    properties->doValue(packet);
    delete properties;

    if (packet->modeFlags & PACKET_PERSISTENT) {
        u8 bytes[4];
        for (int i = 0; i < 4; ++i) bytes[i] = u8(OBJECT_MARKER >> (8 * i));
        packet->doBytes(bytes, 4);
        const u32 marker = u32(bytes[0]) | u32(bytes[1]) << 8 | u32(bytes[2]) << 16 | u32(bytes[3]) << 24;
        if (!packet->bWriting && !packet->failed() && marker != OBJECT_MARKER) packet->fail("marker==0xfefdfcfb");
    }
}

void QelBase::serializeChildren(Packet* packet)
{
    if (packet->failed()) return;
    // Cleared first: reading only ever sets the bit.
    u8 hasChildren = packet->bWriting && firstChild ? 1 : 0;
    packet->doBit(hasChildren, 0);
    if (!hasChildren || packet->failed()) return;

    if (packet->bWriting) {
        const bool registeredOnly = (packet->modeFlags & PACKET_NETWORK) != 0;
        for (BasicLink* link = firstChild; link; link = link->next) {
            QelBase* child = static_cast<QelBase*>(link);
            if (registeredOnly && child->objectUID <= 0) continue;
            packet->doPointer2(child);
        }
        QelBase* none = nullptr;
        packet->doPointer2(none);
        return;
    }
    // The whole list is checked before any child is linked, so a refused record leaves the tree
    // as it was.
    std::vector<QelBase*> received;
    for (;;) {
        QelBase* child = nullptr;
        if (!packet->doPointer2(child)) break;
        received.push_back(child);
    }
    if (packet->failed() || !acceptChildren(this, received, packet)) return;
    for (QelBase* child : received) appendChild(child);
}

PropertyContainer* QelBase::makePropertyContainer()
{
    auto* container = new PropertyContainer(
        0, getClassInfo()->name + format(" (%08llx)", static_cast<unsigned long long>(reinterpret_cast<uintptr_t>(this))));
    registerProperties(container);
    return container;
}

void QelBase::netGotoState(i32 s, double delay)
{
    NetRole* role = THEROLE;
    QEL_ASSERT(role);
    if (delay == 0.0) {
        if (stateGoto == s) return;
        stateGoto = s;
        stateLeft = 0.0;
        state = s;
        timeInState = 0.0;
        onStateChanged();
        return;
    }
    // Each block puts the flag it clears back on every way out.
    struct Restore {
        bool& flag;
        bool saved;
        ~Restore() { flag = saved; }
    };
    {
        Restore restore{role->bInClientRPC, role->bInClientRPC};
        if (role->bServer) {
            role->bInClientRPC = false;
            if (stateGoto != s) {
                stateLeft = delay;
                stateGoto = s;
                if (delay <= 0.0) {
                    timeInState = 0.0;
                    state = s;
                    onStateChanged();
                }
            }
        }
    }
    {
        Restore restore{role->bInServerRPC, role->bInServerRPC};
        if (!role->bServer) {
            role->bInServerRPC = false;
            if (stateGoto != s) {
                // The client waits for the server's switch.
                stateGoto = s;
                stateLeft = 999999.0;
            }
        }
    }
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
    container->appendChild(new PropertyInt(PROPERTY_NONETWORK | PROPERTY_NOLOCAL, "objectUID", &objectUID));
    auto* stateProperties = new PropertyContainer(0, "StateBase");
    container->appendChild(stateProperties);
    StateBase::registerProperties(stateProperties);
}
