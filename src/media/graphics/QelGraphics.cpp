/*
 * Owns the graphics device from creation to release and keeps its presentation, render states and
 * window in step with the configuration. The constructor reads the settings, queries adapter and
 * desktop, creates the device and installs a crash hook; the destructor saves the settings and
 * frees the device. Mode changes pass through DisplayModeChooser, and its answer is stored in the
 * members that the rest of the class reads. A successful reset is followed by setting the render
 * states and placing the window again. Pictures are copied from the back buffer, so they must be
 * taken before flip.
 */
#include "media/graphics/QelGraphics.h"

#include <SDL.h>

#include <algorithm>
#include <cstdio>
#include <vector>

#include "core/objects/ClassInfo.h"
#include "core/engine/ErrorManager.h"
#include "core/engine/Logger.h"
#include "core/files/MemoryIniFile.h"
#include "core/engine/Qel.h"
#include "media/graphics/DisplayModeChooser.h"
#include "media/graphics/DxCheck.h"
#include "media/graphics/GfxCapsLog.h"
#include "media/images/MemoryImageFile.h"
#include "platform/system/Window.h"
#include "platform/system/WindowPlacement.h"

using platform::Format;
using platform::GfxResult;
using platform::RenderState;
using platform::StageState;
using platform::TextureArg;
using platform::TextureOp;

QEL_REGISTER_CLASS(QelGraphics, QelGraphics, nullptr);

namespace {

constexpr const char* SECTION = "QelGraphics";

// QEL_DX_CHECK hands results on as i32, so the casts are undone here by way of u32, which keeps
// the bits of codes above 0x7FFFFFFF.
const char* resultName(i32 result)
{
    return platform::gfxResultName(GfxResult(u32(result)));
}

}  // namespace

QelGraphics::QelGraphics()
{
    QEL_LOG("Starting...");
    readConfiguration();
    aspect = float(fovHeight) / float(fovWidth);
    setResultNameFunction(resultName);

    // The member takes over ownership as a raw pointer, as dxDevice does later. Both are freed in
    // the destructor or the crash hook, the device before the object that created it.
    dxD3D = platform::GfxObject::create().release();
    if (!dxD3D) QEL_ERROR("Could not create DirectX object. Make sure you have DirectX 8.0 (or later) installed.");
    const platform::DeviceType deviceType = bUseReferenceDevice ? platform::DeviceType::Ref : platform::DeviceType::Hal;
    if (!platform::succeeded(dxD3D->getDeviceCaps(deviceType, caps)))
        QEL_ERROR("Cannot find Direct3D hardware acceleration on your primary display device.");

    dumpAdapterInfo();
    dumpCaps();

    // Hardware vertex processing needs both the setting and the capability bit, so caps must have
    // been read by now. The result decides how the device is created.
    const bool bAllowTL = bUseHardwareTL && (caps.devCaps & platform::DEVCAPS_HWTRANSFORMANDLIGHT);
    if (bAllowTL)
        QEL_LOG("Using hardware T&L.");
    else
        QEL_LOG("Hardware T&L is not available (or disabled).");

    platform::DisplayMode desktopMode;
    QEL_DX_CHECK(dxD3D->getAdapterDisplayMode(desktopMode),
                 "dxD3D->GetAdapterDisplayMode( D3DADAPTER_DEFAULT, &desktopMode )");
    QEL_LOG("Desktop resolution is %dx%d %s @ %d Hz.", desktopMode.width, desktopMode.height,
            D3DFORMAT2string(desktopMode.format).c_str(), desktopMode.refreshRate);
    // The desktop values must be stored before fillPresentationParameters runs, because the mode
    // choice and later the window placement depend on them.
    desktopWidth = i32(desktopMode.width);
    desktopHeight = i32(desktopMode.height);
    desktopFormat = desktopMode.format;

    platform::PresentParameters d3dpp;
    fillPresentationParameters(d3dpp);

    // createDevice needs a window, so one is made here when the engine has none.
    if (!qel->hWindowHandle) fallbackWindow = std::make_unique<platform::Window>("QelGraphics");
    std::unique_ptr<platform::GfxDevice> device;
    QEL_DX_CHECK(dxD3D->createDevice(deviceType, window(), bAllowTL, d3dpp, device),
                 "dxD3D->CreateDevice( D3DADAPTER_DEFAULT, bUseReferenceDevice?D3DDEVTYPE_REF:D3DDEVTYPE_HAL, "
                 "qel->hWindowHandle, bAllowTL?D3DCREATE_HARDWARE_VERTEXPROCESSING:D3DCREATE_SOFTWARE_"
                 "VERTEXPROCESSING, &d3dpp, &dxDevice )");
    dxDevice = device.release();
    QEL_LOG("Available texture memory: %lu", static_cast<unsigned long>(dxDevice->availableTextureMem()));

    setIdentityGammaRamp();
    // The device was just created with these parameters, so no reset is needed; this call only
    // sets the render states and places the window.
    restorePresentation(false);

    ErrorManager::setGraphicsCrashHook([this](const std::string& screenshotPath) {
        // A window's back buffer is undefined once its frame was shown: the copy is then black.
        if (!saveScreenshot(screenshotPath)) QEL_LOG("No picture could be taken for the crash screenshot.");
        if (bFullScreen) {
            // The flag must be cleared before the reset, because fillPresentationParameters reads
            // it to decide between full screen and windowed.
            bFullScreen = 0;
            restorePresentation(true);
        }
        delete dxDevice;
        // With the pointers nulled, the destructor's deletes do nothing if it still runs, and
        // saveScreenshot returns false at once.
        dxDevice = nullptr;
        delete dxD3D;
        dxD3D = nullptr;
    });
    QEL_LOG("Started.");
}

