/*
 * Checks how a network role decides about remote calls, registers objects under UIDs and exchanges
 * its own state. A call asks the current role whether it must be sent, is queued into the role's
 * packet if so, and then runs locally if this side is one of its own. The role that is current
 * decides everything, from the side a call is made on to the map in which UIDs are looked up, so
 * the tests lend roles back and forth to play server and client in one process. Fatal errors are
 * caught as text.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <random>
#include <sstream>

#include "NetworkFixture.h"
#include "core/objects/ClassInfo.h"
#include "core/net/EngineCalls.h"
#include "core/screens/FocusManager.h"
#include "core/net/NetRoleState.h"
#include "core/net/NetworkCalls.h"
#include "support/FatalErrorCatcher.h"

using testing::HasSubstr;

namespace {

// A call that counts its runs and records the role's in-call flags while it runs.
struct CountingCall : RPC {
    CountingCall(bool server, bool clients, bool callable) : RPC(server, clients) { bClientCallable = callable; }
    void execute() override
    {
        // The flags are copied during the run because the role gets its old ones back afterwards,
        // when they would no longer show what the call saw.
        ++runs;
        sawServerFlag = THEROLE->bInServerRPC;
        sawClientFlag = THEROLE->bInClientRPC;
    }
    int runs = 0;
    bool sawServerFlag = false, sawClientFlag = false;
};

// The way every call is made: queued when it must be sent, then run here when it runs here.
bool make(RPC& call)
{
    const bool sent = call.executeRemotely();
    if (sent) THEROLE->queueRPC(&call);
    call.executeLocally();
    return sent;
}

}  // namespace

class CallRules : public NetworkTest {};

TEST_F(CallRules, sentRunOrRefusedBySideAndInCallFlags)
{
    struct Case {
        const char* what;
        bool serverSide, inServerCall, inClientCall;
        bool runsOnServer, runsOnClients, clientCallable;
        bool sent;
        int runs;
    };
    // A server sends a call that also runs on clients, unless it is already inside a client call,
    // which the clients run themselves. A client sends a server call only when it is
    // client-callable and then leaves the running to the server. Inside a server call a client
    // sends nothing and runs just what includes clients.
    const Case cases[] = {
        {"server makes a call for both sides", true, false, false, true, true, false, true, 1},
        {"server inside a client call", true, false, true, true, true, false, false, 1},
        {"server call that runs on the server only", true, false, false, true, false, false, false, 1},
        {"client inside a server call", false, true, false, true, true, false, false, 1},
        {"client-callable server call from a client", false, false, false, true, false, true, true, 0},
        {"server-only call inside a server call on a client", false, true, false, true, false, false, false, 0},
        {"client-only call on a client", false, false, false, false, true, false, false, 1},
    };
    for (const Case& c : cases) {
        // A new role for each case starts with an empty packet, so any content in it comes from
        // this one call.
        NetRole* role = makeRole(c.serverSide);
        role->bInServerRPC = c.inServerCall;
        role->bInClientRPC = c.inClientCall;
        CountingCall call(c.runsOnServer, c.runsOnClients, c.clientCallable);
        EXPECT_EQ(make(call), c.sent) << c.what;
        EXPECT_EQ(call.runs, c.runs) << c.what;
        EXPECT_EQ(role->packet.size() > 0, c.sent) << c.what;
        if (call.runs) {
            // While the call runs, the flags describe the call itself and replace those of the
            // surrounding one.
            EXPECT_EQ(call.sawServerFlag, c.runsOnServer) << c.what;
            EXPECT_EQ(call.sawClientFlag, c.runsOnClients) << c.what;
        }
        // The role's flags are back as they were.
        EXPECT_EQ(role->bInServerRPC, c.inServerCall) << c.what;
        EXPECT_EQ(role->bInClientRPC, c.inClientCall) << c.what;
    }
}

TEST_F(CallRules, aClientMakingAServerCallOutsideOneIsFatal)
{
    makeRole(false);
    FatalErrorCatcher catcher;
    // It runs on the server, is not client-callable and is not made inside a server call, so a
    // client has no right to make it.
    CountingCall call(true, true, false);
    EXPECT_THAT(fatalMessageOf([&] { make(call); }), HasSubstr("Error: Can't call 'RPC' client-side.\n Function: RPC::executeRemotely()"));
    EXPECT_EQ(call.runs, 0);
}

TEST_F(CallRules, remoteDeleteOnTheServerIsQueuedAndDeletesTheObject)
{
    NetRole* server = makeRole(true);
    QelBase* parent = add(server);
    QelBase* doomed = add(server, parent);
    add(nullptr, doomed);  // an unregistered child goes with it
    // Copied first, because destroy() deletes the object and its members cannot be read
    // afterwards.
    const i32 uid = doomed->objectUID;
    doomed->destroy();
    EXPECT_EQ(parent->firstChild, nullptr);
    // lookupObject answers null for an unknown UID, whereas findObject is fatal, so only the
    // former can prove that something is missing.
    EXPECT_EQ(server->lookupObject(uid), nullptr);
    // Header 3 (bits 0 and 1 of the reserved byte), the call's class, its target (the role) and o.
    ASSERT_GT(server->packet.size(), 1);
    EXPECT_EQ(server->packet.data()[0], 0x03);
    // The role counts queued calls by the numbered id of their class.
    EXPECT_EQ(server->rpcCounts.at(size_t(RPCUnregisterObject::classInfo.id)), 1);

    // A null object is left alone: what is registered stays registered, in its place.
    const size_t registered = server->objects.size();
    RPCUnregisterObject nothing;
    nothing.execute();
    EXPECT_EQ(server->objects.size(), registered);
    EXPECT_EQ(server->lookupObject(parent->objectUID), parent);
}

TEST_F(CallRules, twoQueuedCallsShareTheReservedBitByte)
{
    NetRole* server = makeRole(true);
    QelBase* target = add(server);
    RPCRemoteCallA first;
    first.target = target;
    RPCSetState second;
    second.target = target;
    second._state = -1;
    server->queueRPC(&first);
    server->queueRPC(&second);

    // The expected packet is built from plain fields: two header bits, class id, target UID, then
    // the arguments. RPCRemoteCallA has none, so the second header follows directly after its UID.
    // Those header bits still land in the first byte, since the byte reserved by the first header
    // has room for them.
    Packet expected(PACKET_NETWORK);
    i32 firstId = RPCRemoteCallA::classInfo.id, secondId = RPCSetState::classInfo.id, uid = target->objectUID, state = -1;
    u8 headers = 0x0F;  // two headers of type 3
    expected.doBit(headers, 0);
    expected.doBit(headers, 1);
    expected.doUInt(firstId);
    expected.doUInt(uid);
    expected.doBit(headers, 2);
    expected.doBit(headers, 3);
    expected.doUInt(secondId);
    expected.doUInt(uid);
    expected.doInt(state);
    EXPECT_EQ(hexOf(server->packet), hexOf(expected));
    EXPECT_EQ(server->packet.data()[0], 0x0F);
}

TEST_F(CallRules, findAndUnregisterObjects)
{
    NetRole* role = makeRole(true);
    QelBase* o = add(role);
    EXPECT_EQ(role->findObject(o->objectUID), o);

    FatalErrorCatcher catcher;
    EXPECT_THAT(fatalMessageOf([&] { role->findObject(99); }), HasSubstr("Error: Could not find object ID 99\n Function: NetRole::findObject()"));

    // Not in the map, and still its UID becomes -1.
    role->objects.erase(o->objectUID);
    role->unregisterObject(o);
    EXPECT_EQ(o->objectUID, -1);
    role->unregisterObject(nullptr);
    // The UID is -1 by now, so a second unregistering is a fatal error and not a silent repeat.
    // Null, just above, is accepted.
    EXPECT_THAT(fatalMessageOf([&] { role->unregisterObject(o); }), HasSubstr("Statement: o->isValidUID()"));

    // Deleted while no role is current, an object leaves the map: its UID finds nothing.
    auto* gone = new QelBase();
    role->registerObject(gone);
    const i32 uid = gone->objectUID;
    // Without a current role the object cannot find its map through THEROLE, and a stale entry
    // would leave the role pointing at deleted memory.
    lend(nullptr);
    delete gone;
    EXPECT_EQ(role->lookupObject(uid), nullptr);
}

TEST_F(CallRules, seedingMatchesTheReferenceGenerator)
{
    NetRole* role = makeRole(true);
    role->seedRandom(5489);
    std::mt19937 reference(5489);
    std::ostringstream state;
    // The generator's stream form lists its state words separated by spaces, followed here by its
    // position. Comparing the texts checks the 624 words without drawing a number.
    state << reference;
    std::ostringstream ours;
    for (u32 word : role->randomState) ours << word << ' ';
    ours << 624;
    EXPECT_EQ(ours.str(), state.str());
    // Position 624 is past the last word, so the first draw has to generate a new block.
    EXPECT_EQ(role->randomIndex, 624);
}

TEST_F(CallRules, netGotoStateOnServerAndClient)
{
    NetRole* server = makeRole(true);
    QelBase* o = add(server);
    // With a delay, the server only notes the target state and the time left; the state itself
    // stays until that runs out. With a delay of 0 it changes at once.
    o->netGotoState(4, 2.0);
    EXPECT_EQ(o->stateGoto, 4);
    EXPECT_EQ(o->stateLeft, 2.0);
    EXPECT_EQ(o->state, 0);
    o->netGotoState(5, 0.0);
    EXPECT_EQ(o->state, 5);

    NetRole* client = makeRole(false);
    // Stands for a server call being run on the client, which is the condition under which a
    // client may make such a call.
    client->bInServerRPC = true;
    QelBase* mirror = add(client);
    mirror->netGotoState(4, 2.0);
    EXPECT_EQ(mirror->state, 0);
    // The client does not take over the 2.0 seconds but gets a far longer wait, so its own
    // countdown does not bring the change at that time.
    EXPECT_EQ(mirror->stateLeft, 999999.0);
    EXPECT_TRUE(client->bInServerRPC);
    mirror->netGotoState(6, 0.0);
    EXPECT_EQ(mirror->state, 6);
}

TEST_F(CallRules, stateCallsSetTheStateAndCarryTheDelayAsAHalfFloat)
{
    NetRole* server = makeRole(true);
    QelBase* o = add(server);
    o->timeInState = 3.0;
    RPCSetState set;
    set.target = o;
    set._state = 9;
    set.executeLocally();
    EXPECT_EQ(o->state, 9);
    // Setting the state this way does not restart the time spent in it.
    EXPECT_EQ(o->timeInState, 3.0);

    // 0.25 is exact as a half float. 0.1 is 1.6 * 2^-4, and its fraction 0.6 * 1024 = 614.4 is
    // stored as 614, which gives 0.0999755859375.
    for (auto [sent, arrives] : {std::pair{0.25, 0.25}, {0.1, double(0.0999755859375f)}}) {
        RPCGotoState out;
        out.target = o;
        out._stateGoto = 2;
        out._stateLeft = sent;
        Packet packet(PACKET_NETWORK);
        out.serialize(&packet);
        turnToReading(packet);
        RPCGotoState in;
        in.serialize(&packet);
        EXPECT_EQ(in.target, o);
        EXPECT_EQ(in._stateGoto, 2);
        EXPECT_EQ(in._stateLeft, arrives);
    }
}

TEST_F(CallRules, onlyAClientTakesTheNextObjectUidFromTheRoleState)
{
    NetRole* server = makeRole(true);
    // The record carries the counter of the role that is current while it is written, so the 40 is
    // in the packet even after the server's counter is changed.
    server->nextObjectUID = 40;
    NetRoleState state;
    Packet packet(PACKET_NETWORK);
    state.netSerialize(&packet);

    server->nextObjectUID = 3;
    turnToReading(packet);
    state.netSerialize(&packet);
    // The server reads past the number without storing it; its own counter is the one that counts.
    EXPECT_EQ(server->nextObjectUID, 3);

    NetRole* client = makeRole(false);
    turnToReading(packet);
    state.netSerialize(&packet);
    EXPECT_FALSE(packet.failed());
    EXPECT_EQ(client->nextObjectUID, 40);
}

TEST_F(CallRules, aClientTakesOnlyACounterAboveItsUidsAndFarBelowTheTop)
{
    NetRole* client = makeRole(false);
    for (int i = 0; i < 4; ++i) add(client);
    const i32 next = client->nextObjectUID;
    // Four objects took the UIDs 2 to 5, so 6 is the lowest counter that cannot hand out a UID
    // already in use.
    ASSERT_EQ(next, 6);
    struct Case {
        i32 received;
        bool taken;
    };
    const Case cases[] = {
        {0x7FFFFFFF, false}, {NetRole::MAX_RECEIVED_NEXT_UID + 1, false}, {1, false}, {next - 1, false},
        {next, true},        {next + 100, true},                          {NetRole::MAX_RECEIVED_NEXT_UID, true},
    };
    for (const Case& c : cases) {
        // An accepted counter would move the lower bound for the cases after it.
        client->nextObjectUID = next;
        NetRole sender(true, nullptr);
        sender.nextObjectUID = c.received;
        // The sender is current only while the record is written. It lives on the stack of this
        // pass, so the client must be lent again before the pass ends, or the current role would
        // dangle.
        lend(&sender);
        NetRoleState state;
        Packet packet(PACKET_NETWORK);
        state.netSerialize(&packet);
        lend(client);
        turnToReading(packet);
        state.netSerialize(&packet);
        EXPECT_EQ(!packet.failed(), c.taken) << c.received;
        EXPECT_EQ(client->nextObjectUID, c.taken ? c.received : next) << c.received;
    }
    // Registering goes on under the bound without overflow; at the very top it is fatal, not a
    // wrap to negative UIDs.
    client->nextObjectUID = NetRole::MAX_RECEIVED_NEXT_UID;
    EXPECT_EQ(add(client)->objectUID, NetRole::MAX_RECEIVED_NEXT_UID);
    client->nextObjectUID = 0x7FFFFFFF;
    FatalErrorCatcher catcher;
    QelBase* last = add(nullptr);
    EXPECT_THAT(fatalMessageOf([&] { client->registerObject(last); }), HasSubstr("Out of object IDs"));
    // The refused object got no valid UID, so nothing can take it for a registered one.
    EXPECT_LE(last->objectUID, 0);
}

TEST_F(CallRules, aRefusedRoleStateRecordLeavesTheObjectAndTheTreeAsTheyWere)
{
    NetRole* client = makeRole(false);
    NetRoleState state;
    client->registerObject(&state);
    QelBase* child = new QelBase();
    client->registerObject(child);
    const i32 next = client->nextObjectUID;
    // One below the next UID is refused and the next UID itself is accepted, so both outcomes are
    // tested right at the bound.
    for (const i32 received : {next - 1, next}) {
        // The record of a role state in state 5 for 2 seconds, naming the child.
        NetRole sender(true, nullptr);
        sender.nextObjectUID = received;
        lend(&sender);
        // The same object serves as sender and receiver: it is filled for writing and then emptied
        // again, so whatever it holds after reading came from the record.
        state.state = 5, state.timeInState = 2;
        state.addChild(child);
        Packet packet(PACKET_NETWORK);
        state.netSerialize(&packet);
        state.removeChild(child);
        state.state = 0, state.timeInState = 0;

        lend(client);
        turnToReading(packet);
        state.netSerialize(&packet);
        const bool taken = received == next;
        EXPECT_EQ(!packet.failed(), taken) << received;
        // The values before the counter in the record must not stick when the counter is refused,
        // so a failed read changes nothing at all rather than half of the object.
        EXPECT_EQ(state.state, taken ? 5 : 0) << received;
        EXPECT_EQ(state.timeInState, taken ? 2.0 : 0.0) << received;
        EXPECT_EQ(child->parent, taken ? &state : nullptr) << received;
        EXPECT_EQ(client->nextObjectUID, next) << received;
        // The child has to be free again before it is deleted by hand below.
        if (child->parent) state.removeChild(child);
    }
    client->unregisterObject(child);
    delete child;
    // The role lives until TearDown, longer than this local object, so the map entry has to go
    // first.
    client->unregisterObject(&state);
}

TEST_F(CallRules, anObjectLeavesEveryMapWhenDeletedWhateverItsUid)
{
    NetRole* role = makeRole(false);
    // An entry under a UID of 0 or below, as a wrapped counter would have left it.
    for (const i32 uid : {0, -5, static_cast<i32>(0x80000000u)}) {
        auto* o = new QelBase();
        o->objectUID = uid;
        // Registering would never give out such a UID, so the entry is made by hand. A clean-up
        // that only looks at positive UIDs would leave it behind, pointing at the deleted object.
        role->objects[uid] = o;
        lend(nullptr);
        delete o;
        EXPECT_EQ(role->lookupObject(uid), nullptr) << uid;
        lend(role);
    }
}

TEST_F(CallRules, theFocusManagerLendsItsRoleForTheUpdateOnly)
{
    // The update asks the root what is picked, and that call is the moment at which the lent role
    // can be observed. If it were not made, seen would stay null and the test would fail.
    struct Watcher : QelBase {
        QelBase* pick(i32*) override
        {
            seen = THEROLE;
            return nullptr;
        }
        NetRole* seen = nullptr;
    } root;
    NetRole* role = makeRole(false);
    // Making the role also lent it. Taking it back means that pick() can see it only if the update
    // lends it.
    lend(nullptr);
    qel->pFocusManager->roleLink.set(role);
    qel->pFocusManager->update(&root);
    EXPECT_EQ(root.seen, role);
    EXPECT_EQ(THEROLE, nullptr);
    // TearDown deletes the role while the engine still exists, so the focus manager must let go of
    // it here.
    qel->pFocusManager->roleLink.set(nullptr);
}
