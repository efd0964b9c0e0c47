// The message viewer, the text edit box and the country selector.
#include <gmock/gmock.h>

#include <cmath>
#include <cstring>
#include <set>

#include "WizardFixture.h"
#include "core/app/Global.h"
#include "core/engine/Qel.h"
#include "frontend/widgets/CountrySelector.h"
#include "frontend/widgets/MessageViewer.h"
#include "frontend/widgets/TextEditBox.h"
#include "language/Language.h"

namespace {

using namespace platform;
using ::testing::ElementsAre;

class WidgetsTest : public WizardFixture {};

// ---- message viewer ----

TEST_F(WidgetsTest, TheViewerKeepsItsNewestLinesAndWrapsLongMessages)
{
    MessageViewer viewer;
    for (int i = 1; i <= 11; ++i) viewer.addMessage("m" + std::to_string(i));
    ASSERT_EQ(viewer.lines.size(), 10u);
    EXPECT_EQ(viewer.lines.front(), "m2");

    // Three glyphs of six units to a line: a message of three words wraps into three lines.
    viewer.maxWidth = 3 * GLYPH_WIDTH;
    viewer.addMessage("aaa bbb ccc");
    EXPECT_EQ(viewer.lines.size(), 10u);
    EXPECT_EQ(viewer.lines[6], "m11");
    EXPECT_THAT(std::vector<std::string>(viewer.lines.end() - 3, viewer.lines.end()), ElementsAre("aaa", "bbb", "ccc"));

    // An empty message is logged but adds nothing; a coloured span becomes a line of its own.
    viewer.addMessage("");
    viewer.addMessage("ab\x1E{ff0000}cd");
    EXPECT_THAT(std::vector<std::string>(viewer.lines.end() - 2, viewer.lines.end()), ElementsAre("ab", "cd"));
    EXPECT_NE(engine.log().find("MessageViewer::addMessage(): > aaa bbb ccc"), std::string::npos);
}

TEST_F(WidgetsTest, TheViewerFadesDuringTheLastSecondAfterItsLastMessage)
{
    MessageViewer viewer;
    EXPECT_EQ(viewer.alpha, 0.0f);  // nothing shows before the first tick
    viewer.fadeTime = 5;
    double& clock = qel->timer.globalClock;
    clock = 100;
    viewer.addMessage("hello");
    struct Case {
        double at;
        float alpha;
    };
    for (const Case& c : {Case{100, 1.0f}, Case{104, 1.0f}, Case{104.25, 0.75f}, Case{105, 0.0f}, Case{200, 0.0f}}) {
        clock = c.at;
        viewer.tick(0, 0);
        EXPECT_FLOAT_EQ(viewer.alpha, c.alpha) << c.at;
    }
    clock = 104.5;
    viewer.addMessage("again");
    viewer.tick(0, 0);
    EXPECT_EQ(viewer.alpha, 1.0f);
    viewer.fadeTime = 0;
    clock = 1000;
    viewer.tick(0, 0);
    EXPECT_EQ(viewer.alpha, 1.0f);
}

TEST_F(WidgetsTest, OlderLinesDimToHalfBrightnessWithTheSameAlpha)
{
    EXPECT_EQ(scaleColor(0x80FF8001, 0.5f), 0x807F4000u);
    EXPECT_EQ(scaleColor(0xFFFFFFFF, 1.0f), 0xFFFFFFFFu);

    auto* viewer = new MessageViewer;
    viewer->bDimOlder = 1;
    viewer->position = Vector3{0, 100, 0};
    viewer->lineStep = -20;
    base->appendChild(viewer);
    viewer->addMessage("old");
    viewer->addMessage("new");
    frame();
    const auto image = drawnScreens();
    EXPECT_GT(countColour(*image, 0xFF7F7F7F, -20, 85, 20, 115), 0);  // the older line, half bright
    EXPECT_EQ(countColour(*image, 0xFFFFFFFF, -20, 85, 20, 115), 0);
    EXPECT_GT(countColour(*image, 0xFFFFFFFF, -20, 65, 20, 95), 0);   // the newest, full white
}

// ---- text edit box ----

// Counts the characters typed at it.
class CountingEditBox : public TextEditBox {
public:
    using TextEditBox::TextEditBox;
    void onTyped() override { ++typed; }
    int typed = 0;
};

TEST_F(WidgetsTest, TheEditBoxTypesOnlyWithinItsLengthAndItsBuffer)
{
    // Five characters and the zero, then guard bytes that must never change.
    char buffer[10];
    std::memset(buffer, '#', sizeof buffer);
    std::memcpy(buffer, "ab", 3);
    auto* box = new CountingEditBox(0, 0, 0, "Name", "", buffer, 5);
    base->appendChild(box);
    EXPECT_EQ(box->text, "ab");

    // Not hovered: typing is ignored and the buffer is not written.
    pointAt(200, 200);
    std::memcpy(buffer, "zz", 3);
    typeText("q");
    EXPECT_EQ(box->text, "ab");
    EXPECT_STREQ(buffer, "zz");

    pointAt(0, 0);
    typeText("cDe fg");
    EXPECT_EQ(box->text, "abcDe");
    EXPECT_STREQ(buffer, "abcDe");
    EXPECT_EQ(std::string(buffer + 6, 4), "####");
    EXPECT_EQ(box->typed, 6);  // refused characters still count

    for (int i = 0; i < 7; ++i) tap(KEY_BACKSPACE);  // two more than there are
    frame();
    EXPECT_EQ(box->text, "");
    EXPECT_STREQ(buffer, "");
    EXPECT_EQ(box->typed, 6);

    // The grave accent and the tilde are refused, a blank is taken.
    tap(KEY_GRAVE);
    typeWithShift(KEY_GRAVE);
    typeText(" ");
    EXPECT_EQ(box->text, " ");
    EXPECT_EQ(box->typed, 9);
    EXPECT_EQ(std::string(buffer + 6, 4), "####");
}

TEST_F(WidgetsTest, TheEditBoxReadsAnUnterminatedBufferOnlyUpToItsLength)
{
    char buffer[8];
    std::memset(buffer, 'x', sizeof buffer);
    TextEditBox box(0, 0, 0, "", "", buffer, 4);
    EXPECT_EQ(box.text, "xxxx");
    EXPECT_EQ(TextEditBox::defaultAllowedChars().size(), 93u);  // the blank and "!" to "}" but "`"
}

TEST_F(WidgetsTest, TheCursorBlinksFourTimesASecondOnTheScreensClockWhileHovered)
{
    char buffer[8] = "ab";
    auto* box = new TextEditBox(0, 0, 0, "", "", buffer, 7);
    base->appendChild(box);
    pointAt(0, 0);
    std::set<int> seen;
    for (int i = 0; i < 12; ++i) {
        frame();
        EXPECT_EQ(box->bCursorOn, i64(std::trunc(8 * base->localTime)) % 2 == 0 ? 1 : 0) << base->localTime;
        seen.insert(box->bCursorOn);
    }
    EXPECT_EQ(seen.size(), 2u);
    pointAt(200, 200);
    frame();
    EXPECT_EQ(box->bCursorOn, 0);
}

// ---- country selector ----

class CountryTest : public WidgetsTest {
protected:
    void SetUp() override
    {
        WidgetsTest::SetUp();
        global->settings.countryIndex = 0;
        std::memcpy(global->settings.countryCode, "??", 2);
        selector = new CountrySelector(0, 0, 0, "Country", "", &global->settings.countryIndex);
        base->appendChild(selector);
        pointAt(0, 0);
        frame();
    }
    std::string code() const { return std::string(global->settings.countryCode, 2); }
    std::string currentCode() const
    {
        return COUNTRY_TABLE[CountrySelector::rowAt(global->settings.countryIndex)].code;
    }

