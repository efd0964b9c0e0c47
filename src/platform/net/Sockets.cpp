/*
 * Carries IPv4 datagrams and host lookups over POSIX calls, converting addresses to and from
 * sockaddr_in and errno to Windows Sockets numbers. A failing call stores its number per thread,
 * mostly through fail, and returns false or a negative value; lastSocketError reads it back.
 * Success does not clear the number, so it means something only right after a failure. A socket
 * must be opened before its other calls, which pass the handle on unchecked.
 */
#include "platform/net/Sockets.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netdb.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace platform {

namespace {

// Per thread like errno, so a failure on one thread does not overwrite the number another is about
// to read.
thread_local int lastError = 0;

// Has to follow the failing call directly, before another call changes errno. It returns false so
// that it can end an "or" chain in a return statement.
bool fail()
{
    lastError = socketErrorFromErrno(errno);
    return false;
}

// Port and address are copied without swapping, being in network order on both sides. The family
// becomes AF_INET whatever the record holds.
sockaddr_in toSockaddr(const SocketAddress& address)
{
    static_assert(sizeof(sockaddr_in) == sizeof(SocketAddress));
    sockaddr_in native{};
    native.sin_family = AF_INET;
    native.sin_port = address.port;
    native.sin_addr.s_addr = address.address;
    return native;
}

SocketAddress fromSockaddr(const sockaddr_in& native)
{
    SocketAddress address;
    address.family = SOCKET_FAMILY_INET;
    address.port = native.sin_port;
    address.address = native.sin_addr.s_addr;
    return address;
}

}  // namespace

// Some errno values share a number: EPERM reads as EACCES, ENFILE as EMFILE, ENOMEM as ENOBUFS.
int socketErrorFromErrno(int errnoValue)
{
    switch (errnoValue) {
    case EINTR: return SOCKET_EINTR;
    case EBADF: return SOCKET_EBADF;
    case EACCES:
    case EPERM: return SOCKET_EACCES;
    case EFAULT: return SOCKET_EFAULT;
    case EINVAL: return SOCKET_EINVAL;
    case EMFILE:
    case ENFILE: return SOCKET_EMFILE;
    case EWOULDBLOCK: return SOCKET_EWOULDBLOCK;
    case EINPROGRESS: return SOCKET_EINPROGRESS;
    case EALREADY: return SOCKET_EALREADY;
    case ENOTSOCK: return SOCKET_ENOTSOCK;
    case EDESTADDRREQ: return SOCKET_EDESTADDRREQ;
    case EMSGSIZE: return SOCKET_EMSGSIZE;
    case EPROTOTYPE: return SOCKET_EPROTOTYPE;
    case ENOPROTOOPT: return SOCKET_ENOPROTOOPT;
    case EPROTONOSUPPORT: return SOCKET_EPROTONOSUPPORT;
    case ESOCKTNOSUPPORT: return SOCKET_ESOCKTNOSUPPORT;
    case EOPNOTSUPP: return SOCKET_EOPNOTSUPP;
    case EPFNOSUPPORT: return SOCKET_EPFNOSUPPORT;
    case EAFNOSUPPORT: return SOCKET_EAFNOSUPPORT;
    case EADDRINUSE: return SOCKET_EADDRINUSE;
    case EADDRNOTAVAIL: return SOCKET_EADDRNOTAVAIL;
    case ENETDOWN: return SOCKET_ENETDOWN;
    case ENETUNREACH: return SOCKET_ENETUNREACH;
    case ENETRESET: return SOCKET_ENETRESET;
    case ECONNABORTED: return SOCKET_ECONNABORTED;
    case ECONNRESET: return SOCKET_ECONNRESET;
    case ENOBUFS:
    case ENOMEM: return SOCKET_ENOBUFS;
    case EISCONN: return SOCKET_EISCONN;
    case ENOTCONN: return SOCKET_ENOTCONN;
    case ESHUTDOWN: return SOCKET_ESHUTDOWN;
    case ETIMEDOUT: return SOCKET_ETIMEDOUT;
    case ECONNREFUSED: return SOCKET_ECONNREFUSED;
    case ELOOP: return SOCKET_ELOOP;
    case ENAMETOOLONG: return SOCKET_ENAMETOOLONG;
    case EHOSTDOWN: return SOCKET_EHOSTDOWN;
    case EHOSTUNREACH: return SOCKET_EHOSTUNREACH;
    case EDQUOT: return SOCKET_EDQUOT;
    case ESTALE: return SOCKET_ESTALE;
    case EREMOTE: return SOCKET_EREMOTE;
    // For example, errno 32 comes out as 20032, clear of the named numbers in the 10000s and
    // 11000s.
    default: return UNNAMED_SOCKET_ERROR_BASE + errnoValue;
    }
}

