// Camera snapping, renderable transforms, bounds, visibility, hits and collisions, skins and
// mosaics, vertex-buffer colours and draw ranges: through the real engine.
#include <cmath>

#include "EngineFixture.h"
#include "core/engine/ErrorManager.h"
#include "media/graphics/Camera.h"
#include "media/graphics/MosaicQuad.h"
#include "media/graphics/Quad.h"
#include "media/graphics/Renderable.h"
#include "media/graphics/VertexBuffer.h"
#include "support/FatalErrorCatcher.h"

// Runs the statement in a lambda that captures the test's locals and searches the fatal message it
// produced. A comma in the statement has to be inside parentheses, or the preprocessor splits it
// into another argument.
#define EXPECT_FATAL_CONTAINS(statement, text) \
    EXPECT_NE(fatalMessageOf([&] { statement; }).find(text), std::string::npos)

// Adds renderables to the engine fixture. Tests set fields directly or through setters, have the
// transform and bounds updated, and then check the numbers, the draw counters or the fatal
// message.
class RenderableTest : public EngineFixture {
protected:
    // A renderable showing a w by h skin (no texture needed for bounds).
    Renderable* withSkin(float w, float h)
    {
        auto* skin = new Skin();
        skin->width = w;
        skin->height = h;
        auto* r = new Renderable();
        r->pSkin = skin;
        // Hands the skin over to the renderable, so the test keeps track of the renderable alone.
        r->bOwnsSkin = 1;
        renderables.emplace_back(r);
        return r;
    }
    void TearDown() override
    {
        // Renderables go before the base class frees the textures, whose skins they may point to.
        renderables.clear();
        EngineFixture::TearDown();
    }
    std::vector<std::unique_ptr<Renderable>> renderables;
};

TEST_F(RenderableTest, cameraSnapsToWholeUnitsAndMapsTheScreen)
{
    Camera camera;
    camera.position = {10.7f, -3.2f, -320};
    EXPECT_EQ(camera.eye.x, 0.5f);  // changes only at the next tick
    camera.tick(0, 0);
    // Each axis goes down to a whole number and then up by a half: 10.7 gives 10 + 0.5, and -3.2
    // gives -4 + 0.5 = -3.5. Cutting off the fraction would give -2.5 instead.
    EXPECT_EQ(camera.eye, (Vector3{10.5f, -3.5f, -320}));
    camera.position = {0, 0, -320};
    camera.tick(0, 0);
    // The half unit in the eye does not show in the mapping: the centre of the screen is exactly
    // 0. The y axis is not flipped either, as 0 maps to -240 and 480 to 240.
    EXPECT_EQ(camera.screenToWorld(320, 240, 0), (Vector3{0, 0, 0}));
    EXPECT_EQ(camera.screenToWorld(0, 0, 0), (Vector3{-320, -240, 0}));
    EXPECT_EQ(camera.screenToWorld(640, 480, 0), (Vector3{320, 240, 0}));
}

TEST_F(RenderableTest, transformAppliesScaleRotationPostScaleThenPosition)
{
    Renderable r;
    // A quarter turn about z, which takes (1, 0, 0) to (0, 1, 0).
    r.rotation = {0, 0, 1.5707964f};
    struct Case {
        Vector3 scale, postScale, expected;
    };
    // The turn tells the two scales apart. A scale of 2 on x acts before it, so the point reaches
    // (0, 2, 0). A post-scale of 2 on x acts after it, when x is already 0, and changes nothing;
    // on y it doubles the result.
    const Case cases[] = {{{1, 1, 1}, {1, 1, 1}, {0, 1, 0}}, {{2, 1, 1}, {1, 1, 1}, {0, 2, 0}},
                          {{1, 1, 1}, {2, 1, 1}, {0, 1, 0}}, {{1, 1, 1}, {1, 2, 1}, {0, 2, 0}}};
    for (const Case& c : cases) {
        r.scale = c.scale;
        r.postScale = c.postScale;
        // Fields written directly take effect in the transform through this call.
        r.updateVisual();
        Vector3 out;
        r.local2world(out, {1, 0, 0});
        EXPECT_NEAR(out.x, c.expected.x, 1e-5);
        EXPECT_NEAR(out.y, c.expected.y, 1e-5);
    }
    r.setScale(3);
    // The single-number form scales x and y and leaves z at 1.
    EXPECT_EQ(r.scale, (Vector3{3, 3, 1}));
    // The parent matrix comes last, after the position.
    r.rotation = {};
    r.scale = {1, 1, 1};
    r.postScale = {1, 1, 1};
    r.position = {5, 0, 0};
    // No updateVisual() is needed here: the expected point already includes the fields written
    // above. It is (1 + 5) * 2 = 12; with the parent applied before the position it would be 1 * 2
    // + 5 = 7.
    r.setParentMatrix(Matrix::scaling(2, 2, 2));
    Vector3 out;
    EXPECT_EQ(r.local2world(out, {1, 0, 0}), (Vector3{12, 0, 0}));
}

