/*
 * Implements two calls that act on the current role, one reseeding its random generator and one
 * deleting an object. Each serialize serves both directions, so the order of its fields is the
 * wire format. A received call is read, checked with acceptsReceived and then executed by the
 * role.
 */
#include "core/net/NetworkCalls.h"

#include "core/objects/ClassInfo.h"
#include "core/net/NetRole.h"
#include "core/net/Packet.h"
#include "core/net/QelNetwork.h"
#include "core/net/TypedProperties.h"

QEL_REGISTER_CLASS_HASH(RPCSeedRandom, "_cfad751b", 0xcfad751bu, RPC, RPCSeedRandom::create);
QEL_REGISTER_CLASS_HASH(RPCUnregisterObject, "_4472ef3a", 0x4472ef3au, RPC, RPCUnregisterObject::create);

RPCSeedRandom::RPCSeedRandom() : TargetedRPC(true, true) {}

void* RPCSeedRandom::create()
{
    return static_cast<void*>(static_cast<RPC*>(new RPCSeedRandom));
}

ClassInfo* RPCSeedRandom::getClass()
{
    return &classInfo;
}

void RPCSeedRandom::serialize(Packet* packet)
{
    packet->doPointer2(target);
    u8 bytes[4];
    // The lowest byte goes first on every machine: 0x12345678 travels as 78 56 34 12.
    for (int i = 0; i < 4; ++i) bytes[i] = u8(seed >> (8 * i));
    packet->doBytes(bytes, 4);
    if (!packet->bWriting && !packet->failed())
        seed = u32(bytes[0]) | u32(bytes[1]) << 8 | u32(bytes[2]) << 16 | u32(bytes[3]) << 24;
}

void RPCSeedRandom::registerProperties(PropertyContainer* container)
{
    addPropertyDWORD(container, "seed", &seed);
}

void RPCSeedRandom::execute()
{
    THEROLE->seedRandom(seed);
}

RPCUnregisterObject::RPCUnregisterObject() : TargetedRPC(true, true) {}

void* RPCUnregisterObject::create()
{
    return static_cast<void*>(static_cast<RPC*>(new RPCUnregisterObject));
}

ClassInfo* RPCUnregisterObject::getClass()
{
    return &classInfo;
}

void RPCUnregisterObject::serialize(Packet* packet)
{
    packet->doPointer2(target);
    packet->doPointer2(o);
}

void RPCUnregisterObject::registerProperties(PropertyContainer* container)
{
    addPropertyPointer(container, "o", &o);
}

void RPCUnregisterObject::execute()
{
    // Unregistering reads and resets the object's UID, so it has to come before the delete. A null
    // o passes through both lines without effect.
    THEROLE->unregisterObject(o);
    delete o;
}

bool RPCUnregisterObject::acceptsReceived(NetRole* role, Packet& in)
{
    if (!TargetedRPC::acceptsReceived(role, in)) return false;
    // Deleting the role here would destroy it while its own readCall is still running.
    return !o || (!isWithin(target, o) && !isWithin(role, o));
}

void unregisterObjectEverywhere(QelBase* target, QelBase* o)
{
    RPCUnregisterObject call;
    call.target = target;
    call.o = o;
    // The call is written out while o still has its UID; executing it first could leave a freed
    // object to serialize. Callers must not use o afterwards.
    if (call.executeRemotely()) THEROLE->queueRPC(&call);
    call.executeLocally();
}
