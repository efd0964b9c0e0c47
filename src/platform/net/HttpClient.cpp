/*
 * Runs an HTTP exchange on a curl easy handle driven by a multi handle, whose poll another thread
 * can wake. perform checks the address, sets the options and loops on the transfer, while the
 * callbacks move the stage forward and collect status and body. On failure the stage tells which
 * step was under way. cancel raises a flag that is not lowered again, so a cancelled client stays
 * cancelled.
 */
#include "platform/net/HttpClient.h"

#include <curl/curl.h>

#include <cctype>
#include <memory>
#include <mutex>

namespace platform {

namespace {

// The library's global set-up is not safe to race, so it runs once, on the first client's
// (owner's) thread, before any worker uses the library.
void initialiseLibraryOnce()
{
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

bool isHostNameByte(unsigned char c) { return std::isalnum(c) || c == '-' || c == '.'; }
bool isAddressV6Byte(unsigned char c) { return std::isxdigit(c) || c == ':' || c == '.'; }

// Blanks and control bytes would break up the request line, and a '#' would make the rest a
// fragment that is not sent. A query after '?' passes.
bool isValidPath(const std::string& path)
{
    if (path.empty() || path.front() != '/') return false;
    for (unsigned char c : path)
        if (c <= 0x20 || c >= 0x7f || c == '#') return false;
    return true;
}

// What the library's callbacks see of one transfer; they run on the performing thread.
struct Transfer {
    CURL* easy;
    HttpOutcome& outcome;
    std::size_t maxReplyBytes;
    bool bStatusRefused = false;  // a final status outside 200..299 ended the transfer
};

// Curl calls this when the connection is ready, secure handshake included, and before the request
// goes out, so a later failure no longer reads as CONNECT.
int onConnected(void* clientData, char*, char*, int, int)
{
    static_cast<Transfer*>(clientData)->outcome.stage = HttpStage::SEND;
    return CURL_PREREQFUNC_OK;
}

// Called per header line; an empty line ends a header block. Interim (1xx) blocks and a proxy's
// answer to CONNECT carry no final status and are passed over.
std::size_t onHeaderLine(char* line, std::size_t size, std::size_t count, void* clientData)
{
    Transfer& transfer = *static_cast<Transfer*>(clientData);
    const std::size_t length = size * count;
    const bool bEndOfBlock = (length == 2 && line[0] == '\r' && line[1] == '\n') || (length == 1 && line[0] == '\n');
    if (!bEndOfBlock) return length;
    long status = 0;
    curl_easy_getinfo(transfer.easy, CURLINFO_RESPONSE_CODE, &status);
    // With a 100 followed by a 200, the end of the first block changes nothing and the end of the
    // second records 200.
    if (status < 200) return length;
    transfer.outcome.status = static_cast<int>(status);
    transfer.outcome.stage = HttpStage::RECEIVE;
    if (status > 299) {
        transfer.bStatusRefused = true;
        // A count other than length makes curl end the transfer with a write error; bStatusRefused
        // lets perform tell this one apart.
        return 0;  // the body of a failure is not read
    }
    return length;
}

std::size_t onBodyBytes(char* data, std::size_t size, std::size_t count, void* clientData)
{
    Transfer& transfer = *static_cast<Transfer*>(clientData);
    const std::size_t length = size * count;
    std::vector<std::uint8_t>& body = transfer.outcome.body;
    // The body never grows past maxReplyBytes, so the subtraction cannot wrap, while a sum of
    // sizes could. With a bound of 65536 and 65000 bytes held, 536 more fit and 537 are refused;
    // what was held stays in the body.
    if (length > transfer.maxReplyBytes - body.size()) {
        transfer.outcome.bTooLarge = true;
        return 0;
    }
    body.insert(body.end(), data, data + length);
    return length;
}

struct HeaderListDeleter {
    void operator()(curl_slist* list) const { curl_slist_free_all(list); }
};
struct EasyDeleter {
    void operator()(CURL* easy) const { curl_easy_cleanup(easy); }
};

}  // namespace

HttpClient::HttpClient()
{
    initialiseLibraryOnce();
    // A null handle is kept here and makes perform return CURLE_FAILED_INIT at stage OPEN.
    multi = curl_multi_init();
}

HttpClient::~HttpClient()
{
    if (multi) curl_multi_cleanup(static_cast<CURLM*>(multi));
}

void HttpClient::cancel()
{
    // The flag goes up before the wake-up, so the woken loop sees it. Curl remembers a wake-up
    // sent while no poll is running and ends the next poll at once.
    bCancelRequested = true;
    if (multi) curl_multi_wakeup(static_cast<CURLM*>(multi));
}

// Refuses characters that would move the end of the host within the URL, such as '/', '@' or a
// colon outside brackets: "[::1]" passes, "example.org:80" does not, as the port has its own
// field.
bool HttpClient::isValidHost(const std::string& host)
{
    if (host.empty() || host.size() > 253) return false;
    if (host.front() == '[') {
        if (host.size() < 3 || host.back() != ']') return false;
        for (std::size_t i = 1; i + 1 < host.size(); ++i)
            if (!isAddressV6Byte(static_cast<unsigned char>(host[i]))) return false;
        return true;
    }
    if (!std::isalnum(static_cast<unsigned char>(host.front()))) return false;
    for (unsigned char c : host)
        if (!isHostNameByte(c)) return false;
    return true;
}

HttpOutcome HttpClient::perform(const HttpExchange& exchange)
{
    HttpOutcome outcome;
    CURLM* multiHandle = static_cast<CURLM*>(multi);
    std::unique_ptr<CURL, EasyDeleter> easy(multiHandle ? curl_easy_init() : nullptr);
    if (!easy) {
        outcome.errorCode = CURLE_FAILED_INIT;
        return outcome;
    }

    outcome.stage = HttpStage::REQUEST;
    if (!isValidHost(exchange.host) || !isValidPath(exchange.path)) {
        outcome.errorCode = CURLE_URL_MALFORMAT;
        return outcome;
    }
    std::string url = exchange.bSecure ? "https://" : "http://";
    url += exchange.host;
    if (exchange.port != 0) {
        // Appended in two steps: GCC 12 takes ":" put in front of the temporary number for an
        // overlapping copy and, optimising, stops the build with a false -Werror=restrict.
        url += ':';
        url += std::to_string(exchange.port);
    }
    url += exchange.path;

    std::unique_ptr<curl_slist, HeaderListDeleter> headers;
    for (const std::string& line : exchange.headers) {
        // Curl copies the line and returns the head of the list, which is the same pointer once
        // the list has an entry. Hence release before reset: reset alone would free the list it is
        // about to hold. On null the old list is still owned and gets freed.
        curl_slist* longer = curl_slist_append(headers.get(), line.c_str());
        if (!longer) {
            outcome.errorCode = CURLE_OUT_OF_MEMORY;
            return outcome;
        }
        headers.release();
        headers.reset(longer);
    }
    // The body goes at once, without waiting for the server's leave to continue.
    if (curl_slist* longer = curl_slist_append(headers.get(), "Expect:")) {
        headers.release();
        headers.reset(longer);
    }

    // Curl stores the pointers to this record, the header list and the request body without
    // copying what they point to, so these must outlive the transfer.
    Transfer transfer{easy.get(), outcome, exchange.maxReplyBytes};
    CURL* e = easy.get();
    CURLcode set = CURLE_OK;
    // Keeps the first error and skips the options after it, so one check at the end covers them.
    // curl_easy_setopt is variadic and reads numbers as long, which is why the constants carry an
    // L.
    auto option = [&](CURLoption key, auto value) {
        if (set == CURLE_OK) set = curl_easy_setopt(e, key, value);
    };
    option(CURLOPT_URL, url.c_str());
    option(CURLOPT_PROTOCOLS_STR, exchange.bSecure ? "https" : "http");
    // A redirect therefore counts as a refused status: a 302 ends the transfer in onHeaderLine.
    option(CURLOPT_FOLLOWLOCATION, 0L);
    option(CURLOPT_SSL_VERIFYPEER, 1L);
    option(CURLOPT_SSL_VERIFYHOST, 2L);
    option(CURLOPT_NOSIGNAL, 1L);  // time-outs without signals: this runs on a worker thread
    option(CURLOPT_CONNECTTIMEOUT_MS, exchange.connectTimeoutMs);
    option(CURLOPT_TIMEOUT_MS, exchange.totalTimeoutMs);
    option(CURLOPT_USERAGENT, exchange.userAgent.c_str());
    option(CURLOPT_HTTPHEADER, headers.get());
    if (exchange.body) {
        // Given explicitly because curl would otherwise measure the body as a string, up to its
        // first zero byte.
        option(CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(exchange.bodySize));
        option(CURLOPT_POSTFIELDS, exchange.body);
    } else {
        option(CURLOPT_HTTPGET, 1L);
    }
    option(CURLOPT_PREREQFUNCTION, &onConnected);
    option(CURLOPT_PREREQDATA, &transfer);
    option(CURLOPT_HEADERFUNCTION, &onHeaderLine);
    option(CURLOPT_HEADERDATA, &transfer);
    option(CURLOPT_WRITEFUNCTION, &onBodyBytes);
    option(CURLOPT_WRITEDATA, &transfer);
    if (set != CURLE_OK) {
        outcome.errorCode = set;
        return outcome;
    }

    outcome.stage = HttpStage::CONNECT;
    CURLMcode added = curl_multi_add_handle(multiHandle, e);
    if (added != CURLM_OK) {
        outcome.stage = HttpStage::OPEN;
        outcome.errorCode = added;
        return outcome;
    }
    CURLMcode multiResult = CURLM_OK;
    int running = 1;
    // A cancel that came before perform keeps the loop from starting, so no connection is tried.
    while (!bCancelRequested) {
        multiResult = curl_multi_perform(multiHandle, &running);
        if (multiResult != CURLM_OK || running == 0) break;
        // Wakes for the socket, the library's own timers, or cancel().
        multiResult = curl_multi_poll(multiHandle, nullptr, 0, 1000, nullptr);
        if (multiResult != CURLM_OK) break;
    }

    bool bFinished = false;
    CURLcode result = CURLE_OK;
    int queued = 0;
    // A transfer that completed just before a cancel still has its message here and counts as
    // finished, not cancelled.
    while (CURLMsg* message = curl_multi_info_read(multiHandle, &queued)) {
        if (message->msg == CURLMSG_DONE && message->easy_handle == e) {
            bFinished = true;
            result = message->data.result;
        }
    }
    // The easy handle has to leave the multi handle before its deleter cleans it up on return.
    curl_multi_remove_handle(multiHandle, e);

    // A refused status or an oversized body also ends in a curl error, but errorCode stays 0 for
    // them: the status or bTooLarge gives the reason, and the stage stays short of DONE.
    if (!bFinished && bCancelRequested)
        outcome.bCancelled = true;
    else if (!bFinished)
        outcome.errorCode = multiResult != CURLM_OK ? static_cast<std::uint32_t>(multiResult)
                                                      : static_cast<std::uint32_t>(CURLE_RECV_ERROR);
    else if (result != CURLE_OK && !transfer.bStatusRefused && !outcome.bTooLarge)
        outcome.errorCode = result;
    else if (result == CURLE_OK)
        outcome.stage = HttpStage::DONE;
    return outcome;
}

}  // namespace platform
