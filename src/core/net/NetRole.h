#pragma once
// One side of a networked game, the server or a client: the map from object UIDs to engine
// objects through which references travel, the outgoing packet into which messages and calls are
// queued, the flags the call rules read, and a random generator of its own.
//
// Messages: a 2-bit type, then its body. Type 3 is a remote call (class id, then the call's
// fields); type 0 is an object record (the object's UID, then its netSerialize record), which only
// the server sends. A received packet is taken message by message and ends at the first one that
// is refused; received calls run as they are read, so receive() must be called between walks of
// the object tree, never from inside one. One receive() reads a bounded number of messages: a
// packet that runs past it is finished by the next receive(), and the datagrams behind it wait.
#include <string>
#include <unordered_map>
#include <vector>

#include "core/engine/LogThrottle.h"
#include "core/net/NetAddress.h"
#include "core/net/Packet.h"
#include "core/objects/QelBase.h"

class NetConnection;
class RPC;

enum NetMessageType : i32 {
    MESSAGE_OBJECT = 0,
    MESSAGE_RPC = 3,
};

class NetRole : public QelBase {
public:
    static constexpr i32 RANDOM_STATE_SIZE = 624;
    // Datagrams from peers taken per receive(), so that a flood cannot hold the frame.
    static constexpr i32 MAX_DATAGRAMS_PER_RECEIVE = 256;
    // Datagrams from strangers dropped per receive(), on a budget of their own so that they cannot
    // keep a peer's waiting: more than a connection's receive buffer or emulated queue holds.
    static constexpr i32 MAX_STRANGER_DATAGRAMS_PER_RECEIVE = 4096;
    // Messages read per receive(), across its datagrams: the dearest messages (a renderable's
    // record, a link checked for depth) take a few microseconds each, so that no peer holds the
    // frame more than about 3 ms. Far more than a server sends in a frame.
    static constexpr i64 MAX_MESSAGES_PER_RECEIVE = 1024;

    // Registers itself as the first object.
    NetRole(bool server, NetConnection* connection);
    // The objects still registered leave the role (their UIDs become -1).
    ~NetRole() override;

    // The highest counter a client takes from its server: so far below the top that a session
    // cannot hand out the UIDs above it.
    static constexpr i32 MAX_RECEIVED_NEXT_UID = 1 << 30;

    // Hands out the next UID; fatal once the UIDs are used up.
    void registerObject(QelBase* o);
    // Whether a counter received from the server may replace ours: never below it, so that it stays
    // above every UID in use here (the role's own among them), and never above the bound.
    bool acceptsNextObjectUID(i32 uid) const;
    // Fatal for an object without a valid UID; the UID becomes -1 even when the map lacks it.
    void unregisterObject(QelBase* o);
    // An object deleted while no role was current leaves every role's map, so that no UID from a
    // peer ever finds freed memory.
    static void forgetEverywhere(QelBase* o);
    // Fatal when the UID is not held.
    QelBase* findObject(i32 uid);
    // Null when the UID is not held.
    QelBase* lookupObject(i32 uid) const;

    // The message header (two bits) into the packet (the role's own by default), counted in the
    // connection's statistics.
    void writeMessageType(i32 type, Packet* target = nullptr);
    void queueRPC(RPC* call);
    // The server's record of an object for the clients.
    void queueObject(QelBase* o);
    // MT19937's standard seeding; the next draw regenerates the state.
    void seedRandom(u32 seed);

    void addPeer(const NetAddress& peer);
    bool isPeer(const NetAddress& address) const;
    // Sends the queued packet to every peer and starts a new one; returns the datagrams sent.
    i32 send();
    // Reads the datagrams waiting at the connection, within MAX_MESSAGES_PER_RECEIVE; those from
    // addresses that are not peers are dropped. Returns the packets taken (a packet finished here
    // that an earlier receive began counts here).
    i32 receive();
    // All the messages of one received packet, with this role current; false when it was refused.
    bool readPacket(Packet& in);
    // Whether a line about a peer's refused packet or call may be logged now: a few a second, the
    // rest counted in one line once the second is over.
    bool allowRefusalLine();

    NetConnection* pConnection;
    bool bServer;
    bool bInServerRPC = false;
    bool bInClientRPC = false;
    QelBase* pCallTarget;  // the target of role-wide calls: the role itself, object 1 on every side
    u32 randomState[RANDOM_STATE_SIZE] = {};
    i32 randomIndex = RANDOM_STATE_SIZE + 1;
    i32 nextObjectUID = 1;
    std::unordered_map<i32, QelBase*> objects;
    Packet packet{PACKET_NETWORK};
    std::vector<i32> rpcCounts;  // calls queued, by class id

    std::vector<NetAddress> peers;
    i64 packetsRefused = 0;
    i64 datagramsDropped = 0;

    // Refused packets and calls logged a second.
    static constexpr i32 REFUSALS_LOGGED_PER_SECOND = 5;

private:
    enum class PacketProgress { Taken, Refused, Held };
    // Reads messages of the packet while messagesLeft lasts, taking one for each; Held when the
    // budget ran out before the packet did.
    PacketProgress readMessages(Packet& in, i64& messagesLeft);
    static std::vector<NetRole*>& liveRoles();
    void reportHeldBackRefusals(double now);
    static void logHeldBackRefusals(i64 count);
    void readCall(Packet& in);
    void readObjectRecord(Packet& in);

    Packet incoming{PACKET_NETWORK};
    bool bIncomingHeld = false;  // incoming is a packet begun by an earlier receive
    LogThrottle refusalLog{REFUSALS_LOGGED_PER_SECOND};
};
