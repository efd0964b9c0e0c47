/*
 * Builds the engine's services one after another, drives them through single frames, and takes
 * them down in exactly the reverse order. A call to frame() first settles the mode from the state
 * of the graphics device and the window's activity, and a call that changes the mode returns
 * without drawing. Otherwise input, audio, the root context and the console are ticked, the
 * picture is drawn and shown, and the timer's wait moves on the clocks from which getFrameDelta()
 * is taken. The time stamps gathered along the way feed the statistics and the debug overlay. Mode
 * changes reach the live objects through a linked list that is older than the first service and
 * outlives the last.
 */
#include "core/engine/Qel.h"

#include <algorithm>
#include <ctime>
#include <string>

#include "core/objects/ClassInfo.h"
#include "core/engine/Console.h"
#include "core/screens/Context.h"
#include "core/files/DataFolders.h"
#include "core/engine/ErrorManager.h"
#include "core/files/FileManager.h"
#include "core/screens/FocusManager.h"
#include "core/engine/Formatting.h"
#include "core/app/Global.h"
#include "core/net/HttpPostRequest.h"
#include "core/engine/Logger.h"
#include "core/files/MemoryIniFile.h"
#include "core/objects/ObjectLink.h"
#include "core/objects/QelBase.h"
#include "core/net/QelNetwork.h"
#include "core/app/ResourceManager.h"
#include "core/engine/SystemInfoLog.h"
#include "core/engine/TimeKeeper.h"
#include "language/Language.h"
#include "media/text/FontGDI.h"
#include "media/audio/QelAudio.h"
#include "media/graphics/QelGraphics.h"
#include "media/input/QelInput.h"
#include "platform/audio/AudioLibrary.h"
#include "platform/input/KeyCodes.h"
#include "platform/system/Clock.h"
#include "platform/gfx/GraphicsDriverLeaks.h"
#include "platform/system/Random.h"
#include "platform/system/Sleep.h"
#include "platform/system/SystemSnapshot.h"

#ifndef QEL_DEBUG_CODE
#error "QEL_DEBUG_CODE (the debug access code) must be set by the build"
#endif

// Set at the start of the constructor's body and cleared at the end of the destructor, so it
// already points at the engine while services are still being built or destroyed.
Qel* qel = nullptr;

QEL_REGISTER_CLASS(Qel, Qel, nullptr);

namespace {

// Keeps the loop from spinning while the device is lost, or while the game is paused without
// ticking and the timer does not pace it.
constexpr u32 PAUSE_SLEEP_MS = 500;

// The pointer is cleared only after the delete, so it still reaches the part while the part's
// destructor runs. Afterwards null checks such as the one in getEngineTime() see the part as
// absent.
template <typename Part>
void destroyPart(Part*& part)
{
    delete part;
    part = nullptr;
}
// Reading and saving share this section name, so a default language saved at shutdown is found
// again at the next start.
const char* const ENGINE_SECTION = "Qel";

}  // namespace

ClassInfo* Qel::getClassInfo()
{
    return &classInfo;
}

// Nothing is put between the folder and the short name, so the folder's text has to end with its
// separator.
std::string Qel::getConfigFilePath()
{
    return userDataFolder() + appCode() + ".cfg";
}

// The engine time has three decimals, 12.3456 becoming "12.346", which tells apart screenshots
// whose time stamps read the same.
std::string Qel::screenshotFileName(bool withAlpha) const
{
    return format("%s%s %s %.3lf.%s", userDataFolder().c_str(), appCode().c_str(),
                  timeStamp(std::time(nullptr)).c_str(), getEngineTime(), withAlpha ? "tga" : "bmp");
}

// The path is relative, so the process must run with the directory holding this file as its
// working directory.
std::string Qel::getStaticConfigFileName()
{
    return "./" + appCode() + ".cfg.static";
}