TEST_F(RenderableTest, boundsFollowTheSkinAndOriginAndTestsAreStrict)
{
    Renderable* r = withSkin(10, 10);
    r->setPosition(100, 50, 0);
    EXPECT_EQ(r->worldOrigin, (Vector3{100, 50, 0}));
    // The radius is half the diagonal of the 10 by 10 skin: the root of 5 * 5 + 5 * 5, about 7.07.
    EXPECT_FLOAT_EQ(r->radius, std::sqrt(50.0f));
    EXPECT_FALSE(r->isPointInsideBounds(100 + 5, 50 + 5, 0));  // exactly on the circle
    EXPECT_TRUE(r->isPointInsideBounds(104.9f, 54.9f, 0));

    Renderable* a = withSkin(10, 10);
    Renderable* b = withSkin(10, 10);
    a->setPosition(0, 0, 0);
    // The distance equals the sum of both radii, and touching does not count as a collision.
    b->setPosition(2 * std::sqrt(50.0f), 0, 0);
    EXPECT_FALSE(a->collide(b));  // circles that only touch
    // Bounds are overwritten by hand to get round numbers: 10 * 0.5 = 5 for each circle, so they
    // collide below a distance of 10. The same 5 is the limit for the point test on the collision
    // bounds.
    a->radius = b->radius = 10;
    a->collisionSensitivity = b->collisionSensitivity = 0.5f;
    a->worldOrigin = {0, 0, 0};
    b->worldOrigin = {9.9f, 0, 0};
    EXPECT_TRUE(a->collide(b));
    b->worldOrigin = {10, 0, 0};
    EXPECT_FALSE(a->collide(b));
    EXPECT_FALSE(a->isPointInsideCollisionBounds(5, 0, 0));

    FatalErrorCatcher catcher;
    // With this flag the bounds are not kept up to date, so the tests that rely on them are fatal
    // errors. The last check fails for another reason: b never asked for an inverse transform.
    a->bSkipVisibility = 1;
    EXPECT_FATAL_CONTAINS(a->collide(b), "Statement: !bSkipVisibility && !other->bSkipVisibility\n Function: Renderable::collide()");
    EXPECT_FATAL_CONTAINS(a->isPointInsideBounds(0, 0, 0), "Statement: !bSkipVisibility\n");
    EXPECT_FATAL_CONTAINS(b->isPointInside(0, 0, 0), "Statement: bHasInvXform\n Function: Renderable::world2local()");
}

TEST_F(RenderableTest, pointInsideUsesTheHalfOpenSkinRectangle)
{
    Renderable* r = withSkin(10, 10);
    // world2local() needs this flag. It is set before setPosition(), so that the update made there
    // already runs with it.
    r->bHasInvXform = 1;
    r->setPosition(20, 0, 0);
    // The skin covers x from 15 to 25 and y from -5 to 5. The lower edges belong to it and the
    // upper ones do not, so skins side by side never share a point.
    EXPECT_TRUE(r->isPointInside(15, -5, 0));
    EXPECT_FALSE(r->isPointInside(25, 5, 0));
    EXPECT_FALSE(r->isPointInside(25, 0, 0));
    EXPECT_FALSE(r->isPointInside(20, 5, 0));
    {
        FatalErrorCatcher catcher;  // the pointer position comes from the enclosing screen
        EXPECT_FATAL_CONTAINS(r->isPickable(), "Could not find any Context object.");
    }
    r->pSkin->setOrigin(7);
    EXPECT_EQ(r->pSkin->origin, (Vector3{-5, 5, 0}));
    // Changing the skin's origin does not reach the renderable's transform until this update.
    r->updateVisual();
    // The skin now hangs right of and below the position, from (20, -10) to (30, 0). The top edge
    // is excluded, hence the half unit down.
    EXPECT_TRUE(r->isPointInside(20, 0 - 0.5f, 0));  // top-left corner at the position
    // Values outside the range, 10 and -1, are ignored and the previous origin stays.
    r->pSkin->setOrigin(10);
    r->pSkin->setOrigin(-1);
    EXPECT_EQ(r->pSkin->origin, (Vector3{-5, 5, 0}));
}

