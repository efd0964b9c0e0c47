/*
 * Loads an image into a device texture and builds the skins that draw from it. The device texture
 * is created first and its real size decides the path: a large enough one takes the image whole,
 * otherwise the image is halved until it fits or cut into tiles held as child textures. imageWidth
 * and imageHeight keep the requested size, realWidth and realHeight the device's. Skin rectangles
 * are divided by width and height, so these are set before loadSkins runs.
 */
#include "media/graphics/Texture.h"

#include <algorithm>
#include <memory>

#include "core/app/ResourceManager.h"
#include "core/objects/ClassInfo.h"
#include "core/engine/ErrorManager.h"
#include "core/files/FileManager.h"
#include "core/engine/Formatting.h"
#include "core/engine/Logger.h"
#include "core/files/MemoryIniFile.h"
#include "core/engine/Qel.h"
#include "media/graphics/DxCheck.h"
#include "media/images/MemoryImageFile.h"
#include "media/graphics/MosaicQuad.h"
#include "media/graphics/QelGraphics.h"
#include "media/graphics/Quad.h"
#include "media/images/SkinFile.h"
#include "media/graphics/TextureTiling.h"

QEL_REGISTER_CLASS(Texture, QelBase, nullptr);

Texture::Texture(int w, int h)
{
    pSubTextures = new QelBase();
    addChild(pSubTextures);
    createEmptyTexture(w, h, 0);
    auto* quad = new Quad();
    quad->pTexture = this;
    // The device may give a larger texture than was asked for, and the quad covers only the
    // requested part. For 300 by 200 in a texture of 512 by 256, texRight is 300 / 512, about
    // 0.586.
    quad->setPixelRect({0, 0, imageHeight, imageWidth});
    skins.push_back(quad);
}

Texture::Texture(const std::string& fileName, int flags)
{
    pSubTextures = new QelBase();
    addChild(pSubTextures);
    QEL_LOG("Loading texture '%s'...", fileName.c_str());
    try {
        load(fileName, flags);
    } catch (...) {
        // A fatal error that a test turned into an exception: no destructor runs for a half-built texture.
        releaseResources();
        throw;
    }
}

void Texture::load(const std::string& fileName, int flags)
{
    std::unique_ptr<MemoryImageFile> image(new MemoryImageFile(fileName));
    skinFileName = fileName + ".ini";

    // Dithering changes the image in memory, so it has to come before the copy to the device.
    if (qel->pQelGraphics->bpp <= 16 && !(flags & TEXTURE_NO_DITHER)) {
        if (qel->ditherDepth == 15)
            image->dither555();
        else if (qel->ditherDepth == 12)
            image->dither444();
    }
    // The conditional operator binds last, so either source of alpha gives 1.
    bHasAlpha = image->bHasAlpha || (flags & TEXTURE_FORCE_ALPHA) ? 1 : 0;
    createEmptyTexture(image->width, image->height, flags);

    if (realWidth >= image->width && realHeight >= image->height) {
        loadSkins(skinFileName);
        copyImageData(image.get(), nullptr, nullptr);
    } else if (flags & TEXTURE_HALVE) {
        // Take 1024 by 512 on a 256 by 256 texture, from a scaleFactor of 1. Two passes leave 256
        // by 128 and a scaleFactor of 4, so width and height both become 1024. A skin reaching to
        // 1024, 512 then gets the coordinates 1 and 0.5, just the part the halved image fills.
        while (realWidth < image->width || realHeight < image->height) {
            image->halveSize();
            scaleFactor *= 2;
        }
        // Skin rectangles stay in the pixels of the image before halving.
        width = realWidth * scaleFactor;
        height = realHeight * scaleFactor;
        loadSkins(skinFileName);
        copyImageData(image.get(), nullptr, nullptr);
    } else {
        splitImage(image.get());
    }
}

ClassInfo* Texture::getClassInfo()
{
    return &classInfo;
}

Texture::~Texture()
{
    releaseResources();
}

void Texture::releaseResources()
{
    // The list and the pointer are cleared once freed, so a second call finds nothing left to
    // delete.
    for (Skin* skin : skins) delete skin;
    skins.clear();
    delete dxTexture;
    dxTexture = nullptr;
}

