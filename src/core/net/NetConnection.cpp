/*
 * Carries datagrams either through a bound UDP socket or through a queue shared by the emulated
 * endpoints of the process. The constructor picks the way once, and send and receive then branch
 * on bEmulated, so callers see the same behaviour from both. Datagrams that get through are
 * counted in a list of one-second buckets, and a bucket is added to the running total when its
 * successor opens. An endpoint that failed to open refuses both directions.
 */
#include "core/net/NetConnection.h"

#include "core/objects/ChildIterator.h"
#include "core/net/EmulatedPacket.h"
#include "core/engine/Logger.h"
#include "core/engine/Qel.h"
#include "core/net/QelNetwork.h"

namespace {
// Every line of the set-up is logged under the constructor's name.
const char* const SETUP = "NetConnection::NetConnection";
}  // namespace

NetConnection::NetConnection(const NetAddress& localAddress) : address(localAddress)
{
    QelNetwork* network = qel ? qel->pQelNetwork : nullptr;
    if (address.ipv4() == NetAddress::LOCALHOST && network && network->bEmulateLocalhost) {
        bEmulated = true;
        // Receivers on the shared queue recognise their datagrams by address alone, so the
        // endpoint takes a fresh port in place of the requested one.
        address.setPort(network->nextEmulatedPort++);
        QEL_LOG("Creating emulated localhost connection: %s.", address.toString().c_str());
        bOpen = true;
    } else {
        bOpen = setUpSocket();
        if (!bOpen) wsaSocket.close();
    }
    QEL_LOG("Done.");
}

bool NetConnection::setUpSocket()
{
    const auto failed = [this](const char* statement) {
        // The error is fetched before anything is logged, since a later system call could
        // overwrite it.
        setupError = QelNetwork::getWSAErrorString(platform::lastSocketError());
        qelLogMethod(SETUP, "Error: %s (statement: %s).", setupError.c_str(), statement);
        return false;
    };
    if (!wsaSocket.open()) return failed("SOCKET_ERROR");
    if (!wsaSocket.setNonBlocking()) return failed("ioctlsocket(wsaSocket, FIONBIO, &nonBlocking)");
    if (!wsaSocket.setReceiveBufferSize(RECEIVE_BUFFER_SIZE))
        return failed("setsockopt(wsaSocket, SOL_SOCKET, SO_RCVBUF, (char*) &receiveBufferSize, sizeof(int))");
    if (!wsaSocket.allowBroadcasting())
        return failed("setsockopt(wsaSocket, SOL_SOCKET, SO_BROADCAST, (char*) &allowBroadcasting, sizeof(int))");
    qelLogMethod(SETUP, "Binding to address: %s.", address.toString().c_str());
    if (!wsaSocket.bind(address.getSockAddr())) return failed("bind(wsaSocket,address.getSockAddr(),sizeofSockAddr)");
    // When reading back fails, the address keeps its value.
    wsaSocket.boundAddress(address.getSockAddr());
    // If port 0 was asked for, the system chose one during the bind, and this line shows the
    // chosen port once it has been read back.
    qelLogMethod(SETUP, "Bound to address: %s.", address.toString().c_str());
    return true;
}

NetConnection::~NetConnection()
{
    if (bEmulated && qel && qel->pQelNetwork) qel->pQelNetwork->flushEmulatedPackets(address);
    wsaSocket.close();
}

// Time moves the buckets only when this is called. After a pause the new bucket still starts where
// the last one ended, so it may lie in the past: with a last end of 1.0 and a clock of 5.0, this
// call opens 1.0 to 2.0 and the next one 2.0 to 3.0. The total leaves out the newest bucket, which
// is still being filled.
NetStats* NetConnection::currentStats()
{
    const double t = qel ? qel->getEngineTime() : 0.0;
    auto* last = static_cast<NetStats*>(statsBuckets.lastChild);
    if (last && t <= last->end) return last;
    if (last) statsTotal.add(*last);
    auto* bucket = new NetStats();
    // Buckets follow each other without gaps.
    bucket->begin = last ? last->end : t;
    bucket->length = 1.0;
    bucket->end = bucket->begin + 1.0;
    statsBuckets.appendChild(bucket);
    auto* first = static_cast<NetStats*>(statsBuckets.firstChild);
    // With the default window of 10 and a first bucket beginning at 0, a new end of 10 keeps it (0
    // > 0 fails) and a new end of 11 deletes it.
    if (bucket->end - statsWindow > first->begin) delete first;
    return bucket;
}

void NetConnection::count(i32 datagramCounter, i32 byteCounter, i64 size)
{
    NetStats* stats = currentStats();
    stats->counters[datagramCounter]++;
    stats->counters[byteCounter] += size;
}

bool NetConnection::send(const NetAddress& to, const u8* data, i32 size)
{
    if (!bOpen || size < 0) return false;
    if (bEmulated) {
        QelNetwork* network = qel ? qel->pQelNetwork : nullptr;
        // An emulated endpoint reaches only the other emulated endpoints of this process.
        if (!network || to.ipv4() != NetAddress::LOCALHOST) return false;
        i32 queued = 0;
        for (BasicLink* link = network->emulatedQueue.firstChild; link; link = link->next) ++queued;
        // The count covers the whole shared queue, whatever the destinations, and a datagram
        // turned away here does not reach the statistics.
        if (queued >= MAX_EMULATED_QUEUE) return false;
        auto* datagram = new EmulatedPacket();
        datagram->destination = to;
        datagram->source = address;
        // The bytes are copied because the caller may reuse its buffer at once; NetRole::send
        // restarts its packet right after sending.
        datagram->bytes.assign(data, data + size);
        network->emulatedQueue.appendChild(datagram);
    } else if (wsaSocket.sendTo(to.getSockAddr(), data, size) != size) {
        return false;
    }
    count(STAT_DATAGRAMS_SENT, STAT_BYTES_SENT, size);
    return true;
}

bool NetConnection::receive(Packet& into)
{
    if (!bOpen) return false;
    if (bEmulated) {
        QelNetwork* network = qel ? qel->pQelNetwork : nullptr;
        if (!network) return false;
        ChildIterator queue(&network->emulatedQueue, 0);
        while (BasicLink* link = queue.next()) {
            auto* datagram = static_cast<EmulatedPacket*>(link);
            // Datagrams for other endpoints stay queued for their own receivers.
            if (!(datagram->destination == address)) continue;
            into.setContents(datagram->bytes.data(), datagram->bytes.size());
            into.address = datagram->source;
            // Contents and sender have been taken over by now, so the queue entry can go.
            delete datagram;
            count(STAT_DATAGRAMS_RECEIVED, STAT_BYTES_RECEIVED, into.size());
            return true;
        }
        return false;
    }
    // An empty datagram is a datagram like any other; one that failed is passed over, so that
    // those behind it are not left waiting.
    for (i32 failures = 0; failures <= MAX_FAILED_READS; ++failures) {
        platform::SocketAddress from;
        const i32 size = wsaSocket.receiveFrom(from, into.data(), into.capacity);
        if (size == platform::UdpSocket::NOTHING_WAITING) return false;
        if (size < 0) continue;
        into.startReading(size);
        into.address.getSockAddr() = from;
        count(STAT_DATAGRAMS_RECEIVED, STAT_BYTES_RECEIVED, size);
        return true;
    }
    return false;
}
