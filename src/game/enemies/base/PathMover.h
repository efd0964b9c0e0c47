#pragma once
// Moves a point along a queue of waypoints, one segment at a time: cubic curves (de Casteljau) at
// a speed per rendered frame, and waits of some seconds of nominal frames. Segments can join or
// leave the formation's sway. The owner calls update once per frame and reads x, y (or vx, vy);
// onPathEnd is called once when the last queued segment is over.
#include <deque>

#include "core/Types.h"
#include "game/enemies/base/Waypoint.h"

class PathMover {
public:
    // A tangent argument of this value in both components is unset.
    static constexpr double UNSET = -32768.0;
    enum Flags : i32 {
        JOIN_SWAY = 1,   // during the segment x gets + sway * t, and the full sway once there
        LEAVE_SWAY = 2,  // during the segment x gets + sway * (1 - t)
    };

    PathMover() = default;
    virtual ~PathMover() = default;
    PathMover(const PathMover&) = delete;
    PathMover& operator=(const PathMover&) = delete;

    // One frame of movement.
    virtual void update();
    // Stands still at the point: the segment ends and the queue is dropped, without onPathEnd.
    virtual void setPosition(double x, double y);
    virtual void addWaypoint(double x, double y, double tanInX, double tanInY, double tanOutX, double tanOutY,
                             i32 flags);
    // Called once when the last queued segment has ended; may queue more.
    virtual void onPathEnd() {}

    // Queues a wait of that many seconds (one frame when not above 0).
    void addWaypointSimple(double seconds);
    // The point of the current segment at t.
    void bezierPoint(double t, double& px, double& py) const;
    bool hasWaypoints() const { return !waypoints.empty(); }
    size_t waypointCount() const { return waypoints.size(); }

    double x = 0.0;
    double y = 0.0;
    double vx = 0.0;  // change of position made by the last curve step
    double vy = 0.0;
    double startX = 0.0;
    double startY = 0.0;
    double endX = 0.0;
    double endY = 0.0;
    double tangentInX = 0.0;  // P1 = P0 + tangentIn
    double tangentInY = 0.0;
    double tangentOutX = 0.0;  // P2 = P3 - tangentOut
    double tangentOutY = 0.0;
    double speed = 10.0;
    double t = 1.0;  // 1 or more: the segment is over
    double step = 0.0;
    u8 bConstantSpeed = 1;  // otherwise every curve takes 640 / speed frames
    i32 mode = Waypoint::WAIT;
    i32 flags = 0;
    std::deque<Waypoint> waypoints;
    u8 bPathEnded = 0;

private:
    void startSegment();
    void advance();
    static i32 sway();
};
