#pragma once
// The star field behind every menu screen: one object, the menu screens' pre-object, never pushed
// itself. Its camera drifts towards where the pointer points away from the view's centre, up to
// 50 units per second at an edge.
#include "core/screens/ContextBlender.h"

class Starfield;

class ContextMenuBackground : public ContextBlender {
public:
    ContextMenuBackground();
    ~ContextMenuBackground() override;
    // Its own children on its own clock, then the drift.
    void tickContents(double time, double dt) override;

private:
    Starfield* starfield() const;
    // Moves the camera back by whole tiles once it has drifted a tile or more from the origin:
    // the stars look the same, and the position stays small for the floats that hold it.
    void wrapByWholeTiles();
};
