#pragma once
// A TLS server on 127.0.0.1 whose certificate is self-signed, made fresh for each run: a client
// that checks certificates must refuse it. It takes one connection, tries the handshake and, if a
// client accepts it, reads what the client sends. Its thread never outlives the object.
#include <atomic>
#include <cstdint>
#include <mutex>
#include <string>
#include <thread>

class SelfSignedTlsServer {
public:
    SelfSignedTlsServer();
    ~SelfSignedTlsServer();
    SelfSignedTlsServer(const SelfSignedTlsServer&) = delete;
    SelfSignedTlsServer& operator=(const SelfSignedTlsServer&) = delete;

    std::uint16_t port() const { return listenPort; }
    // Waits (bounded) until the handshake with the first client has ended, one way or the other.
    bool waitForHandshake();
    bool handshakeCompleted() const { return bHandshakeCompleted; }
    std::string received();

private:
    void serve();

    void* context = nullptr;  // the SSL_CTX, with key and certificate
    int listenSocket = -1;
    std::uint16_t listenPort = 0;
    std::atomic<bool> bStop{false};
    std::atomic<bool> bHandshakeEnded{false};
    std::atomic<bool> bHandshakeCompleted{false};
    std::mutex lock;
    std::string receivedBytes;
    std::thread thread;
};
