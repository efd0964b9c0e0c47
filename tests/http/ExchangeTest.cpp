/*
 * Runs HttpPostRequest against real sockets on the loopback address and checks what is sent, how
 * replies are parsed and how failures are worded. The usual path is to start a local server, aim a
 * request at its port, add fields, call start, wait for a final state and then compare the
 * request's results with the bytes the server recorded. Other tests cover cancelling, engine
 * shutdown and the web server setting that supplies host, port and scheme.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <thread>

#include "LoopbackHttpServer.h"
#include "SelfSignedTlsServer.h"
#include "core/net/HttpPostRequest.h"
#include "core/engine/Qel.h"
#include "core/net/WebServerSetting.h"
#include "platform/net/HttpClient.h"
#include "support/HeadlessEngine.h"
#include "support/ScopedEnvironment.h"

namespace {

constexpr const char* TEST_PATH = "/zk4/nettest.php";

// Every exchange here goes to 127.0.0.1 and nowhere else: no proxy from the environment.
class Exchange : public ::testing::Test {
protected:
    // As fixture members these are set up before a test body runs and restored after it ends, so
    // they cover the whole life of the requests made inside it.
    ScopedEnvironment noProxy{"no_proxy", "*"};
    ScopedEnvironment noProxyUpper{"NO_PROXY", "*"};
    ScopedEnvironment httpProxy{"http_proxy", nullptr};
    ScopedEnvironment httpsProxy{"https_proxy", nullptr};
    ScopedEnvironment httpsProxyUpper{"HTTPS_PROXY", nullptr};
    ScopedEnvironment allProxy{"all_proxy", nullptr};
    ScopedEnvironment allProxyUpper{"ALL_PROXY", nullptr};

    // The port is set on the finished object because this constructor takes just a host and a
    // path. The caller owns the request and can still change its fields before start.
    static std::unique_ptr<HttpPostRequest> loopbackRequest(std::uint16_t port, const std::string& path = TEST_PATH)
    {
        auto request = std::make_unique<HttpPostRequest>("127.0.0.1", path);
        request->port = port;
        return request;
    }

    // The request's final state; fails the test when it does not end within a generous bound.
    static i32 waitForResult(const HttpPostRequest& request)
    {
        // Polls every millisecond for up to 30 seconds. On a timeout it records a failure and
        // returns whatever state the request is in, since ASSERT macros cannot be used in a
        // function that returns a value.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (request.state() != HttpPostRequest::STATE_FAILED && request.state() != HttpPostRequest::STATE_DONE) {
            if (std::chrono::steady_clock::now() > deadline) {
                ADD_FAILURE() << "the request never ended";
                break;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return request.state();
    }
};

TEST_F(Exchange, GoodReplyPostsTheFormAndSplitsTheLines)
{
    // Declared before the request, so it is destroyed after it and the request does not lose its
    // server while still running. The other tests keep the same order.
    LoopbackHttpServer server(LoopbackHttpServer::reply(200, "81.2.69.160:23006\r\nsecond\r\nthird"));
    auto request = loopbackRequest(server.port());
    request->addField("gameName", "", "ZK4", 3);
    request->addField("gameVersion", "", "2.80int", 7);
    EXPECT_EQ(request->state(), HttpPostRequest::STATE_NEW);
    request->start();

    // The wait has to come before the texts are read, because the exchange goes on after start
    // returns.
    ASSERT_EQ(waitForResult(*request), HttpPostRequest::STATE_DONE) << request->errorText();
    EXPECT_EQ(request->errorText(), "");
    EXPECT_EQ(request->responseText(), "81.2.69.160:23006\r\nsecond\r\nthird");
    EXPECT_EQ(request->responseLines(), (std::vector<std::string>{"81.2.69.160:23006", "second", "third"}));

    const std::string head = server.firstHead();
    // A search with rfind from position 0 can match only at the very start, so this tests that the
    // head begins with the request line.
    EXPECT_EQ(head.rfind("POST /zk4/nettest.php HTTP/1.1\r\n", 0), 0u) << head;
    // The line breaks on both sides make each entry match a complete header line. A value with
    // extra text at its end would not match.
    for (const std::string& line :
         {std::string("\r\nAccept: */*\r\n"), std::string("\r\nPragma: no-cache\r\n"), std::string("\r\nUser-Agent: ZK4\r\n"),
          "\r\nHost: 127.0.0.1:" + std::to_string(server.port()) + "\r\n",
          std::string("\r\nContent-Type: multipart/form-data; boundary=---------------------------7d33992b80330\r\n")})
        EXPECT_NE(head.find(line), std::string::npos) << line << " in\n" << head;
    // The body must arrive byte for byte as the request holds it, so the form encoding itself is
    // left to the body tests.
    EXPECT_EQ(server.firstBody(), std::string(request->body().begin(), request->body().end()));
}

