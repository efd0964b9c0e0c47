// Draws joined across other textures' draws where nothing between them shares a pixel: the picture
// is the one the draws give in their own order, with fewer draw calls.
#include "DeviceFixture.h"

using platform::Blend;
using platform::RenderState;
using platform::StageState;
using platform::TextureArg;
using platform::TextureOp;

namespace {

struct Sprite {
    int texture;  // 0, 1 or -1 for none
    float x, y, size;
    u32 color;
    bool blending;
};

}  // namespace

class DeviceBatchingTest : public DeviceFixture {
protected:
    // Draws the sprites in order with blending by each one's alpha; the draw calls it took.
    u64 draw(const std::vector<Sprite>& sprites)
    {
        platform::GfxTexture* pictures[2] = {
            makeTexture(2, 2, {0xFFFF0000, 0x80FF0000, 0x40FF0000, 0xFFFF8080}),
            makeTexture(2, 2, {0xC000FF00, 0xFF0000FF, 0x8000FFFF, 0xFF00FF00}),
        };
        state(RenderState::SrcBlend, u32(Blend::SrcAlpha));
        state(RenderState::DestBlend, u32(Blend::InvSrcAlpha));
        stage(StageState::ColorArg2, u32(TextureArg::Diffuse));
        stage(StageState::AlphaArg2, u32(TextureArg::Diffuse));
        device->clear(0xFF101010);
        const u64 before = device->drawCallCount();
        for (const Sprite& s : sprites) {
            // As the renderables and vertex buffers do it: each draw sets its own look.
            state(RenderState::AlphaBlendEnable, s.blending);
            stage(StageState::ColorOp, u32((s.color & 0xFFFFFF) != 0xFFFFFF ? TextureOp::Modulate : TextureOp::SelectArg1));
            stage(StageState::AlphaOp, u32(s.color >> 24 == 0xFF ? TextureOp::SelectArg1 : TextureOp::Modulate));
            drawQuad(s.texture < 0 ? nullptr : pictures[s.texture], s.x, s.y, s.x + s.size, s.y + s.size, s.color);
        }
        device->flushBatch();
        return device->drawCallCount() - before;
    }

    // The pixels and draw calls of the scene with batches in the draws' order, then reordered.
    void expectSamePicture(const std::vector<Sprite>& sprites, u64 expectedReorderedCalls)
    {
        device->keepDrawOrderForTests(true);
        const u64 inOrderCalls = draw(sprites);
        const std::vector<u32> inOrder = readBack();
        device->keepDrawOrderForTests(false);
        const u64 reorderedCalls = draw(sprites);
        const std::vector<u32> reordered = readBack();
        for (size_t i = 0; i < inOrder.size(); ++i)
            ASSERT_EQ(reordered[i], inOrder[i]) << "pixel " << i % W << "," << i / W;
        EXPECT_EQ(reorderedCalls, expectedReorderedCalls);
        EXPECT_LT(reorderedCalls, inOrderCalls);
    }
};

TEST_F(DeviceBatchingTest, apartDrawsOfOneTextureJoinAcrossOthers)
{
    // Alternating textures in a row of sprites that do not touch: one call per texture.
    std::vector<Sprite> row;
    for (int i = 0; i < 6; ++i) row.push_back({i % 2, 1.0f + 10.0f * float(i), 2.0f, 4.0f, 0xFFFFFFFF, true});
    expectSamePicture(row, 2);
}

TEST_F(DeviceBatchingTest, overlappingDrawsKeepTheirOrder)
{
    // A stack of translucent sprites of alternating textures over one another (each must stay
    // above the one before), beside apart ones that may join, with blending and colour changing.
    expectSamePicture({{0, 10, 10, 12, 0xC0FFFFFF, true},
                       {1, 14, 12, 12, 0xFFFFFFFF, true},
                       {0, 18, 14, 12, 0x80FF8040, true},
                       {1, 40, 2, 6, 0xFFFFFFFF, true},
                       {0, 52, 2, 6, 0xC0FFFFFF, true},
                       {1, 40, 30, 6, 0xFFFFFFFF, true},
                       {-1, 20, 16, 6, 0xFF3060A0, false},
                       {0, 54, 30, 6, 0xC0FFFFFF, true},
                       {1, 2, 36, 8, 0xFFFFFFFF, false},
                       {1, 12, 36, 8, 0xFFFFFFFF, true}},
                      6);
}

TEST_F(DeviceBatchingTest, aDrawReachingFarOffTheScreenStaysOverWhatWasDrawnBeforeIt)
{
    // Corners so far out that their tiles lie beyond what an int holds.
    platform::GfxTexture* green = makeTexture(1, 1, {0xFF00FF00});
    stage(StageState::ColorArg2, u32(TextureArg::Diffuse));
    stage(StageState::ColorOp, u32(TextureOp::Modulate));
    const struct {
        const char* what;
        float right, bottom;
    } cases[] = {
        {"far right", 1e12f, 26},
        {"far down", 26, 1e12f},
    };
    for (const auto& c : cases) {
        device->clear(0xFF101010);
        // A red square apart from the rest, whose batch the last draw could join...
        drawQuad(nullptr, 50, 2, 56, 8, 0xFFFF0000);
        drawQuad(green, 10, 10, 30, 30);
        // ...but not across the green square that it covers.
        drawQuad(nullptr, 20, 20, c.right, c.bottom, 0xFFFF0000);
        device->flushBatch();
        EXPECT_EQ(pixel(24, 24) & 0xFFFFFF, 0xFF0000u) << c.what;
        EXPECT_EQ(pixel(12, 12) & 0xFFFFFF, 0x00FF00u) << c.what;
    }
}