ClassInfo* QelGraphics::getClassInfo()
{
    return &classInfo;
}

QelGraphics::~QelGraphics()
{
    // The hook captured this object, so it is removed before anything it uses is torn down.
    ErrorManager::setGraphicsCrashHook({});
    // Saving must come before the switch to a window below. That switch clears bFullScreen and can
    // choose another screen size, and those values would end up in the configuration.
    writeConfiguration();
    if (bFullScreen && dxDevice) {
        // Back to the desktop before the device goes.
        bFullScreen = 0;
        restorePresentation(true);
    }
    delete dxDevice;
    dxDevice = nullptr;
    delete dxD3D;
    dxD3D = nullptr;
}

void QelGraphics::readConfiguration()
{
    MemoryIniFile& ini = *qel->pConfig;
    // Sizes beyond what a frame buffer can have, and alignments beyond a texel, are not ours.
    constexpr i32 LARGEST_SIZE = 16384;
    // The lower bound of 1 matters here: the constructor divides by fovWidth to get the aspect.
    fovWidth = ini.readIntWithin(SECTION, "fovWidth", 640, 1, LARGEST_SIZE);
    fovHeight = ini.readIntWithin(SECTION, "fovHeight", 480, 1, LARGEST_SIZE);
    screenWidth = ini.readIntWithin(SECTION, "screenWidth", 640, 1, LARGEST_SIZE);
    screenHeight = ini.readIntWithin(SECTION, "screenHeight", 480, 1, LARGEST_SIZE);
    texelAlignment.x = float(ini.readDoubleWithin(SECTION, "texelAlignment.x", 0.5, -1.0, 1.0));
    texelAlignment.y = float(ini.readDoubleWithin(SECTION, "texelAlignment.y", -0.5, -1.0, 1.0));
    texelAlignment.z = float(ini.readDoubleWithin(SECTION, "texelAlignment.z", 0.0, -1.0, 1.0));
    bFullScreen = ini.readBool(SECTION, "bFullScreen", true);
    bBilinearFilter = ini.readBool(SECTION, "bBilinearFilter", true);
    bUseReferenceDevice = ini.readBool(SECTION, "bUseReferenceDevice", false);
    bUseHardwareTL = ini.readBool(SECTION, "bUseHardwareTL", true);
    bUseVSync = ini.readBool(SECTION, "bUseVSync", false);
    bEnableFontCache = ini.readBool(SECTION, "bEnableFontCache", true);
    bBrokenAlphaOp = ini.readBool(SECTION, "bBrokenAlphaOp", false);
    bTFACTORSupport = ini.readBool(SECTION, "bTFACTORSupport", false);
    bSimulate256x256TextureHW = ini.readBool(SECTION, "bSimulate256x256TextureHW", true);
}

