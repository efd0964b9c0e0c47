/*
 * Builds one Surface per skin and serves them by index; linkFrames then sets the successors that
 * make an animation. The chain deletes its surfaces but not the texture, which must still exist
 * when a range error looks up its name.
 */
#include "game/resources/SurfaceChain.h"

#include "core/app/ResourceManager.h"
#include "core/engine/ErrorManager.h"
#include "core/engine/Formatting.h"
#include "core/engine/Qel.h"
#include "game/resources/Surface.h"
#include "media/graphics/Texture.h"

SurfaceChain::SurfaceChain(Texture* texture) : count(i32(texture->skins.size())), pTexture(texture)
{
    // Called for its fatal report alone: with no skins, skin 0 cannot be found.
    if (count == 0) texture->skinAt(0);
    surfaces.reserve(size_t(count));
    for (i32 skin = 0; skin < count; ++skin) surfaces.push_back(new Surface(texture, skin));
}

SurfaceChain::~SurfaceChain()
{
    for (Surface* surface : surfaces) delete surface;
    surfaces.clear();
}

Surface* SurfaceChain::getSurf(i32 index)
{
    if (index < 0 || index >= count) {
        const std::string& skinFile = pTexture->skinFileName;
        const std::string file = skinFile.empty() ? "" : format(", file '%s'", skinFile.c_str());
        QEL_ERROR("Requested surface at index %d, only 0-%d present (image '%s'%s)", index, count - 1,
                  qel->pResourceManager->findName(pTexture).c_str(), file.c_str());
    }
    return surfaces[size_t(index)];
}

void SurfaceChain::linkFrames(i32 mode, i32 first, i32 n)
{
    if (n == -1) n = count;
    i32 last = first + n - 1;
    // With 5 images, first 2 and n -1, last comes to 6 and is capped to 4.
    if (last > count - 1) last = count - 1;
    for (i32 i = first; i < last; ++i) getSurf(i)->pNext = getSurf(i + 1);
    // With n 0, last falls below first; image first still gets the closing link.
    Surface* final = getSurf(first >= last ? first : last);
    switch (mode) {
    case LINK_ONCE: final->pNext = nullptr; break;
    case LINK_HOLD: final->pNext = final; break;
    case LINK_LOOP: final->pNext = getSurf(first); break;
    default: break;
    }
}

void SurfaceChain::setAlignAll(i32 code)
{
    for (Surface* surface : surfaces) surface->setAlign(code);
}

void SurfaceChain::setScaleAll(double scale)
{
    for (Surface* surface : surfaces) surface->radiusScale = scale;
}
