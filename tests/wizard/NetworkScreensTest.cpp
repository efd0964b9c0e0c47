// The network wizard against a small HTTP server on 127.0.0.1, the network configuration page and
// the help screen. Nothing here contacts any other address, and nothing is ever launched.
#include <gmock/gmock.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <memory>
#include <thread>

#include "LoopbackHttpServer.h"
#include "WizardFixture.h"
#include "core/screens/ContextManager.h"
#include "core/app/Global.h"
#include "core/net/HttpPostRequest.h"
#include "core/engine/Qel.h"
#include "frontend/screens/ContextHelp.h"
#include "frontend/screens/ContextNetworkConfig.h"
#include "frontend/screens/ContextNetworkWizard.h"
#include "frontend/widgets/CountrySelector.h"
#include "frontend/widgets/MenuItemBack.h"
#include "frontend/widgets/MenuItemButton.h"
#include "frontend/widgets/MenuItemCheck.h"
#include "frontend/widgets/MessageViewer.h"
#include "frontend/widgets/UrlButton.h"
#include "support/ScopedEnvironment.h"

namespace {

using namespace platform;

// A UDP port on every address held by the test, as another program would hold the game's port.
class HeldUdpPort {
public:
    HeldUdpPort()
    {
        handle = socket(AF_INET, SOCK_DGRAM, 0);
        // Zeroed, this means every local address and port 0, which lets the system pick a free
        // port.
        sockaddr_in address{};
        address.sin_family = AF_INET;
        bind(handle, reinterpret_cast<sockaddr*>(&address), sizeof address);
        socklen_t size = sizeof address;
        // Asks which port was picked; it is kept in host byte order.
        getsockname(handle, reinterpret_cast<sockaddr*>(&address), &size);
        port = ntohs(address.sin_port);
    }
    ~HeldUdpPort() { close(handle); }
    int handle = -1;
    u16 port = 0;
};

// Each test starts windowed, not yet configured, with a known tag and version and no web server. A
// test that wants a server calls serveFrom before it presses Next; openWizard, a click and
// waitForResult then carry one connection test through to its end.
class NetworkScreensTest : public WizardFixture {
protected:
    void SetUp() override
    {
        WizardFixture::SetUp();
        global->settings.bFullScreen = 0;
        global->settings.bNetworkConfigured = 0;
        // Clearing the whole field first leaves zeros after the three bytes copied, which bring no
        // terminator of their own.
        std::memset(global->settings.tag, 0, sizeof global->settings.tag);
        std::memcpy(global->settings.tag, "ZK4", 3);
        std::memset(global->settings.version, 0, sizeof global->settings.version);
        std::memcpy(global->settings.version, "1.0", 3);
        // Not the game's own port, which other tests may hold.
        WebServerSetting& server = qel->webServer;
        server.host.clear();
        server.bHttps = false;
    }
    void TearDown() override
    {
        qel->webServer.host.clear();
        WizardFixture::TearDown();
    }

    // One limit serves for connecting and for the whole exchange, so a test can shorten both with
    // a single number.
    void serveFrom(const LoopbackHttpServer& server, double totalTimeout = 30)
    {
        qel->webServer.host = "127.0.0.1";
        qel->webServer.port = server.port();
        qel->webServer.connectTimeout = totalTimeout;
        qel->webServer.totalTimeout = totalTimeout;
    }
    ContextNetworkWizard* openWizard()
    {
        auto* wizard = new ContextNetworkWizard;
        wizard->bShowPointer = 0;
        // Port 0 replaces the default 23006, so the system picks a free port and a port already in
        // use cannot upset the test.
        wizard->testAddress = NetAddress(0, 0);
        manager->push(wizard);
        frame();
        return wizard;
    }
    // Frames, in real time, until the wizard's Next button is enabled again.
    void waitForResult(ContextNetworkWizard* wizard)
    {
        // A steady clock, so that setting the system time cannot stretch or cut the wait.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (wizard->pNextButton->bDisabled) {
            // A failed assertion leaves this helper but not the test that called it, which goes on
            // to its own checks.
            ASSERT_LT(std::chrono::steady_clock::now(), deadline) << "the test never ended";
            // The server answers in real time, so the loop gives it a moment between frames.
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
            frame();
        }
    }
    static bool shows(const ContextNetworkWizard* wizard, const std::string& line)
    {
        // Compares whole lines, blanks included; a part of a line does not count.
        for (const std::string& l : wizard->pViewer->lines)
            if (l == line) return true;
        return false;
    }
    // Takes host-order values and stores them in network order: 0x01020304 is 1.2.3.4. Tests plant
    // an old address this way, so that a later check for zeros proves it was cleared.
    static void setPublicAddress(u32 address, u16 port)
    {
        global->settings.publicAddress.address = htonl(address);
        global->settings.publicAddress.port = htons(port);
    }
    static void expectClearedAddress()
    {
        // A cleared address is not all zeros: the family stays AF_INET.
        const StoredSocketAddress& a = global->settings.publicAddress;
        EXPECT_EQ(a.family, AF_INET);
        EXPECT_EQ(a.address, 0u);
        EXPECT_EQ(a.port, 0u);
        EXPECT_THAT(a.zero, ::testing::Each(0));
    }