void QelGraphics::writeConfiguration()
{
    // The size and mode written are those the chooser settled on, which can differ from what was
    // requested. The fov sizes, the device and T&L switches, the font cache and the hardware
    // workaround flags are read at start but not written here.
    MemoryIniFile& ini = *qel->pConfig;
    ini.setInt(SECTION, "screenWidth", screenWidth);
    ini.setInt(SECTION, "screenHeight", screenHeight);
    ini.setBool(SECTION, "bFullScreen", bFullScreen);
    ini.setBool(SECTION, "bBilinearFilter", bBilinearFilter);
    ini.setBool(SECTION, "bUseVSync", bUseVSync);
    ini.setDouble(SECTION, "texelAlignment.x", texelAlignment.x);
    ini.setDouble(SECTION, "texelAlignment.y", texelAlignment.y);
    ini.setDouble(SECTION, "texelAlignment.z", texelAlignment.z);
}

SDL_Window* QelGraphics::window() const
{
    // A fallback window exists only if the engine had none at construction. It keeps priority even
    // if the engine gets a window later, since the device was created on the fallback.
    if (fallbackWindow) return fallbackWindow->handle();
    return qel->hWindowHandle ? qel->hWindowHandle->handle() : nullptr;
}

void QelGraphics::clear(u32 color)
{
    dxDevice->clear(color);
}

void QelGraphics::setGlobalRenderState()
{
    // For a 640x480 picture aspect is 0.75, so the near plane at distance 1 is 2 wide and 1.5
    // high. That is a 90-degree horizontal view, in which depth 320 shows 640 by 480 units.
    dxDevice->setTransform(platform::TransformKind::Projection,
                           Matrix::perspectiveLH(2.0f, 2.0f * aspect, 1.0f, 1048576.0f));
    dxDevice->setRenderState(RenderState::Lighting, 0);
    dxDevice->setRenderState(RenderState::DitherEnable, 0);
    dxDevice->setRenderState(RenderState::AlphaBlendEnable, 1);
    dxDevice->setRenderState(RenderState::SrcBlend, u32(platform::Blend::SrcAlpha));
    dxDevice->setRenderState(RenderState::DestBlend, u32(platform::Blend::InvSrcAlpha));
    // With a reference of 0 and the Greater comparison, fully transparent pixels are dropped
    // before blending.
    dxDevice->setRenderState(RenderState::AlphaRef, 0);
    dxDevice->setRenderState(RenderState::AlphaTestEnable, 1);
    dxDevice->setRenderState(RenderState::AlphaFunc, u32(platform::Compare::Greater));
    dxDevice->setRenderState(RenderState::CullMode, u32(platform::Cull::None));
    // The tint comes either from the device-wide texture factor or from the vertex colours. Colour
    // and alpha use the same source outside the capture pass.
    const u32 colorArg = bTFACTORSupport ? u32(TextureArg::TFactor) : u32(TextureArg::Diffuse);
    if (bAlphaCapture) {
        // The capture pass paints coverage in white: the factor, never the vertex colours.
        dxDevice->setTextureStageState(0, StageState::ColorOp, u32(TextureOp::SelectArg2));
        dxDevice->setRenderState(RenderState::TextureFactor, 0xFFFFFFFF);
        dxDevice->setTextureStageState(0, StageState::ColorArg2, u32(TextureArg::TFactor));
    } else {
        dxDevice->setTextureStageState(0, StageState::ColorOp, u32(TextureOp::Modulate));
        dxDevice->setTextureStageState(0, StageState::ColorArg2, colorArg);
    }
    dxDevice->setTextureStageState(0, StageState::ColorArg1, u32(TextureArg::Texture));
    dxDevice->setTextureStageState(0, StageState::AlphaOp, u32(TextureOp::Modulate));
    dxDevice->setTextureStageState(0, StageState::AlphaArg1, u32(TextureArg::Texture));
    dxDevice->setTextureStageState(0, StageState::AlphaArg2, colorArg);
    dxDevice->setTextureStageState(0, StageState::AddressU, u32(platform::TextureAddress::Wrap));
    dxDevice->setTextureStageState(0, StageState::AddressV, u32(platform::TextureAddress::Wrap));
    const u32 filter = bBilinearFilter ? u32(platform::TextureFilter::Linear) : u32(platform::TextureFilter::Point);
    dxDevice->setTextureStageState(0, StageState::MagFilter, filter);
    dxDevice->setTextureStageState(0, StageState::MinFilter, filter);
    dxDevice->setTextureStageState(0, StageState::MipFilter, filter);
    u32 passes = 0;
    // Validation judges the stage states currently set, so it has to follow them. Its result is
    // only logged; a failure does not stop the start.
    GfxResult valid = dxDevice->validateDevice(passes);
    QEL_LOG("Device validation: %s (%s, %d passes required).", platform::succeeded(valid) ? "PASSED" : "FAILED",
            platform::gfxResultName(valid), i32(passes));
    // Direct3D 8 takes a vertex format code here for fixed-function drawing: position, diffuse
    // colour and one texture coordinate pair.
    dxDevice->setVertexShader(platform::FVF_XYZ_DIFFUSE_TEX1);
}