Qel::Qel(void* appInstance, platform::Window* windowHandle)
    : hAppInstance(appInstance), hWindowHandle(windowHandle), liveObjects(new ObjectLink())
{
    // The services reach the engine through `qel` while they are built.
    qel = this;
    // Seeding comes before the services are built, so random numbers drawn in their constructors
    // already depend on the clock.
    platform::seedRandom(platform::clock().milliseconds());

    // The log comes before the other services because the version line and the system information
    // are written right away.
    pLogger = new Logger();
    pLogger->log("Version: QelXX build %s %s", __TIME__, __DATE__);
    dumpSystemInfo();

    pErrorManager = new ErrorManager();
    pTimeKeeper = new TimeKeeper();
    pFileManager = new FileManager();

    // The user configuration lives on disk, never in the archive.
    pFileManager->bForceDisk = true;
    pConfig = new MemoryIniFile(getConfigFilePath());
    // Only the loading of the configuration runs under the flag; the services built below find it
    // switched off again.
    pFileManager->bForceDisk = false;
    const double frameRate = readUserConfiguration();

    // Created here, in this order, by the parts that bring them: resource manager, focus manager,
    // input, graphics (then the input's mouse bounds), audio, debug font, console, network manager,
    // text table.
    pResourceManager = new ResourceManager();
    pFocusManager = new FocusManager();
    pQelInput = new QelInput();
    pQelGraphics = new QelGraphics();
    platform::keepGraphicsDriverLoaded();
    pQelInput->resetMouse();
    pQelAudio = new QelAudio();
    pFontGDI = new FontGDI();
    pConsole = new Console();
    pQelNetwork = new QelNetwork();
    pLanguage = new Language();  // the last part

    // setFrameDuration() starts the schedule at the current engine time, so it needs the time
    // keeper. Called before the services were built, it would count their loading time against the
    // first frame's deadline.
    timer.setFrameDuration(frameRate);
    for (i32& entry : fpsHistory) entry = 0;

    // The static values arrive only here, so the service constructors above still see the members'
    // initial values, such as a hardwareMouseScaling of 1.0.
    readStaticConfiguration();
    QEL_LOG("Started.");
}

// The value stored under "frameRate" is a period in seconds, not a rate: the default 0.015 gives
// about 66.7 frames a second. It is returned rather than applied because the timer is set up only
// once the services exist.
double Qel::readUserConfiguration()
{
    MemoryIniFile& ini = *pConfig;
    ini.readString(ENGINE_SECTION, "warning", "Do NOT modify this file unless you are explicitly instructed to do so!");
    // Bits 0 to 7 each switch a debug output on.
    debugLevel = ini.readIntWithin(ENGINE_SECTION, "debugLevel", 0, 0, 255);
    // A configuration without the key yields 1, so the engine runs in release mode unless the
    // build's code is itself 1.
    bRelease = ini.readInt(ENGINE_SECTION, "debugCode", 1) != QEL_DEBUG_CODE;
    // In release mode the level in the file is overridden, which keeps both parts of
    // drawDebugOverlay() switched off.
    if (bRelease) debugLevel = 0;
    // Frame periods and steps longer than a second, or not positive, stop the game rather than pace it.
    const double frameRate = ini.readDoubleWithin(ENGINE_SECTION, "frameRate", 0.015, 0.001, 1.0);
    maxFrameDuration = ini.readDoubleWithin(ENGINE_SECTION, "maxFrameDuration", 0.05, 0.0, 1.0);
    defaultLanguage = ini.readInt(ENGINE_SECTION, "defaultLanguage", -1);
    bTickWhilePaused = ini.readBool(ENGINE_SECTION, "bTickWhilePaused", true);
    webServer = WebServerSetting::read(ini, ENGINE_SECTION);
    return frameRate;
}

void Qel::readStaticConfiguration()
{
    // The static file has no defaults: the file and every key must exist.
    pFileManager->bForceDisk = true;
    const std::string path = getStaticConfigFileName();
    pFileManager->verifyFile(path);
    MemoryIniFile staticConfig(path);
    bMultilanguage = staticConfig.getBool("Language", "bMultilanguage");
    singleLanguage = staticConfig.getInt("Language", "singleLanguage");
    bHoliday = staticConfig.getBool("Edition", "bHoliday");
    ditherDepth = staticConfig.getInt("Graphics", "ditherDepth");
    hardwareMouseScaling = staticConfig.getDouble("Input", "hardwareMouseScaling");
    pFileManager->bForceDisk = false;
}

