#pragma once
// The players' fighter as an actor of a scripted scene: a ship seen from above that flies its
// path mover's path, turns its nose into the direction of flight and burns two engine flames. It
// borrows the enemy's sprite, mover and position easing but never enters a collision layer.
#include "game/effects/EngineFlame.h"
#include "game/enemies/base/Enemy.h"

class CutsceneFighter : public Enemy {
public:
    static constexpr i32 DIRECTIONS = 32;  // images of the rotation strip
    static constexpr i32 FLAME_COUNT = 2;

    CutsceneFighter();
    ~CutsceneFighter() override = default;
    // One step along the path, the heading, the ship over its two flames.
    void frame() override;

    // The exhaust points 18 units behind (x, y) along the angle and 10 to each side, one unit up.
    static void exhaustPoint(i32 which, double x, double y, double angle, double& px, double& py);
    // Both flames asked for the same power.
    void setFlamePower(i32 power);

    // Path building in the scripts' words. startAt places the mover only: the drawn ship sweeps
    // in from where it stands. flyTo continues the previous end tangent and comes to rest.
    void startAt(double x, double y);
    void waitFor(double seconds);
    void flyTo(double x, double y);
    void flyTo(double x, double y, double tanInX, double tanInY, double tanOutX, double tanOutY);

    EngineFlame flames[FLAME_COUNT];
    double heading;  // radians, field angles: -pi/2 is straight up
};
