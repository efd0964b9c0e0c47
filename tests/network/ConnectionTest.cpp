/*
 * Checks the network layer from address text and error names up to calls that change an object on
 * another role. A call is queued into the sending role's packet, goes out through its
 * NetConnection, and the receiving role applies it to its own object with the same UID.
 * Connections run either on an in-process queue or on real loopback sockets; the flag on
 * qel->pQelNetwork that decides this has to be set before a connection is built. Traffic is
 * counted per connection in buckets that follow the engine's clock.
 */
#include <gmock/gmock.h>
#include <unistd.h>

#include <cerrno>
#include <gtest/gtest.h>

#include "NetworkFixture.h"
#include "core/net/EngineCalls.h"
#include "core/net/NetConnection.h"
#include "support/TempFolder.h"

using testing::HasSubstr;

TEST(NetAddresses, parseFormatAndRecogniseAddressText)
{
    EXPECT_EQ(NetAddress().toString(), "0.0.0.0:23006");
    // A port is cut to 16 bits: 70000 - 65536 = 4464. Without a port the result is port 0, not the
    // 23006 of a default address.
    const std::pair<const char*, const char*> parsed[] = {
        {"localhost:23006", "127.0.0.1:23006"},
        {"localhost", "127.0.0.1:0"},
        {"10.0.0.1:70000", "10.0.0.1:4464"},
        {"192.168.0.10:23006", "192.168.0.10:23006"},
    };
    for (auto [text, expected] : parsed) {
        NetAddress a;
        a.parse(text);
        EXPECT_EQ(a.toString(), expected) << text;
    }
    // Only the shape counts: four numbers and a port. Ranges are not checked, so 999 and 99999
    // pass, and text after a space is ignored.
    const std::pair<const char*, bool> texts[] = {
        {"1.2.3.4:5", true}, {"1.2.3.4", false}, {"999.0.0.1:99999", true}, {"1.2.3.4:5 word", true},
    };
    for (auto [text, expected] : texts) EXPECT_EQ(NetAddress::isAddressText(text), expected) << text;
}

// A server and a client role, each on its connection with the other as its peer, and an object
// under the same UID on both sides.
struct RolePair {
    NetRole* server;
    NetRole* client;
    QelBase* object;
    QelBase* mirror;
};

class Network : public NetworkTest {
protected:
    double now() { return qel->getEngineTime(); }
    // Call it before building any connection, since the constructor decides between queue and
    // socket.
    void disableEmulation() { qel->pQelNetwork->bEmulateLocalhost = false; }
    // With a real socket, port 0 lets the system pick a free one. An emulated connection gets its
    // own number whatever is asked for.
    NetAddress loopback(i32 port = 0) { return NetAddress(NetAddress::LOCALHOST, port); }
    RolePair pairOn(NetConnection& serverEnd, NetConnection& clientEnd);
    // The server sets the state of the object on the client.
    void sendState(const RolePair& roles, i32 state);
};

TEST_F(Network, aNameThatDoesNotResolveGivesLocalhostWithoutPortAndALogLine)
{
    // The .invalid domain is reserved and never resolves. The port is given up together with the
    // name, so 8080 becomes 0.
    NetAddress a;
    a.parse("no-such-host.invalid:8080");
    EXPECT_EQ(a.toString(), "127.0.0.1:0");
    EXPECT_THAT(engine.log(), HasSubstr("NetAddress::setBoth(): Could not look up 'no-such-host.invalid'; using localhost."));
}

