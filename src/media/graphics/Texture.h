#pragma once
// An image in video memory with the skins cut from it. Loaded from an image file with its skin
// file (image name + ".ini"); on a 16-bit display dithered first; an image larger than the device
// texture is halved until it fits (on request) or split over tiles, its skins becoming mosaics.
#include <string>
#include <vector>

#include "core/objects/QelBase.h"
#include "platform/gfx/GfxTexture.h"

class MemoryImageFile;
class Skin;
struct QuadRect;

// Texture options: the flags of the image constructor.
enum TextureFlags : int {
    TEXTURE_FORCE_ALPHA = 1,
    TEXTURE_HALVE = 2,
    TEXTURE_CLAMP_256_512 = 4,
    TEXTURE_NO_DITHER = 0x10,
};

struct TexturePoint {
    i32 x = 0;
    i32 y = 0;
};

class Texture : public QelBase {
public:
    // Loads the image and its skins; an unknown, unsupported or missing image is fatal.
    Texture(const std::string& fileName, int flags);
    // A blank texture of the size and one quad covering it.
    Texture(int width, int height);
    ClassInfo* getClassInfo() override;
    ~Texture() override;

    void createEmptyTexture(int width, int height, int flags);
    // The skin file's sections, or one skin covering the image when there is no skin file.
    void loadSkins(const std::string& skinFileName);
    // Copies pixels of the image (whole image when rect is null) to the point (0, 0 when null).
    void copyImageData(MemoryImageFile* image, const QuadRect* rect, const TexturePoint* point);
    // Fills a rectangle (the whole texture when null) with 0 or, with bWhite, the colour mask.
    void clear(const QuadRect* rect, bool bWhite);
    // Sets the texture on stage 0 and counts it once per frame.
    void apply();
    // The skin at the index. A texture without it was cut by a damaged skin file (too few
    // sections): a fatal error naming the image by its resource key and the skin file.
    Skin* skinAt(i32 index);

    i32 width = 0;
    i32 height = 0;
    i32 imageWidth = 0;
    i32 imageHeight = 0;
    std::vector<Skin*> skins;
    // The image's name + ".ini", whether or not it exists: the file to mend when the skins are
    // wrong. Empty for a blank texture.
    std::string skinFileName;
    u8 bHasAlpha = 1;
    QelBase* pSubTextures = nullptr;
    i32 lastFrameUsed = 0;
    i32 realWidth = 0;
    i32 realHeight = 0;
    i32 scaleFactor = 1;
    platform::GfxTexture* dxTexture = nullptr;
    platform::SurfaceDesc surfaceDesc;

    static ClassInfo classInfo;

private:
    void load(const std::string& fileName, int flags);
    void releaseResources();
    void splitImage(MemoryImageFile* image);
};
