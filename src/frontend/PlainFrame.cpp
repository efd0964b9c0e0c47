/*
 * Holds one four-vertex strip centred on the origin: setSize rewrites and uploads the corners, and
 * render tints them just before drawing.
 */
#include "frontend/PlainFrame.h"

#include "media/Renderable.h"

namespace {

constexpr int TRIANGLE_STRIP = 4;

}  // namespace

PlainFrame::PlainFrame(float width, float height)
{
    // The resize must come first, as setSize writes four vertices through pVertexData.
    vertexBuffer.resize(4);
    setSize(width, height);
}

PlainFrame::~PlainFrame() = default;

void PlainFrame::setSize(float w, float h)
{
    width = w;
    height = h;
    Vertex* v = vertexBuffer.pVertexData;
    v[0] = {-w / 2, h / 2, 0, 0xFFFFFFFF, 0, 0};
    v[1] = {w / 2, h / 2, 0, 0xFFFFFFFF, 0, 0};
    v[2] = {-w / 2, -h / 2, 0, 0xFFFFFFFF, 0, 0};
    v[3] = {w / 2, -h / 2, 0, 0xFFFFFFFF, 0, 0};
    vertexBuffer.upload();
}

void PlainFrame::render(Renderable* r)
{
    vertexBuffer.setColor(r->color, false);
    vertexBuffer.draw(nullptr, TRIANGLE_STRIP, 0, -1);
}
