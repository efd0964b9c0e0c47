/*
 * Runs the star field behind the menus and steers its camera by the pointer. Each tick first
 * updates the children, then shifts the camera's base position in proportion to the pointer's
 * distance from the camera, and last folds the position back by whole tiles.
 */
#include "frontend/screens/ContextMenuBackground.h"

#include <cmath>

#include "core/screens/BlenderCamera.h"
#include "core/engine/Qel.h"
#include "frontend/widgets/Starfield.h"
#include "media/graphics/QelGraphics.h"
#include "media/images/Skin.h"

namespace {

constexpr float DRIFT_SPEED = 100.0f;  // per second, for the pointer a whole view width off centre

// The whole tiles in value, towards zero.
float wholeTiles(float value, float size)
{
    // With size 128, 300 gives 256 and -300 gives -256; a size of zero gives 0 instead of a
    // division by zero.
    return size > 0 ? std::trunc(value / size) * size : 0.0f;
}

}  // namespace

ContextMenuBackground::ContextMenuBackground()
{
    appendChild(new Starfield);
}

ContextMenuBackground::~ContextMenuBackground() = default;

Starfield* ContextMenuBackground::starfield() const
{
    // The cast relies on the star field being the first child, so no other widget may be put
    // before it.
    return static_cast<Starfield*>(firstChild);
}

void ContextMenuBackground::tickContents(double, double)
{
    // Uses the object's own localTime and delta; the arguments are ignored.
    Context::tickContents(localTime, delta);
    const QelGraphics& graphics = *qel->pQelGraphics;
    BlenderCamera& camera = *blenderCamera();
    const float dt = float(delta);
    // Dividing by the view's width makes the speed depend on the relative offset, and dt makes it
    // independent of the frame rate.
    camera.basePosition.x += (mousePosition.x - camera.position.x) / float(graphics.fovWidth) * DRIFT_SPEED * dt;
    camera.basePosition.y += (mousePosition.y - camera.position.y) / float(graphics.fovHeight) * DRIFT_SPEED * dt;
    wrapByWholeTiles();
}

void ContextMenuBackground::wrapByWholeTiles()
{
    const Skin* tile = starfield() ? starfield()->pSkin : nullptr;
    if (!tile) return;
    BlenderCamera& camera = *blenderCamera();
    const float dx = wholeTiles(camera.basePosition.x, tile->width);
    const float dy = wholeTiles(camera.basePosition.y, tile->height);
    if (dx == 0 && dy == 0) return;
    // Base and current position together, so that no blend sweeps across the jump.
    for (Vector3* p : {&camera.basePosition, &camera.position, &camera.target}) {
        p->x -= dx;
        p->y -= dy;
    }
}
