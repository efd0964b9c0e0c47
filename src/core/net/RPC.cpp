/*
 * Side flags on the call are weighed against the current role: executeRemotely answers whether the
 * call must be sent, and executeLocally runs execute if this side takes part. While it runs, the
 * role carries the call's flags, which can keep nested calls from being sent again or refused. The
 * tree walks at the end follow parent and child links without recursion and draw on one budget
 * passed by reference, so a caller can bound several checks together.
 */
#include "core/net/RPC.h"

#include "core/objects/BasicLink.h"
#include "core/objects/ClassInfo.h"
#include "core/engine/ErrorManager.h"
#include "core/net/NetRole.h"
#include "core/net/QelNetwork.h"

namespace {
void* createRPC()
{
    return static_cast<void*>(new RPC);
}
}  // namespace

QEL_REGISTER_CLASS(RPC, RPC, createRPC);

void* RPC::create()
{
    return createRPC();
}

ClassInfo* RPC::getClass()
{
    return &classInfo;
}

void RPC::serialize(Packet*) {}

void RPC::registerProperties(PropertyContainer*) {}

void RPC::execute() {}

bool RPC::acceptsReceived(NetRole*, Packet&)
{
    return true;
}

bool RPC::executeRemotely()
{
    NetRole* role = THEROLE;
    QEL_ASSERT(role);
    if (!bClientCallable && !role->bServer && bServer && !role->bInServerRPC)
        QEL_ERROR("Can't call '%s' client-side.", getClass()->name.c_str());
    // The server passes calls on to the clients; a client passes client-callable ones to the server.
    if (role->bServer && bClients && !role->bInClientRPC) return true;
    if (bClientCallable && !role->bServer && bServer && !role->bInServerRPC) return true;
    return false;
}

// The saved flags live in the call, so a nested execution needs an RPC object of its own. THEROLE
// must not be null; executeLocally checks that first.
void RPC::enterRole()
{
    NetRole* role = THEROLE;
    bSavedInServerRPC = role->bInServerRPC;
    bSavedInClientRPC = role->bInClientRPC;
    role->bInServerRPC = bServer;
    role->bInClientRPC = bClients;
}

void RPC::executeLocally()
{
    NetRole* role = THEROLE;
    QEL_ASSERT(role);
    if (!((role->bServer && bServer) || (!role->bServer && bClients))) return;
    enterRole();
    // The flags are restored on every way out, so executions nest.
    struct Restore {
        RPC* call;
        NetRole* role;
        ~Restore()
        {
            role->bInServerRPC = call->bSavedInServerRPC;
            role->bInClientRPC = call->bSavedInClientRPC;
        }
    } restore{this, role};
    execute();
}

bool TargetedRPC::acceptsReceived(NetRole*, Packet&)
{
    return target != nullptr;
}

bool isWithin(const BasicLink* node, const BasicLink* candidate)
{
    for (; node; node = node->parent)
        if (node == candidate) return true;
    return false;
}

TreePlace placeInTree(const BasicLink* node, i64& nodesLeft)
{
    TreePlace place{node, 1};
    for (; place.top->parent; ++place.level) {
        // Level 1001 marks failure for both causes, and top is then wherever the walk stopped.
        if (place.level > MAX_REMOTE_TREE_DEPTH || nodesLeft <= 0) return {place.top, MAX_REMOTE_TREE_DEPTH + 1};
        --nodesLeft;
        place.top = place.top->parent;
    }
    return place;
}

bool subtreeFitsLevels(const BasicLink* root, i32 levels, i64& nodesLeft)
{
    const BasicLink* node = root;
    for (i32 level = 1;;) {
        if (level > levels || nodesLeft <= 0) return false;
        --nodesLeft;
        if (node->firstChild) {
            node = node->firstChild;
            ++level;
            continue;
        }
        // Climbs to the nearest node with a next sibling, but never past root, so root's own
        // siblings stay out.
        while (node != root && !node->next) {
            node = node->parent;
            --level;
        }
        if (node == root) return true;
        node = node->next;
    }
}

bool keepsRemoteTreeDepth(const BasicLink* parent, const BasicLink* subtree, i64& nodesLeft)
{
    const TreePlace place = placeInTree(parent, nodesLeft);
    // A free subtree holds the parent only as the root of its tree.
    if (place.top == subtree && place.level <= MAX_REMOTE_TREE_DEPTH) return true;
    // With the parent at level 998, two levels remain for the subtree. A failed placeInTree gives
    // 1001, leaving -1, which the first test refuses.
    return subtreeFitsLevels(subtree, MAX_REMOTE_TREE_DEPTH - place.level, nodesLeft);
}