void QelGraphics::calcClosestMatchParameters(Format& format, bool& fullScreen, i32& width, i32& height)
{
    // The refresh rate is left at 0 because the chooser looks only at the desktop's size and
    // format.
    platform::DisplayMode desktop{u32(desktopWidth), u32(desktopHeight), 0, desktopFormat};
    DisplayModeChooser(*dxD3D, desktop, fovWidth, fovHeight).choose(format, fullScreen, width, height);
}

void QelGraphics::fillPresentationParameters(platform::PresentParameters& d3dpp)
{
    Format format = Format::X8R8G8B8;
    bool fullScreen = bFullScreen;
    // The chosen size overwrites the members, and so does the chosen mode on the next line. Window
    // placement, back-buffer copies and the saved configuration then use what the device is given,
    // not what was asked for.
    calcClosestMatchParameters(format, fullScreen, screenWidth, screenHeight);
    bFullScreen = fullScreen;
    d3dpp = platform::PresentParameters{};
    d3dpp.backBufferWidth = u32(screenWidth);
    d3dpp.backBufferHeight = u32(screenHeight);
    d3dpp.backBufferFormat = format;
    d3dpp.backBufferCount = 1;
    d3dpp.multiSampleType = 0;
    // Discard leaves the back buffer undefined after present, so a picture has to be copied
    // between drawing and flip.
    d3dpp.swapEffect = platform::SwapEffect::Discard;
    d3dpp.windowed = !bFullScreen;
    d3dpp.enableAutoDepthStencil = false;
    d3dpp.flags = 0;
    d3dpp.fullScreenRefreshRate = 0;
    // A windowed device gets the default interval, as Direct3D 8 requires, so bUseVSync picks the
    // interval only in full screen.
    d3dpp.presentationInterval = bFullScreen ? (bUseVSync ? platform::PresentInterval::One
                                                          : platform::PresentInterval::Immediate)
                                             : platform::PresentInterval::Default;
    bpp = D3DFORMAT2bits(format);
}

