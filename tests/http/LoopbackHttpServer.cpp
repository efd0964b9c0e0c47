/*
 * Implements the loopback server with one background thread. The constructor binds and listens,
 * then starts serve, which accepts a connection, opens a record for it and hands it to
 * serveConnection to read and answer. Test threads see the progress through an atomic connection
 * count and a mutex-guarded list of received bytes. Short polls let the thread notice the stop
 * flag that the destructor sets before joining.
 */
#include "LoopbackHttpServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <stdexcept>

namespace {

using Clock = std::chrono::steady_clock;
// Limits the accept loop and, counted afresh, each connection.
constexpr auto SERVER_LIFETIME = std::chrono::seconds(60);
// The longest a poll waits before the loops look at the stop flag again.
constexpr int POLL_MS = 10;

}  // namespace

// Port 0 makes the system choose, and getsockname then reads the choice back in network byte
// order. Listening is left to the caller, who must also close the returned handle.
int bindLoopbackSocket(std::uint16_t& port)
{
    int handle = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (handle < 0) throw std::runtime_error("socket");
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = 0;
    if (bind(handle, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
        close(handle);
        throw std::runtime_error("bind");
    }
    socklen_t length = sizeof address;
    getsockname(handle, reinterpret_cast<sockaddr*>(&address), &length);
    port = ntohs(address.sin_port);
    return handle;
}

namespace {

// Also true for a connection waiting on a listening socket and for a peer that has closed, in
// which case recv returns 0.
bool readable(int handle)
{
    pollfd entry{handle, POLLIN, 0};
    return poll(&entry, 1, POLL_MS) > 0;
}

// Whether the bytes hold a whole request: a head, and as many body bytes as its Content-Length.
bool isWholeRequest(const std::string& bytes)
{
    const size_t headEnd = bytes.find("\r\n\r\n");
    if (headEnd == std::string::npos) return false;
    size_t bodyLength = 0;
    const std::string head = bytes.substr(0, headEnd);
    const size_t field = head.find("\r\nContent-Length: ");
    // The 18 skips the line break and "Content-Length: ". With the head ending at byte 50 and a
    // length of 3, a whole request needs 50 + 4 + 3 = 57 bytes. Without the field the body counts
    // as empty.
    if (field != std::string::npos) bodyLength = std::strtoul(head.c_str() + field + 18, nullptr, 10);
    return bytes.size() >= headEnd + 4 + bodyLength;
}

}  // namespace

LoopbackHttpServer::LoopbackHttpServer(std::string reply) : LoopbackHttpServer(std::move(reply), false) {}

LoopbackHttpServer::LoopbackHttpServer(std::string reply, bool bStall) : replyBytes(std::move(reply)), bStall(bStall)
{
    listenSocket = bindLoopbackSocket(listenPort);
    listen(listenSocket, 8);
    // Started last, because serve uses the listening socket at once. Clients may connect before
    // the first accept, as the system queues them.
    thread = std::thread(&LoopbackHttpServer::serve, this);
}

// The caller owns the result and must delete it.
LoopbackHttpServer* LoopbackHttpServer::stalling() { return new LoopbackHttpServer(std::string(), true); }

LoopbackHttpServer::~LoopbackHttpServer()
{
    bStop = true;
    // The join comes before the close, since the thread still polls the listening socket until it
    // ends.
    thread.join();
    close(listenSocket);
}

std::string LoopbackHttpServer::reply(int status, const std::string& body)
{
    return "HTTP/1.1 " + std::to_string(status) + " X\r\nContent-Length: " + std::to_string(body.size()) +
           "\r\nConnection: close\r\n\r\n" + body;
}

bool LoopbackHttpServer::waitForConnection()
{
    const auto deadline = Clock::now() + std::chrono::seconds(20);
    while (connections == 0 && Clock::now() < deadline) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    return connections > 0;
}

std::vector<std::string> LoopbackHttpServer::received()
{
    // Hands out a copy under the lock, because the server thread may be adding bytes.
    std::lock_guard<std::mutex> guard(lock);
    return receivedBytes;
}

std::string LoopbackHttpServer::firstHead()
{
    std::vector<std::string> all = received();
    if (all.empty()) return std::string();
    // Keeps the line break after the last header, so a search for a full header line matches that
    // one too.
    return all[0].substr(0, all[0].find("\r\n\r\n") + 2);
}

std::string LoopbackHttpServer::firstBody()
{
    std::vector<std::string> all = received();
    if (all.empty()) return std::string();
    const size_t headEnd = all[0].find("\r\n\r\n");
    return headEnd == std::string::npos ? std::string() : all[0].substr(headEnd + 4);
}

void LoopbackHttpServer::serve()
{
    const auto giveUp = Clock::now() + SERVER_LIFETIME;
    while (!bStop && Clock::now() < giveUp) {
        if (!readable(listenSocket)) continue;
        int connection = accept4(listenSocket, nullptr, nullptr, SOCK_CLOEXEC);
        if (connection < 0) continue;
        {
            std::lock_guard<std::mutex> guard(lock);
            // The record is added before the count rises, so whoever sees a connection also finds
            // its entry.
            receivedBytes.emplace_back();
        }
        ++connections;
        serveConnection(connection);
        close(connection);
    }
}

void LoopbackHttpServer::serveConnection(int connection)
{
    const auto giveUp = Clock::now() + SERVER_LIFETIME;
    std::string bytes;
    // A stalling server goes on reading past a whole request and leaves when the client closes,
    // the server stops or time runs out.
    while (!bStop && Clock::now() < giveUp && (bStall || !isWholeRequest(bytes))) {
        if (!readable(connection)) continue;
        char buffer[4096];
        const ssize_t count = recv(connection, buffer, sizeof buffer, 0);
        if (count <= 0) return;  // the client went
        bytes.append(buffer, static_cast<size_t>(count));
        std::lock_guard<std::mutex> guard(lock);
        // Stored after every read, so a partial request is visible too. The last entry is the
        // right one, as connections are served one at a time.
        receivedBytes.back() = bytes;
    }
    if (bStall || bStop) return;
    for (size_t sent = 0; sent < replyBytes.size();) {
        // One send may take just part of the reply, hence the loop. MSG_NOSIGNAL turns a departed
        // client into an error return instead of a signal that would end the test process.
        const ssize_t count = send(connection, replyBytes.data() + sent, replyBytes.size() - sent, MSG_NOSIGNAL);
        if (count <= 0) return;
        sent += static_cast<size_t>(count);
    }
    // Ends the sending side only. A reply that promises 100 bytes and holds 5 therefore reaches
    // the client as cut short.
    shutdown(connection, SHUT_WR);
    // Lets the client read to the end before the socket goes.
    while (!bStop && Clock::now() < giveUp && !readable(connection)) {
    }
}

RefusingPort::RefusingPort() { socketHandle = bindLoopbackSocket(boundPort); }

RefusingPort::~RefusingPort() { close(socketHandle); }