void Texture::createEmptyTexture(int w, int h, int flags)
{
    QEL_LOG(" Requesting texture: %dx%d, format %s.", w, h, "D3DFMT_A8R8G8B8");
    width = realWidth = imageWidth = w;
    height = realHeight = imageHeight = h;
    if (qel->pQelGraphics->bSimulate256x256TextureHW) {
        // With this flag each side is held between 256 and 512, so 300 by 600 asks for 300 by 512;
        // without it the request is 256 by 256 whatever the image.
        if (flags & 4) {
            realWidth = std::min(std::max(w, 256), 512);
            realHeight = std::min(std::max(h, 256), 512);
        } else {
            realWidth = realHeight = 256;
        }
    }
    std::unique_ptr<platform::GfxTexture> created;
    QEL_DX_CHECK(qel->pQelGraphics->dxDevice->createTexture(u32(realWidth), u32(realHeight), created),
                 "D3DXCreateTexture( qel->pQelGraphics->dxDevice, realWidth, realHeight, 1, 0, D3DFMT_A8R8G8B8, "
                 "D3DPOOL_MANAGED, &dxTexture )");
    dxTexture = created.release();
    // The device's own answer replaces the request here, and load decides by these sizes whether
    // the image fits.
    surfaceDesc = dxTexture->levelDesc();
    realWidth = width = i32(surfaceDesc.width);
    realHeight = height = i32(surfaceDesc.height);
    if (realWidth != imageWidth || realHeight != imageHeight)
        QEL_LOG(" Note! Texture has been resized to %dx%d.", realWidth, realHeight);
}

void Texture::apply()
{
    qel->pQelGraphics->dxDevice->setTexture(0, dxTexture);
    // The statistics count a texture once a frame however often it is applied; the binding above
    // happens on every call.
    if (lastFrameUsed < qel->frameCount) {
        ++qel->texturesUsed;
        qel->texturePixels += i32(surfaceDesc.width * surfaceDesc.height);
        lastFrameUsed = qel->frameCount;
    }
}

Skin* Texture::skinAt(i32 index)
{
    const i32 present = i32(skins.size());
    if (index < 0 || index >= present) {
        const std::string file = skinFileName.empty() ? "" : format(" (file '%s')", skinFileName.c_str());
        QEL_ERROR("Image '%s' is damaged: skin %d is needed, %d present%s.",
                  qel->pResourceManager->findName(this).c_str(), index, present, file.c_str());
    }
    return skins[size_t(index)];
}

void Texture::loadSkins(const std::string& skinFileName)
{
    if (!qel->pFileManager->exists(skinFileName)) {
        auto* quad = new Quad();
        quad->pTexture = this;
        quad->rebuild();
        quad->setPixelRect({0, 0, imageHeight, imageWidth});
        skins.push_back(quad);
        return;
    }
    MemoryIniFile file(skinFileName);
    QEL_LOG("Texture contains %d skins.", i32(file.sections.size()));
    i32 index = 0;
    for (const SkinFileEntry& e : SkinFile::read(file)) {
        // A skin without area would give a quad that divides by its size.
        if (e.width <= 0 || e.height <= 0) QEL_ERROR("Skin %d of '%s' has no area.", index, skinFileName.c_str());
        // Edges beyond any int lie outside every image; they must not wrap round into it.
        const i64 right = i64(e.left) + e.width, bottom = i64(e.top) + e.height;
        if (right > INT32_MAX || bottom > INT32_MAX)
            QEL_ERROR("Skin %d of '%s' lies outside the image.", index, skinFileName.c_str());
        ++index;
        auto* quad = new Quad();
        quad->pTexture = this;
        quad->rebuild();
        // Skins of odd size land on whole pixels.
        if (e.width % 2 == 1) quad->origin.x -= 0.5f;
        // A quad 5 wide is built from -2.5 to 2.5, hence the half unit for odd sizes. x is lowered
        // and y raised: y grows upward in quad geometry but downward in image rows.
        if (e.height % 2 == 1) quad->origin.y += 0.5f;
        quad->origin.x -= float(e.originAdjustX);
        quad->origin.y += float(e.originAdjustY);
        // The casts lose nothing: both sums were checked against INT32_MAX, and with a positive
        // size neither can fall below left or top.
        quad->setPixelRect({e.left, e.top, i32(bottom), i32(right)});
        skins.push_back(quad);
    }
}

void Texture::copyImageData(MemoryImageFile* sourceData, const QuadRect* rect, const TexturePoint* point)
{
    const QuadRect whole{0, 0, sourceData->height, sourceData->width};
    // A rectangle is in the pixels of the full image and would pick the wrong part of a halved
    // one, hence the demand for a scaleFactor of 1.
    if (rect) QEL_ASSERT(scaleFactor==1);
    const QuadRect* sourceRect = rect ? rect : &whole;
    const TexturePoint origin;
    const TexturePoint* destPoint = point ? point : &origin;
    const i32 sourceWidth = sourceRect->right - sourceRect->left, sourceHeight = sourceRect->bottom - sourceRect->top;
    QEL_ASSERT(destPoint->x + sourceWidth <= realWidth && destPoint->y + sourceHeight <= realHeight);
    // The device copy trusts the source rectangle: it must lie inside the image.
    QEL_ASSERT(sourceRect->left >= 0 && sourceRect->top >= 0 && sourceRect->right <= sourceData->width &&
               sourceRect->bottom <= sourceData->height);
    if (sourceWidth <= 0 || sourceHeight <= 0) return;

    const platform::PixelRect sourceRectDX{sourceRect->left, sourceRect->top, sourceRect->right, sourceRect->bottom};
    QEL_DX_CHECK(dxTexture->copyFromMemory(sourceData->pImageData, sourceData->width * i32(sizeof(UColor)),
                                           sourceRectDX, destPoint->x, destPoint->y),
                 "D3DXLoadSurfaceFromMemory( pSurfaceLevel, NULL, &destRectDX, sourceData->pImageData, "
                 "D3DFMT_A8R8G8B8, sourceData->width*sizeof(UColor), NULL, &sourceRectDX, D3DX_FILTER_NONE, 0 )");
}