    // Every exchange goes to 127.0.0.1 and nowhere else: no proxy from the environment.
    ScopedEnvironment noProxy{"no_proxy", "*"};
    ScopedEnvironment noProxyUpper{"NO_PROXY", "*"};
    // Null removes the variable. As members, these are in place before SetUp runs and are put back
    // after TearDown.
    ScopedEnvironment httpProxy{"http_proxy", nullptr};
    ScopedEnvironment allProxy{"all_proxy", nullptr};
    ScopedEnvironment allProxyUpper{"ALL_PROXY", nullptr};
};

TEST_F(NetworkScreensTest, AGoodReplyIsStoredAndNextLeavesTheWizardUnderTheConfiguration)
{
    LoopbackHttpServer server(LoopbackHttpServer::reply(200, "81.2.69.160:23007"));
    serveFrom(server);
    // A tag that fills its field, as a damaged settings file may hold it, is sent up to the field's end.
    std::memset(global->settings.tag, 'T', sizeof global->settings.tag);
    auto* wizard = openWizard();
    EXPECT_EQ(wizard->testAddress.port(), 0);
    EXPECT_EQ(ContextNetworkWizard().testAddress.port(), 23006);  // the game's port, by default
    EXPECT_TRUE(wizard->pDesktopCheck->bInvisible);                // windowed: nothing to drop to
    EXPECT_TRUE(shows(wizard, "This wizard will help you set up your network."));

    clickOn(wizard->pNextButton);  // starts at once in a window
    // The request exists as soon as the click is done, and waitForResult relies on Next being
    // disabled by then.
    ASSERT_NE(wizard->pRequest, nullptr);
    EXPECT_TRUE(shows(wizard, "Starting..."));
    waitForResult(wizard);
    EXPECT_TRUE(shows(wizard, "Connection test was successful."));
    EXPECT_EQ(wizard->pViewer->lines.back(), "Done.");
    const StoredSocketAddress& a = global->settings.publicAddress;
    EXPECT_EQ(a.family, AF_INET);
    EXPECT_EQ(ntohl(a.address), 0x510245A0u);
    EXPECT_EQ(ntohs(a.port), 23007);
    const std::string body = server.firstBody();
    // The field has no terminating zero here, so exactly 32 letters followed by the line end show
    // that reading stopped at its edge.
    EXPECT_NE(body.find("name=\"gameName\"\r\n\r\n" + std::string(32, 'T') + "\r\n"), std::string::npos);
    EXPECT_NE(body.find("name=\"gameVersion\"\r\n\r\n1.0\r\n"), std::string::npos);
    EXPECT_NE(server.firstHead().find("POST /zk4/nettest.php "), std::string::npos);

    clickOn(wizard->pNextButton);
    auto* config = top<ContextNetworkConfig>();
    ASSERT_NE(config, nullptr);
    // The page lies directly on top of the wizard, which is marked finished but is still on the
    // stack.
    EXPECT_EQ(static_cast<Context*>(config->prev), wizard);
    EXPECT_TRUE(wizard->bFinished);
    // Noted before Finish, to show that finishing without a choice leaves the country as it was.
    const i32 country = global->settings.countryIndex;
    clickOn(config->pFinishButton);
    frame(2);
    EXPECT_EQ(manager->top(), base);  // the page and the finished wizard below it are gone
    EXPECT_EQ(global->settings.bNetworkConfigured, 1);
    EXPECT_EQ(global->settings.countryIndex, country);

    // Once configured, the wizard no longer suggests the desktop.
    EXPECT_EQ(ContextNetworkWizard().bRunOnDesktop, 0);
}

