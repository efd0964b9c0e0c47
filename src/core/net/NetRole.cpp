/*
 * Runs one side's traffic: outgoing messages gather in one packet until send, and incoming packets
 * are decoded message by message and acted on at once. Objects travel as UIDs, which the role's
 * map turns back into pointers, so objects must leave the map before they are freed. While a
 * packet is read the role is the network's current one, which the calls it executes rely on. A
 * packet that outlasts the message budget stays in the incoming buffer until the next receive.
 */
#include "core/net/NetRole.h"

#include <algorithm>
#include <cstdint>
#include <memory>

#include "core/objects/ClassInfo.h"
#include "core/engine/ErrorManager.h"
#include "core/engine/Formatting.h"
#include "core/engine/LogThrottle.h"
#include "core/engine/Logger.h"
#include "core/net/NetConnection.h"
#include "core/net/NetStats.h"
#include "core/net/QelNetwork.h"
#include "core/net/RPC.h"

namespace {

// Makes a role the current one for a while and puts the previous one back.
class LentRole {
public:
    // Works as a scope guard, so every way out of the scope restores the earlier role, and nested
    // uses unwind in reverse order. Without a network it does nothing.
    explicit LentRole(NetRole* role) : network(qel ? qel->pQelNetwork : nullptr)
    {
        if (!network) return;
        previous = network->pCurrentRole;
        network->pCurrentRole = role;
    }
    ~LentRole()
    {
        if (network) network->pCurrentRole = previous;
    }
    // A copy would restore the earlier role a second time, at the wrong moment.
    LentRole(const LentRole&) = delete;
    LentRole& operator=(const LentRole&) = delete;

private:
    QelNetwork* network;
    NetRole* previous = nullptr;
};

}  // namespace

NetRole::NetRole(bool server, NetConnection* connection) : pConnection(connection), bServer(server), pCallTarget(this)
{
    // Every role is object 1 on its own side, so role-wide calls name the receiving role.
    registerObject(this);
    liveRoles().push_back(this);
}

// Refusals still held back are logged now, since no later receive will do it. The loop writes
// through each pointer in the map, so the registered objects must still be alive; the role is one
// of them.
NetRole::~NetRole()
{
    logHeldBackRefusals(refusalLog.takeAllHeldBack());
    std::vector<NetRole*>& roles = liveRoles();
    roles.erase(std::find(roles.begin(), roles.end(), this));
    for (auto& [uid, o] : objects) o->objectUID = -1;
    objects.clear();
    if (qel && qel->pQelNetwork && qel->pQelNetwork->pCurrentRole == this) qel->pQelNetwork->pCurrentRole = nullptr;
}

void NetRole::registerObject(QelBase* o)
{
    QEL_ASSERT(o->objectUID<=0);
    // The counter only ever holds a UID that can be handed out (see acceptsNextObjectUID), so this
    // takes more registrations than a session makes.
    if (nextObjectUID <= 0 || nextObjectUID == INT32_MAX) QEL_ERROR("Out of object IDs (next %d).", nextObjectUID);
    // Nothing in this class lowers the counter, so the UID of an object that has left finds
    // nothing instead of a newer object.
    o->objectUID = nextObjectUID++;
    objects[o->objectUID] = o;
}

bool NetRole::acceptsNextObjectUID(i32 uid) const
{
    // With a counter of 5, the values 5 and 9 are accepted and 4 is refused; 1073741824 (1 << 30)
    // is the last one accepted.
    return uid >= nextObjectUID && uid <= MAX_RECEIVED_NEXT_UID;
}

void NetRole::unregisterObject(QelBase* o)
{
    if (!o) return;
    QEL_ASSERT(o->isValidUID());
    objects.erase(o->objectUID);
    o->objectUID = -1;
}

std::vector<NetRole*>& NetRole::liveRoles()
{
    // A function-local static is built on first use, so a role created during static
    // initialisation finds the list ready.
    static std::vector<NetRole*> roles;
    return roles;
}