void Qel::dumpSystemInfo() { osName = SystemInfoLog::write(platform::readSystemSnapshot()); }

// Parts go in the reverse of their construction order, so each one's destructor can still reach
// the parts built before it. The logger goes after them because every step writes a line.
Qel::~Qel()
{
    QEL_LOG("Initiating shutdown...");
    // Set before the first part goes, so that a mode change requested during the teardown is
    // ignored by changeQELmode() instead of being announced to half-destroyed services.
    bShuttingDown = 1;
    HttpPostRequest::stopAll();  // no request outlives the engine
    // The test keeps the average from dividing by zero when no frame was ticked. Work time is kept
    // in seconds: 1.2 s over 100 frames is logged as 12.0ms.
    if (frameCount > 0)
        QEL_LOG("Rendered %d frames, avg=%.1lfms.", frameCount,
                static_cast<double>(static_cast<float>(1000.0 * totalWorkTime / frameCount)));

    // Each part is deleted at its numbered step and its pointer cleared.
    QEL_LOG("1...");
    destroyPart(pLanguage);
    QEL_LOG("2...");
    destroyPart(pQelNetwork);
    QEL_LOG("3...");
    destroyPart(pConsole);
    QEL_LOG("4...");
    destroyPart(pFontGDI);
    QEL_LOG("5...");
    destroyPart(pQelAudio);
    QEL_LOG("6...");
    destroyPart(pQelGraphics);
    QEL_LOG("7...");
    destroyPart(pQelInput);
    QEL_LOG("8...");
    destroyPart(pFocusManager);
    QEL_LOG("9...");
    destroyPart(pResourceManager);

    QEL_LOG("10...");
    // The configuration is saved while the file manager, the time keeper and the error manager
    // still exist.
    if (pConfig) {
        saveConfiguration();
        destroyPart(pConfig);
    }

    QEL_LOG("11...");
    destroyPart(pFileManager);
    QEL_LOG("12...");
    // From here on getEngineTime() returns 0.0.
    destroyPart(pTimeKeeper);
    QEL_LOG("13...");
    destroyPart(pErrorManager);
    QEL_LOG("14...");

    // What is still on the list has outlived every service but the logger. The names are read
    // through the objects themselves, so this must come before the links are cut.
    if (!bRelease) {
        QEL_LOG("Objects still allocated (memory leaks?):");
        for (BasicLink* link = liveObjects->firstChild; link; link = link->next)
            QEL_LOG("%s", static_cast<ObjectLink*>(link)->target->getClassInfo()->name.c_str());
    }

    QEL_LOG("Done. Clean exit.");
    delete pLogger;
    pLogger = nullptr;

    // The objects still on the list are forgotten, not deleted; they let go of the list so that
    // deleting one later touches nothing freed.
    for (BasicLink* link = liveObjects->firstChild; link;) {
        // The next link is read before the pointers are cleared; otherwise the loop would end
        // after the first object.
        BasicLink* following = link->next;
        link->parent = link->prev = link->next = nullptr;
        link = following;
    }
    delete liveObjects;
    liveObjects = nullptr;
    // An engine constructed later has already taken over the global pointer, and it must not be
    // cleared for that one.
    if (qel == this) qel = nullptr;
}

// Of the values read at startup only the default language is set anew here, so changes made at run
// time to others, such as bTickWhilePaused, are not carried into the file by this method.
bool Qel::saveConfiguration()
{
    if (!pConfig) return false;
    pConfig->setInt(ENGINE_SECTION, "defaultLanguage", defaultLanguage);
    return pConfig->save();
}

double Qel::getEngineTime() const
{
    return pTimeKeeper ? pTimeKeeper->getEngineTime() : 0.0;
}

// Both clocks move only in the timer's wait and in setFrameDuration(), so the delta stays the same
// throughout a frame's tick and drawing unless a time key changes. With a delta of 0.015, F11
// gives 0.075 and F10 gives 0.0015; F11 wins when both are held.
double Qel::getFrameDelta() const
{
    const double delta = timer.globalClock - timer.previousClock;
    if (bRelease) return delta;
    if (timeKeyHeld(TIME_KEY_FAST)) return delta * 5.0;
    if (timeKeyHeld(TIME_KEY_SLOW)) return delta / 10.0;
    return delta;
}