TEST_F(NetworkScreensTest, AHostileReplyIsShownAndLoggedWithoutControlBytesOrMarkup)
{
    // Format fields, colour markup, a line mark, control bytes, and addresses with a blank.
    const std::string hostile = "%s%n\x1E{ff0000}red|cut\x1F\x01\r\n\x07 1.2.3.4:80\r\n1.2.3.4:80 ";
    LoopbackHttpServer server(LoopbackHttpServer::reply(200, hostile));
    serveFrom(server);
    // An earlier address is in the settings, so the zeros checked at the end come from this reply
    // being refused.
    setPublicAddress(0x01020304, 80);
    auto* wizard = openWizard();
    clickOn(wizard->pNextButton);
    waitForResult(wizard);
    // The bar is shown as byte A6. The literal is split because the c of cut would otherwise be
    // read as another hex digit.
    EXPECT_TRUE(shows(wizard, "%s%n{ff0000}red\xA6" "cut"));
    // The two address lines keep their blanks. Either may look like an address, but the reply is
    // judged as a whole and its first line spoils it.
    EXPECT_TRUE(shows(wizard, " 1.2.3.4:80"));
    EXPECT_TRUE(shows(wizard, "1.2.3.4:80 "));
    for (const std::string& line : wizard->pViewer->lines)
        for (char c : line) EXPECT_GE(u8(c), 0x20) << line;
    expectClearedAddress();
    EXPECT_NE(engine.log().find("> %s%n{ff0000}red"), std::string::npos);
}

TEST_F(NetworkScreensTest, AReplyOfManyLinesShowsAndLogsOnlyItsFirstLinesCutShort)
{
    // One very long line, then 64 KiB of line feeds: 65,000 lines.
    const std::string reply = std::string(500, 'w') + std::string(65000, '\n');
    LoopbackHttpServer server(LoopbackHttpServer::reply(200, reply));
    serveFrom(server);
    auto* wizard = openWizard();
    // The log already holds earlier messages, so the checks look at what is added from here on.
    const size_t logBefore = engine.log().size();
    clickOn(wizard->pNextButton);
    waitForResult(wizard);
    const std::string log = engine.log().substr(logBefore);
    // Lines are counted by their log entries, one for each call that adds a message. The allowance
    // of 8 leaves room for what the wizard itself says.
    size_t shownLines = 0;
    for (size_t at = log.find("MessageViewer::addMessage"); at != std::string::npos;
         at = log.find("MessageViewer::addMessage", at + 1))
        ++shownLines;
    EXPECT_LE(shownLines, size_t(ContextNetworkWizard::MAX_REPLY_LINES_SHOWN + 8));
    // This check and the next fix the cut exactly: a run of the maximum length is logged, and one
    // letter more is not.
    EXPECT_EQ(log.find(std::string(ContextNetworkWizard::MAX_REPLY_LINE_BYTES + 1, 'w')), std::string::npos);
    EXPECT_NE(log.find(std::string(ContextNetworkWizard::MAX_REPLY_LINE_BYTES, 'w')), std::string::npos);
    // Each line feed ends one line, the first of them the long one, so the reply counts as 65000
    // lines.
    EXPECT_NE(log.find(std::to_string(65000 - ContextNetworkWizard::MAX_REPLY_LINES_SHOWN) +
                       " more reply lines were not shown."),
              std::string::npos);
    EXPECT_LT(log.size(), size_t(16384));
    expectClearedAddress();
}

