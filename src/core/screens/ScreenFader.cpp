/*
 * Covers the screen with black by sliding a rotated square over it. tick moves fadeAmount towards
 * fadeTarget, and render turns the amount into a position between a far corner and the centre.
 * Both shapes are built from fovWidth on each drawn frame and share this renderable's transform,
 * so the soft edge stays attached to the square.
 */
#include "core/screens/ScreenFader.h"

#include <algorithm>

#include "core/engine/Qel.h"
#include "core/app/SavedSettings.h"
#include "core/app/Global.h"
#include "media/graphics/QelGraphics.h"
#include "media/graphics/VectorMath.h"
#include "media/graphics/VertexBuffer.h"
#include "platform/gfx/GfxDevice.h"

namespace {

constexpr float DIAGONAL_ROLL = 2.3561945f;  // 3/4 pi
constexpr float SOFT_EDGE_WIDTH = 128.0f;
constexpr UColor OPAQUE_BLACK = 0xFF000000;
constexpr UColor TRANSPARENT_BLACK = 0x00000000;
constexpr int TRIANGLE_STRIP = 4;

}  // namespace

ScreenFader::ScreenFader()
{
    bSkipVisibility = 1;
}

void ScreenFader::tick(double, double dt)
{
    // A full fade takes two seconds. The min and max stop exactly on the target, so a fade back to
    // 0 satisfies the exact test in render.
    const float step = FADE_SPEED * float(dt);
    if (fadeAmount < fadeTarget) fadeAmount = std::min(fadeAmount + step, fadeTarget);
    else if (fadeAmount > fadeTarget) fadeAmount = std::max(fadeAmount - step, fadeTarget);
}

void ScreenFader::render()
{
    if (fadeAmount == 0.0f) return;
    // The half side of the square. Turned by 45 degrees, its corners lie about 0.99 of fovWidth
    // from its centre (0.7 * 1.414), which is why 0.5 would not be enough to cover the screen
    // corners.
    const float w = float(qel->pQelGraphics->fovWidth) * 0.7f;

    VertexBuffer square(4);
    Vertex* s = square.pVertexData;
    s[0] = {w, w, 0, OPAQUE_BLACK, 0, 0};
    s[1] = {w, -w, 0, OPAQUE_BLACK, 0, 0};
    s[2] = {-w, w, 0, OPAQUE_BLACK, 0, 0};
    s[3] = {-w, -w, 0, OPAQUE_BLACK, 0, 0};
    square.upload();

    VertexBuffer edge(4);
    Vertex* e = edge.pVertexData;
    // The strip continues the square from its local +x side, fading from opaque to clear; the roll
    // turns that side to the upper left, the direction of travel.
    e[0] = {w + SOFT_EDGE_WIDTH, w, 0, TRANSPARENT_BLACK, 0, 0};
    e[1] = {w + SOFT_EDGE_WIDTH, -w, 0, TRANSPARENT_BLACK, 0, 0};
    e[2] = {w, w, 0, OPAQUE_BLACK, 0, 0};
    e[3] = {w, -w, 0, OPAQUE_BLACK, 0, 0};
    edge.upload();

    rotation = {0, 0, DIAGONAL_ROLL};
    const Vector3 start{2 * w, -2 * w, 0};
    const Vector3 end{0, 0, 0};
    interpolate(position, start, end, 0, fadeAmount);
    updateVisual();
    Renderable::render();

    platform::GfxDevice* device = qel->pQelGraphics->dxDevice;
    // The overlay has no texture: its colour and alpha are its vertices' own, whatever the last
    // renderable left in the stage.
    useVertexColours(device, true);
    // The square is opaque and needs no blending, but the edge does, so blending is back on before
    // it is drawn. With detail at 0 the square sweeps in with a hard edge.
    device->setRenderState(platform::RenderState::AlphaBlendEnable, 0);
    square.draw(nullptr, TRIANGLE_STRIP, 0, 4);
    device->setRenderState(platform::RenderState::AlphaBlendEnable, 1);
    if (global && global->settings.detail > 0) edge.draw(nullptr, TRIANGLE_STRIP, 0, 4);
    useVertexColours(device, false);
}

void ScreenFader::useVertexColours(platform::GfxDevice* device, bool on)
{
    if (qel->pQelGraphics->bAlphaCapture) return;  // the capture pass keeps its own set-up
    const u32 source = u32(on ? platform::TextureArg::Diffuse : platform::TextureArg::Texture);
    device->setTextureStageState(0, platform::StageState::ColorOp, u32(platform::TextureOp::SelectArg1));
    device->setTextureStageState(0, platform::StageState::ColorArg1, source);
    device->setTextureStageState(0, platform::StageState::AlphaOp, u32(platform::TextureOp::SelectArg1));
    device->setTextureStageState(0, platform::StageState::AlphaArg1, source);
}
