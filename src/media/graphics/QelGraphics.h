#pragma once
// The graphics device of the engine: owns the graphics object and the one device everything
// is drawn through, reads its settings from the "QelGraphics" section of the user
// configuration, chooses the display mode, sets the fixed render state, presents frames,
// rebuilds the presentation after a loss or a settings change and takes screenshots.
#include <functional>
#include <memory>
#include <string>

#include "core/Types.h"
#include "platform/gfx/GfxObject.h"

class ClassInfo;
class MemoryImageFile;

namespace platform {
class Window;
}

class QelGraphics {
public:
    QelGraphics();
    virtual ClassInfo* getClassInfo();
    virtual ~QelGraphics();
    QelGraphics(const QelGraphics&) = delete;
    QelGraphics& operator=(const QelGraphics&) = delete;

    // The whole target to an ARGB colour.
    void clear(u32 color);
    void setGlobalRenderState();
    void dumpAdapterInfo();
    void dumpCaps();
    void calcClosestMatchParameters(platform::Format& format, bool& fullScreen, i32& width, i32& height);
    void fillPresentationParameters(platform::PresentParameters& d3dpp);
    void setIdentityGammaRamp();

    static std::string D3DFORMAT2string(platform::Format format);
    static i32 D3DFORMAT2bits(platform::Format format);
    static u32 D3DFORMAT2colormask(platform::Format format);

    // Hands the frame over whole without showing it; the flip after it only swaps.
    void finishFrame();
    void flip();
    bool restorePresentation(bool bReset);
    void placeWindow();
    void changePresentationParameters(bool bBilinearFilter, int width, int height, bool bFullScreen, bool bUseVSync);
    // Saves the back buffer as BMP, TGA (alpha rebuilt by drawing the frame once more through
    // drawFrame) or JPEG, by the path's extension.
    // False when the back buffer could not be copied (the picture saved is then black).
    bool saveScreenshot(const std::string& path, const std::function<void()>& drawFrame = {});
    // A new image of the back buffer, owned by the caller; *ok tells whether the copy worked
    // (on failure the pixels are black).
    MemoryImageFile* grabBackBuffer(bool* ok = nullptr);
    void setIdentityWorldTransform();

    // Offset added to the camera after snapping to whole units.
    struct Alignment {
        float x = 0, y = 0, z = 0;
    } texelAlignment;
    u8 bFullScreen = 0;
    u8 bBilinearFilter = 0;
    u8 bUseVSync = 0;
    u8 bEnableFontCache = 0;
    u8 bUseReferenceDevice = 0;
    u8 bUseHardwareTL = 0;
    u8 bSimulate256x256TextureHW = 0;
    i32 fovWidth = 0;
    i32 fovHeight = 0;
    i32 screenWidth = 0;
    i32 screenHeight = 0;
    i32 desktopWidth = 0;
    i32 desktopHeight = 0;
    i32 bpp = 0;
    float aspect = 0;
    u8 bBrokenAlphaOp = 0;
    u8 bTFACTORSupport = 0;
    u8 bAlphaCapture = 0;
    u8 bDrawShadows = 0;
    platform::GfxDevice* dxDevice = nullptr;
    platform::GfxObject* dxD3D = nullptr;
    platform::DeviceCaps caps;
    platform::Format desktopFormat = platform::Format::Unknown;

    static ClassInfo classInfo;

private:
    void readConfiguration();
    void writeConfiguration();
    SDL_Window* window() const;

    std::unique_ptr<platform::Window> fallbackWindow;  // only when the engine has no window
};