TEST_F(NetworkScreensTest, OnlyAnAddressAndPortInRangeAndTrailingBlanksOrLineEndsReadAsAnAddress)
{
    struct Case {
        std::string reply;
        bool good;
    };
    // The good rows include the highest address and the lowest and highest port. The bad ones step
    // just past a limit, such as 256 or port 65536, put a sign or blank in front, or let something
    // other than blanks and line ends follow. The eleven-digit port would not fit in 32 bits.
    const Case cases[] = {
        {"1.2.3.4:1", true},        {"255.255.255.255:65535", true}, {"0.0.0.0:23006", true},
        {"256.1.1.1:80", false},    {"1.2.3.4:0", false},            {"1.2.3.4:65536", false},
        {"1.2.3.4:80\n", true},     {"1.2.3.4:80 \t\r\n\r\n", true}, {"1.2.3.4:80\r", true},
        {"1.2.3.4:80\nx", false},   {"1.2.3.4:80 5", false},        {"1.2.3.4:80\v", false},
        {" 1.2.3.4:80", false},     {"1.2.3:80", false},             {"1.2.3.4.5:80", false},
        {"-1.2.3.4:80", false},     {"1.2.3.4:+80", false},          {"", false},
        {"1.2.3.4:80x", false},     {"1.2.3.4:", false},             {"1.2.3.4:99999999999", false},
        {"1..3.4:80", false},       {"1.2.3.4", false},
    };
    for (const Case& c : cases) {
        // Made afresh for each row, so no row sees what an earlier one stored.
        StoredSocketAddress address{};
        EXPECT_EQ(ContextNetworkWizard::readAddressReply(c.reply, address), c.good) << c.reply;
    }
    StoredSocketAddress address{};
    ASSERT_TRUE(ContextNetworkWizard::readAddressReply("10.0.0.1:2", address));
    EXPECT_EQ(address.address, htonl(0x0A000001));
    EXPECT_EQ(address.port, htons(2));
}

TEST_F(NetworkScreensTest, ASlowServerTimesOutAndNextWaitsMeanwhile)
{
    std::unique_ptr<LoopbackHttpServer> server(LoopbackHttpServer::stalling());
    // One second, far below the 30 that waitForResult allows, so the request's own limit ends the
    // test.
    serveFrom(*server, 1);
    setPublicAddress(0x01020304, 80);
    auto* wizard = openWizard();
    clickOn(wizard->pNextButton);
    // Once the server has the connection, the exchange is under way and the second click falls in
    // the middle of it.
    ASSERT_TRUE(server->waitForConnection());
    HttpPostRequest* running = wizard->pRequest.get();
    clickOn(wizard->pNextButton);  // disabled during the test
    EXPECT_EQ(manager->top(), wizard);
    // The same pointer shows that the second click neither replaced nor dropped the running
    // request.
    EXPECT_EQ(wizard->pRequest.get(), running);
    waitForResult(wizard);
    EXPECT_TRUE(shows(wizard, "Please check your internet connection and try again."));
    EXPECT_EQ(wizard->pViewer->lines.back(), "You can continue, but some network features will be unavailable.");
    expectClearedAddress();
}

TEST_F(NetworkScreensTest, WithoutAServerTheTestEndsAsNotConfigured)
{
    // SetUp left the host empty, and nothing here fills it in.
    auto* wizard = openWizard();
    clickOn(wizard->pNextButton);
    waitForResult(wizard);
    EXPECT_TRUE(shows(wizard, "No web server is configured"));
    EXPECT_TRUE(shows(wizard, "Please check your internet connection and try again."));
    expectClearedAddress();
}