void QelGraphics::setIdentityGammaRamp()
{
    if (!bFullScreen) return;
    platform::GammaRamp ramp;
    // Ramp entries are 16 bits wide, so level i is scaled by 256: 128 becomes 32768 and 255
    // becomes 65280.
    for (int i = 0; i < 256; ++i) ramp.red[i] = ramp.green[i] = ramp.blue[i] = u16(i * 256);
    dxDevice->setGammaRamp(ramp);
}

std::string QelGraphics::D3DFORMAT2string(Format format)
{
    switch (format) {
    case Format::Unknown: return "D3DFMT_UNKNOWN";
    case Format::R8G8B8: return "D3DFMT_R8G8B8";
    case Format::A8R8G8B8: return "D3DFMT_A8R8G8B8";
    case Format::X8R8G8B8: return "D3DFMT_X8R8G8B8";
    case Format::R5G6B5: return "D3DFMT_R5G6B5";
    case Format::X1R5G5B5: return "D3DFMT_X1R5G5B5";
    case Format::A1R5G5B5: return "D3DFMT_A1R5G5B5";
    case Format::A4R4G4B4: return "D3DFMT_A4R4G4B4";
    case Format::R3G3B2: return "D3DFMT_R3G3B2";
    case Format::A8: return "D3DFMT_A8";
    case Format::A8R3G3B2: return "D3DFMT_A8R3G3B2";
    case Format::X4R4G4B4: return "D3DFMT_X4R4G4B4";
    case Format::A2B10G10R10: return "D3DFMT_A2B10G10R10";
    case Format::G16R16: return "D3DFMT_G16R16";
    case Format::A8P8: return "D3DFMT_A8P8";
    case Format::P8: return "D3DFMT_P8";
    case Format::L8: return "D3DFMT_L8";
    case Format::A8L8: return "D3DFMT_A8L8";
    case Format::A4L4: return "D3DFMT_A4L4";
    case Format::V8U8: return "D3DFMT_V8U8";
    case Format::L6V5U5: return "D3DFMT_L6V5U5";
    case Format::X8L8V8U8: return "D3DFMT_X8L8V8U8";
    case Format::Q8W8V8U8: return "D3DFMT_Q8W8V8U8";
    case Format::V16U16: return "D3DFMT_V16U16";
    case Format::W11V11U10: return "D3DFMT_W11V11U10";
    case Format::A2W10V10U10: return "D3DFMT_A2W10V10U10";
    case Format::UYVY: return "D3DFMT_UYVY";
    case Format::YUY2: return "D3DFMT_YUY2";
    case Format::DXT1: return "D3DFMT_DXT1";
    case Format::DXT2: return "D3DFMT_DXT2";
    case Format::DXT3: return "D3DFMT_DXT3";
    case Format::DXT4: return "D3DFMT_DXT4";
    case Format::DXT5: return "D3DFMT_DXT5";
    case Format::D16Lockable: return "D3DFMT_D16_LOCKABLE";
    case Format::D32: return "D3DFMT_D32";
    case Format::D15S1: return "D3DFMT_D15S1";
    case Format::D24S8: return "D3DFMT_D24S8";
    case Format::D16: return "D3DFMT_D16";
    case Format::D24X8: return "D3DFMT_D24X8";
    case Format::D24X4S4: return "D3DFMT_D24X4S4";
    case Format::VertexData: return "D3DFMT_VERTEXDATA";
    case Format::Index16: return "D3DFMT_INDEX16";
    case Format::Index32: return "D3DFMT_INDEX32";
    }
    // Reached only by values outside the enumeration's listed cases, since each case above
    // returns. The longest text, with a negative ten-digit number, fits the 32 bytes.
    char text[32];
    std::snprintf(text, sizeof text, "unknown(%d)", i32(format));
    return text;
}