TEST_F(Network, errorNames)
{
    EXPECT_EQ(QelNetwork::getWSAErrorString(10035), "WSAEWOULDBLOCK");
    EXPECT_EQ(QelNetwork::getWSAErrorString(11001), "WSAHOST_NOT_FOUND");
    // The missing N is the spelling of the Windows header, so correcting it would break the match.
    EXPECT_EQ(QelNetwork::getWSAErrorString(11024), "WSA_QOS_EUNKOWNPSOBJ");
    EXPECT_EQ(QelNetwork::getWSAErrorString(10112), "WSAEREFUSED");
    // An unknown number gives an empty name, and the log shows it in hexadecimal: 10000 is 2710.
    EXPECT_EQ(QelNetwork::getWSAErrorString(10000), "");
    EXPECT_THAT(engine.log(), HasSubstr("QelNetwork::getWSAErrorString(): Unknown WSA error: 00002710"));
    // errno values reach the names through the platform's numbering.
    EXPECT_EQ(QelNetwork::getWSAErrorString(platform::socketErrorFromErrno(EADDRINUSE)), "WSAEADDRINUSE");
}

TEST_F(Network, emulatedConnectionsNumberTheirPortsAndFlushWhenClosed)
{
    // Held by pointer so that it can be closed in the middle of the test. Both ask for port 23006
    // and are numbered 1 and 2 instead.
    auto first = std::make_unique<NetConnection>(loopback(23006));
    NetConnection second(loopback(23006));
    EXPECT_TRUE(first->bEmulated);
    EXPECT_FALSE(first->wsaSocket.isOpen());
    EXPECT_EQ(first->address.toString(), "127.0.0.1:1");
    EXPECT_EQ(second.address.toString(), "127.0.0.1:2");
    EXPECT_THAT(engine.log(), HasSubstr("NetConnection::NetConnection(): Creating emulated localhost connection: 127.0.0.1:1."));

    // A datagram waits for the second until the first closes; closing the second flushes it.
    const u8 bytes[] = {1, 2, 3};
    // Port 1 is the first connection, so this datagram sits in the shared queue until that one
    // reads it or closes.
    EXPECT_TRUE(second.send(loopback(1), bytes, 3));
    EXPECT_FALSE(second.send(NetAddress(0x0A000001, 1), bytes, 3));
    // Closing removes the datagrams addressed to the closed connection, which leaves the queue
    // empty.
    first.reset();
    EXPECT_THAT(engine.log(), HasSubstr("QelNetwork::flushEmulatedPackets(): Flushed packets for 127.0.0.1:1, queue length is now 0."));
    EXPECT_EQ(qel->pQelNetwork->emulatedQueue.firstChild, nullptr);
}

TEST_F(Network, anEmulatedServerAndClientExchangeACall)
{
    NetConnection serverEnd(loopback());
    NetConnection clientEnd(loopback());
    NetRole* server = makeRole(true);
    server->pConnection = &serverEnd;
    server->addPeer(clientEnd.address);
    QelBase* object = add(server);
    NetRole* client = makeRole(false);
    client->pConnection = &clientEnd;
    client->addPeer(serverEnd.address);
    QelBase* mirror = add(client);
    // The call is aimed at the server's object but takes effect on the mirror, so nothing below
    // can work unless the UIDs agree.
    ASSERT_EQ(mirror->objectUID, object->objectUID);

    lend(server);
    RPCSetState call;
    call.target = object;
    call._state = 12;
    ASSERT_TRUE(call.executeRemotely());
    server->queueRPC(&call);
    EXPECT_EQ(server->send(), 1);
    EXPECT_EQ(client->receive(), 1);
    EXPECT_EQ(mirror->state, 12);

    EXPECT_EQ(serverEnd.currentStats()->typeCounts[0][MESSAGE_RPC], 1);
    EXPECT_EQ(serverEnd.currentStats()->counters[STAT_DATAGRAMS_SENT], 1);
    EXPECT_EQ(clientEnd.currentStats()->counters[STAT_DATAGRAMS_RECEIVED], 1);
    // Both ends count the same bytes, so neither may add overhead of its own to the count.
    EXPECT_EQ(clientEnd.currentStats()->counters[STAT_BYTES_RECEIVED],
              serverEnd.currentStats()->counters[STAT_BYTES_SENT]);
}

