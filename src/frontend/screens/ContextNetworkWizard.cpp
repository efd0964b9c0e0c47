/*
 * Leads the player through a connection test driven by the Next button and by polling in the tick.
 * Next may first drop the display to a window, then starts the test, and after a result moves on
 * to the configuration page. The test opens a local port, posts a form through a request object,
 * and the tick watches that object's state until it is done or failed. Either outcome writes or
 * clears the stored public address and enables Next again. The display mode found at the start is
 * put back on leaving.
 */
#include "frontend/screens/ContextNetworkWizard.h"

#include <arpa/inet.h>
#include <sys/socket.h>

#include <algorithm>
#include <cstring>

#include "core/screens/ContextManager.h"
#include "core/app/Global.h"
#include "core/net/HttpPostRequest.h"
#include "core/net/NetConnection.h"
#include "core/engine/Logger.h"
#include "core/engine/Qel.h"
#include "frontend/screens/ContextHelp.h"
#include "frontend/screens/ContextMenuBackground.h"
#include "frontend/screens/ContextNetworkConfig.h"
#include "frontend/screens/PageParts.h"
#include "frontend/widgets/MenuItemBack.h"
#include "frontend/widgets/MenuItemButton.h"
#include "frontend/widgets/MenuItemCheck.h"
#include "frontend/widgets/MessageViewer.h"
#include "language/Language.h"
#include "media/graphics/QelGraphics.h"

namespace {

constexpr int BUTTON_WIDTH = 128;
constexpr char LINE_MARK = '|';      // breaks a wrapped text
constexpr char BROKEN_BAR = '\xA6';  // shows it instead

// Plain decimal digits into value, at most limit; false on anything else.
bool readNumber(const std::string& text, size_t& at, u32 limit, u32& value)
{
    const size_t start = at;
    value = 0;
    // At most five digits are read, so the value stays at or below 99999 and cannot overflow. A
    // sixth digit is left in the text, where the caller's check for a mark or the end refuses it.
    while (at < text.size() && text[at] >= '0' && text[at] <= '9' && at - start < 5) {
        value = value * 10 + u32(text[at] - '0');
        ++at;
    }
    return at > start && value <= limit;
}

bool readMark(const std::string& text, size_t& at, char mark)
{
    // The position moves only on a match, so it still points at the offending character after a
    // failure.
    if (at >= text.size() || text[at] != mark) return false;
    ++at;
    return true;
}

void clearAddress(StoredSocketAddress& address)
{
    // Leaves port 0, which readAddressReply never accepts, so a cleared entry differs from any
    // address it stores.
    std::memset(&address, 0, sizeof address);
    address.family = AF_INET;
}

}  // namespace

// The display mode is noted before anything can change it, since restoreDisplayMode writes it
// back. The desktop test is preselected until the network has been configured once.
ContextNetworkWizard::ContextNetworkWizard()
    : bWasFullScreen(global->settings.bFullScreen), bRunOnDesktop(global->settings.bNetworkConfigured ? 0 : 1)
{
    bDeleteOnExit = 1;
    preObject = global->pMenuBackground;
    const Language& language = *qel->pLanguage;
    const i32 fovWidth = qel->pQelGraphics->fovWidth, fovHeight = qel->pQelGraphics->fovHeight;
    appendPageTitle(*this, NETWORKWIZARD);

    pViewer = new MessageViewer;
    // Shifts the viewer down by half its full height: 10 lines with a step of 20 would give y
    // -100.
    pViewer->position = Vector3{0, -0.5f * float(pViewer->maxLines) * pViewer->lineStep, 0};
    appendChild(pViewer);
    for (const char* line : {language.getText(NETTESTINTRO1), "", language.getText(NETTESTINTRO2),
                             language.getText(NETTESTINTRO3), language.getText(NETTESTINTRO4)})
        pViewer->addMessage(line);

    const float bottom = float(50 - fovHeight / 2);
    auto* cancel = new MenuItemBack(float(100 - fovWidth / 2), bottom, 0, language.getText(CANCEL), "");
    cancel->setWidth(BUTTON_WIDTH);
    appendChild(cancel);

    pNextButton = new MenuItemButton(float(fovWidth / 2 - 100), bottom, 0, language.getText(NEXT), "");
    pNextButton->setWidth(BUTTON_WIDTH);
    appendChild(pNextButton);

    pHelpButton = new MenuItemButton(0, bottom, 0, language.getText(HELP), "");
    pHelpButton->setWidth(BUTTON_WIDTH);
    appendChild(pHelpButton);

    // The check box works on bRunOnDesktop itself, which the tick reads when Next is pressed.
    pDesktopCheck = new MenuItemCheck(float(fovWidth / 2 - 100), float(100 - fovHeight / 2), 0,
                                      language.getText(RUNTESTONDESKTOP), language.getText(RUNTESTONDESKTOPHINT),
                                      &bRunOnDesktop);
    // Only full screen has a window to drop to.
    pDesktopCheck->bDisabled = pDesktopCheck->bInvisible = global->settings.bFullScreen ? 0 : 1;
    appendChild(pDesktopCheck);
}

ContextNetworkWizard::~ContextNetworkWizard()
{
    pRequest.reset();  // cancels a running exchange and joins its worker
    restoreDisplayMode();
}

void ContextNetworkWizard::restoreDisplayMode()
{
    // The destructor comes through here too, and global may be null by then.
    if (!global) return;
    global->settings.bFullScreen = bWasFullScreen;
    applySettings();
}