i32 QelGraphics::D3DFORMAT2bits(Format format)
{
    switch (format) {
    case Format::A8R8G8B8:
    case Format::X8R8G8B8:
    case Format::A2B10G10R10: return 32;
    case Format::R5G6B5:
    case Format::X1R5G5B5:
    case Format::A1R5G5B5:
    case Format::A4R4G4B4:
    case Format::A8R3G3B2:
    case Format::X4R4G4B4: return 16;
    default: break;
    }
    // Formats not listed above are logged and give 0, so a caller that calculates with the depth
    // must be ready for 0.
    QEL_LOG("Unhandled pixel format: %s", D3DFORMAT2string(format).c_str());
    return 0;
}

u32 QelGraphics::D3DFORMAT2colormask(Format format)
{
    // The mask covers the colour bits and leaves alpha and unused bits out: 5+6+5 bits give
    // 0xFFFF, 5+5+5 give 0x7FFF, 4+4+4 give 0xFFF and 3+3+2 give 0xFF.
    switch (format) {
    case Format::A8R8G8B8:
    case Format::X8R8G8B8: return 0xFFFFFF;
    case Format::R5G6B5: return 0xFFFF;
    case Format::X1R5G5B5:
    case Format::A1R5G5B5: return 0x7FFF;
    case Format::A4R4G4B4:
    case Format::X4R4G4B4: return 0xFFF;
    case Format::A8R3G3B2: return 0xFF;
    default: break;
    }
    QEL_LOG("Unhandled pixel format: %s", D3DFORMAT2string(format).c_str());
    return 0;
}

void QelGraphics::dumpAdapterInfo()
{
    platform::AdapterIdentifier id;
    dxD3D->getAdapterIdentifier(id);
    GfxCapsLog::logAdapter(id);
}

void QelGraphics::dumpCaps()
{
    GfxCapsLog::logModesAndCaps(*dxD3D, caps);
}

void QelGraphics::finishFrame()
{
    // A lost device is reported by the flip that follows.
    dxDevice->finishFrame();
}

void QelGraphics::flip()
{
    GfxResult r = dxDevice->present();
    // A failed present is only logged; the caller is not told.
    if (!platform::succeeded(r)) QEL_LOG("Present failed with code %08x (%s).", u32(r), platform::gfxResultName(r));
}

bool QelGraphics::restorePresentation(bool bReset)
{
    if (bReset) {
        platform::PresentParameters d3dpp;
        fillPresentationParameters(d3dpp);
        GfxResult r = dxDevice->reset(d3dpp);
        QEL_LOG("dxDevice->Reset() returned %s.", platform::gfxResultName(r));
        // Without a successful reset the render states and window are left as they were. The size
        // and mode members have already taken their new values by then.
        if (!platform::succeeded(r)) return false;
    }
    // A Direct3D reset puts render states back to their defaults, so they are all set again.
    setGlobalRenderState();
    placeWindow();
    return true;
}

void QelGraphics::placeWindow()
{
    // Centres the picture on the desktop: 800x600 on 1920x1080 is placed at 560, 240.
    i32 left = (desktopWidth - screenWidth) / 2;
    i32 top = (desktopHeight - screenHeight) / 2;
    platform::placeWindow(window(), left, top, screenWidth, screenHeight, bFullScreen != 0);
}

void QelGraphics::changePresentationParameters(bool bBilinearFilter_, int width, int height, bool bFullScreen_,
                                               bool bUseVSync_)
{
    bBilinearFilter = bBilinearFilter_;
    bool changed = bUseVSync != u8(bUseVSync_);
    bUseVSync = bUseVSync_;
    Format format = Format::X8R8G8B8;
    // The request is resolved before it is compared, so one that comes out as the current mode and
    // size does not cause a restart by itself.
    calcClosestMatchParameters(format, bFullScreen_, width, height);
    if (u8(bFullScreen_) != bFullScreen || width != screenWidth || height != screenHeight) changed = true;
    bFullScreen = bFullScreen_;
    screenWidth = width;
    screenHeight = height;
    if (changed) {
        QEL_LOG("Restarting to apply configuration.");
        // The device is not reset here, only marked for it. Until the reset happens, the size
        // members can differ from the real back buffer, which grabBackBuffer checks for.
        qel->bResetPending = 1;
    } else {
        // Mode, size and vertical sync are unchanged, so at most the filter differs, and setting
        // the render states again applies it without a reset.
        setGlobalRenderState();
    }
}

