#pragma once

#include "Artwork.h"

#include <cairo.h>

#include <functional>
#include <vector>

// Lays out frames left to right in rows, each in its own clipped cell with a transparent gutter,
// draws them with cairo and returns the sheet with one skin per frame in the order added.
class SpriteSheet {
public:
    // Draws one frame into a cell whose top-left is (0, 0) and whose size is (w, h).
    using Painter = std::function<void(cairo_t* cr, double w, double h)>;
    using FramePainter = std::function<void(cairo_t* cr, int index, double w, double h)>;

    explicit SpriteSheet(int maxWidth = 1024, int gutter = 2) : maxWidth(maxWidth), gutter(gutter) {}

    void add(int w, int h, Painter painter, int originAdjustX = 0, int originAdjustY = 0);
    void addFrames(int count, int w, int h, const FramePainter& painter);
    // Starts the next frame on a new row.
    void newRow() { breakBefore.push_back(frames.size()); }

    Artwork render() const;

private:
    struct Frame {
        int w, h;
        Painter painter;
        int adjustX, adjustY;
    };
    int maxWidth, gutter;
    std::vector<Frame> frames;
    std::vector<size_t> breakBefore;
};
