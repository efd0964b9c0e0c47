/*
 * Writes the adapter's identity, its display modes and its capability fields to the log as text,
 * changing nothing on the device. The helpers at the top each turn one field into lines: flag
 * words are matched against a list of names by bit position, other values are printed as decimal,
 * floating-point or hexadecimal numbers. QelGraphics runs both logs in its constructor once the
 * capabilities have been read and before the device is created, so they precede any failure of
 * that creation.
 */
#include "media/graphics/GfxCapsLog.h"

#include <initializer_list>
#include <string>

#include "core/engine/Logger.h"
#include "media/graphics/QelGraphics.h"

namespace {

// The lines appear under the QelGraphics methods that call in here, not under this class.
constexpr const char* ADAPTER_LOG = "QelGraphics::dumpAdapterInfo";
constexpr const char* CAPS_LOG = "QelGraphics::dumpCaps";

// A flag field: bit i of the value stands for the i-th name (after `shift` low bits).
void flags(const char* field, u32 value, const char* prefix, std::initializer_list<const char*> names, int shift = 0)
{
    // Names are sorted into two lists by their bit, so the log shows what is absent as well as
    // what is present. With the names IMMEDIATE, ONE, TWO, THREE and FOUR, a value of 5 has bits 0
    // and 2 set: IMMEDIATE and TWO count as set, the other three as unsupported.
    std::string set, unset;
    // Matching is by position alone, so inserting or dropping a name in a call moves the later
    // names to other bits. The shift plus the number of names may not exceed 32, because shifting
    // a 32-bit value further is undefined. Bits outside the named range are not reported.
    int bit = shift;
    for (const char* name : names) {
        // The leading space separates the entries and also supplies the gap after the colon, which
        // the format below leaves out.
        std::string entry = std::string(" ") + prefix + name;
        ((value >> bit) & 1u ? set : unset) += entry;
        ++bit;
    }
    // Written even when no bit is set, so the field still shows up in the log. The second line
    // appears only if some name is unset.
    qelLogMethod(CAPS_LOG, "\t%s:%s", field, set.c_str());
    if (!unset.empty()) qelLogMethod(CAPS_LOG, "\t%s %s", "(unsupported)", unset.c_str());
}

void number(const char* field, u32 value)
{
    qelLogMethod(CAPS_LOG, "\t%s: %u", field, value);
}

void real(const char* field, float value)
{
    qelLogMethod(CAPS_LOG, "\t%s: %f", field, double(value));
}

void hex(const char* field, u32 value)
{
    qelLogMethod(CAPS_LOG, "\t%s: 0x%x", field, value);
}

// The names start with a space because the line that prints them has none after its colon. A value
// outside the three cases gives empty text, and the line is still written.
const char* deviceTypeName(platform::DeviceType type)
{
    switch (type) {
    case platform::DeviceType::Hal: return " D3DDEVTYPE_HAL";
    case platform::DeviceType::Ref: return " D3DDEVTYPE_REF";
    case platform::DeviceType::Sw: return " D3DDEVTYPE_SW";
    }
    return "";
}

}  // namespace

