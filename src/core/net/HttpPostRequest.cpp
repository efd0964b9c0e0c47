/*
 * Builds a multipart body on the owner's thread, runs one HTTP exchange on a worker and hands the
 * outcome back through an atomic state. start() copies the settings into the exchange, which the
 * worker then reads. The worker fills in the error or the response first and stores the final
 * state last, and the accessors give empty values until they see that state. A list of started
 * requests lets shutdown cancel and join the workers still running.
 */
#include "core/net/HttpPostRequest.h"

#include <algorithm>
#include <cstring>
#include <system_error>

#include "core/engine/Formatting.h"
#include "core/app/Global.h"
#include "core/net/WebServerSetting.h"

namespace {

// The requests whose worker was started and not yet joined. Touched on the owner's (main) thread
// only: by start, the destructor and stopAll.
std::vector<HttpPostRequest*>& startedRequests()
{
    static std::vector<HttpPostRequest*> requests;
    return requests;
}

const std::string& emptyText()
{
    // Static, because the accessors return references and need an object that outlives the call
    // when there is no result yet.
    static const std::string text;
    return text;
}

const std::vector<std::string>& noLines()
{
    static const std::vector<std::string> lines;
    return lines;
}

long milliseconds(double seconds)
{
    // The lower bound keeps a zero or negative time-out from becoming 0 ms: 0 gives 1, 2.5 gives
    // 2500. The upper bound, one day, gives 86,400,000, which fits a 32-bit long.
    return static_cast<long>(std::clamp(seconds, 0.001, 86400.0) * 1000.0);
}

// The header block as separate lines, without their CR LF.
std::vector<std::string> headerLines()
{
    std::vector<std::string> lines;
    std::string block = HttpPostRequest::HEADERS;
    while (!block.empty()) lines.push_back(popLine(block));
    return lines;
}

}  // namespace

HttpPostRequest::HttpPostRequest(std::string host, std::string path)
    : host(std::move(host)), path(std::move(path))
{
}

// A setting that is not configured leaves the host empty, and run() turns an empty host into a
// failure before any exchange.
HttpPostRequest::HttpPostRequest(const WebServerSetting& server, std::string path)
    : HttpPostRequest(server.isConfigured() ? server.host : std::string(), std::move(path))
{
    if (server.isConfigured()) port = static_cast<u16>(server.port);
    bSecure = server.bHttps;
    connectTimeout = server.connectTimeout;
    totalTimeout = server.totalTimeout;
}

HttpPostRequest::~HttpPostRequest()
{
    // The worker uses this object's members, so it has to be joined before they are destroyed.
    // Afterwards the pointer leaves the list, where stopAll() would otherwise find it dangling;
    // for a request that never started, the erase removes nothing.
    stopWorker();
    std::vector<HttpPostRequest*>& requests = startedRequests();
    requests.erase(std::remove(requests.begin(), requests.end(), this), requests.end());
}

void HttpPostRequest::stopWorker()
{
    // Not joinable means never started, thread creation failed, or already joined, so a second
    // call does nothing. Past this test the client exists, since start() creates it before the
    // worker.
    if (!worker.joinable()) return;
    // Cancelled before joining; otherwise the join would wait until the exchange ended by itself.
    client->cancel();
    worker.join();
}

void HttpPostRequest::stopAll()
{
    // The list is not changed while it is walked: stopped requests stay in it until their
    // destructors remove them.
    for (HttpPostRequest* request : startedRequests()) request->stopWorker();
}

// Has no check of bStarted, because start() sets that flag before it appends the closing boundary
// through here.
void HttpPostRequest::appendBody(std::string_view bytes)
{
    requestBody.insert(requestBody.end(), bytes.begin(), bytes.end());
}

void HttpPostRequest::addField(const std::string& name, const std::string& fileName, const void* data, i32 size)
{
    if (bStarted) return;  // the worker may be reading the body
    // The part's data is not followed by a line break of its own: the CR LF that opens the next
    // boundary, or the closing one, ends it.
    appendBody("\r\n--");
    appendBody(BOUNDARY);
    appendBody("\r\nContent-Disposition: form-data; name=\"");
    appendBody(name);
    appendBody("\"");
    if (!fileName.empty()) {
        appendBody("; filename=\"");
        appendBody(fileName);
        appendBody("\"\r\nContent-Type: application/octet-stream");
    }
    appendBody("\r\n\r\n");
    // Null data or a size of zero or less leaves a part with headers and an empty value. The bytes
    // are copied, so the caller may free them afterwards.
    if (data && size > 0) appendBody(std::string_view(static_cast<const char*>(data), static_cast<size_t>(size)));
}

