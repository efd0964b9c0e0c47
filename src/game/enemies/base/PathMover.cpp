/*
 * Steps a point through a queue of waits and cubic curves, driven by one update a frame. While t
 * is below 1 a segment is running and advance adds step to it; at 1 or more startSegment takes the
 * next waypoint and works out its step, and the same update already makes the first move. When a
 * segment ends with the queue empty, onPathEnd runs and may queue more, which starts on the next
 * update.
 */
#include "game/enemies/base/PathMover.h"

#include <cmath>

#include "core/engine/Qel.h"
#include "game/GameGlobal.h"
#include "game/screens/GameContext.h"

namespace {

constexpr double AIMED_TANGENT_LENGTH = 125.0;
constexpr double UNIFORM_PATH_LENGTH = 640.0;  // without constant speed every curve is this long

double lerp(double from, double to, double t)
{
    return from + (to - from) * t;
}

}  // namespace

i32 PathMover::sway()
{
    // Movers outside a game (cut-scenes, the travel screen) have no formation to follow.
    const GameContext* game = gameGlobal()->pGameContext;
    return game ? game->formationSway.value : 0;
}

void PathMover::setPosition(double x_, double y_)
{
    x = startX = endX = x_;
    y = startY = endY = y_;
    vx = vy = 0.0;
    tangentInX = tangentInY = tangentOutX = tangentOutY = 0.0;
    t = 1.0;
    waypoints.clear();
}

void PathMover::addWaypoint(double x_, double y_, double tanInX, double tanInY, double tanOutX, double tanOutY,
                            i32 flags_)
{
    Waypoint& w = waypoints.emplace_back();
    w.mode = Waypoint::CURVE;
    w.flags = flags_;
    w.x = x_;
    w.y = y_;
    w.tangentInX = tanInX;
    w.tangentInY = tanInY;
    w.tangentOutX = tanOutX;
    w.tangentOutY = tanOutY;
    w.bTangentInUnset = tanInX == UNSET && tanInY == UNSET;
    w.bTangentOutUnset = tanOutX == UNSET && tanOutY == UNSET;
}

void PathMover::addWaypointSimple(double seconds)
{
    Waypoint& w = waypoints.emplace_back();
    w.mode = Waypoint::WAIT;
    w.duration = seconds;
}

void PathMover::update()
{
    if (t >= 1.0) startSegment();
    if (t < 1.0) advance();
}

void PathMover::startSegment()
{
    // t stays at 1 or more here, so each update with an empty queue comes back to this branch.
    if (waypoints.empty()) {
        // Resting at the end of a segment that joined the formation: follow its sway.
        if (flags & JOIN_SWAY) {
            x = endX + sway();
            y = endY;
        }
        return;
    }

    const Waypoint w = waypoints.front();
    waypoints.pop_front();
    t = 0.0;
    mode = w.mode;
    flags = w.flags;

    if (mode == Waypoint::WAIT) {
        // A wait of 2 seconds at a frame period of 0.02 gives a step of 0.01, about 100 frames.
        // Position, vx and vy keep their values meanwhile.
        step = w.duration > 0 ? qel->timer.frameDuration / w.duration : 1.0;
    } else if (mode == Waypoint::CURVE) {
        double inX = w.tangentInX, inY = w.tangentInY;
        double outX = w.tangentOutX, outY = w.tangentOutY;
        // The tangentOut members still hold the last curve's end tangent, as waits do not touch
        // them; after setPosition they are zero.
        if (w.bTangentInUnset) {
            // Continue smoothly from the end of the previous segment.
            inX = tangentOutX;
            inY = tangentOutY;
        }
        if (w.bTangentOutUnset) {
            const double a = std::atan2(w.y - y, w.x - x);
            outX = AIMED_TANGENT_LENGTH * std::cos(a);
            outY = AIMED_TANGENT_LENGTH * std::sin(a);
        }
        startX = x;
        startY = y;
        tangentInX = inX;
        tangentInY = inY;
        tangentOutX = outX;
        tangentOutY = outY;
        endX = w.x;
        endY = w.y;

        // The control polygon's length, a little more than the curve's.
        const double innerX = (endX - tangentOutX) - (startX + tangentInX);
        const double innerY = (endY - tangentOutY) - (startY + tangentInY);
        const double length = std::hypot(tangentInX, tangentInY) + std::hypot(innerX, innerY) +
                              std::hypot(tangentOutX, tangentOutY);
        // At speed 10 a length of 200 gives a step of 0.05, so 20 frames. A length below 1 is done
        // in one frame, which also keeps a zero length out of the division.
        if (bConstantSpeed)
            step = length >= 1.0 ? speed / length : 1.0;
        else
            step = speed / UNIFORM_PATH_LENGTH;
    }
    bPathEnded = 0;
}

void PathMover::advance()
{
    t += step;
    if (mode == Waypoint::CURVE) {
        const double oldX = x, oldY = y;
        bezierPoint(t, x, y);
        if (flags & JOIN_SWAY)
            x += sway() * t;
        else if (flags & LEAVE_SWAY)
            x += sway() * (1.0 - t);
        vx = x - oldX;
        vy = y - oldY;
    }
    if (t < 1.0) return;

    // The last step can carry t past 1 and the curve point beyond its end, so the position is set
    // to the exact end point. vx and vy keep the step measured before this correction.
    if (mode == Waypoint::CURVE) {
        x = endX + ((flags & JOIN_SWAY) ? sway() : 0);
        y = endY;
    }
    // The callback comes last, when the position is final, so an override can read it and queue
    // the next segment from here.
    if (waypoints.empty()) {
        bPathEnded = 1;
        onPathEnd();
    }
}

// Interpolates between the four control points in rounds, from four points to three, two and then
// one, which is the point on the curve.
void PathMover::bezierPoint(double at, double& px, double& py) const
{
    const double p1x = startX + tangentInX, p1y = startY + tangentInY;
    const double p2x = endX - tangentOutX, p2y = endY - tangentOutY;
    const double ax = lerp(startX, p1x, at), ay = lerp(startY, p1y, at);
    const double bx = lerp(p1x, p2x, at), by = lerp(p1y, p2y, at);
    const double cx = lerp(p2x, endX, at), cy = lerp(p2y, endY, at);
    const double dx = lerp(ax, bx, at), dy = lerp(ay, by, at);
    const double ex = lerp(bx, cx, at), ey = lerp(by, cy, at);
    px = lerp(dx, ex, at);
    py = lerp(dy, ey, at);
}
