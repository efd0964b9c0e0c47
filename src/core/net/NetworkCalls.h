#pragma once
// The network layer's own remote calls: seeding the role's random generator and the remote
// delete of an object.
#include "core/net/RPC.h"

class RPCSeedRandom : public TargetedRPC {
public:
    RPCSeedRandom();
    ClassInfo* getClass() override;
    void serialize(Packet* packet) override;
    void registerProperties(PropertyContainer* container) override;
    void execute() override;
    static void* create();
    static ClassInfo classInfo;
    u32 seed = 0;
};

// Removes o from the role's object map and deletes it.
class RPCUnregisterObject : public TargetedRPC {
public:
    RPCUnregisterObject();
    ClassInfo* getClass() override;
    void serialize(Packet* packet) override;
    void registerProperties(PropertyContainer* container) override;
    void execute() override;
    // A peer may not delete the call's target or the role running the call, nor an ancestor of
    // either.
    bool acceptsReceived(NetRole* role, Packet& in) override;
    static void* create();
    static ClassInfo classInfo;
    QelBase* o = nullptr;
};

// The remote delete: sent to the other side when the rules say so, then run here.
void unregisterObjectEverywhere(QelBase* target, QelBase* o);
