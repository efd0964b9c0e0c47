/*
 * Offers a TLS server whose certificate no authority has signed, to see whether a client refuses
 * it. A background thread accepts one connection, tries the handshake, records its outcome and
 * keeps what a client sends if the handshake succeeds. Tests call waitForHandshake before they
 * read the outcome, and the destructor stops and joins the thread before it frees the socket and
 * the TLS context.
 */
#include "SelfSignedTlsServer.h"

#include <openssl/evp.h>
#include <openssl/ssl.h>
#include <openssl/x509.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/time.h>
#include <unistd.h>

#include <chrono>
#include <stdexcept>

#include "LoopbackHttpServer.h"

namespace {

using Clock = std::chrono::steady_clock;

// A P-256 key and a certificate for "127.0.0.1" signed with it, valid for a day.
SSL_CTX* makeSelfSignedContext()
{
    EVP_PKEY* key = EVP_EC_gen("P-256");
    X509* certificate = X509_new();
    if (!key || !certificate) throw std::runtime_error("key or certificate");
    // X.509 counts versions from zero, so 2 means version 3.
    X509_set_version(certificate, 2);
    ASN1_INTEGER_set(X509_get_serialNumber(certificate), 1);
    // Starting an hour in the past keeps the certificate valid under small clock differences.
    X509_gmtime_adj(X509_getm_notBefore(certificate), -3600);
    X509_gmtime_adj(X509_getm_notAfter(certificate), 86400);
    X509_set_pubkey(certificate, key);
    X509_NAME* name = X509_get_subject_name(certificate);
    X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>("127.0.0.1"), -1, -1, 0);
    // Using the subject as issuer makes the certificate self-signed. The signature covers the
    // fields set above, so signing has to come last.
    X509_set_issuer_name(certificate, name);
    X509_sign(certificate, key, EVP_sha256());

    SSL_CTX* context = SSL_CTX_new(TLS_server_method());
    const bool bReady = context && SSL_CTX_use_certificate(context, certificate) == 1 &&
                        SSL_CTX_use_PrivateKey(context, key) == 1;
    // The context holds its own references to the key and certificate, so these are released on
    // success and failure alike.
    X509_free(certificate);
    EVP_PKEY_free(key);
    if (!bReady) {
        // SSL_CTX_free accepts null, which covers a context that could not be created.
        SSL_CTX_free(context);
        throw std::runtime_error("TLS context");
    }
    return context;
}

}  // namespace

SelfSignedTlsServer::SelfSignedTlsServer()
{
    // The context and the listening socket must exist before the thread that uses them starts.
    context = makeSelfSignedContext();
    listenSocket = bindLoopbackSocket(listenPort);
    listen(listenSocket, 4);
    thread = std::thread(&SelfSignedTlsServer::serve, this);
}

SelfSignedTlsServer::~SelfSignedTlsServer()
{
    bStop = true;
    thread.join();
    close(listenSocket);
    SSL_CTX_free(static_cast<SSL_CTX*>(context));
}

bool SelfSignedTlsServer::waitForHandshake()
{
    const auto deadline = Clock::now() + std::chrono::seconds(20);
    while (!bHandshakeEnded && Clock::now() < deadline) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    return bHandshakeEnded;
}

std::string SelfSignedTlsServer::received()
{
    std::lock_guard<std::mutex> guard(lock);
    return receivedBytes;
}

void SelfSignedTlsServer::serve()
{
    const auto giveUp = Clock::now() + std::chrono::seconds(60);
    int connection = -1;
    // Leaves after the first accepted connection, so one object serves one client.
    while (!bStop && Clock::now() < giveUp && connection < 0) {
        pollfd entry{listenSocket, POLLIN, 0};
        if (poll(&entry, 1, 10) > 0) connection = accept(listenSocket, nullptr, nullptr);
    }
    if (connection < 0) return;
    // Every read and write below gives up within seconds.
    timeval limit{5, 0};
    setsockopt(connection, SOL_SOCKET, SO_RCVTIMEO, &limit, sizeof limit);
    setsockopt(connection, SOL_SOCKET, SO_SNDTIMEO, &limit, sizeof limit);
    SSL* session = SSL_new(static_cast<SSL_CTX*>(context));
    SSL_set_fd(session, connection);
    // The result is stored before the ended flag, so a waiter that sees the flag finds the final
    // result. A silent client makes SSL_accept fail through the 5 second socket limit.
    bHandshakeCompleted = SSL_accept(session) == 1;
    bHandshakeEnded = true;
    if (bHandshakeCompleted) {
        char buffer[4096];
        // A single read is enough to show whether any application data arrived.
        const int count = SSL_read(session, buffer, sizeof buffer);
        if (count > 0) {
            std::lock_guard<std::mutex> guard(lock);
            receivedBytes.assign(buffer, static_cast<size_t>(count));
        }
        SSL_shutdown(session);
    }
    SSL_free(session);
    close(connection);
}
