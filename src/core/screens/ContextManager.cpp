/*
 * Runs a stack of screens held as the child list. tickContents pops finished screens, enters a new
 * top, ticks the pointer and fade layers and then the screen, and last handles the close keys and
 * the confirmation answer; renderContents draws the screen recorded in that tick, then the
 * pointer, the fade and the frame rate displays. pPreviousTop remembers the screen last entered
 * and pTop the one being ticked, so a pushed screen is noticed in the next tick, when it differs
 * from pPreviousTop.
 */
#include "core/screens/ContextManager.h"

#include "core/objects/ClassInfo.h"
#include "core/screens/FocusManager.h"
#include "core/engine/Formatting.h"
#include "core/app/Global.h"
#include "core/screens/MousePointer.h"
#include "core/engine/Qel.h"
#include "core/screens/ScreenFader.h"
#include "frontend/screens/ContextDialog.h"
#include "language/Language.h"
#include "media/text/FontQuad.h"
#include "media/graphics/QelGraphics.h"
#include "media/input/QelInput.h"
#include "media/graphics/VertexBuffer.h"
#include "platform/input/KeyCodes.h"

QEL_REGISTER_CLASS(ContextManager, Context, nullptr);

namespace {

constexpr i32 FIRST_PLAYER_FIRE_BINDING = 8;
constexpr i32 SECOND_PLAYER_FIRE_BINDING = 9;
constexpr double FPS_REFRESH_INTERVAL = 0.125;
constexpr int LINE_LIST = 1;
constexpr int LINE_STRIP = 2;

UColor graphColour(i32 fps)
{
    // The bounds are inclusive: 30 falls in the lowest band, 31 and 60 in the middle one, 61 in
    // the top one.
    if (fps <= 30) return 0xFF800000;
    if (fps <= 60) return 0xFFC0C000;
    return 0xFF008000;
}

void clearFocus()
{
    if (qel->pFocusManager) qel->pFocusManager->setFocus(nullptr);
}

// A binding read from the saved settings names an input slot only when it lies inside the slots.
bool isFireKeyNew(i32 binding)
{
    const i32 slot = global->settings.keyBindings[binding];
    return slot >= 0 && slot < INPUT_SLOT_COUNT && qel->pQelInput->isKeyPressed(slot);
}

}  // namespace

i32 fpsHistoryIndex(i32 frameCount, i32 k)
{
    // The remainder takes the sign of frameCount - k, so early frames can give a negative one:
    // frame 3 with k 5 gives -2, which wraps to FPS_HISTORY_SIZE - 2.
    const i32 index = (frameCount - k) % FPS_HISTORY_SIZE;
    return index < 0 ? index + FPS_HISTORY_SIZE : index;
}

ContextManager::ContextManager()
    : pPointerLayer(nullptr), pMousePointer(nullptr), pFadeLayer(nullptr), pFader(nullptr)
{
    // The pointer first: a pointer image short of skins is fatal before anything is made that a
    // test, which goes on after the fatal error, would be left holding.
    pMousePointer = new MousePointer;
    pPointerLayer = new Context;
    pFadeLayer = new Context;
    pFader = new ScreenFader;
    pPointerLayer->appendChild(pMousePointer);
    pFadeLayer->appendChild(pFader);
}

ClassInfo* ContextManager::getClassInfo()
{
    return &classInfo;
}

// The base destructor destroys what is left in the child list, so the screens must be unlinked
// before it runs. The two layers own the pointer and the fader as children, which is why those two
// are just set to null.
ContextManager::~ContextManager()
{
    delete pPointerLayer;
    pPointerLayer = nullptr;
    pMousePointer = nullptr;
    delete pFadeLayer;
    pFadeLayer = nullptr;
    pFader = nullptr;
    // The screens belong to whoever created them.
    while (BasicLink* screen = lastChild) unlinkChild(screen);
}

void ContextManager::push(Context* screen)
{
    // A screen that finished earlier may still carry the flag and would then be popped in the next
    // tick.
    screen->bFinished = 0;
    appendChild(screen);
}

Context* ContextManager::top() const
{
    return static_cast<Context*>(lastChild);
}

bool ContextManager::isKeyPressed(i32 slot) const
{
    return qel->pQelInput->isKeyPressed(slot);
}

Context* ContextManager::currentTop() const
{
    return static_cast<Context*>(pTop.target);
}

QelBase* ContextManager::pick(i32* n)
{
    Context* screen = top();
    return screen ? screen->pick(n) : nullptr;
}

void ContextManager::popFinishedScreens()
{
    while (Context* screen = top()) {
        if (!screen->bFinished) break;
        unlinkChild(screen);
        screen->onExit(true);
        clearFocus();
        // Cleared so that the screen uncovered here counts as new and gets its onEnter, and so
        // that enterNewTop does not send the popped one a second onExit.
        pPreviousTop.set(nullptr);
        if (screen->bDeleteOnExit) delete screen;
    }
}

void ContextManager::enterNewTop(Context* screen)
{
    if (auto* covered = static_cast<Context*>(pPreviousTop.target)) covered->onExit(false);
    clearFocus();
    screen->onEnter(screen->bFirstEnter != 0);
    screen->bFirstEnter = 0;
    pFader->fadeTarget = 0.0f;
    pPreviousTop.set(screen);
}

