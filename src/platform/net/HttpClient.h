#pragma once
// One HTTP exchange at a time over libcurl: a request sent whole, the reply's status and body
// collected in memory up to a bound. perform() blocks the calling thread (run it on a worker);
// cancel() may be called from any other thread and ends a running perform at once.
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace platform {

// What to send and how long it may take. The host is a name or an IPv4 address, or an IPv6
// address in brackets; anything else is refused, so no setting can change the address's meaning.
struct HttpExchange {
    bool bSecure = true;    // HTTPS with the peer's certificate and name checked, or plain HTTP
    std::string host;
    std::uint16_t port = 0;  // 0: the scheme's own (80, 443)
    std::string path;        // begins with "/", printable ASCII without blanks
    std::string userAgent;
    std::vector<std::string> headers;  // whole header lines without their CR LF
    const std::uint8_t* body = nullptr;  // with a body the request is a POST, else a GET
    std::size_t bodySize = 0;
    long connectTimeoutMs = 10000;
    long totalTimeoutMs = 30000;
    std::size_t maxReplyBytes = 65536;
};

// How far an exchange got. Each stage names what failed when `errorCode` is set.
enum class HttpStage {
    OPEN,     // the library's handles
    REQUEST,  // the address and the request's options
    CONNECT,  // name lookup, connection, secure handshake
    SEND,     // sending and waiting for the reply's status
    RECEIVE,  // the status arrived; reading the body
    DONE,
};

struct HttpOutcome {
    HttpStage stage = HttpStage::OPEN;
    std::uint32_t errorCode = 0;  // the library's code of the failure; 0 when none
    int status = 0;               // the final status, 0 until one arrived
    std::vector<std::uint8_t> body;  // read only for a status of 200 to 299
    bool bCancelled = false;
    bool bTooLarge = false;       // the body went past maxReplyBytes
};

class HttpClient {
public:
    HttpClient();
    ~HttpClient();
    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;

    // Runs the exchange on the calling thread to its end. Once per client.
    HttpOutcome perform(const HttpExchange& exchange);
    // Any thread, also before perform: perform ends at once, cancelled.
    void cancel();

    // Whether the text may stand as the host of an address (see HttpExchange).
    static bool isValidHost(const std::string& host);

private:
    void* multi = nullptr;  // the library's multi handle, made by the constructor
    std::atomic<bool> bCancelRequested{false};
};

}  // namespace platform