TEST_F(RenderableTest, visibilityCountsAndEdges)
{
    Camera camera;
    camera.render();
    Texture* t = solidTexture(16, 16, 0xFFFFFFFF);
    Renderable r;
    r.pSkin = t->skins[0];
    graphics().dxDevice->beginScene();
    struct Case {
        const char* name;
        float x;
        u8 invisible;
        int considered, drawn;
    };
    // The view spans x from -320 to 320; the radius is sqrt(128).
    const float edge = 320 + std::sqrt(128.0f);
    const Case cases[] = {{"inside", 0, 0, 1, 1},
                          {"touching the edge", edge, 0, 1, 1},
                          {"outside", edge + 1, 0, 1, 0},
                          {"invisible", 0, 1, 0, 0}};
    for (const Case& c : cases) {
        r.bInvisible = c.invisible;
        r.setPosition(c.x, 0, 0);
        // The counters add up over draws, so each case starts them from 0.
        qel->renderablesConsidered = qel->renderablesDrawn = 0;
        r.render();
        EXPECT_EQ(qel->renderablesConsidered, c.considered) << c.name;
        EXPECT_EQ(qel->renderablesDrawn, c.drawn) << c.name;
    }
    graphics().dxDevice->endScene();
    Renderable skip;
    skip.bSkipVisibility = 1;
    // Far outside the view, so being visible can only come from the flag.
    skip.worldOrigin = {1000, 0, 0};
    skip.pSkin = t->skins[0];
    skip.updateVisual();
    skip.updateVisibility();
    EXPECT_EQ(skip.bVisible, 1);
    EXPECT_EQ(skip.worldOrigin, (Vector3{1000, 0, 0}));  // bounds are not rebuilt
}

TEST_F(RenderableTest, quadsAndMosaicsLayOutTheirGeometry)
{
    Texture* t = solidTexture(4, 4, 0xFFFFFFFF);
    // The texture is 256 wide although 4 by 4 was asked for, and texture coordinates are fractions
    // of that real size.
    ASSERT_EQ(t->width, 256);
    Quad q;
    q.pTexture = t;
    // The four values run left, top, bottom, right. Here the right edge is 64 / 256 = 0.25 and the
    // bottom 32 / 256 = 0.125.
    q.setPixelRect({0, 0, 32, 64});
    EXPECT_FLOAT_EQ(q.texRight, 0.25f);
    EXPECT_FLOAT_EQ(q.texBottom, 0.125f);
    EXPECT_FLOAT_EQ(q.width, 64);
    EXPECT_FLOAT_EQ(q.height, 32);
    q.setPixelRect({0, 32, 0, 64});  // bottom above top: upside down, positive height
    EXPECT_FLOAT_EQ(q.height, 32);
    q.setPixelRect({64, 0, 32, 0});  // right left of left: negative width
    EXPECT_FLOAT_EQ(q.width, -64);

    Quad quads[4];
    const float widths[] = {254, 100, 254, 100}, heights[] = {254, 254, 50, 50};
    MosaicQuad mosaic;
    mosaic.columns = mosaic.rows = 2;
    mosaic.count = 4;
    // Four vertices for each of the four quads; the room must be there before layout() writes
    // them.
    mosaic.vertexBuffer.resize(16);
    for (int k = 0; k < 4; ++k) {
        quads[k].pTexture = t;
        quads[k].buildGeometry(widths[k], heights[k]);
        mosaic.quads.push_back(&quads[k]);
    }
    // Quads fill the grid row by row. The columns add up to 254 + 100 = 354 and the rows to 254 +
    // 50 = 304. The result is centred on 0, so the first corner is (-177, 152).
    mosaic.layout();
    EXPECT_FLOAT_EQ(mosaic.width, 354);
    EXPECT_FLOAT_EQ(mosaic.height, 304);
    const Vertex* v = mosaic.vertexBuffer.pVertexData;
    EXPECT_FLOAT_EQ(v[0].x, -177);
    EXPECT_FLOAT_EQ(v[0].y, 152);
    EXPECT_FLOAT_EQ(v[4 * 3 + 3].x, 177);   // bottom-right corner of the last quad
    EXPECT_FLOAT_EQ(v[4 * 3 + 3].y, -152);
}