void GfxCapsLog::logAdapter(const platform::AdapterIdentifier& id)
{
    qelLogMethod(ADAPTER_LOG, "Adapter information:");
    qelLogMethod(ADAPTER_LOG, "%s: %s", "Driver", id.driver.c_str());
    qelLogMethod(ADAPTER_LOG, "%s: %s", "Description", id.description.c_str());
    // The 64-bit version holds four 16-bit parts, highest first. 0x0004000E000A0001 splits into
    // high 0x0004000E and low 0x000A0001, which log as Product 4, Version 14, SubVersion 10 and
    // Build 1.
    const u32 high = u32(id.driverVersion >> 32), low = u32(id.driverVersion);
    qelLogMethod(ADAPTER_LOG, "%s: Product(0x%04x), Version(0x%04x), SubVersion(0x%04x), Build(0x%04x)",
                 "DriverVersion (hex)", high >> 16, high & 0xFFFF, low >> 16, low & 0xFFFF);
    qelLogMethod(ADAPTER_LOG, "%s: Product(%d), Version(%d), SubVersion(%d), Build(%d)", "DriverVersion (decimal)",
                 i32(high >> 16), i32(high & 0xFFFF), i32(low >> 16), i32(low & 0xFFFF));
    // %lx needs an unsigned long, whose width differs between platforms, hence the casts on these
    // ids.
    qelLogMethod(ADAPTER_LOG, "%s: 0x%lx", "VendorId", static_cast<unsigned long>(id.vendorId));
    qelLogMethod(ADAPTER_LOG, "%s: 0x%lx", "DeviceId", static_cast<unsigned long>(id.deviceId));
    qelLogMethod(ADAPTER_LOG, "%s: 0x%lx", "SubSysId", static_cast<unsigned long>(id.subSysId));
    qelLogMethod(ADAPTER_LOG, "%s: 0x%lx", "Revision", static_cast<unsigned long>(id.revision));
    // The last eight bytes are printed one by one in array order, so their text does not depend on
    // the machine's byte order.
    const u8* d4 = id.guidData4;
    qelLogMethod(ADAPTER_LOG, "%s: %08lx-%04x-%04x-%02x%02x%02x%02x%02x%02x%02x%02x", "DeviceIdentifier",
                 static_cast<unsigned long>(id.guidData1), id.guidData2, id.guidData3, d4[0], d4[1], d4[2], d4[3],
                 d4[4], d4[5], d4[6], d4[7]);
    qelLogMethod(ADAPTER_LOG, "WHQLLevel: 0x%lx", static_cast<unsigned long>(id.whqlLevel));
}

