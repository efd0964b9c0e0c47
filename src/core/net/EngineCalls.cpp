#include "core/net/EngineCalls.h"

#include "core/objects/ClassInfo.h"
#include "core/engine/Logger.h"
#include "core/net/NetRole.h"
#include "core/net/Packet.h"
#include "core/net/QelNetwork.h"
#include "core/net/TypedProperties.h"

#define QEL_CALL_CLASS(Class, name, hash)                                                \
    QEL_REGISTER_CLASS_HASH(Class, name, hash, RPC, Class::create);                      \
    Class::Class() : TargetedRPC(true, true) {}                                          \
    void* Class::create() { return static_cast<void*>(static_cast<RPC*>(new Class)); }   \
    ClassInfo* Class::getClass() { return &classInfo; }

QEL_CALL_CLASS(RPCDestroyChildren, "_ae3f6255", 0xae3f6255u)
QEL_CALL_CLASS(RPCAddChild, "_02468b57", 0x02468b57u)
QEL_CALL_CLASS(RPCRemoveChild, "_98af025c", 0x98af025cu)
QEL_CALL_CLASS(RPCRemoteCallA, "_67719ab0", 0x67719ab0u)
QEL_CALL_CLASS(RPCRemoteCallB, "_9a4605a1", 0x9a4605a1u)
QEL_CALL_CLASS(RPCSetState, "_21ae2a05", 0x21ae2a05u)
QEL_CALL_CLASS(RPCGotoState, "_7b13321b", 0x7b13321bu)

namespace {

// A peer can send a packet full of calls that are turned down, so their lines share the role's
// throttle with refused packets.
bool mayLogRefusal()
{
    NetRole* role = THEROLE;
    return !role || role->allowRefusalLine();
}

}  // namespace

void RPCDestroyChildren::serialize(Packet* packet)
{
    packet->doPointer2(target);
}

void RPCDestroyChildren::execute()
{
    if (target) target->destroyChildren();
}

bool RPCDestroyChildren::acceptsReceived(NetRole* role, Packet&)
{
    // The role's own children are its owner's as much as the role itself, so neither the role nor
    // a tree holding it is a target.
    return target && !isWithin(role, target);
}

void RPCAddChild::serialize(Packet* packet)
{
    packet->doPointer2(target);
    packet->doPointer2(obj);
}

void RPCAddChild::registerProperties(PropertyContainer* container)
{
    container->appendChild(new PropertyPointer(0, "obj", &obj, &QelBase::classInfo));
}

void RPCAddChild::execute()
{
    if (!target || !obj) return;
    // A second parent or a cycle would break the tree.
    if (obj->parent || isWithin(target, obj)) {
        if (mayLogRefusal()) QEL_LOG("Refused to add object %d to object %d.", obj->objectUID, target->objectUID);
        return;
    }
    target->addChild(obj);
}

bool RPCAddChild::acceptsReceived(NetRole* role, Packet& in)
{
    if (!target || !obj || isWithin(role, obj)) return false;
    // An object that has a parent is turned down by execute(): only a free one, which may be
    // linked, is walked for depth.
    return obj->parent || keepsRemoteTreeDepth(target, obj, in.treeWalkLeft);
}

void RPCRemoveChild::serialize(Packet* packet)
{
    packet->doPointer2(target);
    packet->doPointer2(obj);
}

void RPCRemoveChild::registerProperties(PropertyContainer* container)
{
    container->appendChild(new PropertyPointer(0, "obj", &obj, &QelBase::classInfo));
}

void RPCRemoveChild::execute()
{
    if (!target || !obj) return;
    if (obj->parent != target) {
        if (mayLogRefusal())
            QEL_LOG("Refused to remove object %d from object %d.", obj->objectUID, target->objectUID);
        return;
    }
    target->removeChild(obj);
}

bool RPCRemoveChild::acceptsReceived(NetRole* role, Packet&)
{
    // As with adding: the role, and a tree holding it, stay where its owner put them.
    return target && obj && !isWithin(role, obj);
}

void RPCRemoteCallA::serialize(Packet* packet)
{
    packet->doPointer2(target);
}

void RPCRemoteCallA::execute()
{
    if (target) target->onRemoteCallA();
}

void RPCRemoteCallB::serialize(Packet* packet)
{
    packet->doPointer2(target);
}

void RPCRemoteCallB::execute()
{
    if (target) target->onRemoteCallB();
}

void RPCSetState::serialize(Packet* packet)
{
    packet->doPointer2(target);
    packet->doInt(_state);
}

void RPCSetState::registerProperties(PropertyContainer* container)
{
    container->appendChild(new PropertyInt(0, "_state", &_state));
}

void RPCSetState::execute()
{
    if (target) target->state = _state;
}

void RPCGotoState::serialize(Packet* packet)
{
    packet->doPointer2(target);
    packet->doInt(_stateGoto);
    float delay = float(_stateLeft);
    packet->doHalfFloat(delay);
    if (!packet->bWriting && !packet->failed()) _stateLeft = delay;
}

void RPCGotoState::registerProperties(PropertyContainer* container)
{
    container->appendChild(new PropertyInt(0, "_stateGoto", &_stateGoto));
    container->appendChild(new PropertyDouble(PROPERTY_HALF, "_stateLeft", &_stateLeft));
}

void RPCGotoState::execute()
{
    if (target) target->netGotoState(_stateGoto, _stateLeft);
}
