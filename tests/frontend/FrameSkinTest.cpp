// Nine-slice frames: their vertices at several sizes and borders, what they draw, and the two
// themes that dress a widget in frames of a style's texture.
#include <gmock/gmock.h>

#include "WidgetFixture.h"
#include "frontend/widgets/FrameSkin.h"
#include "frontend/widgets/GUIthemeMinimal.h"
#include "frontend/widgets/GUIthemeStandard.h"
#include "frontend/widgets/MenuPanel.h"
#include "frontend/widgets/ThemedWidget.h"
#include "support/FatalErrorCatcher.h"

namespace {

using ::testing::HasSubstr;

// Checks nine-slice frames from their vertices up to the themes that choose them. The fixture
// makes a 64 by 48 source picture in a larger texture, with red, green and blue bands so that
// stretched and unstretched parts can be told apart on the back buffer. The first tests compare a
// FrameSkin's vertices and drawn extents with tables, and ThemeTest builds on the same fixture to
// check which texture, skin and borders each style gives a widget. Borders have to be set before
// the size, because setting them puts the frame back to the source's size.
class FrameSkinTest : public WidgetFixture {
protected:
    void SetUp() override
    {
        WidgetFixture::SetUp();
        // 128 by 64 pixels; skin 0 the left 64 by 48, in three bands: 25 red, 14 green, 25 blue.
        frameTexture = addTexture("frame-test", 128, 64,
                                  {{{0, 0, 48, 25}, RED}, {{25, 0, 48, 39}, GREEN}, {{39, 0, 48, 64}, BLUE}});
        auto* whole = new Quad();
        whole->pTexture = frameTexture;
        // Rectangles are given as left, top, bottom, right, so this one is 64 wide and 48 high.
        // setBorders() takes its four values in the same order.
        whole->setPixelRect({0, 0, 48, 64});
        source = whole;
        frameTexture->skins.push_back(whole);
    }

    static constexpr u32 RED = 0xFFFF0000, GREEN = 0xFF00FF00, BLUE = 0xFF0000FF;
    Texture* frameTexture = nullptr;
    Quad* source = nullptr;
};

TEST_F(FrameSkinTest, TwentyFourVerticesInThreeRowsOfEightFollowSizeAndBorders)
{
    // The four x and y values are the outer and inner edges around a centre at 0. With the uneven
    // borders 4, 8, 2, 6 at 40 by 30, x runs -20, -20 + 4 = -16, 20 - 6 = 14, 20, and y runs 15,
    // 15 - 8 = 7, -15 + 2 = -13, -15. In the source the same borders give u 0, 4, 64 - 6 = 58, 64.
    // A height of 0 or -1 takes the source's 48. Inner edges are not held apart: at width 20 with
    // ends of 16 they cross, at 6 and -6.
    struct Case {
        const char* name;
        int left, top, bottom, right;
        float width, height;
        float xs[4], ys[4], us[4], vs[4];
        float expectedHeight;
    };
    // The source: pixels 0..64 by 0..48 of the texture; u and v in texture pixels.
    const Case cases[] = {
        {"menu item ends", 25, 0, 0, 25, 200, -1,
         {-100, -75, 75, 100}, {24, 24, -24, -24}, {0, 25, 39, 64}, {0, 0, 48, 48}, 48},
        {"panel, 16 all round", 16, 16, 16, 16, 300, 100,
         {-150, -134, 134, 150}, {50, 34, -34, -50}, {0, 16, 48, 64}, {0, 16, 32, 48}, 100},
        {"100 by 100 panel", 16, 16, 16, 16, 100, 100,
         {-50, -34, 34, 50}, {50, 34, -34, -50}, {0, 16, 48, 64}, {0, 16, 32, 48}, 100},
        {"narrower than its ends overlaps them", 16, 16, 16, 16, 20, 0,
         {-10, 6, -6, 10}, {24, 8, -8, -24}, {0, 16, 48, 64}, {0, 16, 32, 48}, 48},
        {"uneven borders", 4, 8, 2, 6, 40, 30,
         {-20, -16, 14, 20}, {15, 7, -13, -15}, {0, 4, 58, 64}, {0, 8, 46, 48}, 30},
    };
    // u and v are fractions of the whole 128 by 64 texture, not of the source picture.
    const float tw = float(frameTexture->width), th = float(frameTexture->height);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FrameSkin frame(source);
        frame.setBorders(c.left, c.top, c.bottom, c.right);
        frame.setSize(c.width, c.height);
        EXPECT_EQ(frame.width, c.width);
        EXPECT_EQ(frame.height, c.expectedHeight);
        ASSERT_EQ(frame.vertexBuffer.vertices, 24);
        const Vertex* v = frame.vertexBuffer.pVertexData;
        for (int row = 0; row < 3; ++row)
            for (int k = 0; k < 8; ++k) {
                const Vertex& vertex = v[row * 8 + k];
                const int column = k / 2, line = row + k % 2;
                SCOPED_TRACE(testing::Message() << "row " << row << " vertex " << k);
                EXPECT_FLOAT_EQ(vertex.x, c.xs[column]);
                EXPECT_FLOAT_EQ(vertex.y, c.ys[line]);
                EXPECT_EQ(vertex.z, 0.0f);
                EXPECT_FLOAT_EQ(vertex.u, c.us[column] / tw);
                EXPECT_FLOAT_EQ(vertex.v, c.vs[line] / th);
            }
    }
}