TEST_F(RenderableTest, vertexBufferColoursAndDrawRanges)
{
    VertexBuffer vb(4);
    for (int i = 0; i < 4; ++i) vb.pVertexData[i] = {0, 0, 0, 0xFFFFFFFF, 0, 0};
    // Without texture-factor support a colour has to be written into the vertices. Repeating the
    // same colour is skipped unless the second argument forces the write.
    graphics().bTFACTORSupport = 0;
    qel->vbufferWrites = 0;
    vb.setColor(0xFF112233, false);
    vb.setColor(0xFF112233, false);
    EXPECT_EQ(qel->vbufferWrites, 1);
    vb.setColor(0xFF112233, true);
    EXPECT_EQ(qel->vbufferWrites, 2);
    graphics().bTFACTORSupport = 1;
    vb.setColor(0xFF445566, false);
    // With the factor supported the buffer is not written: the first vertex alone records the new
    // colour, and the others keep the old one.
    EXPECT_EQ(qel->vbufferWrites, 2);
    EXPECT_EQ(vb.pVertexData[0].color, 0xFF445566u);
    EXPECT_EQ(vb.pVertexData[1].color, 0xFF112233u);

    void* before = vb.dxVBuffer;
    vb.resize(4);
    EXPECT_EQ(vb.dxVBuffer, before);

    graphics().dxDevice->beginScene();
    struct Case {
        int first, count, drawn;
    };
    // A count of -1 means the rest of the buffer, so starting at 1 draws 3 of the 4 vertices. A
    // range that leaves the buffer is dropped, not shortened: 2 + 3 = 5 draws nothing.
    const Case cases[] = {{1, -1, 3}, {0, 4, 4}, {2, 3, 0}, {-1, 2, 0}, {5, -1, 0}};
    for (const Case& c : cases) {
        qel->verticesDrawn = 0;
        vb.draw(nullptr, 4, c.first, c.count);
        EXPECT_EQ(qel->verticesDrawn, c.drawn) << c.first << " " << c.count;
    }
    // The capture pass keeps the factor white whatever the buffer's colour.
    graphics().bAlphaCapture = 1;
    graphics().dxDevice->setRenderState(platform::RenderState::TextureFactor, 0xFFFFFFFF);
    // The buffer's recorded colour is 0xFF445566 by now, so a draw that took the factor from it
    // would show in the next check.
    vb.draw(nullptr, 4, 0, -1);
    EXPECT_EQ(graphics().dxDevice->getRenderState(platform::RenderState::TextureFactor), 0xFFFFFFFFu);
    graphics().bAlphaCapture = 0;
    // A texture without alpha draws with blending off and leaves it on.
    Texture* opaque = solidTexture(4, 4, 0xFF00FF00);
    opaque->bHasAlpha = 0;
    vb.draw(opaque, 4, 0, -1);
    EXPECT_EQ(graphics().dxDevice->getRenderState(platform::RenderState::AlphaBlendEnable), 1u);
    graphics().dxDevice->endScene();

    FatalErrorCatcher catcher;
    EXPECT_FATAL_CONTAINS(vb.draw(nullptr, 6, 0, -1), "Error: Unknown primitive type 6\n Function: VertexBuffer::draw()");
    // A size of 0 releases the device buffer and the vertex data and leaves both pointers null, so
    // this comes after the last draw.
    vb.resize(0);
    EXPECT_EQ(vb.dxVBuffer, nullptr);
    EXPECT_EQ(vb.pVertexData, nullptr);
}
