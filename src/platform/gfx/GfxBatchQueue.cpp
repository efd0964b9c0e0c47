#include "platform/gfx/GfxBatchQueue.h"

#include <algorithm>
#include <cmath>

namespace platform {

GfxBatchQueue::Area GfxBatchQueue::Area::all()
{
    return {0, SIDE - 1, ~u64(0)};
}

GfxBatchQueue::Area GfxBatchQueue::Area::covering(float left, float top, float right, float bottom)
{
    if (!(std::isfinite(left) && std::isfinite(top) && std::isfinite(right) && std::isfinite(bottom))) return all();
    // Wholly off the screen: no pixel can be touched.
    if (right < 0.0f || bottom < 0.0f || left > 1.0f || top > 1.0f) return {};
    // Clamped before the conversion: a far vertex (one close to the eye plane, say) lies beyond
    // what an int holds, and a NaN fails both comparisons and lands on tile 0.
    const auto tile = [](float at) {
        const float scaled = std::floor(at * float(SIDE));
        return scaled > 0.0f ? int(std::min(scaled, float(SIDE - 1))) : 0;
    };
    const int x0 = tile(left), x1 = tile(right);
    const u64 columns = x1 - x0 + 1 == SIDE ? ~u64(0) : ((u64(1) << (x1 - x0 + 1)) - 1) << x0;
    return {tile(top), tile(bottom), columns};
}

bool GfxBatchQueue::Area::meets(const Grid& grid) const
{
    for (int row = top; row <= bottom; ++row)
        if (grid[size_t(row)] & columns) return true;
    return false;
}

void GfxBatchQueue::Area::addTo(Grid& grid) const
{
    for (int row = top; row <= bottom; ++row) grid[size_t(row)] |= columns;
}

GfxBatchQueue::Batch& GfxBatchQueue::batchFor(Kind kind, GfxTexture* texture, const Look& look, const Area& area)
{
    // Back from the last batch: the first of this texture, kind and look takes the draw, unless
    // a batch on the way shares a tile with it.
    for (size_t i = used; i-- > 0;) {
        Batch& b = batches[i];
        if (b.kind == kind && b.texture == texture && b.look == look) {
            area.addTo(b.tiles);
            return b;
        }
        if (!reordering || area.meets(b.tiles)) break;
    }
    if (used == batches.size()) batches.emplace_back();
    Batch& b = batches[used++];
    b.kind = kind;
    b.texture = texture;
    b.look = look;
    b.tiles.fill(0);
    area.addTo(b.tiles);
    return b;
}

void GfxBatchQueue::append(Batch& batch, const std::vector<Vertex>& vertices, const std::vector<u32>& indices)
{
    const u32 first = u32(batch.vertices.size());
    batch.vertices.insert(batch.vertices.end(), vertices.begin(), vertices.end());
    for (u32 index : indices) batch.indices.push_back(first + index);
}

void GfxBatchQueue::clear()
{
    for (size_t i = 0; i < used; ++i) {
        batches[i].vertices.clear();
        batches[i].indices.clear();
    }
    used = 0;
}

}  // namespace platform
