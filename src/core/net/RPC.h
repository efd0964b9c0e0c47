#pragma once
// A remote call: names an operation on an engine object with its parameters, writes itself into a
// packet, and knows on which side of a networked game it runs (server, clients or both). The side
// that makes a call asks executeRemotely whether it must be sent, hands it to the current role to
// be queued, then runs it here with executeLocally when this side is one it runs on.
#include "core/Types.h"

class BasicLink;
class ClassInfo;
class NetRole;
class Packet;
class PropertyContainer;
class QelBase;

class RPC {
public:
    RPC() = default;
    RPC(bool server, bool clients) : bServer(server), bClients(clients) {}
    virtual ClassInfo* getClass();
    virtual void serialize(Packet* packet);
    virtual void registerProperties(PropertyContainer* container);
    virtual void execute();
    // Whether a call read from the packet of a peer may run now; the default takes every call.
    virtual bool acceptsReceived(NetRole* role, Packet& in);
    virtual ~RPC() = default;

    // Fatal when a client makes a server call that is not client-callable outside a server call;
    // true when the call must be sent to the other side.
    bool executeRemotely();
    // Runs the call when this side is one it runs on, with the role's in-call flags set for it.
    void executeLocally();
    // Saves the role's in-call flags and sets them to the call's sides.
    void enterRole();

    static void* create();
    static ClassInfo classInfo;

    bool bServer = false;
    bool bClients = false;
    bool bClientCallable = false;
    bool bSavedInServerRPC = false;
    bool bSavedInClientRPC = false;
};

// A call that acts on one engine object, its target.
class TargetedRPC : public RPC {
public:
    using RPC::RPC;
    // A call from a peer must name its target.
    bool acceptsReceived(NetRole* role, Packet& in) override;

    QelBase* target = nullptr;
};

// The node is the candidate itself or lies below it.
bool isWithin(const BasicLink* node, const BasicLink* candidate);

// The deepest a tree may grow through a peer's add-child: far above what the game builds, and far
// below what deleting a tree can take (it recurses a few calls a level).
constexpr i32 MAX_REMOTE_TREE_DEPTH = 1000;
// The walks below take each node they pass from nodesLeft (a packet's treeWalkLeft), so that what
// one packet can make them walk is bounded; a spent budget fails them as a tree too deep does.

// Where a node is in its tree, walked up from the node: the highest node reached and the node's
// level below it, the root being level 1. The walk stops past MAX_REMOTE_TREE_DEPTH or once
// nodesLeft is spent; either gives a level past the bound, and top is then not the root.
struct TreePlace {
    const BasicLink* top;
    i32 level;
};
TreePlace placeInTree(const BasicLink* node, i64& nodesLeft);
// Whether the subtree spans at most the given number of levels (itself being one). Walks without
// recursion and stops at the first node too deep.
bool subtreeFitsLevels(const BasicLink* root, i32 levels, i64& nodesLeft);
// Whether linking the free subtree below the parent keeps the tree within MAX_REMOTE_TREE_DEPTH. A
// subtree that holds the parent is never linked below it, so it passes.
bool keepsRemoteTreeDepth(const BasicLink* parent, const BasicLink* subtree, i64& nodesLeft);