void QelGraphics::setIdentityWorldTransform()
{
    dxDevice->setTransform(platform::TransformKind::World, Matrix::identity());
}

MemoryImageFile* QelGraphics::grabBackBuffer(bool* ok)
{
    if (ok) *ok = false;
    // The caller owns the image. It is returned on failure too, so success has to be read from ok.
    auto* image = new MemoryImageFile(screenWidth, screenHeight);
    u32* pixels = reinterpret_cast<u32*>(image->pImageData);
    // This failure code stands if the copy is skipped, either because there is no device or
    // because its back buffer differs from the members in size. The image is allocated from the
    // members, so a larger back buffer would not fit it.
    GfxResult r = GfxResult::InvalidCall;
    if (dxDevice && i32(dxDevice->presentParameters().backBufferWidth) == screenWidth &&
        i32(dxDevice->presentParameters().backBufferHeight) == screenHeight)
        r = dxDevice->copyBackBuffer(pixels, screenWidth * 4);
    if (platform::succeeded(r)) {
        if (ok) *ok = true;
    } else {
        // A failed copy leaves a black image, never uninitialised memory.
        std::fill(pixels, pixels + size_t(screenWidth) * size_t(screenHeight), 0xFF000000u);
    }
    return image;
}

bool QelGraphics::saveScreenshot(const std::string& path, const std::function<void()>& drawFrame)
{
    if (!dxD3D || !dxDevice) return false;
    bool taken = false;
    // The colours must be grabbed first, because the coverage pass below clears and redraws the
    // same back buffer.
    std::unique_ptr<MemoryImageFile> shot(grabBackBuffer(&taken));
    const size_t count = size_t(shot->width) * size_t(shot->height);
    u8* a = reinterpret_cast<u8*>(shot->pImageData);
    // The file type is decided by text found anywhere in the path, and the first match wins. A
    // path with none of the three saves nothing.
    if (path.find(".tga") != std::string::npos) {
        // The flag takes effect only through setGlobalRenderState, so that call follows both
        // setting and clearing it. Without a drawFrame the pass leaves just the cleared black, and
        // alpha is 0 throughout.
        bAlphaCapture = 1;
        setGlobalRenderState();
        clear(0xFF000000);
        dxDevice->beginScene();
        if (drawFrame) drawFrame();
        dxDevice->endScene();
        bAlphaCapture = 0;
        setGlobalRenderState();
        std::unique_ptr<MemoryImageFile> coverage(grabBackBuffer());
        const u8* b = reinterpret_cast<const u8*>(coverage->pImageData);
        for (size_t i = 0; i < count; ++i) {
            // White blended over black leaves the coverage itself in each colour channel, so one
            // channel is enough. Byte 2 is red in the little-endian pixel layout.
            u8 alpha = b[i * 4 + 2];
            u8* px = a + i * 4;
            px[3] = alpha;
            if (alpha > 0 && alpha < 255) {
                // Dividing by the coverage undoes the darkening of a blend over black. At alpha
                // 128 the scale is about 1.99, so 100 becomes 199, while 200 would be 398 and is
                // capped at 255. Alpha 0 is kept out because it would divide by zero, and 255
                // needs no change.
                float scale = 1.0f / (float(alpha) / 255.0f);
                for (int c = 0; c < 3; ++c) {
                    float v = float(px[c]) * scale;
                    px[c] = v > 255.0f ? 255 : u8(v);
                }
            }
        }
        shot->saveTGA(path);
    } else if (path.find(".bmp") != std::string::npos) {
        shot->saveBMP(path);
    } else if (path.find(".jpg") != std::string::npos) {
        shot->saveJPG(path, 60);
    }
    // This tells whether the colour picture was copied, not whether the path matched a file type.
    return taken;
}