TEST_F(Network, aRealSocketOnLoopbackSendsReceivesAndDropsStrangers)
{
    disableEmulation();
    NetConnection serverEnd(loopback());
    NetConnection clientEnd(loopback());
    NetConnection stranger(loopback());
    ASSERT_TRUE(serverEnd.isOpen()) << serverEnd.setupError;
    EXPECT_TRUE(serverEnd.wsaSocket.isOpen());
    // The address must hold the port the system picked, not the 0 asked for, because the peers are
    // registered with it.
    EXPECT_NE(serverEnd.address.port(), 0);
    EXPECT_THAT(engine.log(), HasSubstr("NetConnection::NetConnection(): Bound to address: " + serverEnd.address.toString() + "."));

    NetRole* client = makeRole(false);
    client->pConnection = &clientEnd;
    client->addPeer(serverEnd.address);
    QelBase* mirror = add(client);

    NetRole* server = makeRole(true);
    server->pConnection = &serverEnd;
    server->addPeer(clientEnd.address);
    QelBase* object = add(server);
    RPCSetState call;
    call.target = object;
    call._state = 5;
    server->queueRPC(&call);
    // Taken before the send, after which the packet starts anew and holds only the next call.
    const i32 size = server->packet.size();
    EXPECT_EQ(server->send(), 1);
    // The same bytes from an address that is not a peer are dropped.
    call._state = 6;
    lend(server);
    server->queueRPC(&call);
    EXPECT_TRUE(stranger.send(clientEnd.address, server->packet.data(), server->packet.size()));
    // The stranger has already carried this call, so it is cleared from the server's packet and
    // cannot go out to the peer as well.
    server->packet.startWriting();

    // Loopback delivers at once, but give the kernel a moment.
    i32 taken = 0;
    // Ends once one datagram is taken and one dropped, in whichever order they arrive, and gives
    // up after 200 tries of about a millisecond each.
    for (int tries = 0; tries < 200 && (taken == 0 || client->datagramsDropped == 0); ++tries) {
        taken += client->receive();
        if (taken == 0 || client->datagramsDropped == 0) usleep(1000);
    }
    EXPECT_EQ(taken, 1);
    EXPECT_EQ(client->datagramsDropped, 1);
    EXPECT_EQ(mirror->state, 5);
    EXPECT_EQ(serverEnd.currentStats()->counters[STAT_BYTES_SENT], size);
    // The connection counts what arrives before the role looks at the sender, so the stranger's
    // datagram is included.
    EXPECT_EQ(clientEnd.currentStats()->counters[STAT_DATAGRAMS_RECEIVED], 2);
}

// Both connections must already be built, because their addresses are final only then and each is
// registered as the other's peer.
RolePair Network::pairOn(NetConnection& serverEnd, NetConnection& clientEnd)
{
    RolePair pair{};
    pair.server = makeRole(true);
    pair.server->pConnection = &serverEnd;
    pair.server->addPeer(clientEnd.address);
    pair.object = add(pair.server);
    pair.client = makeRole(false);
    pair.client->pConnection = &clientEnd;
    pair.client->addPeer(serverEnd.address);
    pair.mirror = add(pair.client);
    // An ASSERT would need a function returning void, so a mismatch is only recorded here.
    EXPECT_EQ(pair.mirror->objectUID, pair.object->objectUID);
    return pair;
}

void Network::sendState(const RolePair& roles, i32 state)
{
    lend(roles.server);
    RPCSetState call;
    call.target = roles.object;
    call._state = state;
    roles.server->queueRPC(&call);
    // One peer, one datagram. Receiving is left to the test, which can queue other traffic first.
    EXPECT_EQ(roles.server->send(), 1);
}

TEST_F(Network, strangersDropWithinABudgetOfTheirOwnAndDoNotKeepAPeerWaiting)
{
    NetConnection serverEnd(loopback());
    NetConnection clientEnd(loopback());
    NetConnection stranger(loopback());
    const RolePair roles = pairOn(serverEnd, clientEnd);
    const u8 junk[] = {0x01};
    // The emulated queue keeps its order, so all 300 lie ahead of the peer's call. One receive has
    // to get through them, count them as dropped and still return 1 for the peer.
    for (int i = 0; i < 300; ++i) ASSERT_TRUE(stranger.send(clientEnd.address, junk, 1));
    sendState(roles, 7);
    EXPECT_EQ(roles.client->receive(), 1);
    EXPECT_EQ(roles.client->datagramsDropped, 300);
    EXPECT_EQ(roles.mirror->state, 7);
}