TEST_F(FrameSkinTest, SettingBordersGoesBackToTheSourceSize)
{
    FrameSkin frame(source);
    frame.setBorders(25, 0, 0, 25);
    frame.setSize(300, 20);
    // The same borders again, so that only the call itself can account for the lost 300 by 20.
    frame.setBorders(25, 0, 0, 25);
    EXPECT_EQ(frame.width, 64.0f);
    EXPECT_EQ(frame.height, 48.0f);
}

TEST_F(FrameSkinTest, StretchedFramesKeepTheirEndsAndDrawOneOrThreeStrips)
{
    struct Case {
        const char* name;
        int topAndBottom;
        i32 vertices;
    };
    // The buffer holds 24 vertices even without top and bottom borders, as the vertex table shows;
    // what changes is how many are drawn. With both borders at 0 the outer rows have no height,
    // and only the middle strip of 8 is left.
    const Case cases[] = {{"no top or bottom border", 0, 8}, {"all four borders", 4, 24}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Renderable r;
        r.bSkipVisibility = 1;
        auto* frame = new FrameSkin(source);
        frame->setBorders(25, c.topAndBottom, c.topAndBottom, 25);
        frame->setSize(200, 48);
        r.pSkin = frame;
        // Hands the frame over to the Renderable, which is why the test never deletes it.
        r.bOwnsSkin = 1;
        r.updateVisual();

        QelGraphics& graphics = *qel->pQelGraphics;
        graphics.clear(0xFF000000);
        graphics.dxDevice->beginScene();
        qel->pQelGraphics->dxDevice->setTransform(platform::TransformKind::View,
                                                  Matrix::lookAtLH({0, 0, -320}, {0, 0, 0}, {0, 1, 0}));
        // The engine's counter keeps running, so only the difference belongs to this render.
        const i32 before = qel->verticesDrawn;
        r.render();
        EXPECT_EQ(qel->verticesDrawn - before, c.vertices);
        graphics.dxDevice->endScene();
        std::unique_ptr<MemoryImageFile> image(graphics.grabBackBuffer());
        // The 25-pixel ends keep their width; the middle fills the rest.
        EXPECT_EQ(extentOf(*image, RED).left, -100);
        EXPECT_EQ(extentOf(*image, RED).right, -75);
        EXPECT_EQ(extentOf(*image, GREEN).left, -75);
        // The green band is 14 pixels wide in the source and covers 150 here, from -75 to 75.
        EXPECT_EQ(extentOf(*image, GREEN).right, 75);
        EXPECT_EQ(extentOf(*image, BLUE).left, 75);
        EXPECT_EQ(extentOf(*image, BLUE).right, 100);
        // y points up, so top minus bottom is the height; one unit of slack allows for rounding at
        // the edges.
        EXPECT_NEAR(extentOf(*image, GREEN).top - extentOf(*image, GREEN).bottom, 48, 1);
    }
}

TEST_F(FrameSkinTest, APanelStretchesTheButtonPictureToItsSize)
{
    MenuPanel panel(10, 20, 0, "Title", 300, 200);
    auto* frame = static_cast<FrameSkin*>(panel.pSkin);
    EXPECT_EQ(frame->pSource, qel->pResourceManager->find("gui-game-button:0", true));
    // The sum that 16 on each of the four sides gives.
    EXPECT_EQ(frame->borderLeft + frame->borderTop + frame->borderBottom + frame->borderRight, 64);
    EXPECT_EQ(frame->width, 300.0f);
    EXPECT_EQ(frame->height, 200.0f);
    EXPECT_EQ(panel.position, Vector3(10, 20, 0));
}

