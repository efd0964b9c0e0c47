#pragma once
// A tiny HTTP server on 127.0.0.1 for the request tests: it takes one connection at a time, reads
// one request (head and Content-Length body) and sends its fixed reply, or, when stalling, keeps
// the connection open without a word until the client goes or the server stops. Its thread never
// outlives the object and gives up on its own after a minute.
#include <atomic>
#include <cstdint>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

class LoopbackHttpServer {
public:
    // Sends reply after each request.
    explicit LoopbackHttpServer(std::string reply);
    // Answers nothing.
    static LoopbackHttpServer* stalling();
    ~LoopbackHttpServer();
    LoopbackHttpServer(const LoopbackHttpServer&) = delete;
    LoopbackHttpServer& operator=(const LoopbackHttpServer&) = delete;

    std::uint16_t port() const { return listenPort; }
    // Waits (bounded) until a client has connected.
    bool waitForConnection();
    // Every byte received, per connection.
    std::vector<std::string> received();
    // The head and the body of the first request received.
    std::string firstHead();
    std::string firstBody();

    // "HTTP/1.1 <status> X" with a Content-Length and the body.
    static std::string reply(int status, const std::string& body);

private:
    LoopbackHttpServer(std::string reply, bool bStall);
    void serve();
    void serveConnection(int connection);

    const std::string replyBytes;
    const bool bStall;
    int listenSocket = -1;
    std::uint16_t listenPort = 0;
    std::atomic<bool> bStop{false};
    std::atomic<int> connections{0};
    std::mutex lock;
    std::vector<std::string> receivedBytes;
    std::thread thread;
};

// A TCP socket bound to 127.0.0.1 on a port the system picks, which it names.
int bindLoopbackSocket(std::uint16_t& port);

// A port on 127.0.0.1 that refuses connections: bound, never listening, for as long as it lives.
class RefusingPort {
public:
    RefusingPort();
    ~RefusingPort();
    RefusingPort(const RefusingPort&) = delete;
    RefusingPort& operator=(const RefusingPort&) = delete;
    std::uint16_t port() const { return boundPort; }

private:
    int socketHandle = -1;
    std::uint16_t boundPort = 0;
};