// Going from MODE_DEVICELOST (1) to MODE_OK (3) announces 1 to 2 and then 2 to 3, so handlers only
// need to deal with neighbouring modes. A target equal to the current mode announces nothing.
void Qel::changeQELmode(i32 targetMode)
{
    QEL_LOG("Change request from %d to %d (t=%.3lf).", qelMode, targetMode, getEngineTime());
    if (bShuttingDown) {
        QEL_LOG("Shutdown in progress -- ignoring.");
        return;
    }
    while (qelMode != targetMode) {
        const i32 oldMode = qelMode;
        // The member changes before anyone is told, so a handler that reads qelMode sees the new
        // mode.
        qelMode = oldMode < targetMode ? oldMode + 1 : oldMode - 1;
        QEL_LOG("Changing mode from %d to %d.", oldMode, qelMode);
        notifyAudioOfModeChange(oldMode, qelMode);
        i32 count = 0;
        for (BasicLink* link = liveObjects->firstChild; link; link = link->next) ++count;
        QEL_LOG("Notifying %d objects.", count);
        // The next link is read after the handler returns, so a handler must leave its own
        // object's link intact and on the list.
        for (BasicLink* link = liveObjects->firstChild; link; link = link->next)
            static_cast<ObjectLink*>(link)->target->onQELmodeChange(oldMode, qelMode);
    }
    QEL_LOG("Mode change complete.");
}

void Qel::frame(Context* root)
{
    // Settle the mode first; a frame that changes it does nothing else.
    switch (qelMode) {
    case MODE_DEVICELOST: {
        const DeviceState device = testDevice();
        // A working device is restored too, because a pending reset forces this mode without the
        // device being lost.
        if (device == DEVICE_OK || device == DEVICE_NOT_RESET) {
            if (restorePresentation()) {
                // Restoring leads to the paused mode, not straight to running. With an active
                // window and a working device, the next call switches to MODE_OK and the one after
                // that draws the first picture.
                changeQELmode(MODE_PAUSED);
                return;
            }
            QEL_LOG("restorePresentation() failed. Aborting...");
        }
        platform::sleepMilliseconds(PAUSE_SLEEP_MS);
        return;
    }
    case MODE_PAUSED:
        if (testDevice() != DEVICE_OK) {
            changeQELmode(MODE_DEVICELOST);
            return;
        }
        if (bActive) {
            changeQELmode(MODE_OK);
            return;
        }
        // Even without ticking, the frame goes on to draw and present after the sleep, so a paused
        // game still refreshes its picture about twice a second.
        if (!bTickWhilePaused) platform::sleepMilliseconds(PAUSE_SLEEP_MS);
        break;
    default:
        if (testDevice() != DEVICE_OK) {
            changeQELmode(MODE_DEVICELOST);
            return;
        }
        if (!bActive) {
            changeQELmode(MODE_PAUSED);
            return;
        }
        break;
    }

    const bool ticking = qelMode == MODE_OK || (qelMode == MODE_PAUSED && bTickWhilePaused);
    renderablesConsidered = renderablesDrawn = verticesDrawn = texturesUsed = texturePixels = 0;
    collisionTests = vbufferWrites = visualUpdates = invXforms = 0;

    if (ticking) {
        ++frameCount;
        updateInput();
        updateAudio();
        // Taken after the input and audio updates, so the overlay counts their time under "misc"
        // and not under "tick".
        stamps[0] = getEngineTime();
        stamps[1] = getEngineTime();
        // Zero means that no frame has been ticked yet; the first one measures its period from its
        // own start.
        if (lastFrameStamp == 0.0) lastFrameStamp = stamps[1];
        tickRoot(root);
        stamps[2] = getEngineTime();
        tickConsole();
        stamps[3] = getEngineTime();
    }

    if (!bRelease) clearToDebugRed();
    renderRoot(root);

    if (ticking) {
        // Saved before stamps[4] is overwritten, because stamps[5] still belongs to the previous
        // frame when the overlay subtracts the two.
        previousHudStart = stamps[4];
        stamps[4] = getEngineTime();
        // Comes before the console and the overlay are drawn, so neither is in the picture yet.
        takeScreenshotOnF9(root);
        drawConsole();
        // The period runs from one drawn picture to the next and includes the waits, while the
        // work leaves them out. A period of 0.015 with 0.004 of work gives a forcedFps of about
        // 66.7 and an fps of 250.
        const double period = stamps[4] - lastFrameStamp;
        const double work = stamps[4] - stamps[1];
        lastFrameStamp = stamps[4];
        totalWorkTime += work;
        // The lower bound of 0.00001 prevents a division by zero and caps both rates at 100000.
        forcedFps = 1.0 / std::max(period, 0.00001);
        fps = 1.0 / std::max(work, 0.00001);
        // The history is a ring: frame 1 writes entry 1, frame 512 writes entry 0, and later
        // frames overwrite the oldest entries. Fractions are cut off, so 142.8 is stored as 142.
        fpsHistory[frameCount % FPS_HISTORY_SIZE] = static_cast<i32>(fps);
        drawDebugOverlay();
        stamps[5] = getEngineTime();
    }

    // A ticked frame is handed over whole, shown at a fixed point shortly after its period began
    // (so that frames reach the screen a period apart however long each one's work took, and
    // within a few milliseconds of reading their input), then waits for its deadline. With
    // vertical sync the blank paces the pictures, and a frame is shown as soon as it is done.
    if (ticking) {
        finishFrame();
        stamps[6] = getEngineTime();
        const bool blankPaces = pQelGraphics && pQelGraphics->bFullScreen && pQelGraphics->bUseVSync;
        if (!blankPaces) timer.waitToShow();
    }

    present();

    if (ticking) {
        // Comes after the picture is shown, and sets the clocks that the next frame's delta is
        // computed from.
        timer.wait();
        stamps[7] = getEngineTime();
    }

    // A requested reset waits until the picture is finished and presented, so the device is not
    // reset in the middle of a scene. The next call to frame() does the restoring.
    if (bResetPending) {
        changeQELmode(MODE_DEVICELOST);
        bResetPending = 0;
    }
}