    CountrySelector* selector = nullptr;
};

TEST_F(CountryTest, AllCountriesAreListedOnceInCodeOrderEachWithAName)
{
    std::set<i32> rows;
    std::string previous;
    for (i32 p = 0; p < COUNTRY_ROWS; ++p) {
        const i32 row = CountrySelector::rowAt(p);
        rows.insert(row);
        const CountryRow& country = COUNTRY_TABLE[row];
        EXPECT_EQ(std::strlen(country.code), 2u) << p;
        if (p == 0) {
            EXPECT_EQ(row, 0);
        } else {
            EXPECT_LT(previous, country.code) << p;
        }
        previous = country.code;
        EXPECT_GE(country.latitude, -90.0f);
        EXPECT_LE(country.latitude, 90.0f);
        EXPECT_GE(country.longitude, -180.0f);
        EXPECT_LE(country.longitude, 180.0f);
        for (i32 language = 0; language < 5; ++language) {
            qel->pLanguage->setCurrentLanguage(language);
            EXPECT_STRNE(qel->pLanguage->getText(COUNTRYNONE + row), "") << country.code << language;
        }
    }
    qel->pLanguage->setCurrentLanguage(0);
    EXPECT_EQ(rows.size(), size_t(COUNTRY_ROWS));
    EXPECT_EQ(std::string(COUNTRY_TABLE[CountrySelector::rowAt(1)].code), "AD");
    EXPECT_EQ(std::string(COUNTRY_TABLE[CountrySelector::rowAt(240)].code), "ZW");
    // Codes and name rows agree.
    const std::pair<const char*, const char*> named[] = {
        {"DE", "Germany"}, {"AF", "Afghanistan"}, {"ZW", "Zimbabwe"}, {"--", "not specified"}};
    for (const auto& [code, name] : named) {
        i32 row = 0;
        while (row < COUNTRY_ROWS && std::strcmp(COUNTRY_TABLE[row].code, code) != 0) ++row;
        ASSERT_LT(row, COUNTRY_ROWS) << code;
        EXPECT_STREQ(qel->pLanguage->getText(COUNTRYNONE + row), name) << code;
    }
    // A position out of range, as a damaged settings file could hold, reads as no country.
    EXPECT_EQ(CountrySelector::rowAt(-1), 0);
    EXPECT_EQ(CountrySelector::rowAt(COUNTRY_ROWS), 0);
}

TEST_F(CountryTest, ALetterJumpsThroughTheCodesItStartsAndWritesTheChoice)
{
    EXPECT_EQ(code(), "??");  // nothing written before the first change
    std::vector<std::string> seen;
    for (int i = 0; i < 4; ++i) {
        typeText("z");
        seen.push_back(currentCode());
    }
    EXPECT_THAT(seen, ElementsAre("ZA", "ZM", "ZW", "ZA"));
    EXPECT_EQ(code(), "ZA");

    typeText("d");
    EXPECT_EQ(currentCode(), "DE");
    const Vector3 germany = latLongToVector(13.41f / 180 * 3.14159265f, 52.50f / 90 * 1.57079633f);
    EXPECT_EQ(code(), "DE");
    EXPECT_FLOAT_EQ(global->settings.countryVector[0], germany.x);
    EXPECT_FLOAT_EQ(global->settings.countryVector[1], germany.y);
    EXPECT_FLOAT_EQ(global->settings.countryVector[2], germany.z);

    // A capital matches no lowered initial: the position stays.
    typeWithShift(KEY_Z);
    EXPECT_EQ(currentCode(), "DE");
}

TEST_F(CountryTest, ALetterThatStartsNoCodeStillWritesTheCurrentChoice)
{
    typeText("x");  // no code starts with X
    EXPECT_EQ(global->settings.countryIndex, 0);
    EXPECT_EQ(code(), "--");
    const Vector3 origin = latLongToVector(0, 0);
    EXPECT_FLOAT_EQ(global->settings.countryVector[0], origin.x);
    EXPECT_FLOAT_EQ(global->settings.countryVector[1], origin.y);
    EXPECT_FLOAT_EQ(global->settings.countryVector[2], origin.z);

    // Away from the selector letters do nothing.
    pointAt(200, 200);
    typeText("z");
    EXPECT_EQ(global->settings.countryIndex, 0);
}

}  // namespace
