#pragma once
// A network endpoint: a non-blocking UDP socket bound to a local address or, for the local host
// while emulation is on, an endpoint inside the process that needs no socket. It keeps statistics
// of its traffic second by second.
//
// A socket that cannot be set up does not end the program: the connection logs the failure and
// stays closed (isOpen false, setupError names the error) for its creator to report.
#include <string>

#include "core/net/NetAddress.h"
#include "core/net/NetStats.h"
#include "core/net/Packet.h"
#include "core/objects/QelBase.h"
#include "platform/net/Sockets.h"

class NetConnection : public QelBase {
public:
    static constexpr i32 RECEIVE_BUFFER_SIZE = 262144;
    // Emulated datagrams waiting for one connection at most; more are dropped.
    static constexpr i32 MAX_EMULATED_QUEUE = 1024;
    // Failed reads (datagrams too long for the packet, errors the socket reports) passed over in one
    // receive; more than the receive buffer holds.
    static constexpr i32 MAX_FAILED_READS = 4096;

    explicit NetConnection(const NetAddress& localAddress);
    ~NetConnection() override;

    // The bucket of the current second; opens a new one (at most one per call) when it has passed.
    NetStats* currentStats();

    bool isOpen() const { return bOpen; }
    // One datagram; false when it could not be sent.
    bool send(const NetAddress& to, const u8* data, i32 size);
    // The next waiting datagram (perhaps empty), read into the packet with its sender as the
    // packet's address; false when none is waiting.
    bool receive(Packet& into);

    NetAddress address;
    QelBase statsBuckets;
    NetStats statsTotal;
    double statsWindow = 10.0;
    bool bEmulated = false;
    Packet packet{PACKET_NETWORK, Packet::DEFAULT_CAPACITY};
    platform::UdpSocket wsaSocket;
    std::string setupError;  // the error name when the socket could not be set up

private:
    bool setUpSocket();
    void count(i32 datagramCounter, i32 byteCounter, i64 size);

    bool bOpen = false;
};