void Qel::drawDebugOverlay()
{
    if (debugLevel & 1) {
        const double averageMs = frameCount > 0 ? 1000.0 * totalWorkTime / frameCount : 0.0;
        drawDebugText(0, 0,
                      format("frame: fps=%.1lf(forced=%.1lf), avg=%.1lfms, accuracy=%.1lfms, audio=%.2lf%%", fps,
                             forcedFps, averageMs, 1000.0 * timer.accuracy, audioCpuLoad()));
    }
    if (debugLevel & 2) {
        // The cast cuts off fractions, so a stage of 0.0159 seconds is shown as 15ms.
        const auto ms = [](double seconds) { return static_cast<i32>(seconds * 1000.0); };
        drawDebugText(0, 10, format("global clock: %.3lf , delta %.3lf", timer.globalClock, getFrameDelta()));
        // hud, present (the frame handed over) and timer wait (its showing, swap and deadline) are
        // the previous frame's; misc runs from its end to this start.
        drawDebugText(0, 20,
                      format("tick(%2dms), console(%2dms), render(%2dms), hud(%2dms), present(%2dms), "
                             "timerwait(%2dms), misc(%2dms)",
                             ms(stamps[2] - stamps[1]), ms(stamps[3] - stamps[2]), ms(stamps[4] - stamps[3]),
                             ms(stamps[5] - previousHudStart), ms(stamps[6] - stamps[5]), ms(stamps[7] - stamps[6]),
                             ms(stamps[0] - stamps[7])));
        drawDebugText(0, 30,
                      format("%d/%d renderables, %d vertices, %d vbuffer writes, %d update visuals, %d invXforms, "
                             "%d collisions",
                             renderablesDrawn, renderablesConsidered, verticesDrawn, vbufferWrites, visualUpdates,
                             invXforms, collisionTests));
        // Integer division by 1024: a single 512 by 512 texture, 262144 pixels, reads as
        // 256Kpixels.
        drawDebugText(0, 40, format("%d textures used (%dKpixels) ", texturesUsed, texturePixels / 1024));
        double mouseX = 0.0, mouseY = 0.0, mouseZ = 0.0;
        mousePosition(mouseX, mouseY, mouseZ);
        drawDebugText(0, 50, format("mouse: %lf,%lf,%lf", mouseX, mouseY, mouseZ));
    }
}