void NetRole::forgetEverywhere(QelBase* o)
{
    for (NetRole* role : liveRoles()) {
        // UIDs are handed out per role, so the same number may name a different object in another
        // role; the pointer comparison keeps that entry.
        const auto found = role->objects.find(o->objectUID);
        if (found != role->objects.end() && found->second == o) role->objects.erase(found);
    }
}

QelBase* NetRole::findObject(i32 uid)
{
    QelBase* o = lookupObject(uid);
    if (!o) QEL_ERROR("Could not find object ID %d", uid);
    return o;
}

QelBase* NetRole::lookupObject(i32 uid) const
{
    const auto found = objects.find(uid);
    return found == objects.end() ? nullptr : found->second;
}

void NetRole::writeMessageType(i32 type, Packet* target)
{
    Packet* p = target ? target : &packet;
    u8 bits = u8(type);
    // The low bit goes first, and readMessages takes the bits in the same order.
    p->doBit(bits, 0);
    p->doBit(bits, 1);
    if (pConnection) pConnection->currentStats()->typeCounts[0][type & 3]++;
}

void NetRole::queueRPC(RPC* call)
{
    writeMessageType(MESSAGE_RPC);
    ClassInfo* record = call->getClass();
    packet.doClassID(record);
    call->serialize(&packet);
    if (record->id >= 0) {
        // Class id 7 grows the table to 8 entries, the new ones starting at 0.
        if (size_t(record->id) >= rpcCounts.size()) rpcCounts.resize(size_t(record->id) + 1);
        rpcCounts[size_t(record->id)]++;
    }
}

void NetRole::queueObject(QelBase* o)
{
    writeMessageType(MESSAGE_OBJECT);
    packet.doPointer2(o);
    o->netSerialize(&packet);
}

void NetRole::seedRandom(u32 seed)
{
    randomState[0] = seed;
    // The arithmetic wraps at 32 bits. Seed 0 gives the words 0, 1, 1812433255 and so on: the
    // third is 1812433253 * 1 + 2.
    for (i32 i = 1; i < RANDOM_STATE_SIZE; ++i)
        randomState[i] = 1812433253u * (randomState[i - 1] ^ (randomState[i - 1] >> 30)) + u32(i);
    randomIndex = RANDOM_STATE_SIZE;
}

void NetRole::addPeer(const NetAddress& peer)
{
    // A peer listed twice would be sent every packet twice.
    if (!isPeer(peer)) peers.push_back(peer);
}

bool NetRole::isPeer(const NetAddress& address) const
{
    for (const NetAddress& peer : peers)
        if (peer == address) return true;
    return false;
}

i32 NetRole::send()
{
    i32 sent = 0;
    if (packet.failed()) {
        QEL_LOG("Dropped the outgoing packet: %s", packet.errorText().c_str());
    } else if (packet.size() > 0 && pConnection) {
        for (const NetAddress& peer : peers)
            if (pConnection->send(peer, packet.data(), packet.size())) ++sent;
    }
    // The packet starts afresh even when it failed or nobody received it, so an error does not
    // carry over and old messages are not sent again.
    packet.startWriting();
    return sent;
}

i32 NetRole::receive()
{
    if (!pConnection) return 0;
    reportHeldBackRefusals(LogThrottle::clockSeconds());
    i64 messagesLeft = MAX_MESSAGES_PER_RECEIVE;
    i32 taken = 0;
    // The held packet comes first, as reading another datagram would overwrite it. A packet of
    // 1500 messages uses up the 1024 of one receive; the next reads the other 476, counts the
    // packet and has 548 messages left for the datagrams behind it.
    if (bIncomingHeld) {
        const PacketProgress progress = readMessages(incoming, messagesLeft);
        bIncomingHeld = progress == PacketProgress::Held;
        if (progress == PacketProgress::Taken) ++taken;
    }
    i32 fromPeers = 0, fromStrangers = 0;
    // The connection is asked last, because asking removes a datagram from the queue; the limits
    // have to be checked before that.
    while (!bIncomingHeld && messagesLeft > 0 && fromPeers < MAX_DATAGRAMS_PER_RECEIVE &&
           fromStrangers < MAX_STRANGER_DATAGRAMS_PER_RECEIVE && pConnection->receive(incoming)) {
        if (!isPeer(incoming.address)) {
            ++fromStrangers;
            ++datagramsDropped;
            continue;
        }
        ++fromPeers;
        const PacketProgress progress = readMessages(incoming, messagesLeft);
        bIncomingHeld = progress == PacketProgress::Held;
        if (progress == PacketProgress::Taken) ++taken;
    }
    return taken;
}