TEST_F(Network, anEmptyDatagramIsReadAndTheOnesBehindItAreNotLeftWaiting)
{
    // Needs real sockets, where reading an empty datagram yields a length of 0 that must not be
    // mistaken for nothing waiting.
    disableEmulation();
    NetConnection serverEnd(loopback());
    NetConnection clientEnd(loopback());
    ASSERT_TRUE(serverEnd.isOpen() && clientEnd.isOpen());
    const RolePair roles = pairOn(serverEnd, clientEnd);
    // C++ has no arrays of length zero, so one unused byte supplies the pointer for a send of 0
    // bytes.
    const u8 nothing[1] = {};
    ASSERT_TRUE(serverEnd.send(clientEnd.address, nothing, 0));
    sendState(roles, 5);
    // Loopback queues a datagram at the receiver before the send returns; one receive takes both.
    usleep(2000);
    EXPECT_EQ(roles.client->receive(), 2);
    EXPECT_EQ(roles.mirror->state, 5);
    EXPECT_EQ(clientEnd.currentStats()->counters[STAT_DATAGRAMS_RECEIVED], 2);
}

TEST_F(Network, oneReceiveReadsABoundedNumberOfMessagesAndTheNextGoesOnFromThere)
{
    NetConnection serverEnd(loopback());
    NetConnection clientEnd(loopback());
    const RolePair roles = pairOn(serverEnd, clientEnd);
    // Two packets of state calls that together pass the bound, the states numbering the calls from
    // 1, then one more.
    constexpr i32 CALLS = i32(NetRole::MAX_MESSAGES_PER_RECEIVE * 3 / 4);
    lend(roles.server);
    for (i32 first : {1, CALLS + 1}) {
        RPCSetState call;
        call.target = roles.object;
        // One call object is reused, so queueRPC() has to write the state into the packet at once.
        for (call._state = first; call._state < first + CALLS; ++call._state) roles.server->queueRPC(&call);
        ASSERT_EQ(roles.server->send(), 1);
    }
    sendState(roles, 7);

    // Only packets read to their end are counted: the first here, then the rest of the second and
    // the third. A packet left half read is neither lost nor refused.
    EXPECT_EQ(roles.client->receive(), 1);
    EXPECT_EQ(roles.mirror->state, NetRole::MAX_MESSAGES_PER_RECEIVE);
    EXPECT_EQ(roles.client->receive(), 2);
    EXPECT_EQ(roles.mirror->state, 7);
    EXPECT_EQ(roles.client->receive(), 0);
    EXPECT_EQ(roles.client->packetsRefused, 0);
}

TEST_F(Network, trafficCountsPassTwoToTheThirtyFirstBytes)
{
    NetConnection serverEnd(loopback());
    NetConnection clientEnd(loopback());
    NetStats* bucket = clientEnd.currentStats();
    // One below the largest signed 32-bit value, so three more bytes give 2147483649. The check
    // relies on the receive falling into the same bucket, that is, the same second.
    bucket->counters[STAT_BYTES_RECEIVED] = 2147483646;
    const u8 bytes[] = {1, 2, 3};
    ASSERT_TRUE(serverEnd.send(clientEnd.address, bytes, 3));
    Packet into(PACKET_NETWORK);
    ASSERT_TRUE(clientEnd.receive(into));
    EXPECT_EQ(bucket->counters[STAT_BYTES_RECEIVED], 2147483649LL);
    // And so does the total, second after second.
    NetStats total;
    total.add(*bucket);
    total.add(*bucket);
    // Twice 2147483649 also passes the unsigned 32-bit range, which ends at 4294967295.
    EXPECT_EQ(total.counters[STAT_BYTES_RECEIVED], 4294967298LL);
}