// The themes, with one three-skin texture registered for every style key.
class ThemeTest : public FrameSkinTest {
protected:
    void SetUp() override
    {
        FrameSkinTest::SetUp();
        // The three bands, 20, 20 and 24 wide, become skins 0, 1 and 2. Every key gets the same
        // picture, so the tests tell the styles apart by the address of the skin and not by its
        // look.
        for (const char* key : {"gui-invisible", "gui-standard-generic", "gui-standard-thickframe",
                                "gui-standard-thinframe", "gui-standard-groove", "gui-standard-panel-bevelinner",
                                "gui-standard-editbox", "gui-standard-button", "gui-standard-button-nogroove",
                                "gui-standard-tab", "gui-standard-tab-selected", "gui-minimal-generic"})
            addTexture(key, 64, 32, {{{0, 0, 32, 20}, RED}, {{20, 0, 32, 40}, GREEN}, {{40, 0, 32, 64}, BLUE}});
    }
    Texture* texture(const char* key) { return static_cast<Texture*>(qel->pResourceManager->find(key, true)); }
    static int liveCount()
    {
        int count = 0;
        for (BasicLink* link = qel->liveObjects->firstChild; link; link = link->next) ++count;
        return count;
    }
    // Where the object stands in the engine's list of live objects, which is in order of creation.
    static int creationRank(const QelBase* object)
    {
        int rank = 0;
        for (BasicLink* link = qel->liveObjects->firstChild; link; link = link->next, ++rank)
            if (static_cast<ObjectLink*>(link)->target == object) return rank;
        // The object is not in the list. Ranks start at 0, so no listed object gives this value.
        return -1;
    }
};

TEST_F(ThemeTest, EachStyleDressesTheWidgetInItsTexture)
{
    struct Case {
        int style;
        const char* standardKey;
        const char* minimalKey;
    };
    const Case cases[] = {
        {1, "gui-invisible", "gui-invisible"},
        {2, "gui-standard-generic", "gui-minimal-generic"},
        {3, "gui-standard-thickframe", "gui-minimal-generic"},
        {4, "gui-standard-thinframe", "gui-minimal-generic"},
        {5, "gui-standard-groove", "gui-minimal-generic"},
        {6, "gui-standard-panel-bevelinner", "gui-minimal-generic"},
        {7, "gui-standard-editbox", "gui-minimal-generic"},
        {8, "gui-standard-button", "gui-minimal-generic"},
        {9, "gui-standard-button-nogroove", "gui-minimal-generic"},
        {10, "gui-standard-tab", "gui-minimal-generic"},
        {11, "gui-standard-tab-selected", "gui-minimal-generic"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.style);
        // New themes for every style, because style 3 changes a value in its theme that would
        // otherwise carry over into the later cases.
        GUIthemeStandard standard(font);
        GUIthemeMinimal minimal(font);
        ThemedWidget a, b;
        for (ThemedWidget* w : {&a, &b}) {
            // Four different widths, so that borders swapped on their way to the frames show up.
            w->borderLeft = 2;
            w->borderTop = 3;
            w->borderBottom = 4;
            w->borderRight = 1;
        }
        standard.setStyle(&a, c.style);
        minimal.setStyle(&b, c.style);
        for (int slot = 0; slot < 3; ++slot) {
            ASSERT_NE(a.frames[slot], nullptr);
            ASSERT_NE(b.frames[slot], nullptr);
            EXPECT_EQ(a.frames[slot]->pSource, texture(c.standardKey)->skins[size_t(slot)]);
            EXPECT_EQ(b.frames[slot]->pSource, texture(c.minimalKey)->skins[size_t(slot)]);
            // Tabs take borders of their own; the other styles keep the widget's.
            const bool tab = c.style >= 10;
            // Only the standard theme does this: for styles 10 and 11 it uses 10 at the sides and
            // 5 above and below. The minimal theme keeps the widget's borders for tabs as well.
            EXPECT_EQ(a.frames[slot]->borderLeft, tab ? 10 : 2);
            EXPECT_EQ(a.frames[slot]->borderTop, tab ? 5 : 3);
            EXPECT_EQ(a.frames[slot]->borderBottom, tab ? 5 : 4);
            EXPECT_EQ(a.frames[slot]->borderRight, tab ? 10 : 1);
            EXPECT_EQ(b.frames[slot]->borderLeft, 2);
            EXPECT_EQ(b.frames[slot]->borderBottom, 4);
        }
        // Only the thick frame changes a value of its theme.
        EXPECT_EQ(standard.values[2], c.style == 3 ? 2 : 1);
        // Entry 2 has just been checked, so it is compared with itself here and the line tests the
        // other six.
        EXPECT_EQ((std::vector<i32>(standard.values, standard.values + 7)), (std::vector<i32>{20, 3, standard.values[2], 5, 5, 5, 5}));
        EXPECT_EQ((std::vector<i32>(minimal.values, minimal.values + 7)), (std::vector<i32>{10, 1, 0, 3, 3, 3, 3}));
    }
}

