#include "core/app/ProgressBar.h"

#include <algorithm>

#include "media/graphics/Quad.h"
#include "media/graphics/Texture.h"

namespace {

// The bar quad's origin at its left edge, so that it grows to the right.
void anchorLeft(Quad* quad)
{
    quad->origin = {-quad->width / 2, 0, 0};
}

}  // namespace

ProgressBar::ProgressBar(int frameSkinIndex, Texture* texture, int barSkinIndex_)
    : pTexture(texture), barSkinIndex(barSkinIndex_)
{
    if (frameSkinIndex != -1) pSkin = texture->skinAt(frameSkinIndex);
    Quad* quad = new Quad();
    quad->pTexture = texture;
    bar.pSkin = quad;
    bar.bOwnsSkin = 1;
    bar.bSkipVisibility = 1;
    const Skin* barSkin = texture->skinAt(barSkinIndex);
    bar.position = {-barSkin->width / 2, 0, 0};
    setProgress(0.0f);
}

// The bar renderable deletes its quad.
ProgressBar::~ProgressBar() = default;

void ProgressBar::setProgress(float value)
{
    progress = value;
    const float shown = std::clamp(value, 0.0f, 1.0f);
    // The bar's skin is one rectangle of a halved texture, never a mosaic.
    const Quad* full = static_cast<const Quad*>(pTexture->skinAt(barSkinIndex));
    Quad* quad = static_cast<Quad*>(bar.pSkin);
    quad->texLeft = full->texLeft;
    quad->texTop = full->texTop;
    quad->texBottom = full->texBottom;
    quad->texRight = full->texLeft + (full->texRight - full->texLeft) * shown;
    quad->rebuild();
    anchorLeft(quad);
    updateVisual();
}

void ProgressBar::render()
{
    if (bInvisible) return;
    Renderable::render();
    bar.color = color;
    bar.render();
}

void ProgressBar::updateVisual()
{
    Renderable::updateVisual();
    bar.setParentMatrix(worldMatrix);
}