bool NetRole::readPacket(Packet& in)
{
    i64 unbounded = INT64_MAX;
    return readMessages(in, unbounded) == PacketProgress::Taken;
}

NetRole::PacketProgress NetRole::readMessages(Packet& in, i64& messagesLeft)
{
    LentRole lent(this);
    while (!in.failed() && in.bytesLeft() > 0) {
        if (messagesLeft <= 0) return PacketProgress::Held;
        --messagesLeft;
        u8 type = 0;
        in.doBit(type, 0);
        in.doBit(type, 1);
        if (in.failed()) break;
        if (type == MESSAGE_RPC)
            readCall(in);
        else if (type == MESSAGE_OBJECT)
            readObjectRecord(in);
        else
            in.fail(format("Unknown message type %d.", type));
    }
    // Messages read before the refused one have already taken effect and are not undone.
    if (!in.failed()) return PacketProgress::Taken;
    ++packetsRefused;
    if (allowRefusalLine())
        QEL_LOG("Refused a packet from %s: %s", in.address.toString().c_str(), in.errorText().c_str());
    return PacketProgress::Refused;
}

bool NetRole::allowRefusalLine()
{
    const double now = LogThrottle::clockSeconds();
    // The held-back count is written first, so it precedes the new line in the log.
    reportHeldBackRefusals(now);
    return refusalLog.allow(now);
}

void NetRole::reportHeldBackRefusals(double now)
{
    logHeldBackRefusals(refusalLog.takeHeldBack(now));
}

void NetRole::logHeldBackRefusals(i64 count)
{
    if (count > 0) QEL_LOG("%lld more refusals were not logged.", static_cast<long long>(count));
}

void NetRole::readCall(Packet& in)
{
    ClassInfo* record = nullptr;
    in.doClassID(record);
    if (in.failed()) return;
    // Only a class below the remote-call class makes a call; anything else would be built as the
    // wrong kind of object.
    if (record == &RPC::classInfo || !record->descendsFrom(&RPC::classInfo) || !record->factory)
        return in.fail(format("Class '%s' is not a remote call.", record->name.c_str()));
    // The factory hands out an RPC pointer as void*, so the cast back must name RPC exactly. The
    // call is freed on every return below.
    std::unique_ptr<RPC> call(static_cast<RPC*>(record->factory()));
    call->serialize(&in);
    if (in.failed()) return;
    if (bServer && !call->bClientCallable)
        return in.fail(format("'%s' may not be called by a client.", record->name.c_str()));
    if (!call->acceptsReceived(this, in)) return in.fail(format("'%s' was refused.", record->name.c_str()));
    // A call that the server passes on to the clients is queued; one from the other side is never
    // sent back to it.
    if (bServer && call->executeRemotely()) queueRPC(call.get());
    // Running comes after queueing because a call may delete the objects it names, as
    // RPCUnregisterObject does, and they could no longer be written to the packet.
    call->executeLocally();
}

void NetRole::readObjectRecord(Packet& in)
{
    if (bServer) return in.fail("Object records from clients are refused.");
    QelBase* o = nullptr;
    if (!in.doPointer2(o)) {
        // A reason already given by the packet is kept; this one covers a reference that was read
        // properly but is null.
        if (!in.failed()) in.fail("Object record names no object.");
        return;
    }
    o->netSerialize(&in);
}
