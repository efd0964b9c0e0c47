#pragma once
// Value types of the graphics layer: formats, results, states and the records that device
// creation, the adapter and the capability query exchange.
#include <string>

#include "platform/BaseTypes.h"

namespace platform {

// Pixel formats, numbered as the engine's format names expect them.
enum class Format : u32 {
    Unknown = 0,
    R8G8B8 = 20,
    A8R8G8B8 = 21,
    X8R8G8B8 = 22,
    R5G6B5 = 23,
    X1R5G5B5 = 24,
    A1R5G5B5 = 25,
    A4R4G4B4 = 26,
    R3G3B2 = 27,
    A8 = 28,
    A8R3G3B2 = 29,
    X4R4G4B4 = 30,
    A2B10G10R10 = 31,
    G16R16 = 34,
    A8P8 = 40,
    P8 = 41,
    L8 = 50,
    A8L8 = 51,
    A4L4 = 52,
    V8U8 = 60,
    L6V5U5 = 61,
    X8L8V8U8 = 62,
    Q8W8V8U8 = 63,
    V16U16 = 64,
    W11V11U10 = 65,
    A2W10V10U10 = 67,
    D16Lockable = 70,
    D32 = 71,
    D15S1 = 73,
    D24S8 = 75,
    D24X8 = 77,
    D24X4S4 = 79,
    D16 = 80,
    VertexData = 100,
    Index16 = 101,
    Index32 = 102,
    // Four-character codes.
    UYVY = 0x59565955,
    YUY2 = 0x32595559,
    DXT1 = 0x31545844,
    DXT2 = 0x32545844,
    DXT3 = 0x33545844,
    DXT4 = 0x34545844,
    DXT5 = 0x35545844,
};

// Results of device calls; gfxResultName gives each its symbolic text.
enum class GfxResult : u32 {
    Ok = 0,
    DeviceLost = 0x88760868,
    DeviceNotReset = 0x88760869,
    NotAvailable = 0x8876086A,
    InvalidCall = 0x8876086C,
    OutOfVideoMemory = 0x8876017C,
    DriverInternalError = 0x88760827,
    OutOfMemory = 0x8007000E,
    Fail = 0x80004005,
};

inline bool succeeded(GfxResult r) { return r == GfxResult::Ok; }
const char* gfxResultName(GfxResult r);

enum class DeviceType : u32 { Hal = 1, Ref = 2, Sw = 3 };

enum class PresentInterval : u32 { Default = 0, One = 1, Immediate = 0x80000000 };

enum class SwapEffect : u32 { Discard = 1, Flip = 2, Copy = 3 };

struct DisplayMode {
    u32 width = 0;
    u32 height = 0;
    u32 refreshRate = 0;
    Format format = Format::Unknown;
};

struct PresentParameters {
    u32 backBufferWidth = 0;
    u32 backBufferHeight = 0;
    Format backBufferFormat = Format::Unknown;
    u32 backBufferCount = 0;
    u32 multiSampleType = 0;
    SwapEffect swapEffect = SwapEffect::Discard;
    bool windowed = true;
    bool enableAutoDepthStencil = false;
    u32 flags = 0;
    u32 fullScreenRefreshRate = 0;
    PresentInterval presentationInterval = PresentInterval::Default;
};

struct AdapterIdentifier {
    std::string driver;
    std::string description;
    u64 driverVersion = 0;
    u32 vendorId = 0;
    u32 deviceId = 0;
    u32 subSysId = 0;
    u32 revision = 0;
    u32 guidData1 = 0;
    u16 guidData2 = 0;
    u16 guidData3 = 0;
    u8 guidData4[8] = {};
    u32 whqlLevel = 0;
};

// Capabilities. Flag fields hold one bit per name in the engine's capability log, in the
// order the log lists them (bit 0 = first name), so the layer and the log share one table.
struct DeviceCaps {
    DeviceType deviceType = DeviceType::Hal;
    u32 adapterOrdinal = 0;
    u32 caps = 0;
    u32 caps2 = 0;
    u32 caps3 = 0;
    u32 presentationIntervals = 0;
    u32 cursorCaps = 0;
    u32 devCaps = 0;
    u32 primitiveMiscCaps = 0;
    u32 rasterCaps = 0;
    u32 zCmpCaps = 0;
    u32 srcBlendCaps = 0;
    u32 destBlendCaps = 0;
    u32 alphaCmpCaps = 0;
    u32 shadeCaps = 0;
    u32 textureCaps = 0;
    u32 textureFilterCaps = 0;
    u32 cubeTextureFilterCaps = 0;
    u32 volumeTextureFilterCaps = 0;
    u32 textureAddressCaps = 0;
    u32 volumeTextureAddressCaps = 0;
    u32 lineCaps = 0;
    u32 maxTextureWidth = 0;
    u32 maxTextureHeight = 0;
    u32 maxVolumeExtent = 0;
    u32 maxTextureRepeat = 0;
    u32 maxTextureAspectRatio = 0;
    u32 maxAnisotropy = 0;
    float maxVertexW = 0;
    float guardBandLeft = 0;
    float guardBandTop = 0;
    float guardBandRight = 0;
    float guardBandBottom = 0;
    float extentsAdjust = 0;
    u32 stencilCaps = 0;
    u32 fvfCaps = 0;  // low 16 bits: texture coordinate sets; bits 16.. the named flags
    u32 textureOpCaps = 0;
    u32 maxTextureBlendStages = 0;
    u32 maxSimultaneousTextures = 0;
    u32 vertexProcessingCaps = 0;
    u32 maxActiveLights = 0;
    u32 maxUserClipPlanes = 0;
    u32 maxVertexBlendMatrices = 0;
    u32 maxVertexBlendMatrixIndex = 0;
    float maxPointSize = 0;
    u32 maxPrimitiveCount = 0;
    u32 maxVertexIndex = 0;
    u32 maxStreams = 0;
    u32 maxStreamStride = 0;
    u32 vertexShaderVersion = 0;
    u32 maxVertexShaderConst = 0;
    u32 pixelShaderVersion = 0;
    float maxPixelShaderValue = 0;
};

// Bits of DeviceCaps::devCaps the engine tests (their place in the capability log's list).
constexpr u32 DEVCAPS_HWTRANSFORMANDLIGHT = 1u << 6;

enum class TransformKind { World, View, Projection };

enum class RenderState {
    Lighting,
    DitherEnable,
    AlphaBlendEnable,
    SrcBlend,
    DestBlend,
    AlphaRef,
    AlphaTestEnable,
    AlphaFunc,
    CullMode,
    TextureFactor,
    ZEnable,
    Count
};

enum class Blend : u32 { Zero = 1, One = 2, SrcAlpha = 5, InvSrcAlpha = 6 };
enum class Compare : u32 { Never = 1, Less, Equal, LessEqual, Greater, NotEqual, GreaterEqual, Always };
enum class Cull : u32 { None = 1, Cw = 2, Ccw = 3 };

enum class StageState { ColorOp, ColorArg1, ColorArg2, AlphaOp, AlphaArg1, AlphaArg2, AddressU, AddressV,
                        MagFilter, MinFilter, MipFilter, Count };

enum class TextureOp : u32 { Disable = 1, SelectArg1 = 2, SelectArg2 = 3, Modulate = 4 };
enum class TextureArg : u32 { Diffuse = 0, Current = 1, Texture = 2, TFactor = 3 };
enum class TextureAddress : u32 { Wrap = 1, Clamp = 3 };
enum class TextureFilter : u32 { None = 0, Point = 1, Linear = 2 };

enum class PrimitiveType : u32 { PointList = 1, LineList = 2, LineStrip = 3, TriangleList = 4, TriangleStrip = 5,
                                 TriangleFan = 6 };

// Vertex layout of every buffer the engine draws: position, diffuse ARGB, one texture pair.
constexpr u32 FVF_XYZ_DIFFUSE_TEX1 = 0x142;

struct LockedRect {
    i32 pitch = 0;
    void* bits = nullptr;
};

struct PixelRect {
    i32 left = 0;
    i32 top = 0;
    i32 right = 0;
    i32 bottom = 0;
};

struct SurfaceDesc {
    Format format = Format::Unknown;
    u32 width = 0;
    u32 height = 0;
};

struct GammaRamp {
    u16 red[256];
    u16 green[256];
    u16 blue[256];
};

}  // namespace platform