TEST_F(Exchange, WithoutFieldsItIsAGetWithTheSameHeaders)
{
    LoopbackHttpServer server(LoopbackHttpServer::reply(200, ""));
    auto request = loopbackRequest(server.port(), "/zk4/plain.php");
    request->start();

    ASSERT_EQ(waitForResult(*request), HttpPostRequest::STATE_DONE) << request->errorText();
    EXPECT_EQ(request->responseText(), "");
    EXPECT_TRUE(request->responseLines().empty());
    const std::string head = server.firstHead();
    EXPECT_EQ(head.rfind("GET /zk4/plain.php HTTP/1.1\r\n", 0), 0u) << head;
    // The multipart type is expected even though a GET carries no body.
    EXPECT_NE(head.find("\r\nContent-Type: multipart/form-data; boundary=---------------------------7d33992b80330\r\n"),
              std::string::npos)
        << head;
    EXPECT_EQ(server.firstBody(), "");
}

TEST_F(Exchange, RepliesAndWhatTheyGive)
{
    const std::string longLine(5000, 'x');
    struct Case {
        const char* what;
        std::string reply;
        i32 state;
        std::string errorText;
        std::string responseText;
        size_t lines;
    };
    // Each row pairs raw reply bytes with the final state, error text, response text and line
    // count. The five bytes of "ab", zero, "cd" must give the text "ab". The long line followed by
    // "end" counts as 2 lines, because the last line break does not open a third. The pair of
    // 65536 and 65537 bytes pins the bound: the first is read whole, the second fails and leaves
    // no text.
    const Case cases[] = {
        {"a failure status, its body unread", LoopbackHttpServer::reply(404, "Not here"), HttpPostRequest::STATE_FAILED,
         "Failed with HTTP status code 404", "", 0},
        {"a redirection is not followed",
         "HTTP/1.1 302 X\r\nLocation: http://127.0.0.1:1/elsewhere\r\nContent-Length: 0\r\n\r\n",
         HttpPostRequest::STATE_FAILED, "Failed with HTTP status code 302", "", 0},
        {"a zero byte ends its chunk's text", LoopbackHttpServer::reply(200, std::string("ab\0cd", 5)),
         HttpPostRequest::STATE_DONE, "", "ab", 1},
        {"bytes across chunk boundaries all arrive", LoopbackHttpServer::reply(200, longLine + "\nend\n"),
         HttpPostRequest::STATE_DONE, "", longLine + "\nend\n", 2},
        {"a reply at the bound is read", LoopbackHttpServer::reply(200, std::string(65536, 'y')),
         HttpPostRequest::STATE_DONE, "", std::string(65536, 'y'), 1},
        {"a reply past the bound fails", LoopbackHttpServer::reply(200, std::string(65537, 'y')),
         HttpPostRequest::STATE_FAILED, "Reply longer than 65536 bytes", "", 0},
        {"a body cut short after a good status says it broke off",
         "HTTP/1.1 200 X\r\nContent-Length: 100\r\nConnection: close\r\n\r\nshort", HttpPostRequest::STATE_FAILED,
         "The reply broke off after HTTP status code 200 (error 00000012)", "", 0},
    };
    for (const Case& c : cases) {
        // A server's reply is fixed when it is built, so each case gets its own. The request is
        // declared after it and goes first at the end of the round.
        auto server = std::make_unique<LoopbackHttpServer>(c.reply);
        auto request = loopbackRequest(server->port());
        request->addField("gameName", "", "ZK4", 3);
        request->start();
        EXPECT_EQ(waitForResult(*request), c.state) << c.what;
        EXPECT_EQ(request->errorText(), c.errorText) << c.what;
        EXPECT_EQ(request->responseText(), c.responseText) << c.what;
        EXPECT_EQ(request->responseLines().size(), c.lines) << c.what;
    }
}

