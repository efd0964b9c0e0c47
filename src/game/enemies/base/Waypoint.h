#pragma once
// One queued step of a path: a cubic curve from wherever the mover stands to a point, or a wait.
// A plain record: the mover keeps its waypoints in a queue of its own and drops each one as its
// segment starts.
#include "core/Types.h"

struct Waypoint {
    enum Mode : i32 { CURVE = 0, WAIT = 1 };

    i32 mode = CURVE;
    i32 flags = 0;  // copied into the mover's flags when the segment starts
    double tangentInX = 0.0;
    double tangentInY = 0.0;
    double tangentOutX = 0.0;
    double tangentOutY = 0.0;
    double x = 0.0;
    double y = 0.0;
    double duration = 0.0;  // seconds of a wait
    u8 bTangentInUnset = 0;   // take the start tangent from the previous segment's end tangent
    u8 bTangentOutUnset = 0;  // aim the end tangent from the start point toward the waypoint
};
