#pragma once
// One HTTP request on a worker thread of its own: a POST of multipart/form-data fields when fields
// were added, otherwise a GET. The owner adds the fields, starts the request and polls state() once
// per frame; once it is failed or done, it reads the error text, or the response and its lines.
//
// A started request lives until its worker is joined: the destructor cancels a running exchange
// and waits for the worker, and stopAll() does so for every request at engine shutdown.
#include <atomic>
#include <memory>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "core/Types.h"
#include "platform/net/HttpClient.h"

class WebServerSetting;

class HttpPostRequest {
public:
    enum State : i32 {
        STATE_NEW = 0,
        STATE_RUNNING = 1,
        STATE_FAILED = 2,
        STATE_DONE = 3,
    };

    static constexpr const char* BOUNDARY = "---------------------------7d33992b80330";
    static constexpr const char* HEADERS =
        "Accept: */*\r\n"
        "Content-Type: multipart/form-data; boundary=---------------------------7d33992b80330\r\n"
        "Pragma: no-cache\r\n";
    // The response is read in chunks of at most CHUNK_SIZE - 1 bytes, each ended with a zero byte.
    static constexpr i32 CHUNK_SIZE = 4096;
    // A longer reply fails the request.
    static constexpr i32 MAX_RESPONSE_BYTES = 65536;

    // Plain HTTP on port 80 with the default time-outs.
    HttpPostRequest(std::string host, std::string path);
    // The server, scheme, port and time-outs of the setting; not configured, the request fails
    // at once when started.
    HttpPostRequest(const WebServerSetting& server, std::string path);
    // Cancels a running exchange and joins the worker.
    virtual ~HttpPostRequest();
    HttpPostRequest(const HttpPostRequest&) = delete;
    HttpPostRequest& operator=(const HttpPostRequest&) = delete;

    // Appends one part to the body; an empty file name gives a plain field. Before start only.
    void addField(const std::string& name, const std::string& fileName, const void* data, i32 size);
    // Closes the body when there is one and starts the worker. Once only.
    void start();

    // Written by the worker alone; the owner keeps its own record of having handled a result.
    i32 state() const { return currentState.load(std::memory_order_acquire); }
    // Empty until the state is failed or done.
    const std::string& errorText() const;
    const std::string& responseText() const;
    const std::vector<std::string>& responseLines() const;

    const std::vector<u8>& body() const { return requestBody; }
    i32 bodySize() const { return static_cast<i32>(requestBody.size()); }

    // Stops and joins the worker of every request still alive; at engine shutdown.
    static void stopAll();

    // The text of a fixed-size character field: up to its first zero byte, never past its end.
    template <size_t N>
    static std::string_view fieldText(const char (&field)[N])
    {
        size_t length = 0;
        while (length < N && field[length] != '\0') ++length;
        return std::string_view(field, length);
    }

    // Where and how the request goes; read by start.
    std::string host;
    std::string path;
    u16 port = 0;  // 0: the scheme's own
    bool bSecure = false;
    double connectTimeout = 10.0;
    double totalTimeout = 30.0;

private:
    void appendBody(std::string_view bytes);
    void run();
    void finishFailed(std::string text);
    void appendResponseChunks(const std::vector<u8>& bytes);
    void splitResponseLines();
    void stopWorker();
    bool hasResult() const;

    std::string errorTextValue;
    std::string responseTextValue;
    std::vector<std::string> responseLinesValue;
    std::atomic<i32> currentState{STATE_NEW};
    std::vector<u8> requestBody;
    bool bStarted = false;
    // What the worker sends, fixed by start, so that the owner's fields are never read by it.
    platform::HttpExchange exchange;
    std::unique_ptr<platform::HttpClient> client;
    std::thread worker;
};
