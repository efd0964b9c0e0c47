#pragma once
// Tests the internet connection in three steps: an explanation, an HTTP form post to the maker's
// web server on a worker thread while progress lines show, and the result, after which Next leads
// on to the network configuration. A reply that names an address and port is stored as the
// player's public address.
#include <memory>
#include <string>

#include "core/net/NetAddress.h"
#include "frontend/screens/ContextMenu.h"

class HttpPostRequest;
class MenuItemButton;
class MenuItemCheck;
class MessageViewer;
struct StoredSocketAddress;

class ContextNetworkWizard : public ContextMenu {
public:
    static constexpr const char* TEST_PATH = "/zk4/nettest.php";
    // A reply that is not an address is shown line by line, up to these bounds.
    static constexpr int MAX_REPLY_LINES_SHOWN = 16;
    static constexpr int MAX_REPLY_LINE_BYTES = 200;

    ContextNetworkWizard();
    // Stops and joins a request still running, then restores the display mode of the start.
    ~ContextNetworkWizard() override;
    void tickContents(double time, double dt) override;

    // "a.b.c.d:port", then at most blanks, tabs and line ends; each number plain decimal, octets 0
    // to 255 and the port 1 to 65535; the address in network byte order.
    static bool readAddressReply(const std::string& text, StoredSocketAddress& address);
    // Server text as it may be shown and logged: control bytes dropped, the line mark replaced.
    static std::string displayText(const std::string& text);

    MessageViewer* pViewer;
    std::unique_ptr<HttpPostRequest> pRequest;
    MenuItemButton* pNextButton;
    MenuItemButton* pHelpButton;
    MenuItemCheck* pDesktopCheck;
    u8 bWasFullScreen;
    u8 bRunOnDesktop;
    // The local address whose socket the test opens for its duration (any address, port 23006).
    NetAddress testAddress;

private:
    void startTest();
    void showResult();
    void showFailure(const std::string& error);
    void leaveForConfiguration();
    void restoreDisplayMode();

    bool bTestStarted = false;
    bool bResultShown = false;  // the owner's own record that the request's result was handled
};