void HttpPostRequest::start()
{
    if (bStarted) return;
    // Set before anything can fail, so a request whose thread could not be created is not started
    // again.
    bStarted = true;
    if (!requestBody.empty()) {
        appendBody("\r\n--");
        appendBody(BOUNDARY);
        appendBody("--\r\n");
    }
    exchange.bSecure = bSecure;
    exchange.host = host;
    exchange.port = port;
    exchange.path = path;
    exchange.userAgent = appCode();
    exchange.headers = headerLines();
    if (!requestBody.empty()) {
        // Points into requestBody without copying, so it is taken after the last append, which
        // could have moved the buffer. From here on the body must not change.
        exchange.body = requestBody.data();
        exchange.bodySize = requestBody.size();
    }
    exchange.connectTimeoutMs = milliseconds(connectTimeout);
    exchange.totalTimeoutMs = milliseconds(totalTimeout);
    exchange.maxReplyBytes = MAX_RESPONSE_BYTES;

    // The client exists before the worker, so that the owner can always cancel it. The worker
    // keeps the normal priority: raising it takes privileges here, and nothing waits on it.
    client = std::make_unique<platform::HttpClient>();
    try {
        worker = std::thread(&HttpPostRequest::run, this);
    } catch (const std::system_error& error) {
        // Reported through the state like other failures, so the owner's polling needs no special
        // case. No worker exists here, so setting the result on this thread cannot race, and the
        // request stays out of the list.
        finishFailed(format("Thread creation failed (error %08x)", static_cast<u32>(error.code().value())));
        return;
    }
    startedRequests().push_back(this);
}

bool HttpPostRequest::hasResult() const
{
    // The acquire load in state() pairs with the release stores that end a request: seeing either
    // final state guarantees that the texts written before it are visible.
    const i32 now = state();
    return now == STATE_FAILED || now == STATE_DONE;
}

const std::string& HttpPostRequest::errorText() const { return hasResult() ? errorTextValue : emptyText(); }
const std::string& HttpPostRequest::responseText() const { return hasResult() ? responseTextValue : emptyText(); }
const std::vector<std::string>& HttpPostRequest::responseLines() const
{
    return hasResult() ? responseLinesValue : noLines();
}

void HttpPostRequest::finishFailed(std::string text)
{
    errorTextValue = std::move(text);
    // Must come after the text is set, as the owner may read it as soon as this store is seen.
    currentState.store(STATE_FAILED, std::memory_order_release);
}

void HttpPostRequest::run()
{
    currentState.store(STATE_RUNNING, std::memory_order_release);
    if (exchange.host.empty()) return finishFailed("No web server is configured");

    const platform::HttpOutcome outcome = client->perform(exchange);
    // Tested first, so a cancelled exchange is reported as such whatever error code came with it.
    if (outcome.bCancelled) return finishFailed("Cancelled");
    if (outcome.errorCode != 0) {
        switch (outcome.stage) {
        case platform::HttpStage::OPEN:
            return finishFailed(format("Could not open internet session (error %08x)", outcome.errorCode));
        case platform::HttpStage::REQUEST:
            return finishFailed(format("Could not open request (error %08x)", outcome.errorCode));
        case platform::HttpStage::CONNECT:
            return finishFailed(format("Could not connect (error %08x)", outcome.errorCode));
        case platform::HttpStage::SEND:
            return finishFailed(format("Could not send request (error %08x)", outcome.errorCode));
        case platform::HttpStage::RECEIVE:
        case platform::HttpStage::DONE:
            break;  // the status arrived; a broken body fails with it below
        }
    }
    // Reached with an error code too when the body broke off, so the status takes precedence: a
    // broken 404 reports status 404, while a broken 200 goes on to the checks below.
    if (outcome.status < 200 || outcome.status > 299)
        return finishFailed(format("Failed with HTTP status code %d", outcome.status));
    if (outcome.bTooLarge) return finishFailed(format("Reply longer than %d bytes", MAX_RESPONSE_BYTES));
    // The status was good; it is the body that did not arrive whole.
    if (outcome.errorCode != 0)
        return finishFailed(
            format("The reply broke off after HTTP status code %d (error %08x)", outcome.status, outcome.errorCode));

    appendResponseChunks(outcome.body);
    splitResponseLines();
    currentState.store(STATE_DONE, std::memory_order_release);
}

void HttpPostRequest::appendResponseChunks(const std::vector<u8>& bytes)
{
    char chunk[CHUNK_SIZE];
    for (size_t at = 0; at < bytes.size();) {
        // One byte is reserved for the terminator: a body of 10,000 bytes is taken as 4095, 4095
        // and 1810.
        const size_t count = std::min(bytes.size() - at, static_cast<size_t>(CHUNK_SIZE - 1));
        std::memcpy(chunk, bytes.data() + at, count);
        chunk[count] = '\0';
        // After a zero byte the rest of that chunk is skipped, and the text resumes with the next
        // chunk.
        responseTextValue += chunk;  // as text: a zero byte ends the chunk's text
        at += count;
    }
}

void HttpPostRequest::splitResponseLines()
{
    // Works on a copy because popLine() consumes its argument, and responseText() must still
    // return the whole text. An empty response gives no lines.
    std::string rest = responseTextValue;
    while (!rest.empty()) responseLinesValue.push_back(popLine(rest));
}
