#pragma once
// The draws a device has queued under one set of states, as batches of one texture, one kind of
// primitive and one look (the states a draw may change on its own: blending on or off and the
// stage's colour and alpha operations) each. A draw joins the last batch of its texture, kind and
// look when no batch queued after that one touches the screen tiles it covers: the draws it
// passes cannot share a pixel with it, so drawing it earlier changes no pixel. Otherwise it
// starts a batch at the end.
#include <array>
#include <vector>

#include "platform/BaseTypes.h"

namespace platform {

class GfxTexture;

class GfxBatchQueue {
public:
    enum class Kind { Points, Lines, Triangles };

    struct Vertex {
        float x, y, z, w;
        u32 color;
        float u, v;
    };

    // The screen cut into a grid of SIDE by SIDE tiles, a row of bits each.
    static constexpr int SIDE = 64;
    using Grid = std::array<u64, SIDE>;
    // The tiles under a rectangle: the same columns in each of its rows.
    struct Area {
        int top = 0;
        int bottom = -1;
        u64 columns = 0;
        // Every tile: for draws whose extent cannot be told.
        static Area all();
        // The tiles under a rectangle of the screen given in fractions of its width and height.
        static Area covering(float left, float top, float right, float bottom);
        bool meets(const Grid& grid) const;
        void addTo(Grid& grid) const;
    };

    struct Look {
        bool blending = false;
        u32 colorOp = 0;
        u32 alphaOp = 0;
        bool operator==(const Look&) const = default;
    };

    struct Batch {
        Kind kind = Kind::Triangles;
        GfxTexture* texture = nullptr;
        Look look;
        std::vector<Vertex> vertices;
        std::vector<u32> indices;
        Grid tiles{};
    };

    // The batch that a draw of this kind, texture and look over these tiles is to be appended to.
    Batch& batchFor(Kind kind, GfxTexture* texture, const Look& look, const Area& area);
    // Appends vertices with their indices (counted from the first of these vertices).
    static void append(Batch& batch, const std::vector<Vertex>& vertices, const std::vector<u32>& indices);

    bool empty() const { return used == 0; }
    // The batches in drawing order; clear() keeps their storage for the next ones.
    const Batch* begin() const { return batches.data(); }
    const Batch* end() const { return batches.data() + used; }
    Batch* begin() { return batches.data(); }
    Batch* end() { return batches.data() + used; }
    void clear();

    // When off, a draw joins only the last batch, so batches keep the order of the draws.
    void setReordering(bool on) { reordering = on; }

private:
    std::vector<Batch> batches;
    size_t used = 0;
    bool reordering = true;
};

}  // namespace platform
