/*
 * Draws a split image as one skin. layout writes the corners of each quad into a shared vertex
 * buffer, centred on the origin, and render draws that buffer in groups of four vertices, each
 * with its own quad's texture. layout has to run again after the grid or a quad's size changes.
 */
#include "media/graphics/MosaicQuad.h"

#include "media/graphics/Renderable.h"

MosaicQuad::MosaicQuad() = default;

MosaicQuad::~MosaicQuad()
{
    quads.clear();
}

void MosaicQuad::layout()
{
    width = 0;
    height = 0;
    for (i32 c = 0; c < columns && c < count; ++c) width += quads[size_t(c)]->width;
    // columns must be above zero whenever count is, since this loop advances by it.
    for (i32 k = 0; k < count; k += columns) height += quads[size_t(k)]->height;
    float y = height / 2;
    for (i32 row = 0; row < rows; ++row) {
        float x = -width / 2;
        float rowHeight = 0;
        for (i32 column = 0; column < columns; ++column) {
            const i32 k = row * columns + column;
            // Ends a partly filled last row and keeps writes inside the buffer: quad 2, for
            // example, needs vertices 8 to 11.
            if (k >= count || 4 * k + 3 >= vertexBuffer.vertices) break;
            const Quad& q = *quads[size_t(k)];
            Vertex* v = vertexBuffer.pVertexData + 4 * k;
            v[0] = {x, y, 0, 0xFFFFFFFF, q.texLeft, q.texTop};
            v[1] = {x + q.width, y, 0, 0xFFFFFFFF, q.texRight, q.texTop};
            v[2] = {x, y - q.height, 0, 0xFFFFFFFF, q.texLeft, q.texBottom};
            v[3] = {x + q.width, y - q.height, 0, 0xFFFFFFFF, q.texRight, q.texBottom};
            x += q.width;
            rowHeight = q.height;
        }
        y -= rowHeight;
    }
    if (vertexBuffer.vertices > 0) vertexBuffer.upload();
}

void MosaicQuad::render(Renderable* r)
{
    vertexBuffer.setColor(r->color, false);
    for (i32 k = 0; k < count; ++k) vertexBuffer.draw(quads[size_t(k)]->getTexture(), 4, 4 * k, 4);
}
