// Every image the loader and the game's resource set-up ask for, with the skins they index.
#include "ExpectedImages.h"
#include "StagedData.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <set>
#include <string>

namespace {
class GameDataTest : public ::testing::Test {
protected:
    void SetUp() override {
        data = StagedData::locate();
        if (!data) GTEST_SKIP() << "no generated game data (build with ZK4_GAMEDATA=ON)";
    }
    StagedData::Image image(const std::string& name) const { return StagedData::decode(name, data->readArchiveFile(name)); }
    std::optional<StagedData> data;
};

TEST_F(GameDataTest, EveryImageIsStagedDecodesAndHasTheSkinsTheGameIndexes) {
    for (const ExpectedImage& e : expectedImages()) {
        SCOPED_TRACE(e.name);
        ASSERT_TRUE(data->hasArchiveFile(e.name));
        StagedData::Image img;
        ASSERT_NO_THROW(img = image(e.name));
        std::vector<StagedData::Skin> skins;
        ASSERT_NO_THROW(skins = data->skinsOf(e.name, img.width, img.height));
        if (e.exact) EXPECT_EQ(static_cast<int>(skins.size()), e.skins);
        else EXPECT_GE(static_cast<int>(skins.size()), e.skins);
        for (const auto& s : skins) {
            EXPECT_GT(s.width, 0);
            EXPECT_GT(s.height, 0);
            EXPECT_GE(s.left, 0);
            EXPECT_GE(s.top, 0);
            EXPECT_LE(s.left + s.width, img.width);
            EXPECT_LE(s.top + s.height, img.height);
        }
    }
}

TEST_F(GameDataTest, EveryStagedFileIsOneTheGameReadsAndNamesFitTheArchive) {
    std::set<std::string> known;
    for (const ExpectedImage& e : expectedImages()) {
        known.insert(e.name);
        known.insert(std::string(e.name) + ".ini");
    }
    for (const auto& entry : std::filesystem::recursive_directory_iterator(data->stageFolder())) {
        if (!entry.is_regular_file()) continue;
        const std::string name = entry.path().lexically_relative(data->stageFolder()).generic_string();
        EXPECT_TRUE(known.count(name)) << name << " is not read by the game";
        EXPECT_LE(name.size(), 79u) << name;
    }
}

TEST_F(GameDataTest, BirdColoursHaveAtLeastTheFramesOfRed) {
    auto count = [&](const std::string& name) {
        const auto img = image(name);
        return data->skinsOf(name, img.width, img.height).size();
    };
    const size_t red = count("gfx/zk4/vorrick-red.tga");
    for (const char* colour : {"orange", "yellow", "green", "cyan", "blue", "purple", "pink"}) {
        EXPECT_GE(count(std::string("gfx/zk4/vorrick-") + colour + ".tga"), red) << colour;
    }
}

TEST_F(GameDataTest, PicturesAreOpaqueScreenSizedAndTheSkyTilesSeamlessly) {
    for (const char* name : {"gfx/zk4/salmonsky-tile.jpg", "gfx/zk4/logo2.jpg", "gfx/zk4/ending.jpg"}) {
        const auto img = image(name);
        EXPECT_EQ(img.width, 640) << name;
        EXPECT_EQ(img.height, 480) << name;
    }
    // Across the wrap the sky may change no more than it does between neighbouring pixels.
    const auto sky = image("gfx/zk4/salmonsky-tile.jpg");
    auto difference = [&](int x0, int y0, int x1, int y1) {
        const std::uint32_t a = sky.at(x0, y0), b = sky.at(x1, y1);
        double d = 0;
        for (int shift : {0, 8, 16}) d += std::abs(int((a >> shift) & 0xFF) - int((b >> shift) & 0xFF));
        return d;
    };
    // Compared with the mean change between all neighbouring columns (rows), which stars dominate.
    double wrapX = 0, insideX = 0, wrapY = 0, insideY = 0;
    for (int y = 0; y < sky.height; ++y) {
        wrapX += difference(sky.width - 1, y, 0, y);
        for (int x = 0; x + 1 < sky.width; ++x) insideX += difference(x, y, x + 1, y) / (sky.width - 1);
    }
    for (int x = 0; x < sky.width; ++x) {
        wrapY += difference(x, sky.height - 1, x, 0);
        for (int y = 0; y + 1 < sky.height; ++y) insideY += difference(x, y, x, y + 1) / (sky.height - 1);
    }
    EXPECT_LT(wrapX, insideX * 2);
    EXPECT_LT(wrapY, insideY * 2);
}

TEST_F(GameDataTest, AutoConfigurationImageMeetsTheThreeMeasurements) {
    const char* name = "gfx/system/autoconfigure.tga";
    const auto img = image(name);
    const auto skins = data->skinsOf(name, img.width, img.height);
    ASSERT_GE(skins.size(), 4u);
    auto pixel = [&](const StagedData::Skin& s, int x, int y) { return img.at(s.left + x, s.top + y); };
    auto brightness = [](std::uint32_t p) { return ((p >> 16) & 0xFF) + ((p >> 8) & 0xFF) + (p & 0xFF); };
    // Skin 0: one bright texel 3 right and 3 below its top-left, isolated so filtering dims it.
    const auto& align = skins[0];
    for (int y = 0; y < align.height; ++y)
        for (int x = 0; x < align.width; ++x) {
            if (x == 3 && y == 3) EXPECT_EQ(pixel(align, x, y), 0xFFFFFFFFu);
            else EXPECT_EQ(brightness(pixel(align, x, y)), 0u) << x << "," << y;
        }
    // Skin 1: opaque white at its centre.
    EXPECT_EQ(pixel(skins[1], skins[1].width / 2, skins[1].height / 2), 0xFFFFFFFFu);
    // Skin 3: more blue than red at its centre, with so little alpha that a correct blend at
    // alpha 16 leaves the white under it untouched.
    const std::uint32_t probe = pixel(skins[3], skins[3].width / 2, skins[3].height / 2);
    EXPECT_GT(probe & 0xFF, (probe >> 16) & 0xFF);
    EXPECT_LT(probe >> 24, 8u);
}

TEST_F(GameDataTest, TheClosingScoresStandOnADarkPartOfTheBurgerJoint) {
    // The closing scene draws the picture centred at (320, 240) and each player's score in white
    // centred at (213 * player + 214, 290), hanging one medium line (16 rows) from there; scores
    // of up to ten characters span 80 columns. Behind them, every image of the picture is dark
    // enough for white to read (a contrast of at least 4.5 to 1).
    const char* name = "gfx/zk4/burgerjoint.tga";
    const auto img = image(name);
    const auto linear = [](std::uint32_t channel) {
        const double c = channel / 255.0;
        return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    for (const auto& s : data->skinsOf(name, img.width, img.height)) {
        const int left = 320 - s.width / 2, top = 240 - s.height / 2;  // the picture in the field
        for (int player = 0; player < 2; ++player) {
            const int centre = 213 * player + 214;
            double brightest = 0;
            for (int y = 290; y < 306; ++y)
                for (int x = centre - 40; x <= centre + 40; ++x) {
                    if (x < left || x >= left + s.width || y < top || y >= top + s.height) continue;
                    const std::uint32_t p = img.at(s.left + x - left, s.top + y - top);
                    const double alpha = (p >> 24) / 255.0;  // the dark sky shows through the rest
                    const double luminance = 0.2126 * linear((p >> 16) & 0xFF) + 0.7152 * linear((p >> 8) & 0xFF) +
                                             0.0722 * linear(p & 0xFF);
                    brightest = std::max(brightest, alpha * luminance);
                }
            EXPECT_GE(1.05 / (brightest + 0.05), 4.5) << "image at " << s.left << ", player " << player;
        }
    }
}

TEST_F(GameDataTest, LaserStripsAreUniformFromTopToBottom) {
    const char* name = "gfx/zk4/laser.tga";
    const auto img = image(name);
    for (const auto& s : data->skinsOf(name, img.width, img.height)) {
        for (int x = s.left; x < s.left + s.width; ++x)
            for (int y = s.top; y < s.top + s.height; ++y) EXPECT_EQ(img.at(x, y), img.at(x, s.top)) << x << "," << y;
    }
}

TEST_F(GameDataTest, HalvedTexturesFitOneDeviceTexture) {
    // Loaded with the halve option: anything larger would lose detail or, for fonts, break the cache.
    for (const char* name : {"gfx/gui/game/progressbar.tga", "gfx/font/font-tiny.tga", "gfx/font/font-small.tga",
                             "gfx/font/font-medium.tga", "gfx/font/font-large-1.tga", "gfx/font/font-large-2.tga",
                             "gfx/gui/game/editbox.tga", "gfx/gui/game/button.tga", "gfx/zk4/laser.tga"}) {
        const auto img = image(name);
        EXPECT_LE(img.width, 256) << name;
        EXPECT_LE(img.height, 256) << name;
    }
}

TEST_F(GameDataTest, WorkingFolderHoldsTheChannelLogoAndTheStaticConfiguration) {
    EXPECT_NO_THROW(StagedData::decodeTga(data->readWorkingFolderFile("channel.tga")));
    const auto sections = StagedData::parseIni(data->readWorkingFolderFile("ZK4.cfg.static"));
    auto value = [&](const std::string& section, const std::string& key) -> std::optional<std::string> {
        for (const auto& [name, keys] : sections)
            if (name == section && keys.count(key)) return keys.at(key);
        return std::nullopt;
    };
    const struct {
        const char* section;
        const char* key;
        const char* pattern;  // what the typed getter needs
    } keys[] = {{"Language", "bMultilanguage", "bool"}, {"Language", "singleLanguage", "int"},
                {"Edition", "bHoliday", "bool"},        {"Graphics", "ditherDepth", "int"},
                {"Input", "hardwareMouseScaling", "double"}};
    for (const auto& k : keys) {
        SCOPED_TRACE(k.key);
        const auto v = value(k.section, k.key);
        ASSERT_TRUE(v.has_value());
        const std::string type = k.pattern;
        if (type == "bool") EXPECT_TRUE(*v == "Yes" || *v == "No");
        else if (type == "int") EXPECT_NO_THROW((void)std::stoi(*v));
        else EXPECT_NO_THROW((void)std::stod(*v));
    }
    EXPECT_GE(std::stoi(*value("Language", "singleLanguage")), 0);
    EXPECT_LE(std::stoi(*value("Language", "singleLanguage")), 4);
}
TEST_F(GameDataTest, EngineFlamesBurnDownFromTheirCentreUnderTheSideViewNozzle) {
    // A flame is drawn centred on the exhaust point its owner gives (the image's default hotspot):
    // each image's jet starts at its middle row and burns downwards, nothing of it above.
    const char* flames = "gfx/zk4/engine.tga";
    const auto flame = image(flames);
    for (const auto& s : data->skinsOf(flames, flame.width, flame.height)) {
        int rootInk = 0;
        for (int y = 0; y < s.height; ++y)
            for (int x = 0; x < s.width; ++x) {
                const bool ink = (flame.at(s.left + x, s.top + y) >> 24) >= 128;
                if (y < s.height / 2) {
                    EXPECT_FALSE(ink) << "image at " << s.left << ": ink at " << x << "," << y;
                }
                if (y == s.height / 2) rootInk += ink;
            }
        EXPECT_GT(rootInk, 0) << "image at " << s.left << ": the jet starts below its centre";
    }
    // The side-view fighter's flame goes 16 behind and 5 below its centre, drawn under the ship: a
    // nozzle there covers the jet's first row, so the jet comes out of the hull (image 0 faces
    // left, image 1 right).
    const char* fighters = "gfx/zk4/fighter-sideview.tga";
    const auto fighter = image(fighters);
    const auto views = data->skinsOf(fighters, fighter.width, fighter.height);
    ASSERT_EQ(views.size(), 2u);
    for (int i = 0; i < 2; ++i) {
        const auto& s = views[i];
        const int behind = i == 0 ? 16 : -16;
        const std::uint32_t nozzle = fighter.at(s.left + s.width / 2 + behind, s.top + s.height / 2 + 5);
        EXPECT_GE(nozzle >> 24, 192u) << "image " << i;
    }
}
}  // namespace