TEST_F(NetworkScreensTest, LeavingRightAfterNextOrMidRequestStopsTheRequestCleanly)
{
    std::unique_ptr<LoopbackHttpServer> server(LoopbackHttpServer::stalling());
    serveFrom(*server);
    // Escape in the frame right after Next: the worker may not have begun.
    auto* wizard = openWizard();
    // The press is spelled out instead of left to clickOn, so this test makes no frame call
    // between the release and Escape.
    pointAt(wizard->pNextButton->position.x, wizard->pNextButton->position.y);
    frame();
    button(0, true);
    frame();
    button(0, false);
    ASSERT_NE(wizard->pRequest, nullptr);
    tap(KEY_ESCAPE);
    // Gives the manager frames in which to take the closed wizard off the stack.
    frame(2);
    EXPECT_EQ(manager->top(), base);

    // Gone while the server holds the exchange, as at a quit: the worker is stopped and joined.
    server.reset(LoopbackHttpServer::stalling());
    // The settings still hold the first server's port, so they have to be pointed at the new one.
    serveFrom(*server);
    wizard = openWizard();
    clickOn(wizard->pNextButton);
    ASSERT_TRUE(server->waitForConnection());
    // Makes sure the deletion below meets a request at work, not one that has already ended.
    EXPECT_EQ(wizard->pRequest->state(), HttpPostRequest::STATE_RUNNING);
    // The wizard is deleted directly while it is on the stack, and its request goes with it; the
    // pointer must not be used after this.
    delete wizard;
    frame();
    EXPECT_EQ(manager->top(), base);
}

TEST_F(NetworkScreensTest, ABusyPortShowsAFailedTestAndTheWizardGoesOn)
{
    HeldUdpPort held;
    LoopbackHttpServer server(LoopbackHttpServer::reply(200, "1.2.3.4:5"));
    serveFrom(server);
    setPublicAddress(0x01020304, 80);
    auto* wizard = openWizard();
    // Has to follow openWizard, which sets port 0, a port that would not collide.
    wizard->testAddress = NetAddress(0, held.port);
    clickOn(wizard->pNextButton);
    // The failure is known before the click returns, so there is no wait: Next is enabled again at
    // once.
    EXPECT_EQ(wizard->pRequest, nullptr);  // nothing was sent
    EXPECT_FALSE(wizard->pNextButton->bDisabled);
    EXPECT_TRUE(shows(wizard, "You can continue, but some network features will be unavailable."));
    // The port message is third from the end, ahead of the closing advice.
    EXPECT_NE(wizard->pViewer->lines[wizard->pViewer->lines.size() - 3].find("Could not open network port"),
              std::string::npos);
    expectClearedAddress();
    EXPECT_TRUE(server.received().empty());
    // A failed test does not block the way: the next press opens the configuration page.
    clickOn(wizard->pNextButton);
    EXPECT_NE(top<ContextNetworkConfig>(), nullptr);
}

TEST_F(NetworkScreensTest, TheDesktopCheckDropsToAWindowAndEveryWayOutRestoresFullScreen)
{
    // The buttons are pressed through their keys, since the full-screen display of this machine
    // has another size than the window; a change of display takes the engine a few frames.
    global->settings.bFullScreen = 1;
    applySettings();
    settle();
    frame(3);
    enum Exit { CANCEL_BUTTON, ESCAPE_KEY, NEXT_TO_CONFIGURATION };
    // Each pass starts in full screen and must leave it that way, since the next pass builds on
    // it.
    for (const Exit exit : {CANCEL_BUTTON, ESCAPE_KEY, NEXT_TO_CONFIGURATION}) {
        SCOPED_TRACE(exit);
        auto* wizard = openWizard();
        wizard->pNextButton->hotkey = 'n';
        EXPECT_EQ(wizard->bRunOnDesktop, 1);
        EXPECT_FALSE(wizard->pDesktopCheck->bInvisible);
        // In full screen with the check set, the first Next does no more than change the display;
        // the test itself needs a second one.
        typeText("n");
        settle();
        EXPECT_EQ(global->settings.bFullScreen, 0);  // only the drop to a window
        EXPECT_EQ(wizard->pRequest, nullptr);
        EXPECT_TRUE(wizard->pDesktopCheck->bInvisible);
        if (exit == CANCEL_BUTTON) {
            // The cancel button is found by its class among the wizard's children, then given a
            // key.
            for (BasicLink* n = wizard->firstChild; n; n = n->next)
                if (auto* cancel = dynamic_cast<MenuItemBack*>(n)) cancel->hotkey = 'c';
            typeText("c");
        } else if (exit == ESCAPE_KEY) {
            tap(KEY_ESCAPE);
        } else {
            typeText("n");  // the test, which fails at once without a server
            waitForResult(wizard);
            EXPECT_EQ(global->settings.bFullScreen, 0);
            // Next after the result leaves the wizard, and full screen is back while the
            // configuration page is showing, before that page closes.
            typeText("n");
            settle();
            EXPECT_EQ(global->settings.bFullScreen, 1);
            ASSERT_NE(top<ContextNetworkConfig>(), nullptr);
            // Leaving the page also takes away the finished wizard below it, so this way out ends
            // at the base screen like the other two.
            tap(KEY_ESCAPE);
        }
        frame(2);
        settle();
        EXPECT_EQ(manager->top(), base);
        EXPECT_EQ(global->settings.bFullScreen, 1);
    }

    // With the check cleared, the first Next starts the test even in full screen.
    auto* wizard = openWizard();
    wizard->pNextButton->hotkey = 'n';
    wizard->bRunOnDesktop = 0;
    typeText("n");
    // The request is made even though no server is set; that is found out afterwards and ends it.
    EXPECT_NE(wizard->pRequest, nullptr);
    EXPECT_EQ(global->settings.bFullScreen, 1);
    // Lets the request end before the fixture is taken down.
    waitForResult(wizard);
}