TEST_F(ThemeTest, StyleZeroChangesNothingAndUnknownStylesAreFatal)
{
    GUIthemeStandard standard(font);
    GUIthemeMinimal minimal(font);
    ThemedWidget widget;
    // Gives the widget frames first; with empty slots, a style that does nothing could not be told
    // from one that clears them.
    standard.setStyle(&widget, 2);
    FrameSkin* before[3] = {widget.frames[0], widget.frames[1], widget.frames[2]};
    standard.setStyle(&widget, 0);
    minimal.setStyle(&widget, 0);
    EXPECT_TRUE(std::equal(before, before + 3, widget.frames));

    FatalErrorCatcher catcher;
    // The numbers just outside the known range of 0 to 11.
    for (int style : {12, -1}) {
        SCOPED_TRACE(style);
        const std::string standardMessage = fatalMessageOf([&] { standard.setStyle(&widget, style); });
        EXPECT_THAT(standardMessage, HasSubstr("Error: Unhandled style\n Function: GUIthemeStandard::setStyle()"));
        const std::string minimalMessage = fatalMessageOf([&] { minimal.setStyle(&widget, style); });
        EXPECT_THAT(minimalMessage, HasSubstr("Error: Unhandled style\n Function: GUIthemeMinimal::setStyle()"));
    }
    // Takes the texture of style 5 away to reach the lookup error. It comes last because that
    // style cannot be used afterwards.
    qel->pResourceManager->map.erase("gui-standard-groove");
    EXPECT_THAT(fatalMessageOf([&] { standard.setStyle(&widget, 5); }),
                HasSubstr("Could not find resource 'gui-standard-groove'."));
}

TEST_F(ThemeTest, FramesAreMadeOnSkinsOneZeroAndTwoInThatOrderAndReplaceTheOldOnes)
{
    ThemedWidget widget;
    widget.borderLeft = widget.borderRight = 5;
    applyFrameSkins(&widget, texture("gui-standard-generic"));
    // A lower rank means created earlier, so the order checked is slot 1, slot 0, slot 2.
    const int first = creationRank(widget.frames[1]), second = creationRank(widget.frames[0]),
              third = creationRank(widget.frames[2]);
    EXPECT_LT(first, second);
    EXPECT_LT(second, third);
    // Skin 0 is the 20 wide band. The widget's borders are applied but no size is set, so the
    // frame keeps its source's width.
    EXPECT_EQ(widget.frames[0]->width, 20.0f);  // the source skin's size
    EXPECT_EQ(widget.frames[0]->borderLeft, 5);

    // Taken while the widget already has three frames; old ones left alive by the next call would
    // raise the count by three.
    const int liveBefore = liveCount();
    applyFrameSkins(&widget, texture("gui-standard-button"));
    EXPECT_EQ(liveCount(), liveBefore);  // three destroyed, three made
    EXPECT_EQ(widget.frames[0]->pSource, texture("gui-standard-button")->skins[0]);

    // A texture with a single skin fills the one slot it has.
    applyFrameSkins(&widget, texture("logo"));
    EXPECT_NE(widget.frames[0], nullptr);
    // Slots without a skin become null and do not keep the button frames of the call before.
    EXPECT_EQ(widget.frames[1], nullptr);
    EXPECT_EQ(widget.frames[2], nullptr);
}

}  // namespace
