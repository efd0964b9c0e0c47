#pragma once
// Objects that should vanish once gone leave when they are outside the field and moving away
// from it (strict comparisons).
namespace fieldExit {

constexpr double BOTTOM = 520.0;
constexpr double TOP = -40.0;
constexpr double LEFT = -40.0;
constexpr double RIGHT = 680.0;

inline bool leavingDown(double y, double vy) { return y > BOTTOM && vy > 0; }
inline bool leavingUp(double y, double vy) { return y < TOP && vy < 0; }
inline bool leavingSideways(double x, double vx) { return (x < LEFT && vx < 0) || (x > RIGHT && vx > 0); }

inline bool leaving(double x, double y, double vx, double vy)
{
    return leavingDown(y, vy) || leavingUp(y, vy) || leavingSideways(x, vx);
}

}  // namespace fieldExit
