#pragma once
// The engine object: owns every engine service, holds the engine-wide flags and statistics, keeps
// the list of live engine objects and runs one frame at a time. Reached through the global `qel`.
#include <string>

#include "core/engine/QelTimer.h"
#include "core/Types.h"
#include "core/net/WebServerSetting.h"

class ClassInfo;
class Context;
class Console;
class ErrorManager;
class FileManager;
class FocusManager;
class FontGDI;
class Language;
class Logger;
class MemoryIniFile;
class ObjectLink;
class QelAudio;
class QelGraphics;
class QelInput;
class QelNetwork;
class ResourceManager;
class TimeKeeper;

namespace platform {
class Window;
}

enum QelMode : i32 {
    MODE_DEVICELOST = 1,
    MODE_PAUSED = 2,
    MODE_OK = 3,
};

constexpr i32 FPS_HISTORY_SIZE = 512;

class Qel {
public:
    Qel(void* appInstance, platform::Window* windowHandle);
    virtual ClassInfo* getClassInfo();
    virtual ~Qel();

    Qel(const Qel&) = delete;
    Qel& operator=(const Qel&) = delete;

    // One frame; root is the root context (the context manager) or null.
    void frame(Context* root);
    // Moves qelMode to the target one step at a time, announcing every step.
    void changeQELmode(i32 targetMode);
    // globalClock - previousClock; sped up (F11) or slowed down (F10) in debug mode.
    double getFrameDelta() const;
    // The time keeper's physical time minus its discarded time.
    double getEngineTime() const;

    static ClassInfo classInfo;

    // Writes the user configuration with the current default language (also done at shutdown); false
    // when it was not written.
    bool saveConfiguration();
    static std::string getConfigFilePath();
    static std::string getStaticConfigFileName();
    // An F9 screenshot's name: user data folder, short name, UTC date and time, engine time, and
    // "tga" (with alpha) or "bmp".
    std::string screenshotFileName(bool withAlpha) const;
    // True in a frame whose F9 press takes a screenshot with alpha (the right Shift key held):
    // that frame is drawn a second time, for the alpha.
    bool isAlphaScreenshotFrame() const;

    // Logs the operating system, memory figures and the process tree; names osName.
    void dumpSystemInfo();

    void* hAppInstance = nullptr;
    platform::Window* hWindowHandle = nullptr;

    Logger* pLogger = nullptr;
    ErrorManager* pErrorManager = nullptr;
    QelInput* pQelInput = nullptr;
    QelGraphics* pQelGraphics = nullptr;
    QelAudio* pQelAudio = nullptr;
    QelNetwork* pQelNetwork = nullptr;
    FileManager* pFileManager = nullptr;
    ResourceManager* pResourceManager = nullptr;
    TimeKeeper* pTimeKeeper = nullptr;
    Console* pConsole = nullptr;

    QelTimer timer;

    FontGDI* pFontGDI = nullptr;
    FocusManager* pFocusManager = nullptr;
    Language* pLanguage = nullptr;
    MemoryIniFile* pConfig = nullptr;  // the user configuration

    u8 bRelease = 0;
    i32 debugLevel = 0;  // bit 0 frame line, bit 1 timing lines, bit 2 fps graph, higher bits highlights
    std::string osName = "unknown";

    // User configuration values.
    i32 defaultLanguage = 0;
    u8 bTickWhilePaused = 0;
    double maxFrameDuration = 0.0;
    WebServerSetting webServer;  // where the connection test and the online help go

    double forcedFps = 0.0;  // 1 / time between the last two ticked frames
    double fps = 0.0;        // 1 / work time of the last ticked frame

    u8 bShuttingDown = 0;

    // Static configuration values.
    u8 bMultilanguage = 0;
    i32 singleLanguage = 0;
    u8 bHoliday = 0;
    i32 ditherDepth = 0;
    double hardwareMouseScaling = 1.0;

    u8 bActive = 1;
    u8 bResetPending = 0;
    i32 frameCount = 0;

    // Per-frame statistics, zeroed at the start of every frame and raised by the drawing code.
    i32 renderablesConsidered = 0;
    i32 renderablesDrawn = 0;
    i32 verticesDrawn = 0;
    i32 texturesUsed = 0;
    i32 texturePixels = 0;
    i32 collisionTests = 0;
    i32 vbufferWrites = 0;
    i32 visualUpdates = 0;
    i32 invXforms = 0;

    i32 fpsHistory[FPS_HISTORY_SIZE] = {};

    // Head of the list of live engine objects, in order of construction. Created by the constructor
    // before any service, destroyed last (it forgets the objects still on it).
    ObjectLink* liveObjects = nullptr;

    double lastFrameStamp = 0.0;
    double totalWorkTime = 0.0;

    Context* pCurrentContext = nullptr;  // the context being ticked or drawn

    i32 qelMode = MODE_OK;

private:
    enum DeviceState { DEVICE_OK, DEVICE_NOT_RESET, DEVICE_LOST };
    enum TimeKey { TIME_KEY_FAST, TIME_KEY_SLOW };  // F11, F10

    double readUserConfiguration();  // returns the configured frame period
    void readStaticConfiguration();
    void drawDebugOverlay();

    // Steps of the frame that reach parts built on their own; each does nothing while its part is null.
    DeviceState testDevice();
    bool restorePresentation();
    void notifyAudioOfModeChange(i32 from, i32 to);
    void updateInput();
    void updateAudio();
    double audioCpuLoad() const;
    bool timeKeyHeld(TimeKey key) const;
    void mousePosition(double& x, double& y, double& z) const;
    void tickRoot(Context* root);
    void renderRoot(Context* root);  // between begin-scene and end-scene
    void tickConsole();
    void drawConsole();
    void clearToDebugRed();
    void takeScreenshotOnF9(Context* root);
    void drawDebugText(i32 x, i32 y, const std::string& text);
    void finishFrame();
    void present();

    // Frame stamps T0..T7; they live on from frame to frame.
    double stamps[8] = {};
    double previousHudStart = 0.0;
};

extern Qel* qel;