TEST_F(Exchange, SlowServerTimesOut)
{
    std::unique_ptr<LoopbackHttpServer> server(LoopbackHttpServer::stalling());
    auto request = loopbackRequest(server->port());
    // The stalling server would hold the connection for up to a minute, longer than waitForResult
    // allows, so the request's own limit has to end the exchange.
    request->totalTimeout = 0.3;
    request->start();
    ASSERT_EQ(waitForResult(*request), HttpPostRequest::STATE_FAILED);
    EXPECT_EQ(request->errorText(), "Could not send request (error 0000001c)");
    EXPECT_EQ(request->responseText(), "");
}

TEST_F(Exchange, RefusedConnectionFailsToConnect)
{
    // Keeping the port bound for the whole test stops another program from taking it and answering
    // in its place.
    RefusingPort refusing;
    auto request = loopbackRequest(refusing.port());
    request->start();
    ASSERT_EQ(waitForResult(*request), HttpPostRequest::STATE_FAILED);
    EXPECT_EQ(request->errorText(), "Could not connect (error 00000007)");
}

TEST_F(Exchange, HostsThatWouldChangeTheAddressAreRefused)
{
    // Plain names, IPv4 addresses and bracketed IPv6 addresses pass the check, so the refusals
    // below are not due to a check that rejects everything.
    for (const char* host : {"localhost", "127.0.0.1", "[::1]", "www.example-server.net"})
        EXPECT_TRUE(platform::HttpClient::isValidHost(host)) << host;
    LoopbackHttpServer server(LoopbackHttpServer::reply(200, "reached"));
    const std::string port = std::to_string(server.port());
    // Each text would alter the address or the headers if pasted into them: an extra port, a path,
    // a user name, a space, a line break, a leading dash or broken brackets. Several name the live
    // server's port, so accepting one could really reach it.
    const std::vector<std::string> refused = {"127.0.0.1:" + port, "127.0.0.1:" + port + "/x?", "user@127.0.0.1", "127.0.0.1 x",
                                   "127.0.0.1\r\nX: y", "-127.0.0.1", "[::1", "[127.0.0.1]:" + port + "/"};
    for (const std::string& host : refused) {
        auto request = loopbackRequest(server.port());
        request->host = host;
        request->start();
        EXPECT_EQ(waitForResult(*request), HttpPostRequest::STATE_FAILED) << host;
        EXPECT_EQ(request->errorText(), "Could not open request (error 00000003)") << host;
    }
    // The server adds an entry as soon as it accepts a connection, even if no bytes follow, so an
    // empty list rules out an accepted connection and not just a missing request.
    EXPECT_TRUE(server.received().empty());
}

TEST_F(Exchange, SecureRequestRefusesAnUncheckedCertificate)
{
    SelfSignedTlsServer server;
    auto request = loopbackRequest(server.port());
    request->bSecure = true;
    request->addField("gameName", "", "ZK4", 3);
    request->start();
    ASSERT_EQ(waitForResult(*request), HttpPostRequest::STATE_FAILED);
    EXPECT_EQ(request->errorText(), "Could not connect (error 0000003c)");
    // The client can fail before the server's thread has left its handshake. Without this wait,
    // handshakeCompleted could read false merely because the handshake had not ended yet.
    ASSERT_TRUE(server.waitForHandshake());
    EXPECT_FALSE(server.handshakeCompleted());
    // Nothing from the form may reach a server whose certificate was not accepted.
    EXPECT_EQ(server.received(), "");
}

