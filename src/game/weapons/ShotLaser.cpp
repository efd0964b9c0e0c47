/*
 * Resolves a whole shot in one frame: find a target in the column above, damage it, draw a
 * stretched quad up to it and die. This frame replaces the base one without calling it, so neither
 * the off-screen test nor the base collision loop runs. The drawing works on copied values alone,
 * which lets the recorded call run again without the shot.
 */
#include "game/weapons/ShotLaser.h"

#include <cmath>

#include "core/engine/Qel.h"
#include "core/app/ResourceManager.h"
#include "game/GameAngles.h"
#include "game/GameGlobal.h"
#include "game/effects/Explosion.h"
#include "game/enemies/base/Enemy.h"
#include "game/objects/ObjectGroup.h"
#include "game/resources/Surface.h"
#include "game/screens/DrawRecording.h"
#include "game/screens/GameContext.h"
#include "media/graphics/QelGraphics.h"
#include "media/graphics/Quad.h"
#include "media/graphics/Texture.h"
#include "platform/system/Random.h"

namespace {

constexpr double DAMAGE_FACTOR = 0.8;
constexpr i32 MUZZLE_SPARKS = 4;
constexpr double MUZZLE_SPARK_SPEED = 2.5;
constexpr i32 ORIGIN_BOTTOM_CENTRE = 2;
constexpr UColor OPAQUE_WHITE = 0xffffffff;

i32 beamSizeFor(i32 nominalDamage)
{
    if (nominalDamage >= 400) return 2;
    if (nominalDamage >= 200) return 1;
    return 0;
}

}  // namespace

ShotLaser::ShotLaser(i32 playerIndex_, double x_, double y_, double, i32 nominalDamage)
    : PlayerShot(playerIndex_, x_, y_), beamSize(beamSizeFor(nominalDamage))
{
    // The factor is applied and truncated before the integer division: nominal 150 gives 120, then
    // 60 with a divisor of 2.
    damage = i32(nominalDamage * DAMAGE_FACTOR) / difficultyDivisor(playerIndex);
    if (gameGlobal()->settings.detail == 1)
        gameGlobal()->pGameContext->pEffects->appendChild(
            new Explosion(x, y, MUZZLE_SPARKS, MUZZLE_SPARK_SPEED, -angles::HALF_PI, angles::PI));
}

Enemy* ShotLaser::findTarget() const
{
    Enemy* target = nullptr;
    for (BasicLink* node = gameGlobal()->pGameContext->pEnemies->firstChild; node; node = node->next) {
        if (node->bDead || node->bHidden) continue;
        auto* enemy = static_cast<Enemy*>(node);
        // y grows downward, so a candidate lies between the top edge at 0 and the shot itself. The
        // surface is tested first because the circle below is read from it.
        if (!enemy->pSurface || enemy->y < 0.0 || enemy->y >= y) continue;
        double cx, cy, radius;
        enemy->pSurface->getCircle(enemy->x, enemy->y, cx, cy, radius);
        // Just the horizontal distance counts: a circle centred on x 100 with radius 20 is hit
        // from x 80 to 120, both edges included.
        if (std::fabs(x - cx) > radius) continue;
        // Strictly lower only: of enemies level with each other the first in the layer stays.
        if (!target || enemy->y > target->y) target = enemy;
    }
    return target;
}

void ShotLaser::frame()
{
    Enemy* target = findTarget();
    double endY = -16 - platform::random() % 96;  // above the screen when nothing is hit
    if (target) {
        target->onShot(this);
        endY = target->y;
        hitSparks(x, endY);
    }
    const auto beam = [x = x, y = y, size = beamSize, endY] { drawBeam(x, y, size, endY); };
    DrawRecording::note(beam);
    beam();
    bDead = 1;
}

void ShotLaser::drawBeam(double x, double y, i32 beamSize, double endY)
{
    auto* texture = static_cast<Texture*>(qel->pResourceManager->find("bmp_laser", true));
    const auto* skin = dynamic_cast<const Quad*>(texture->skinAt(beamSize));
    // A skin that is missing or not a Quad draws nothing; the damage has already been dealt in
    // frame().
    if (!skin) return;
    const QuadRect& rect = skin->pixelRect;

    // The skin's picture stretched from the shot up to the beam's end.
    Quad beam;
    beam.pTexture = texture;
    beam.setPixelRect(rect);
    // The width stays that of the skin, while the height is the distance covered: from y 300 up to
    // 120 it is 180.
    beam.buildGeometry(float(rect.right - rect.left), float(y - endY));
    beam.setOrigin(ORIGIN_BOTTOM_CENTRE);
    const QelGraphics* graphics = qel->pQelGraphics;
    // Game positions count from the top left with y down, but the drawing call takes them from the
    // centre of the view with y up. In a view of 640 by 480, the point (320, 240) becomes (0, 0).
    Skin::drawAt(&beam, float(x - graphics->fovWidth / 2.0), float(graphics->fovHeight / 2.0 - y), 0.0f, OPAQUE_WHITE);
}
