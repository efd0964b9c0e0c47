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

bool RPC::acceptsReceived(NetRole*)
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

bool TargetedRPC::acceptsReceived(NetRole*)
{
    return target != nullptr;
}

bool isWithin(const BasicLink* node, const BasicLink* candidate)
{
    for (; node; node = node->parent)
        if (node == candidate) return true;
    return false;
}

i32 treeLevelOf(const BasicLink* node)
{
    i32 level = 0;
    for (; node && level <= MAX_REMOTE_TREE_DEPTH; node = node->parent) ++level;
    return level;
}

bool subtreeFitsLevels(const BasicLink* root, i32 levels)
{
    const BasicLink* node = root;
    for (i32 level = 1;;) {
        if (level > levels) return false;
        if (node->firstChild) {
            node = node->firstChild;
            ++level;
            continue;
        }
        while (node != root && !node->next) {
            node = node->parent;
            --level;
        }
        if (node == root) return true;
        node = node->next;
    }
}

bool keepsRemoteTreeDepth(const BasicLink* parent, const BasicLink* subtree)
{
    return subtreeFitsLevels(subtree, MAX_REMOTE_TREE_DEPTH - treeLevelOf(parent));
}
