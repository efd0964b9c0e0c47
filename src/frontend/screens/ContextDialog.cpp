/*
 * Builds a message box out of child widgets and reports which button closed it. layout cleans and
 * wraps the text, measures everything to size the panel, and then places panel, title, text and
 * buttons from the top down with a falling y. After that tickContents polls the buttons, and
 * answer writes the result and ends the screen. The button pointers stay null for empty labels, so
 * the polling checks them.
 */
#include "frontend/screens/ContextDialog.h"

#include <algorithm>
#include <cctype>

#include "core/app/Global.h"
#include "core/engine/Qel.h"
#include "core/app/ResourceManager.h"
#include "frontend/widgets/FadingText.h"
#include "frontend/widgets/MenuItemButton.h"
#include "frontend/widgets/MenuPanel.h"
#include "language/Language.h"
#include "media/text/FontQuad.h"
#include "media/graphics/QelGraphics.h"
#include "media/audio/Sound.h"
#include "media/text/TextLine.h"
#include "media/text/TextWord.h"

namespace {

constexpr i32 MIN_WIDTH = 192;
constexpr i32 MIN_WIDTH_WITH_BUTTONS = 330;
constexpr i32 BUTTON_ROW_HEIGHT = 50;
constexpr i32 PANEL_MARGIN = 50;
constexpr i32 BUTTON_RAISE = 25;
constexpr float BUTTON_OFFSET = 85;
constexpr int BUTTON_WIDTH = 160;
constexpr int LEFT_NO_SHIFT = 3;  // the font reads it as left-aligned, standing where it is put

constexpr size_t MARKUP_LENGTH = 8;  // "{RRGGBB}"

bool isColourMarkup(std::string_view s)
{
    if (s.size() < MARKUP_LENGTH || s[0] != '{' || s[MARKUP_LENGTH - 1] != '}') return false;
    // Checks the six characters between the braces. The cast matters because isxdigit is undefined
    // for negative char values.
    for (size_t i = 1; i + 1 < MARKUP_LENGTH; ++i)
        if (!std::isxdigit(static_cast<unsigned char>(s[i]))) return false;
    return true;
}

}  // namespace

std::string ContextDialog::displayableText(std::string_view text)
{
    std::string shown;
    shown.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (c == FontQuad::SPAN_MARK && isColourMarkup(text.substr(i + 1))) {
            shown.append(text.substr(i, 1 + MARKUP_LENGTH));
            // Skips the eight markup bytes; the loop's own increment then passes the mark.
            i += MARKUP_LENGTH;
        } else if (c >= 0x20 && c != 0x7F) {
            // Bytes from 0x80 up are kept, so accented characters survive.
            shown += char(c);
        }
    }
    return shown;
}

// The first label defaults to the OK text, so a dialog whose labels are left alone has one button.
ContextDialog::ContextDialog() : firstLabel(qel->pLanguage->getText(OK))
{
    bDeleteOnExit = 1;
}

// The buttons are children and die with the dialog.
ContextDialog::~ContextDialog() = default;

void ContextDialog::onEnter(bool bFirstTime)
{
    if (!bFirstTime) return;
    // The loader registers the sound; a dialog opened before it exists stays silent.
    if (auto* pop = static_cast<Sound*>(qel->pResourceManager->find("pop", false))) pop->playWithFrequency(1.0f);
}

void ContextDialog::answer(i32 result)
{
    if (pResult) *pResult = result;
    bFinished = 1;
}

void ContextDialog::tickContents(double time, double dt)
{
    Context::tickContents(time, dt);
    if (pFirstButton && pFirstButton->wasClicked()) answer(0);
    if (pSecondButton && pSecondButton->wasClicked()) answer(1);
}

void ContextDialog::renderContents()
{
    if (prev && parent) static_cast<Context*>(prev)->renderFrame();
    Context::renderContents();
}

void ContextDialog::layout()
{
    // Closing the dialog in a way that does not go through answer leaves this -1 in place.
    if (pResult) *pResult = -1;
    FontQuad* medium = global->fontMedium;
    FontQuad* large = global->fontLarge;
    const i32 step = i32(1.25 * medium->lineHeight);
    // Lines wrap at three quarters of the view's width. The result is a list of lines, each a list
    // of spans, used only for measuring and placing here.
    TextLine wrapped(displayableText(text), medium, i32(0.75 * qel->pQelGraphics->fovWidth));
    i32 lines = 0;
    for (BasicLink* n = wrapped.firstChild; n; n = n->next) ++lines;

    i32 width = MIN_WIDTH, height = 0;
    if (!title.empty()) {
        width = std::max(width, large->measureText(title).width);
        height = large->lineHeight + step;
    }
    width = std::max(width, wrapped.width);
    height += lines * step;
    const int labels = int(!firstLabel.empty()) + int(!secondLabel.empty());
    if (labels > 0) {
        height += step + BUTTON_ROW_HEIGHT;
        width = std::max(width, MIN_WIDTH_WITH_BUTTONS);
    }
    if (labels <= 1) bAnyKeyCloses = 1;
    // Keeps the panel from being taller than it is wide.
    width = std::max(width, height);

    const float px = position.x, py = position.y, pz = position.z;
    // For that height of 215, y starts at 107; the title moves it to 42, the lines stand at 42, 17
    // and -8, and the buttons end up at -83.
    i32 y = height / 2;
    // Appended first so that it comes before the text and buttons among the children.
    appendChild(new MenuPanel(px, py, pz, "", float(width + 2 * PANEL_MARGIN), float(height + 2 * PANEL_MARGIN)));
    if (!title.empty()) {
        auto* line = new FadingText({px, py + float(y), pz}, title, large, 0xFFFFFFFF);
        line->bShadow = false;
        appendChild(line);
        y -= large->lineHeight + step;
    }
    for (BasicLink* l = wrapped.firstChild; l; l = l->next) {
        auto* line = static_cast<TextLine*>(l);
        i32 x = -(line->width / 2);
        for (BasicLink* w = line->firstChild; w; w = w->next) {
            auto* span = static_cast<TextWord*>(w);
            const UColor colour = span->color == TextWord::NO_COLOR ? 0xFFFFFFFF : span->color;
            // Each span becomes its own widget because it can have its own colour; x advances by
            // the span widths from the left end of the centred line.
            auto* piece = new FadingText({px + float(x), py + float(y), pz}, span->text, medium, colour);
            piece->alignment = LEFT_NO_SHIFT;
            piece->bShadow = false;
            appendChild(piece);
            x += span->width;
        }
        y -= step;
    }
    if (labels == 0) return;
    y -= step;
    const float buttonY = py + float(y - BUTTON_RAISE);
    if (!firstLabel.empty()) {
        // Two buttons 160 wide at 85 either side of the centre leave a gap of 10 and span 330, the
        // minimum width with buttons.
        pFirstButton = new MenuItemButton(px + (labels == 1 ? 0 : -BUTTON_OFFSET), buttonY, pz, firstLabel, "");
        pFirstButton->setWidth(BUTTON_WIDTH);
        appendChild(pFirstButton);
    }
    if (!secondLabel.empty()) {
        // Alone, the second button still sits to the right, as its place is fixed.
        pSecondButton = new MenuItemButton(px + BUTTON_OFFSET, buttonY, pz, secondLabel, "");
        pSecondButton->setWidth(BUTTON_WIDTH);
        appendChild(pSecondButton);
    }
}