// The services below belong to parts that are built on their own; until a part exists (its pointer
// is null) its step of the frame does nothing, and the device counts as working.

Qel::DeviceState Qel::testDevice()
{
    if (!pQelGraphics || !pQelGraphics->dxDevice) return DEVICE_OK;
    switch (pQelGraphics->dxDevice->testCooperativeLevel()) {
    case platform::GfxResult::Ok: return DEVICE_OK;
    case platform::GfxResult::DeviceNotReset: return DEVICE_NOT_RESET;
    // Every other result counts as lost, which makes frame() sleep and try again rather than draw.
    default: return DEVICE_LOST;
    }
}

bool Qel::restorePresentation()
{
    return pQelGraphics ? pQelGraphics->restorePresentation(true) : true;
}

void Qel::notifyAudioOfModeChange(i32 from, i32 to)
{
    if (pQelAudio) pQelAudio->onQELmodeChange(from, to);
}

void Qel::updateInput()
{
    if (pQelInput) pQelInput->update();
}

void Qel::updateAudio()
{
    if (pQelAudio) pQelAudio->audioLibrary->update(100);
}

double Qel::audioCpuLoad() const
{
    return pQelAudio ? pQelAudio->audioLibrary->getCPU() : 0.0;
}

bool Qel::timeKeyHeld(TimeKey key) const
{
    if (!pQelInput) return false;
    // The top bit of the state byte is tested, so the changed speed lasts as long as the key is
    // held.
    return (pQelInput->keyState[key == TIME_KEY_FAST ? platform::KEY_F11 : platform::KEY_F10] & 0x80) != 0;
}

void Qel::mousePosition(double& x, double& y, double& z) const
{
    x = y = z = 0.0;
    if (!pQelInput) return;
    x = pQelInput->mousePosition.x;
    y = pQelInput->mousePosition.y;
    z = pQelInput->mousePosition.z;
}

void Qel::tickRoot(Context* root)
{
    if (!root) return;
    root->tickFrame(0.0, 0.0);
    // Focus is updated after the tick, so it works on the contexts as this frame's tick left them.
    pFocusManager->update(root);
}

void Qel::renderRoot(Context* root)
{
    // The scene is opened and closed even when there is no root to draw, so the two calls stay
    // paired.
    if (pQelGraphics) pQelGraphics->dxDevice->beginScene();
    if (root) root->renderFrame();
    if (pQelGraphics) pQelGraphics->dxDevice->endScene();
}

void Qel::tickConsole()
{
    if (pConsole) pConsole->tick(0.0, 0.0);
}

void Qel::drawConsole()
{
    if (pConsole) pConsole->render();
}

void Qel::clearToDebugRed()
{
    if (pQelGraphics) pQelGraphics->clear(0xFFFF0000);
}

bool Qel::isAlphaScreenshotFrame() const
{
    return pQelInput && pQelInput->isKeyPressed(platform::KEY_F9) &&
           (pQelInput->keyState[platform::KEY_RIGHT_SHIFT] & 0x80) != 0;
}

void Qel::takeScreenshotOnF9(Context* root)
{
    if (!pQelInput->isKeyPressed(platform::KEY_F9)) return;
    const bool bWithAlpha = isAlphaScreenshotFrame();
    // A TGA's alpha comes from drawing the frame once more.
    pQelGraphics->saveScreenshot(screenshotFileName(bWithAlpha), [root] {
        if (root) root->renderFrame();
    });
}

void Qel::drawDebugText(i32 x, i32 y, const std::string& text)
{
    // The text goes in as an argument and not as the format, because it can contain percent signs,
    // as in the overlay's "audio=1.25%".
    if (pFontGDI) pFontGDI->drawText(x, y, "%s", text.c_str());
}

void Qel::finishFrame()
{
    if (pQelGraphics) pQelGraphics->finishFrame();
}

void Qel::present()
{
    if (pQelGraphics) pQelGraphics->flip();
}
