/*
 * Creates a device texture with one quad skin over the image area, binds it for drawing and keeps
 * usage counts per frame. The size asked for stays in imageWidth and imageHeight, while the other
 * two pairs take the size that the device reports. The texture owns its skins and the device
 * texture and deletes both.
 */
#include "media/Texture.h"

#include <memory>

#include "core/ClassInfo.h"
#include "core/Logger.h"
#include "core/Qel.h"
#include "media/DxCheck.h"
#include "media/QelGraphics.h"
#include "media/Quad.h"

QEL_REGISTER_CLASS(Texture, QelBase, nullptr);

Texture::Texture(int w, int h)
{
    pSubTextures = new QelBase();
    addChild(pSubTextures);
    // This has to come before the quad is set up, because it fills in the image size that the
    // quad's rectangle uses.
    createEmptyTexture(w, h, 0);
    auto* quad = new Quad();
    quad->pTexture = this;
    quad->setPixelRect({0, 0, imageHeight, imageWidth});
    skins.push_back(quad);
}

ClassInfo* Texture::getClassInfo()
{
    return &classInfo;
}

Texture::~Texture()
{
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
    // With flag 4 each side is held between 256 and 512, so 300 x 100 is requested as 300 x 256;
    // without it both sides become 256.
    if (qel->pQelGraphics->bSimulate256x256TextureHW) {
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
    // Ownership passes from the smart pointer to the raw member, which the destructor deletes.
    dxTexture = created.release();
    surfaceDesc = dxTexture->levelDesc();
    // The device may grant another size than requested, so the sizes are read back from the
    // texture itself.
    realWidth = width = i32(surfaceDesc.width);
    realHeight = height = i32(surfaceDesc.height);
    if (realWidth != imageWidth || realHeight != imageHeight)
        QEL_LOG(" Note! Texture has been resized to %dx%d.", realWidth, realHeight);
}

void Texture::apply()
{
    qel->pQelGraphics->dxDevice->setTexture(0, dxTexture);
    // A texture bound several times in one frame is counted once: the first bind stores the frame
    // number, and later binds in that frame fail this test.
    if (lastFrameUsed < qel->frameCount) {
        ++qel->texturesUsed;
        qel->texturePixels += i32(surfaceDesc.width * surfaceDesc.height);
        lastFrameUsed = qel->frameCount;
    }
}
