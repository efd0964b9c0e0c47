#pragma once
// One vertex of every shape the engine draws: position, diffuse colour, texture coordinates.
#include "media/graphics/UColor.h"
#include "platform/gfx/GfxTypes.h"

struct Vertex {
    float x, y, z;
    UColor color;
    float u, v;
};
static_assert(sizeof(Vertex) == 24);

constexpr u32 D3DFVF_QELVERTEX = platform::FVF_XYZ_DIFFUSE_TEX1;