int lastSocketError()
{
    return lastError;
}

// The requested version is ignored and 1.1 reported: 0x0101 holds a 1 in each byte.
int startSockets(std::uint16_t, SocketLibraryInfo& info)
{
    info.version = 0x0101;
    return 0;
}

void stopSockets() {}

bool lookupHost(const std::string& host, std::uint32_t& addressNetworkOrder, std::uint16_t& family)
{
    addrinfo hints{};
    hints.ai_family = AF_INET;
    // Without a socket type, getaddrinfo would list the same address once per type; the first
    // entry is the one used.
    hints.ai_socktype = SOCK_DGRAM;
    addrinfo* found = nullptr;
    const int result = getaddrinfo(host.c_str(), nullptr, &hints, &found);
    if (result != 0 || !found) {
        // getaddrinfo returns codes of its own rather than errno, so fail does not serve here.
        // EAI_AGAIN alone reads as worth another try.
        lastError = result == EAI_AGAIN ? SOCKET_TRY_AGAIN : SOCKET_HOST_NOT_FOUND;
        return false;
    }
    family = found->ai_family == AF_INET ? SOCKET_FAMILY_INET : std::uint16_t(found->ai_family);
    if (found->ai_family == AF_INET)
        addressNetworkOrder = reinterpret_cast<const sockaddr_in*>(found->ai_addr)->sin_addr.s_addr;
    freeaddrinfo(found);
    return true;
}

UdpSocket::~UdpSocket()
{
    close();
}

bool UdpSocket::open()
{
    // SOCK_CLOEXEC keeps the descriptor from being inherited by programs started through exec.
    handle = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    return handle >= 0 || fail();
}

bool UdpSocket::setNonBlocking()
{
    // F_SETFL replaces the whole set of flags, so the present ones are read first and written back
    // with O_NONBLOCK added.
    const int flags = fcntl(handle, F_GETFL, 0);
    return (flags >= 0 && fcntl(handle, F_SETFL, flags | O_NONBLOCK) == 0) || fail();
}

bool UdpSocket::setReceiveBufferSize(int bytes)
{
    return setsockopt(handle, SOL_SOCKET, SO_RCVBUF, &bytes, sizeof bytes) == 0 || fail();
}

// Without this option the system refuses sends to a broadcast address.
bool UdpSocket::allowBroadcasting()
{
    const int on = 1;
    return setsockopt(handle, SOL_SOCKET, SO_BROADCAST, &on, sizeof on) == 0 || fail();
}

bool UdpSocket::bind(const SocketAddress& address)
{
    const sockaddr_in native = toSockaddr(address);
    return ::bind(handle, reinterpret_cast<const sockaddr*>(&native), sizeof native) == 0 || fail();
}

// After a bind to port 0 this tells which port the system picked, in network order.
bool UdpSocket::boundAddress(SocketAddress& address) const
{
    sockaddr_in native{};
    socklen_t size = sizeof native;
    if (getsockname(handle, reinterpret_cast<sockaddr*>(&native), &size) != 0) return fail();
    address = fromSockaddr(native);
    return true;
}

int UdpSocket::sendTo(const SocketAddress& to, const std::uint8_t* data, int size)
{
    const sockaddr_in native = toSockaddr(to);
    const ssize_t sent = ::sendto(handle, data, size_t(size), MSG_NOSIGNAL, reinterpret_cast<const sockaddr*>(&native),
                                  sizeof native);
    if (sent < 0) {
        fail();
        return -1;
    }
    return int(sent);
}

int UdpSocket::receiveFrom(SocketAddress& from, std::uint8_t* buffer, int capacity)
{
    sockaddr_in native{};
    socklen_t size = sizeof native;
    // MSG_TRUNC makes the call return the datagram's full length even when it was cut: 600 bytes
    // arriving for a capacity of 512 give 600, which the comparison below detects.
    const ssize_t received =
        ::recvfrom(handle, buffer, size_t(capacity), MSG_TRUNC, reinterpret_cast<sockaddr*>(&native), &size);
    if (received < 0) {
        // An empty queue is no failure, so lastError keeps its value.
        if (errno == EWOULDBLOCK || errno == EAGAIN) return NOTHING_WAITING;
        fail();
        return RECEIVE_FAILED;
    }
    from = fromSockaddr(native);
    // A datagram longer than the buffer was cut; it is refused whole.
    if (received > capacity) {
        lastError = SOCKET_EMSGSIZE;
        return RECEIVE_FAILED;
    }
    return int(received);
}

void UdpSocket::close()
{
    if (handle >= 0) ::close(handle);
    // Makes a second close, such as the destructor's after an explicit one, do nothing; the old
    // number may by then belong to another descriptor.
    handle = -1;
}

}  // namespace platform