TEST_F(NetworkScreensTest, CancelOnTheConfigurationKeepsTheCountryButNotTheConfiguredFlag)
{
    // A known start, so that the Z typed below has to move the selection.
    global->settings.countryIndex = 0;
    auto* config = new ContextNetworkConfig;
    config->bShowPointer = 0;
    manager->push(config);
    // The pointer is put on the selector before the letter is typed.
    pointAt(config->pCountry->position.x, config->pCountry->position.y);
    frame();
    typeText("z");
    // The code is read as exactly two characters, without counting on a terminating zero.
    EXPECT_EQ(std::string(global->settings.countryCode, 2), "ZA");
    tap(KEY_ESCAPE);
    frame(2);
    EXPECT_EQ(manager->top(), base);
    // The stored index is not a row of the table; rowAt turns it into one.
    EXPECT_EQ(std::string(COUNTRY_TABLE[CountrySelector::rowAt(global->settings.countryIndex)].code), "ZA");
    EXPECT_EQ(global->settings.bNetworkConfigured, 0);
}

TEST_F(NetworkScreensTest, HelpStoresOneOfItsTwoFixedAddressesAndQuits)
{
    // Without a server the online help cannot be chosen.
    auto* help = new ContextHelp;
    manager->push(help);
    frame();
    EXPECT_TRUE(help->pOnlineHelp->bDisabled);
    // A click on the disabled entry must leave both the address and the quit flag alone.
    clickOn(help->pOnlineHelp);
    EXPECT_EQ(global->exitUrl, "");
    EXPECT_EQ(manager->bQuit, 0);
    clickOn(help->pDocumentation);
    EXPECT_EQ(global->exitUrl, "./readme.htm");
    EXPECT_EQ(manager->bQuit, 1);
    // Closes the page and takes back the quit and the address, so the second half starts from a
    // clean state.
    help->bFinished = 1;
    manager->bQuit = 0;
    global->exitUrl.clear();
    frame(2);

    // The wizard's Help opens the screen; with a server the online page is its fixed path there.
    qel->webServer.host = "127.0.0.1";
    // Nothing listens here and nothing connects: host and port are just built into the address.
    qel->webServer.port = 8080;
    auto* wizard = openWizard();
    clickOn(wizard->pHelpButton);
    help = top<ContextHelp>();
    ASSERT_NE(help, nullptr);
    EXPECT_FALSE(help->pOnlineHelp->bDisabled);
    clickOn(help->pOnlineHelp);
    EXPECT_EQ(global->exitUrl, "http://127.0.0.1:8080/zk4/onlinehelp.php");
    EXPECT_EQ(manager->bQuit, 1);
    // Takes the quit and the address back, so that neither is still set when the fixture is taken
    // down.
    global->exitUrl.clear();
    manager->bQuit = 0;
}

}  // namespace
