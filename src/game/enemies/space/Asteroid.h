#pragma once
// A flying rock, or a burning one, that flies in a straight line and leaves once it has left the
// field, unless it bounces off the field's edges. Shot to pieces it bursts in sparks and may
// split into smaller rocks flying on in roughly its own direction. It moves itself.
#include "game/GameAngles.h"
#include "game/enemies/base/Enemy.h"

class Asteroid : public Enemy {
public:
    enum Kind : i32 { ROCK = 0, BURNING = 1 };
    static constexpr i32 BIG_SIZE = 8;

    Asteroid(double x, double y, i32 kind, i32 size, double angle, double speedMin, double speedRange);
    ~Asteroid() override = default;
    void frame() override;
    void die(i32 playerIndex) override;

    bool isBig() const { return size >= BIG_SIZE; }

    i32 kind;
    double vx = 0.0;
    double vy = 0.0;
    double speed = 0.0;
    u8 bBounce = 0;
    i32 size;
    i32 sizeStep = 4;
    i32 pieces = 0;  // fragments made when destroyed
    double spread = angles::TWO_PI;  // width of the fan of fragment directions

private:
    void bounce();
    void leaveTrail() const;
    void split(double heading) const;
};