TEST_F(Exchange, WithoutAConfiguredServerNothingIsSent)
{
    // A default setting gives an empty address instead of a partial one, and a request built from
    // it must fail with its own message.
    const WebServerSetting none;
    EXPECT_FALSE(none.isConfigured());
    EXPECT_EQ(none.url("/zk4/onlinehelp.php"), "");
    HttpPostRequest request(none, TEST_PATH);
    request.addField("gameName", "", "ZK4", 3);
    request.start();
    ASSERT_EQ(waitForResult(request), HttpPostRequest::STATE_FAILED);
    EXPECT_EQ(request.errorText(), "No web server is configured");
}

TEST_F(Exchange, CancelRightAfterStartIsClean)
{
    LoopbackHttpServer server(LoopbackHttpServer::reply(200, "1.2.3.4:5"));
    // Twenty rounds let the cancel land at varying moments, since the request's progress at reset
    // depends on thread timing.
    for (int i = 0; i < 20; ++i) {
        auto request = loopbackRequest(server.port());
        request->addField("gameName", "", "ZK4", 3);
        request->start();
        request.reset();  // the owner leaves at once: the worker is stopped and joined
    }
    std::unique_ptr<LoopbackHttpServer> stalling(LoopbackHttpServer::stalling());
    auto request = loopbackRequest(stalling->port());
    request->start();
    // Waiting for the connection makes sure that the second cancel meets an exchange in progress
    // and not one that has yet to connect.
    ASSERT_TRUE(stalling->waitForConnection());
    request.reset();  // and mid-request
}

TEST(ServerSetting, DefaultsToNoServerOverHttps)
{
    HeadlessEngine engine;
    engine.start();
    EXPECT_EQ(qel->webServer.host, "");
    EXPECT_EQ(qel->webServer.port, 0);
    EXPECT_TRUE(qel->webServer.bHttps);
    // The path is taken while the engine runs, and the file is read after shutdown. If the file
    // were missing the text would be empty and each line below would be reported.
    const std::filesystem::path file = engine.userFolder() / "ZK4.cfg";
    engine.shutdown();
    std::ifstream stream(file);
    std::stringstream text;
    text << stream.rdbuf();
    for (const char* line : {"webServerHost=\r\n", "webServerPort=0\r\n", "bWebServerHttps=Yes\r\n"})
        EXPECT_NE(text.str().find(line), std::string::npos) << line;
}

TEST(ServerSetting, NamesTheAddressOfAPage)
{
    WebServerSetting server;
    server.host = "example-server.net";
    // With port 0 the address carries no port. Setting 8080 and turning HTTPS off must change both
    // the scheme and the host part.
    EXPECT_EQ(server.url("/zk4/onlinehelp.php"), "https://example-server.net/zk4/onlinehelp.php");
    server.port = 8080;
    server.bHttps = false;
    EXPECT_EQ(server.url("/zk4/onlinehelp.php"), "http://example-server.net:8080/zk4/onlinehelp.php");
}

TEST_F(Exchange, ShutdownMidRequestStopsAndJoinsTheWorker)
{
    std::unique_ptr<LoopbackHttpServer> server(LoopbackHttpServer::stalling());
    HeadlessEngine engine;
    // The configuration has to be written before the engine starts, as the request below takes its
    // host and port from the loaded setting.
    engine.writeUserConfiguration("[Qel]\r\nwebServerHost=127.0.0.1\r\nwebServerPort=" + std::to_string(server->port()) +
                                  "\r\nbWebServerHttps=No\r\n");
    engine.start();
    ASSERT_TRUE(qel->webServer.isConfigured());
    auto request = std::make_unique<HttpPostRequest>(qel->webServer, TEST_PATH);
    request->addField("gameName", "", "ZK4", 3);
    request->start();
    ASSERT_TRUE(server->waitForConnection()) << "the setting leads to the server";

    engine.shutdown();
    // The state is read without waiting, so shutdown itself must have ended the request by the
    // time it returns. The request object outlives the shutdown and still reports its result.
    EXPECT_EQ(request->state(), HttpPostRequest::STATE_FAILED) << "ended before the engine was gone";
    EXPECT_EQ(request->errorText(), "Cancelled");
}

}  // namespace
