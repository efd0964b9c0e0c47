#pragma once
// An IPv4 address and port: exactly the 16-byte address record the socket functions take.
#include <string>

#include "core/Types.h"
#include "platform/net/Sockets.h"

class NetAddress {
public:
    static constexpr i32 DEFAULT_PORT = 23006;

    // 0.0.0.0 (any address), port 23006.
    NetAddress();
    NetAddress(u32 ipv4, i32 port);

    // "localhost" is 127.0.0.1; any other host is looked up. A host that is not found gives
    // 127.0.0.1 with port 0 (the given port is dropped).
    void setBoth(const std::string& host, int port);
    // "host:port"; the port is read with %d and cut to 16 bits, 0 when missing.
    void parse(const std::string& text);
    // "%d.%d.%d.%d:%d".
    std::string toString() const;
    // Whether the text reads as five numbers "%d.%d.%d.%d:%d" (not range-checked).
    static bool isAddressText(const char* text);

    const platform::SocketAddress& getSockAddr() const { return record; }
    platform::SocketAddress& getSockAddr() { return record; }

    // The address in host order (127.0.0.1 is 0x7F000001) and the port.
    u32 ipv4() const;
    i32 port() const;
    void setIpv4(u32 address);
    void setPort(i32 port);

    bool operator==(const NetAddress& other) const { return ipv4() == other.ipv4() && port() == other.port(); }

    static constexpr u32 LOCALHOST = 0x7F000001;

private:
    platform::SocketAddress record;
};
static_assert(sizeof(NetAddress) == 16);
