// A texture stores only the corner of its level that holds texels other than 0, and draws it as
// the whole level would be drawn: the same pixels, across the level's edges and its wrap.
#include "DeviceFixture.h"

using platform::Blend;
using platform::GfxTexture;
using platform::RenderState;
using platform::StageState;
using platform::TextureArg;
using platform::TextureFilter;
using platform::TextureOp;

namespace {

constexpr u32 LEVEL = 64;

// An 8 by 4 image of distinct texels, some of them transparent with colour, one of them 0: stored
// in 16 by 8, one texel more than written on each axis, rounded up.
std::vector<u32> smallImage()
{
    std::vector<u32> argb(8 * 4);
    for (u32 i = 0; i < argb.size(); ++i) argb[i] = (i % 3 == 0 ? 0x00000000u : 0xFF000000u) | (i * 0x0712A3u);
    return argb;
}

}  // namespace

class TextureStorageTest : public DeviceFixture {
protected:
    // The small image in a level of LEVEL by LEVEL, stored by its size or whole.
    GfxTexture* imageTexture(bool whole)
    {
        GfxTexture::storeWholeLevelsForTests(whole);
        std::unique_ptr<GfxTexture> t;
        EXPECT_TRUE(platform::succeeded(device->createTexture(LEVEL, LEVEL, t)));
        GfxTexture::storeWholeLevelsForTests(false);
        const std::vector<u32> image = smallImage();
        EXPECT_TRUE(platform::succeeded(t->copyFromMemory(image.data(), 8 * 4, {0, 0, 8, 4}, 0, 0)));
        textures.push_back(std::move(t));
        return textures.back().get();
    }
};

TEST_F(TextureStorageTest, aSmallImageIsStoredByItsSizeAndDrawsAsItsWholeLevelWould)
{
    struct Case {
        const char* what;
        TextureFilter filter;
        float u0, v0, u1, v1;
        u32 storedWidth, storedHeight;  // after the draw
    };
    const float t = 1.0f / LEVEL;
    const Case cases[] = {
        {"the image texel for pixel", TextureFilter::Point, 0, 0, 8 * t, 4 * t, 16, 8},
        {"its edges blended with the zeros around it", TextureFilter::Linear, -0.5f * t, -0.5f * t, 8.5f * t,
         4.5f * t, 16, 8},
        {"enlarged across the wrap at 0", TextureFilter::Linear, -0.25f, -0.25f, 0.25f, 0.25f, 32, 32},
        // Each reaching one texel past a power of two on one side: texel -9, then texel 8 in v.
        {"reaching below 0 only", TextureFilter::Linear, -8 * t, 0, 8 * t, 4 * t, 32, 8},
        {"reaching past the stored corner only", TextureFilter::Linear, 0, 0, 8 * t, 8 * t, 16, 16},
        {"the whole level", TextureFilter::Linear, 0, 0, 1, 1, LEVEL, LEVEL},
        {"repeated three times", TextureFilter::Point, -1, -1, 2, 2, LEVEL, LEVEL},
        {"across the wrap at 1 on one axis", TextureFilter::Linear, 0.5f, 0, 1.5f, 4 * t, LEVEL, 8},
    };
    state(RenderState::AlphaBlendEnable, 1);
    state(RenderState::SrcBlend, u32(Blend::SrcAlpha));
    state(RenderState::DestBlend, u32(Blend::InvSrcAlpha));
    stage(StageState::AlphaOp, u32(TextureOp::SelectArg1));
    stage(StageState::AlphaArg1, u32(TextureArg::Texture));
    for (const Case& c : cases) {
        stage(StageState::MagFilter, u32(c.filter));
        stage(StageState::MinFilter, u32(c.filter));
        std::vector<u32> drawn[2];
        for (bool whole : {false, true}) {
            GfxTexture* texture = imageTexture(whole);
            EXPECT_EQ(texture->storedWidth(), whole ? LEVEL : 16u);
            EXPECT_EQ(texture->storedHeight(), whole ? LEVEL : 8u);
            device->clear(0xFF808080);
            drawQuadOf(texture, 1.0f, 2.0f, 61.0f, 45.0f, c.u0, c.v0, c.u1, c.v1);
            drawn[whole] = readBack();
            if (!whole) {
                EXPECT_EQ(texture->storedWidth(), c.storedWidth) << c.what;
                EXPECT_EQ(texture->storedHeight(), c.storedHeight) << c.what;
            }
        }
        size_t differing = 0, covered = 0;
        for (size_t i = 0; i < drawn[0].size(); ++i) {
            differing += drawn[0][i] != drawn[1][i];
            covered += drawn[1][i] != 0xFF808080u;
        }
        EXPECT_EQ(differing, 0u) << c.what;
        EXPECT_GT(covered, 10u) << c.what;
    }
}

TEST_F(TextureStorageTest, onlyTexelsOtherThanZeroWidenTheStorageAndReadsSeeTheWholeLevel)
{
    std::vector<u32> level(LEVEL * LEVEL, 0);
    level[2 * LEVEL + 5] = 0xFF123456;
    std::unique_ptr<GfxTexture> t;
    ASSERT_TRUE(platform::succeeded(device->createTexture(LEVEL, LEVEL, t)));
    ASSERT_TRUE(platform::succeeded(t->copyFromMemory(level.data(), LEVEL * 4, {0, 0, LEVEL, LEVEL}, 0, 0)));
    EXPECT_EQ(t->storedWidth(), 8u);
    EXPECT_EQ(t->storedHeight(), 4u);

    // A lock far from the stored corner widens it and keeps what it held.
    platform::LockedRect locked;
    const platform::PixelRect one{40, 30, 41, 31};
    ASSERT_TRUE(platform::succeeded(t->lockRect(locked, &one)));
    EXPECT_EQ(*static_cast<u32*>(locked.bits), 0u);
    *static_cast<u32*>(locked.bits) = 0xFFABCDEF;
    ASSERT_TRUE(platform::succeeded(t->unlockRect()));
    EXPECT_EQ(t->storedWidth(), LEVEL);
    EXPECT_EQ(t->storedHeight(), 32u);
    level[30 * LEVEL + 40] = 0xFFABCDEF;
    EXPECT_EQ(std::vector<u32>(t->pixels(), t->pixels() + level.size()), level);

    // Writing 0 beyond the stored corner widens nothing; a draw reaching past it grows it first,
    // and what was written is drawn where it lies.
    const std::vector<u32> zeros(LEVEL * LEVEL, 0);
    ASSERT_TRUE(platform::succeeded(t->copyFromMemory(zeros.data(), LEVEL * 4, {0, 0, 4, 4}, 60, 60)));
    EXPECT_EQ(t->storedHeight(), 32u);
    device->clear(0xFF000000);
    drawQuadOf(t.get(), -0.5f, -0.5f, 47.5f, 47.5f, 0, 0, 48.0f / LEVEL, 48.0f / LEVEL);
    const std::vector<u32> px = readBack();
    EXPECT_EQ(px[2 * W + 5], 0xFF123456u);
    EXPECT_EQ(px[30 * W + 40], 0xFFABCDEFu);
    EXPECT_EQ(px[30 * W + 41], 0xFF000000u);
    EXPECT_EQ(t->storedHeight(), LEVEL);
    textures.push_back(std::move(t));
}