void ContextManager::tickContents(double time, double dt)
{
    popFinishedScreens();
    if (!top()) {
        // With pTop null, renderContents draws nothing.
        pTop.set(nullptr);
        bQuit = 1;
        return;
    }

    Context* screen = top();
    pTop.set(screen);
    if (screen != pPreviousTop.target) enterNewTop(screen);

    qel->pQelInput->bReleaseMouseAtEdge = screen->bShowPointer;
    if (screen->pointerObject) screen->pointerObject->tick(time, dt);
    pPointerLayer->tickFrame(time, dt);
    pFadeLayer->tickFrame(time, dt);
    screen->tickFrame(time, dt);

    // The screen may have been deleted while it ticked; its pointer then reads null.
    screen = currentTop();
    if (!screen) return;
    handleCloseKeys(screen);

    if (dialogResult == 0) {
        // The dialog that took the answer is still on top in this tick, so the screen before it in
        // the list is the one that asked.
        if (auto* asking = static_cast<Context*>(screen->prev)) asking->bFinished = 1;
        dialogResult = -1;
    }
}

void ContextManager::handleCloseKeys(Context* screen)
{
    QelInput* input = qel->pQelInput;
    if (screen->bEscapeCloses && input->isKeyPressed(platform::KEY_ESCAPE)) {
        // With confirmation, Escape does not finish the screen here; a yes does that later in
        // tickContents.
        if (screen->bConfirmEscape) openConfirmation();
        else screen->bFinished = 1;
    }
    if (screen->bAnyKeyCloses &&
        (isFireKeyNew(FIRST_PLAYER_FIRE_BINDING) || isFireKeyNew(SECOND_PLAYER_FIRE_BINDING) ||
         input->isAnyMouseButtonNew()))
        screen->bFinished = 1;
}

void ContextManager::openConfirmation()
{
    const Language& language = *qel->pLanguage;
    auto* dialog = new ContextDialog;
    dialog->text = language.getText(CONFIRM);
    dialog->firstLabel = language.getText(YES);
    dialog->secondLabel = language.getText(NO);
    // The answer comes back through this pointer and is read in tickContents.
    dialog->pResult = &dialogResult;
    dialog->layout();
    push(dialog);
}

void ContextManager::renderContents()
{
    // This is pTop, not top(): a screen pushed during the tick, such as the confirmation dialog,
    // is not drawn until it has been entered.
    Context* screen = currentTop();
    if (!top() || !screen) return;
    screen->renderFrame();
    if (screen->bShowPointer) {
        if (screen->pointerObject) screen->pointerObject->render();
        else pPointerLayer->renderFrame();
    }
    pFadeLayer->renderFrame();
    // Drawn after the fade layer, so a fade does not cover the figure.
    drawFrameRateText(screen);
    if (qel->debugLevel & 4) drawFrameRateGraph();
}

void ContextManager::drawFrameRateText(Context* screen)
{
    if (screen->bHideFps || !global->settings.bShowFps) return;
    const double now = qel->getEngineTime();
    if (now > fpsRefreshTime) {
        fpsRefreshTime = now + FPS_REFRESH_INTERVAL;
        fpsShown = float(qel->forcedFps);
    }
    // Screens shown before the fonts are loaded have no rate to show.
    FontQuad* font = global->fontSmall;
    if (!font) return;
    // The top right corner of the virtual screen; a text that changes every refresh is not cached.
    const QelGraphics& graphics = *qel->pQelGraphics;
    font->drawAt(float(graphics.fovWidth / 2 - 2), float(graphics.fovHeight / 2 - 2), 0, 0xFFFFFFFF,
                 FONT_RIGHT | FONT_NO_CACHE, format("%.1lf", double(fpsShown)));
}

void ContextManager::drawFrameRateGraph()
{
    const QelGraphics& graphics = *qel->pQelGraphics;
    const i32 right = graphics.fovWidth / 2;
    const i32 bottom = graphics.fovHeight / 2;

    VertexBuffer graph(FPS_HISTORY_SIZE);
    for (i32 k = 0; k < FPS_HISTORY_SIZE; ++k) {
        const i32 value = qel->fpsHistory[fpsHistoryIndex(qel->frameCount, k)];
        // One unit of height stands for 4 frames per second, counted up from the bottom edge, so
        // 60 is drawn 15 units above it. A larger k looks further back and lies further left.
        graph.pVertexData[k] = {float(right - k), float(value / 4 - bottom), 0, graphColour(value), 0, 0};
    }
    VertexBuffer reference(2);
    // Uses the same scale as the graph, so the limit can be compared with the curve directly.
    const float r = float(global->settings.frameRateLimit / 4 - bottom);
    reference.pVertexData[0] = {float(right - FPS_HISTORY_SIZE), r, 0, 0xFFFF0000, 0, 0};
    reference.pVertexData[1] = {float(right), r, 0, 0xFFFF0000, 0, 0};

    graph.upload();
    reference.upload();
    qel->pQelGraphics->setIdentityWorldTransform();
    graph.draw(nullptr, LINE_STRIP, 0, FPS_HISTORY_SIZE);
    reference.draw(nullptr, LINE_LIST, 0, 2);
}
