/*
 * Keeps an IPv4 address and port in the byte order the network uses and converts them to and from
 * plain numbers and text. Text goes from parse to setBoth, which starts from a fresh record and
 * then either fills in the loopback address or asks the platform for the host. The numeric getters
 * and setters work byte by byte, so their results do not depend on the machine's own byte order.
 */
#include "core/net/NetAddress.h"

#include <cstdio>
#include <cstring>

#include "core/engine/ErrorManager.h"
#include "core/engine/Formatting.h"
#include "core/engine/Logger.h"

NetAddress::NetAddress()
{
    setPort(DEFAULT_PORT);
}

NetAddress::NetAddress(u32 address, i32 portNumber)
{
    setIpv4(address);
    setPort(portNumber);
}

// Port and address are kept in network byte order (most significant byte first in memory).
u32 NetAddress::ipv4() const
{
    u8 b[4];
    std::memcpy(b, &record.address, 4);
    return u32(b[0]) << 24 | u32(b[1]) << 16 | u32(b[2]) << 8 | u32(b[3]);
}

i32 NetAddress::port() const
{
    u8 b[2];
    std::memcpy(b, &record.port, 2);
    return i32(b[0]) << 8 | i32(b[1]);
}

void NetAddress::setIpv4(u32 address)
{
    const u8 b[4] = {u8(address >> 24), u8(address >> 16), u8(address >> 8), u8(address)};
    std::memcpy(&record.address, b, 4);
}

void NetAddress::setPort(i32 portNumber)
{
    // The casts keep the low 16 bits: 23006 (0x59DE) is stored as 0x59, 0xDE, and 65616 ends up as
    // port 80.
    const u8 b[2] = {u8(portNumber >> 8), u8(portNumber)};
    std::memcpy(&record.port, b, 2);
}

void NetAddress::setBoth(const std::string& host, int portNumber)
{
    record = platform::SocketAddress();
    if (host == "localhost") {
        setIpv4(LOCALHOST);
        setPort(portNumber);
        return;
    }
    u32 found = 0;
    u16 family = 0;
    if (!platform::lookupHost(host, found, family)) {
        QEL_LOG("Could not look up '%s'; using localhost.", host.c_str());
        // The recursion ends after one step, because "localhost" is handled above without a
        // lookup.
        setBoth("localhost", 0);
        return;
    }
    {
        const bool hostEntryIsInet = family == platform::SOCKET_FAMILY_INET;
        // The statement text names the host entry's address type, as the check always has.
        if (!hostEntryIsInet)
            qelFatal("Assertion failed.", "hostEntry -> h_addrtype == AF_INET", QEL_METHOD, __FILE__, __LINE__);
    }
    // The result goes in without setIpv4, so lookupHost has to deliver it in network byte order
    // already.
    record.address = found;
    setPort(portNumber);
}

void NetAddress::parse(const std::string& text)
{
    const size_t colon = text.find(':');
    if (colon == std::string::npos) {
        setBoth(text, 0);
        return;
    }
    int portNumber = 0;
    if (std::sscanf(text.c_str() + colon + 1, "%d", &portNumber) != 1) portNumber = 0;
    // The cut to 16 bits turns 70000 into 4464.
    setBoth(text.substr(0, colon), static_cast<u16>(portNumber));
}

std::string NetAddress::toString() const
{
    const u32 a = ipv4();
    return format("%d.%d.%d.%d:%d", int(a >> 24), int((a >> 16) & 0xFF), int((a >> 8) & 0xFF), int(a & 0xFF), port());
}

bool NetAddress::isAddressText(const char* text)
{
    int a, b, c, d, p;
    return std::sscanf(text, "%d.%d.%d.%d:%d", &a, &b, &c, &d, &p) == 5;
}