// The modes are queried live from the object, while the capability values come from a block the
// caller must have filled beforehand. dumpCaps passes the one that the QelGraphics constructor
// reads.
void GfxCapsLog::logModesAndCaps(const platform::GfxObject& object, const platform::DeviceCaps& c)
{
    qelLogMethod(CAPS_LOG, "Supported adapter modes:");
    // One mode object is refilled for each index. An index whose enumeration fails gets no line,
    // which avoids printing the previous mode's values again.
    platform::DisplayMode mode;
    for (u32 i = 0, n = object.getAdapterModeCount(); i < n; ++i)
        if (platform::succeeded(object.enumAdapterModes(i, mode)))
            qelLogMethod(CAPS_LOG, " %dx%d %s @ %d Hz.", mode.width, mode.height,
                         QelGraphics::D3DFORMAT2string(mode.format).c_str(), mode.refreshRate);

    qelLogMethod(CAPS_LOG, "\t%s:%s", "DeviceType", deviceTypeName(c.deviceType));
    number("AdapterOrdinal", c.adapterOrdinal);
    flags("Caps", c.caps, "D3DCAPS_", {"READ_SCANLINE"});
    flags("Caps2", c.caps2, "D3DCAPS2_", {"CANCALIBRATEGAMMA", "CANRENDERWINDOWED", "FULLSCREENGAMMA", "NO2DDURING3DSCENE"});
    flags("PresentationIntervals", c.presentationIntervals, "D3DPRESENT_INTERVAL_",
          {"IMMEDIATE", "ONE", "TWO", "THREE", "FOUR"});
    flags("CursorCaps", c.cursorCaps, "D3DCURSORCAPS_", {"COLOR", "LOWRES"});
    flags("DevCaps", c.devCaps, "D3DDEVCAPS_",
          {"CANBLTSYSTONONLOCAL", "CANRENDERAFTERFLIP", "DRAWPRIMTLVERTEX", "EXECUTESYSTEMMEMORY",
           "EXECUTEVIDEOMEMORY", "HWRASTERIZATION", "HWTRANSFORMANDLIGHT", "NPATCHES", "PUREDEVICE",
           "QUINTICRTPATCHES", "RTPATCHES", "RTPATCHHANDLEZERO", "SEPARATETEXTUREMEMORIES",
           "TEXTURENONLOCALVIDMEM", "TEXTURESYSTEMMEMORY", "TEXTUREVIDEOMEMORY", "TLVERTEXSYSTEMMEMORY",
           "TLVERTEXVIDEOMEMORY"});
    flags("PrimitiveMiscCaps", c.primitiveMiscCaps, "D3DPMISCCAPS_",
          {"BLENDOP", "CLIPPLANESCALEDPOINTS", "CLIPTLVERTS", "COLORWRITEENABLE", "CULLCCW", "CULLCW", "CULLNONE",
           "LINEPATTERNREP", "MASKZ", "TSSARGTEMP"});
    flags("RasterCaps", c.rasterCaps, "D3DPRASTERCAPS_",
          {"ANISOTROPY", "ANTIALIASEDGES", "COLORPERSPECTIVE", "DITHER", "FOGRANGE", "FOGTABLE", "FOGVERTEX",
           "MIPMAPLODBIAS", "PAT", "STRETCHBLTMULTISAMPLE", "WBUFFER", "WFOG", "ZBIAS", "ZBUFFERLESSHSR", "ZFOG",
           "ZTEST"});
    // Lists used by more than one field are kept in variables. A braced auto variable is an
    // initializer_list whose array lives as long as the variable, and passing it to flags copies
    // no elements.
    const auto compare = {"ALWAYS", "EQUAL", "GREATER", "GREATEREQUAL", "LESS", "LESSEQUAL", "NEVER", "NOTEQUAL"};
    const auto blend = {"BOTHINVSRCALPHA", "BOTHSRCALPHA", "DESTALPHA", "DESTCOLOR", "INVDESTALPHA",
                        "INVDESTCOLOR", "INVSRCALPHA", "INVSRCCOLOR", "ONE", "SRCALPHA", "SRCALPHASAT",
                        "SRCCOLOR", "ZERO"};
    flags("ZCmpCaps", c.zCmpCaps, "D3DPCMPCAPS_", compare);
    // Source and destination blending share both the names and the prefix, so only the field name
    // tells their lines apart.
    flags("SrcBlendCaps", c.srcBlendCaps, "D3DPBLENDCAPS_", blend);
    flags("DestBlendCaps", c.destBlendCaps, "D3DPBLENDCAPS_", blend);
    flags("AlphaCmpCaps", c.alphaCmpCaps, "D3DPCMPCAPS_", compare);
    flags("ShadeCaps", c.shadeCaps, "D3DPSHADECAPS_",
          {"ALPHAGOURAUDBLEND", "COLORGOURAUDRGB", "FOGGOURAUD", "SPECULARGOURAUDRGB"});
    flags("TextureCaps", c.textureCaps, "D3DPTEXTURECAPS_",
          {"ALPHA", "ALPHAPALETTE", "CUBEMAP", "CUBEMAP_POW2", "MIPCUBEMAP", "MIPMAP", "MIPVOLUMEMAP",
           "NONPOW2CONDITIONAL", "PERSPECTIVE", "POW2", "PROJECTED", "SQUAREONLY", "TEXREPEATNOTSCALEDBYSIZE",
           "VOLUMEMAP", "VOLUMEMAP_POW2"});
    const auto filter = {"MAGFAFLATCUBIC", "MAGFANISOTROPIC", "MAGFGAUSSIANCUBIC", "MAGFLINEAR", "MAGFPOINT",
                         "MINFANISOTROPIC", "MINFLINEAR", "MINFPOINT", "MIPFLINEAR", "MIPFPOINT"};
    flags("TextureFilterCaps", c.textureFilterCaps, "D3DPTFILTERCAPS_", filter);
    flags("CubeTextureFilterCaps", c.cubeTextureFilterCaps, "D3DPTFILTERCAPS_", filter);
    flags("VolumeTextureFilterCaps", c.volumeTextureFilterCaps, "D3DPTFILTERCAPS_", filter);
    const auto address = {"BORDER", "CLAMP", "INDEPENDENTUV", "MIRROR", "MIRRORONCE", "WRAP"};
    flags("TextureAddressCaps", c.textureAddressCaps, "D3DPTADDRESSCAPS_", address);
    flags("VolumeTextureAddressCaps", c.volumeTextureAddressCaps, "D3DPTADDRESSCAPS_", address);
    flags("LineCaps", c.lineCaps, "D3DLINECAPS_", {"ALPHACMP", "BLEND", "FOG", "TEXTURE", "ZTEST"});
    number("MaxTextureWidth", c.maxTextureWidth);
    number("MaxTextureHeight", c.maxTextureHeight);
    number("MaxVolumeExtent", c.maxVolumeExtent);
    number("MaxTextureRepeat", c.maxTextureRepeat);
    number("MaxTextureAspectRatio", c.maxTextureAspectRatio);
    number("MaxAnisotropy", c.maxAnisotropy);
    // These limits are floating-point values. Passing them to number would convert them to u32,
    // which drops the fraction and is undefined for a negative value.
    real("MaxVertexW", c.maxVertexW);
    real("GuardBandLeft", c.guardBandLeft);
    real("GuardBandTop", c.guardBandTop);
    real("GuardBandRight", c.guardBandRight);
    real("GuardBandBottom", c.guardBandBottom);
    real("ExtentsAdjust", c.extentsAdjust);
    flags("StencilCaps", c.stencilCaps, "D3DSTENCILCAPS_",
          {"DECR", "DECRSAT", "INCR", "INCRSAT", "INVERT", "KEEP", "REPLACE", "ZERO"});
    // This field is logged in two parts. The shift of 16 makes the first name test bit 16 and the
    // second bit 17; the mask in the next call keeps the low 16 bits, which are a count and not
    // flags.
    flags("FVFCaps", c.fvfCaps, "D3DFVFCAPS_", {"DONOTSTRIPELEMENTS", "PSIZE"}, 16);
    number("FVFCaps&D3DFVFCAPS_TEXCOORDCOUNTMASK", c.fvfCaps & 0xFFFF);
    flags("TextureOpCaps", c.textureOpCaps, "D3DTEXOPCAPS_",
          {"ADD", "ADDSIGNED", "ADDSIGNED2X", "ADDSMOOTH", "BLENDCURRENTALPHA", "BLENDDIFFUSEALPHA",
           "BLENDFACTORALPHA", "BLENDTEXTUREALPHA", "BLENDTEXTUREALPHAPM", "BUMPENVMAP", "BUMPENVMAPLUMINANCE",
           "DISABLE", "DOTPRODUCT3", "LERP", "MODULATE", "MODULATE2X", "MODULATE4X", "MODULATEALPHA_ADDCOLOR",
           "MODULATECOLOR_ADDALPHA", "MODULATEINVALPHA_ADDCOLOR", "MODULATEINVCOLOR_ADDALPHA", "MULTIPLYADD",
           "PREMODULATE", "SELECTARG1", "SELECTARG2", "SUBTRACT"});
    number("MaxTextureBlendStages", c.maxTextureBlendStages);
    number("MaxSimultaneousTextures", c.maxSimultaneousTextures);
    flags("VertexProcessingCaps", c.vertexProcessingCaps, "D3DVTXPCAPS_",
          {"DIRECTIONALLIGHTS", "LOCALVIEWER", "MATERIALSOURCE7", "POSITIONALLIGHTS", "TEXGEN", "TWEENING",
           "NO_VSDT_UBYTE4"});
    number("MaxActiveLights", c.maxActiveLights);
    number("MaxUserClipPlanes", c.maxUserClipPlanes);
    number("MaxVertexBlendMatrices", c.maxVertexBlendMatrices);
    number("MaxVertexBlendMatrixIndex", c.maxVertexBlendMatrixIndex);
    real("MaxPointSize", c.maxPointSize);
    number("MaxPrimitiveCount", c.maxPrimitiveCount);
    number("MaxVertexIndex", c.maxVertexIndex);
    number("MaxStreams", c.maxStreams);
    number("MaxStreamStride", c.maxStreamStride);
    // Direct3D packs the major and minor shader version into the two low bytes, so hexadecimal
    // keeps them legible: a low half of 0x0101 is version 1.1.
    hex("VertexShaderVersion", c.vertexShaderVersion);
    number("MaxVertexShaderConst", c.maxVertexShaderConst);
    hex("PixelShaderVersion", c.pixelShaderVersion);
    real("MaxPixelShaderValue", c.maxPixelShaderValue);
}
