#pragma once
// The remote calls that keep the tree and the state machines of engine objects alike on every
// peer. Each runs on the server and on the clients; none is client-callable.
#include "core/net/RPC.h"

class RPCDestroyChildren : public TargetedRPC {
public:
    RPCDestroyChildren();
    ClassInfo* getClass() override;
    void serialize(Packet* packet) override;
    void execute() override;
    // Refused when the role that runs the call is the target or below it.
    bool acceptsReceived(NetRole* role, Packet& in) override;
    static void* create();
    static ClassInfo classInfo;
};

// Adds obj to the target's children when obj has no parent and is not the target or one of its
// ancestors.
class RPCAddChild : public TargetedRPC {
public:
    RPCAddChild();
    ClassInfo* getClass() override;
    void serialize(Packet* packet) override;
    void registerProperties(PropertyContainer* container) override;
    void execute() override;
    // A peer may not hand the role (or a tree holding it) to a new parent: its owner keeps it. Nor
    // may it make the tree deeper than MAX_REMOTE_TREE_DEPTH.
    bool acceptsReceived(NetRole* role, Packet& in) override;
    static void* create();
    static ClassInfo classInfo;
    QelBase* obj = nullptr;
};

// Removes obj from the target's children when the target is its parent.
class RPCRemoveChild : public TargetedRPC {
public:
    RPCRemoveChild();
    ClassInfo* getClass() override;
    void serialize(Packet* packet) override;
    void registerProperties(PropertyContainer* container) override;
    void execute() override;
    // A peer may not take the role (or a tree holding it) from its parent.
    bool acceptsReceived(NetRole* role, Packet& in) override;
    static void* create();
    static ClassInfo classInfo;
    QelBase* obj = nullptr;
};

class RPCRemoteCallA : public TargetedRPC {
public:
    RPCRemoteCallA();
    ClassInfo* getClass() override;
    void serialize(Packet* packet) override;
    void execute() override;
    static void* create();
    static ClassInfo classInfo;
};

class RPCRemoteCallB : public TargetedRPC {
public:
    RPCRemoteCallB();
    ClassInfo* getClass() override;
    void serialize(Packet* packet) override;
    void execute() override;
    static void* create();
    static ClassInfo classInfo;
};

// Sets the target's state only: no clock reset, no onStateChanged.
class RPCSetState : public TargetedRPC {
public:
    RPCSetState();
    ClassInfo* getClass() override;
    void serialize(Packet* packet) override;
    void registerProperties(PropertyContainer* container) override;
    void execute() override;
    static void* create();
    static ClassInfo classInfo;
    i32 _state = 0;
};

// A timed switch whose timing the server decides (QelBase::netGotoState); the delay travels as a
// 16-bit float.
class RPCGotoState : public TargetedRPC {
public:
    RPCGotoState();
    ClassInfo* getClass() override;
    void serialize(Packet* packet) override;
    void registerProperties(PropertyContainer* container) override;
    void execute() override;
    static void* create();
    static ClassInfo classInfo;
    i32 _stateGoto = 0;
    double _stateLeft = 0.0;
};
