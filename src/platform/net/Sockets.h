#pragma once
// UDP sockets over POSIX, shaped like the socket calls the network layer makes. Failures are
// reported with the Windows Sockets error numbers, mapped from errno, so that the engine names
// them as it always has.
#include <string>

#include <cstdint>

namespace platform {

constexpr std::uint16_t SOCKET_FAMILY_INET = 2;  // AF_INET

// The 16-byte IPv4 address record, laid out as the socket functions take it: family in host
// order, port and address in network order, eight zero bytes.
struct SocketAddress {
    std::uint16_t family = SOCKET_FAMILY_INET;
    std::uint16_t port = 0;
    std::uint32_t address = 0;
    std::uint8_t zero[8] = {};
};
static_assert(sizeof(SocketAddress) == 16);

// Error numbers the layer reports (the Windows Sockets values).
enum SocketErrorCode : int {
    SOCKET_EINTR = 10004,
    SOCKET_EBADF = 10009,
    SOCKET_EACCES = 10013,
    SOCKET_EFAULT = 10014,
    SOCKET_EINVAL = 10022,
    SOCKET_EMFILE = 10024,
    SOCKET_EWOULDBLOCK = 10035,
    SOCKET_EINPROGRESS = 10036,
    SOCKET_EALREADY = 10037,
    SOCKET_ENOTSOCK = 10038,
    SOCKET_EDESTADDRREQ = 10039,
    SOCKET_EMSGSIZE = 10040,
    SOCKET_EPROTOTYPE = 10041,
    SOCKET_ENOPROTOOPT = 10042,
    SOCKET_EPROTONOSUPPORT = 10043,
    SOCKET_ESOCKTNOSUPPORT = 10044,
    SOCKET_EOPNOTSUPP = 10045,
    SOCKET_EPFNOSUPPORT = 10046,
    SOCKET_EAFNOSUPPORT = 10047,
    SOCKET_EADDRINUSE = 10048,
    SOCKET_EADDRNOTAVAIL = 10049,
    SOCKET_ENETDOWN = 10050,
    SOCKET_ENETUNREACH = 10051,
    SOCKET_ENETRESET = 10052,
    SOCKET_ECONNABORTED = 10053,
    SOCKET_ECONNRESET = 10054,
    SOCKET_ENOBUFS = 10055,
    SOCKET_EISCONN = 10056,
    SOCKET_ENOTCONN = 10057,
    SOCKET_ESHUTDOWN = 10058,
    SOCKET_ETIMEDOUT = 10060,
    SOCKET_ECONNREFUSED = 10061,
    SOCKET_ELOOP = 10062,
    SOCKET_ENAMETOOLONG = 10063,
    SOCKET_EHOSTDOWN = 10064,
    SOCKET_EHOSTUNREACH = 10065,
    SOCKET_EDQUOT = 10069,
    SOCKET_ESTALE = 10070,
    SOCKET_EREMOTE = 10071,
    SOCKET_HOST_NOT_FOUND = 11001,
    SOCKET_TRY_AGAIN = 11002,
    SOCKET_NO_RECOVERY = 11003,
    SOCKET_NO_DATA = 11004,
};

// errno values without a Windows Sockets name are reported as this plus errno.
constexpr int UNNAMED_SOCKET_ERROR_BASE = 20000;
// The error number for an errno value.
int socketErrorFromErrno(int errnoValue);
// The error number of the last failed call of this layer on this thread.
int lastSocketError();

// The socket library's start and stop; POSIX needs neither, so they only report the version.
struct SocketLibraryInfo {
    std::uint16_t version = 0;  // low byte major, high byte minor
};
int startSockets(std::uint16_t versionRequested, SocketLibraryInfo& info);
void stopSockets();

// Looks a host up by name or dotted numbers (IPv4 only). False when nothing is found.
bool lookupHost(const std::string& host, std::uint32_t& addressNetworkOrder, std::uint16_t& family);

// A non-blocking UDP socket. Each set-up call returns false on failure (lastSocketError says why).
class UdpSocket {
public:
    UdpSocket() = default;
    ~UdpSocket();
    UdpSocket(const UdpSocket&) = delete;
    UdpSocket& operator=(const UdpSocket&) = delete;

    bool open();
    bool setNonBlocking();
    bool setReceiveBufferSize(int bytes);
    bool allowBroadcasting();
    bool bind(const SocketAddress& address);
    // The address the socket is bound to.
    bool boundAddress(SocketAddress& address) const;
    // The datagram's size, or -1 (lastSocketError says why).
    int sendTo(const SocketAddress& to, const std::uint8_t* data, int size);
    // What receiveFrom gives besides a size: nothing is waiting, or a datagram or error was taken
    // without data to give (lastSocketError says why; a datagram longer than the buffer is dropped
    // whole), after which the next may be sound.
    static constexpr int NOTHING_WAITING = -1;
    static constexpr int RECEIVE_FAILED = -2;
    // The size of the datagram received (0 for an empty one), or one of the two values above.
    int receiveFrom(SocketAddress& from, std::uint8_t* buffer, int capacity);
    void close();
    bool isOpen() const { return handle >= 0; }

private:
    int handle = -1;
};

}  // namespace platform