TEST_F(Network, aPortInUseIsReportedToTheCreator)
{
    // Emulated connections are numbered apart and cannot collide, so this needs real sockets.
    disableEmulation();
    NetConnection first(loopback());
    ASSERT_TRUE(first.isOpen());
    NetConnection second(first.address);
    // The constructor does not throw: the creator has to ask isOpen() and read setupError, and a
    // later send just fails.
    EXPECT_FALSE(second.isOpen());
    EXPECT_EQ(second.setupError, "WSAEADDRINUSE");
    EXPECT_THAT(engine.log(),
                HasSubstr("NetConnection::NetConnection(): Error: WSAEADDRINUSE (statement: "
                          "bind(wsaSocket,address.getSockAddr(),sizeofSockAddr))."));
    const u8 byte = 0;
    EXPECT_FALSE(second.send(first.address, &byte, 1));
}

TEST_F(Network, statisticsBucketsFollowEachOtherWithoutGaps)
{
    NetConnection connection(loopback());
    NetStats* bucket = connection.currentStats();
    EXPECT_EQ(connection.currentStats(), bucket);
    const double firstEnd = bucket->end;
    bucket->counters[0] = 4;

    // Moves the clock to 3.5 seconds past the end of the first bucket.
    engine.clock.advanceSeconds(firstEnd - now() + 3.5);
    NetStats* next = connection.currentStats();
    // Each call moves on by one bucket at most, starting where the last ended, and adds the
    // finished one to the total.
    EXPECT_EQ(next->begin, firstEnd);
    EXPECT_EQ(connection.statsTotal.counters[0], 4);
    // Three more calls reach the current second.
    int calls = 0;
    while (connection.currentStats()->end < now()) ++calls;
    EXPECT_EQ(calls + 1, 3);
}

TEST_F(Network, oldBucketsLeaveTheWindow)
{
    NetConnection connection(loopback());
    // One call a second makes 15 buckets, of which the last ten stay in the list.
    for (int second = 0; second < 15; ++second) {
        connection.currentStats();
        engine.clock.advanceSeconds(1.0);
    }
    int buckets = 0;
    for (BasicLink* b = connection.statsBuckets.firstChild; b; b = b->next) ++buckets;
    EXPECT_EQ(buckets, 10);
}

TEST(NetworkConfiguration, emulationIsOnByDefaultAndTheKeyIsSaved)
{
    {
        // The block destroys this engine before the second one is built, as both are reached
        // through the same global qel.
        HeadlessEngine engine;
        engine.start();
        EXPECT_TRUE(qel->pQelNetwork->bEmulateLocalhost);
        engine.shutdown();
        // Read after the shutdown, which writes the key even though the test never set it.
        const std::string config = readWholeFile((engine.userFolder() / "ZK4.cfg").string());
        EXPECT_THAT(config, HasSubstr("[QelNetwork]"));
        EXPECT_THAT(config, HasSubstr("bEmulateLocalhost=Yes"));
        const std::string log = engine.log();
        const size_t step2 = log.find("Qel::~Qel(): 2...");
        ASSERT_NE(step2, std::string::npos);
        EXPECT_LT(step2, log.find("QelNetwork::~QelNetwork(): Cleaning up..."));
        // The network has to go between steps 2 and 3. A missing clean-up line would pass the
        // check above, since find() then returns the largest value, but it fails here.
        EXPECT_LT(log.find("QelNetwork::~QelNetwork(): Cleaning up..."), log.find("Qel::~Qel(): 3..."));
        EXPECT_THAT(log, HasSubstr("QelNetwork::QelNetwork(): Starting..."));
    }
    HeadlessEngine engine;
    engine.writeUserConfiguration("[QelNetwork]\nbEmulateLocalhost=No\n");
    engine.start();
    EXPECT_FALSE(qel->pQelNetwork->bEmulateLocalhost);
}