void Texture::clear(const QuadRect* rect, bool bWhite)
{
    const QuadRect whole{0, 0, realHeight, realWidth};
    const QuadRect* r = rect ? rect : &whole;
    const platform::PixelRect lockRect{r->left, r->top, r->right, r->bottom};
    platform::LockedRect locked;
    QEL_DX_CHECK(dxTexture->lockRect(locked, &lockRect), "dxTexture->LockRect(0, &lockedRect, &rect, D3DLOCK_DISCARD)");
    // Every device texture is A8R8G8B8: the colour mask is all colour bits, alpha clear.
    const u32 value = bWhite ? 0x00FFFFFFu : 0u;
    // bits addresses the rectangle's first pixel, so y only counts rows. Each step is pitch bytes,
    // which can exceed the bytes of the row's pixels.
    u8* row = static_cast<u8*>(locked.bits);
    for (i32 y = r->top; y < r->bottom; y++, row += locked.pitch)
        std::fill_n(reinterpret_cast<u32*>(row), r->right - r->left, value);
    dxTexture->unlockRect();
}

void Texture::splitImage(MemoryImageFile* image)
{
    // The quads made here are temporary: their pixelRect and origin are carried into the mosaics
    // below, which then take their places in skins.
    loadSkins(skinFileName);
    const TextureTiling tiling(image->width, image->height, realWidth, realHeight);
    QEL_LOG("Mosaic axis: %s %s", tiling.fitsX ? "" : "X", tiling.fitsY ? "" : "Y");
    QEL_ASSERT(tiling.stepX > 0 && tiling.stepY > 0);

    std::vector<Texture*> tiles;
    for (const TextureTiling::Tile& plan : tiling.tiles()) {
        // The constructor gives each tile a first skin covering it whole, so the piece quads added
        // below start at index 1 of tile->skins.
        auto* tile = new Texture(realWidth, realHeight);
        pSubTextures->addChild(tile);
        tile->bHasAlpha = bHasAlpha;
        for (const TextureTiling::Copy& c : plan.copies) {
            // The tiling's rectangles run left, top, right, bottom, while QuadRect has bottom
            // before right; passing them straight through would swap the two.
            const QuadRect source{c.source.left, c.source.top, c.source.bottom, c.source.right};
            const TexturePoint dest{c.destX, c.destY};
            tile->copyImageData(image, &source, &dest);
        }
        tiles.push_back(tile);
    }
    QEL_LOG("Created %d subTextures.", i32(tiles.size()));

    for (size_t i = 0; i < skins.size(); i++) {
        auto* quad = static_cast<Quad*>(skins[i]);
        const QuadRect& p = quad->pixelRect;
        TextureTiling::Mosaic plan;
        if (!tiling.mosaicOf({p.left, p.top, p.right, p.bottom}, plan))
            QEL_ERROR("Skin %d of '%s' lies outside the image.", i32(i), skinFileName.c_str());
        auto* mosaic = new MosaicQuad();
        mosaic->columns = plan.columns;
        mosaic->rows = plan.rows;
        mosaic->count = plan.columns * plan.rows;
        mosaic->vertexBuffer.resize(4 * mosaic->count);
        for (const TextureTiling::Piece& piece : plan.pieces) {
            Texture* tile = tiles[size_t(piece.tile)];
            auto* q = new Quad();
            // The piece's rectangle is in the tile's pixels, so the tile must be set before
            // setPixelRect divides by its size.
            q->pTexture = tile;
            q->setPixelRect({piece.rect.left, piece.rect.top, piece.rect.bottom, piece.rect.right});
            // The tile's releaseResources deletes this quad; the mosaic holds a second pointer to
            // it and can draw only while the tile lives.
            tile->skins.push_back(q);
            mosaic->quads.push_back(q);
        }
        mosaic->layout();
        mosaic->origin = quad->origin;
        delete quad;
        skins[i] = mosaic;
    }
    // Every skin now draws from the tiles: the texture's own device texture would never be drawn.
    delete dxTexture;
    // Null keeps releaseResources from deleting it a second time.
    dxTexture = nullptr;
}