void ContextNetworkWizard::tickContents(double time, double dt)
{
    ContextMenu::tickContents(time, dt);
    // There is no request before the test starts, nor after a port failure. The flag keeps a
    // finished request, whose state stays the same, from being reported again in every tick.
    if (pRequest && !bResultShown) {
        const i32 state = pRequest->state();
        if (state == HttpPostRequest::STATE_DONE || state == HttpPostRequest::STATE_FAILED) {
            bResultShown = true;
            showResult();
        }
    }
    if (pNextButton->wasClicked()) {
        // Next is disabled while the test runs, so a click with bTestStarted set means that a
        // result or a failure has been shown.
        if (bTestStarted) {
            leaveForConfiguration();
        } else {
            // The choice is fixed by the first press; the box goes away even if that press only
            // changes the display.
            pDesktopCheck->bDisabled = pDesktopCheck->bInvisible = 1;
            if (bRunOnDesktop && global->settings.bFullScreen) {
                // This press only drops the display to a window; the next one starts the test.
                global->settings.bFullScreen = 0;
                applySettings();
            } else {
                startTest();
            }
        }
    }
    if (pHelpButton->wasClicked()) global->pContextManager->push(new ContextHelp);
}

void ContextNetworkWizard::startTest()
{
    // Stays set after a failure as well, so the next press goes on to the configuration and does
    // not repeat the test.
    bTestStarted = true;
    pNextButton->bDisabled = 1;
    pViewer->addMessage(qel->pLanguage->getText(STARTINGDOTS));
    // The game's port is held open while the test starts, so that a firewall asks about it now.
    const NetConnection connection(testAddress);
    // The connection is a local object and lasts only until this method returns. On failure
    // pRequest stays null, so the tick has nothing to poll and showFailure must finish the test
    // itself.
    if (!connection.isOpen()) {
        showFailure("Could not open network port " + std::to_string(testAddress.port()) + " (" +
                    connection.setupError + ")");
        return;
    }
    // The fields are added before start, which hands the exchange to the worker; later changes
    // would race with it.
    pRequest = std::make_unique<HttpPostRequest>(qel->webServer, TEST_PATH);
    const SavedSettings& settings = global->settings;
    const std::string_view tag = HttpPostRequest::fieldText(settings.tag);
    const std::string_view version = HttpPostRequest::fieldText(settings.version);
    pRequest->addField("gameName", "", tag.data(), i32(tag.size()));
    pRequest->addField("gameVersion", "", version.data(), i32(version.size()));
    pRequest->start();
}

void ContextNetworkWizard::showResult()
{
    if (pRequest->state() == HttpPostRequest::STATE_FAILED) return showFailure(pRequest->errorText());
    const Language& language = *qel->pLanguage;
    StoredSocketAddress& publicAddress = global->settings.publicAddress;
    pViewer->addMessage(language.getText(NETTESTSUCCESS));
    // The address is parsed straight into the settings. A refused reply leaves the old value
    // there, hence the clearing at the end of this branch.
    if (!readAddressReply(pRequest->responseText(), publicAddress)) {
        // Every message shown is logged too, so a long reply is cut to its first lines.
        const std::vector<std::string>& lines = pRequest->responseLines();
        // For a reply of 40 lines, 16 are shown and the log notes the other 24.
        const size_t shown = std::min(lines.size(), size_t(MAX_REPLY_LINES_SHOWN));
        for (size_t i = 0; i < shown; ++i) pViewer->addMessage(displayText(lines[i].substr(0, MAX_REPLY_LINE_BYTES)));
        if (shown < lines.size()) QEL_LOG("%zu more reply lines were not shown.", lines.size() - shown);
        clearAddress(publicAddress);
    }
    pViewer->addMessage(language.getText(DONEDOT));
    pNextButton->bDisabled = 0;
}

// Used both for a port that did not open and for a failed request. It drops the stored public
// address and enables Next, so the player can still reach the configuration.
void ContextNetworkWizard::showFailure(const std::string& error)
{
    const Language& language = *qel->pLanguage;
    pViewer->addMessage(displayText(error));
    pViewer->addMessage(language.getText(CHECKCONNECTION));
    pViewer->addMessage(language.getText(NETTESTFAIL1));
    clearAddress(global->settings.publicAddress);
    pNextButton->bDisabled = 0;
}

void ContextNetworkWizard::leaveForConfiguration()
{
    // Finished, the wizard stays under the page and goes once the page is gone.
    bFinished = 1;
    // Done before the push, so the configuration page already opens in the original display mode.
    // The destructor repeats it later with the same saved value.
    restoreDisplayMode();
    global->pContextManager->push(new ContextNetworkConfig);
}

bool ContextNetworkWizard::readAddressReply(const std::string& text, StoredSocketAddress& address)
{
    size_t at = 0;
    u32 ipv4 = 0, part = 0, port = 0;
    for (int i = 0; i < 4; ++i) {
        if (!readNumber(text, at, 255, part) || !readMark(text, at, i < 3 ? '.' : ':')) return false;
        ipv4 = ipv4 << 8 | part;
    }
    if (!readNumber(text, at, 65535, port) || port == 0) return false;
    // A web server may well end its reply with a line end.
    while (at < text.size() && std::strchr(" \t\r\n", text[at]) && text[at] != '\0') ++at;
    if (at != text.size()) return false;
    clearAddress(address);
    address.port = htons(u16(port));
    address.address = htonl(ipv4);
    return true;
}

std::string ContextNetworkWizard::displayText(const std::string& text)
{
    std::string shown;
    for (const char c : text) {
        // Plain char may be signed, and bytes from 0x80 would then be negative and slip past the
        // range test below.
        const u8 byte = u8(c);
        if (byte < 0x20 || (byte >= 0x7F && byte <= 0x9F)) continue;
        // The replacement 0xA6 lies above the dropped range and does not break a line.
        shown += c == LINE_MARK ? BROKEN_BAR : c;
    }
    return shown;
}
