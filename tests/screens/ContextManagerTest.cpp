// The screen stack through real frames: entering and leaving in order, several screens popped in
// one frame, screens pushed during a tick, the empty stack, Escape with its confirmation, close
// keys on new presses only, the pointer layer, the fps text and graph.
#include "ScreenFixture.h"

#include "core/screens/MousePointer.h"
#include "core/screens/ScreenFader.h"
#include "frontend/screens/ContextDialog.h"
#include "frontend/widgets/MenuItemButton.h"
#include "platform/input/KeyCodes.h"

using namespace platform;

namespace {

// Adds only a name. Each test calls start() itself, because the graph test at the end needs its
// own configuration text.
class ContextManagerTest : public ScreenFixture {};

}  // namespace

TEST_F(ContextManagerTest, CoveredAndReturningScreensAreToldInOrder)
{
    start();
    RecordingScreen a(journal, "A"), b(journal, "B");
    // A push alone tells the screen nothing: entering happens in the next frame, before that
    // frame's tick and draw.
    manager->push(&a);
    frame();
    EXPECT_EQ(journal.take(), (Lines{"A entered", "A ticked", "A drawn"}));

    manager->push(&b);
    frame();
    // The old top hears that it is covered before the new one is entered. From then on A is
    // neither ticked nor drawn under B.
    EXPECT_EQ(journal.take(), (Lines{"A covered", "B entered", "B ticked", "B drawn"}));

    b.bFinished = 1;
    frame();
    EXPECT_EQ(journal.take(), (Lines{"B popped", "A re-entered", "A ticked", "A drawn"}));
    EXPECT_EQ(b.parent, nullptr);
    EXPECT_FALSE(manager->bQuit);
}

TEST_F(ContextManagerTest, TwoFinishedScreensLeaveInOneFrameAndTheOneBelowIsEntered)
{
    start();
    RecordingScreen base(journal, "base"), a(journal, "A"), b(journal, "B");
    manager->push(&base);
    manager->push(&a);
    manager->push(&b);
    frame();
    journal.take();

    // Both flags are set inside B's tick, yet B is still drawn in that frame: finished screens are
    // popped only when the next frame begins.
    b.onTick = [&] { a.bFinished = b.bFinished = 1; };
    frame();
    EXPECT_EQ(journal.take(), (Lines{"B ticked", "B drawn"}));
    frame();
    // base is "entered", not "re-entered": all three were pushed before the first frame, so it has
    // never been the top of one until now. A, likewise never entered, is popped without being
    // entered in between.
    EXPECT_EQ(journal.take(), (Lines{"B popped", "A popped", "base entered", "base ticked", "base drawn"}));
}

TEST_F(ContextManagerTest, AFinishedScreenBelowAnOpenOneWaitsUntilItIsOnTop)
{
    start();
    RecordingScreen a(journal, "A"), b(journal, "B");
    manager->push(&a);
    manager->push(&b);
    frame();
    a.bFinished = 1;
    frame();
    // Only the top is examined for being finished, so A keeps its place and its parent while B is
    // open.
    EXPECT_EQ(a.parent, manager);
    journal.take();
    b.bFinished = 1;
    frame();
    EXPECT_EQ(journal.take(), (Lines{"B popped", "A popped"}));
    // With B gone A is the top, already finished, and goes in the same frame. That empties the
    // stack, which sets the quit flag.
    EXPECT_TRUE(manager->bQuit);
}

TEST_F(ContextManagerTest, AScreenPushedDuringATickIsEnteredAndDrawnFromTheNextFrame)
{
    start();
    RecordingScreen a(journal, "A"), b(journal, "B");
    manager->push(&a);
    frame();
    journal.take();
    a.onTick = [&] {
        // The parent is set by the push itself, so this guard keeps a further tick of A from
        // pushing B a second time.
        if (!b.parent) manager->push(&b);
    };
    frame();
    EXPECT_EQ(journal.take(), (Lines{"A ticked", "A drawn"}));
    frame();
    EXPECT_EQ(journal.take(), (Lines{"A covered", "B entered", "B ticked", "B drawn"}));
}

TEST_F(ContextManagerTest, PoppingTheLastScreenQuitsWithoutTickingOrDrawing)
{
    start();
    RecordingScreen a(journal, "A");
    a.bDeleteOnExit = 0;
    manager->push(&a);
    frame();
    journal.take();
    a.bFinished = 1;
    frame();
    EXPECT_EQ(journal.take(), (Lines{"A popped"}));
    EXPECT_TRUE(manager->bQuit);
    // Once the stack is empty, another frame is harmless and reaches no screen.
    frame();
    EXPECT_TRUE(journal.take().empty());
}

TEST_F(ContextManagerTest, ScreensDeletedOnExitLeaveNoDanglingTop)
{
    start();
    RecordingScreen base(journal, "base");
    manager->push(&base);
    auto* dialog = new RecordingScreen(journal, "D");
    // The manager now owns the dialog. After the frame that pops it the pointer is dead, so the
    // checks below look only at the manager's references.
    dialog->bDeleteOnExit = 1;
    manager->push(dialog);
    frame();
    EXPECT_EQ(manager->pTop.target, dialog);
    dialog->bFinished = 1;
    frame();  // popped and deleted
    EXPECT_EQ(manager->pTop.target, &base);
    // The previous top is brought up to date too. Left on the deleted dialog, it would be told
    // about the next change of screens.
    EXPECT_EQ(manager->pPreviousTop.target, &base);

    // A screen deleted by its owner while on top: the manager's references read null.
    auto* doomed = new RecordingScreen(journal, "X");
    manager->push(doomed);
    frame();
    delete doomed;
    // The references clear themselves as the screen is destroyed; no frame is needed in between.
    EXPECT_EQ(manager->pTop.target, nullptr);
    EXPECT_EQ(manager->pPreviousTop.target, nullptr);
    journal.take();
    frame();
    // base was entered when the dialog left and then covered by X, so it now comes back as
    // re-entered. There is no "covered" or "popped" line for X, which the manager can no longer
    // reach.
    EXPECT_EQ(journal.take(), (Lines{"base re-entered", "base ticked", "base drawn"}));
}

TEST_F(ContextManagerTest, EscapeFinishesTheTopScreenUnlessItAsksFirst)
{
    start();
    useTestFont();
    RecordingScreen base(journal, "base"), keep(journal, "keep"), closes(journal, "closes");
    // With the flag off, Escape passes over the screen and it stays up until something else
    // finishes it.
    keep.bEscapeCloses = 0;
    manager->push(&base);
    manager->push(&keep);
    frame();
    tap(KEY_ESCAPE);
    frame();
    EXPECT_FALSE(keep.bFinished);

    manager->push(&closes);
    frame();
    // tap runs frames of its own, so the flag is already set when it returns, while the pop is
    // still to come.
    tap(KEY_ESCAPE);
    EXPECT_TRUE(closes.bFinished);
    EXPECT_EQ(manager->top(), &closes);  // popped in the next frame
    frame();
    EXPECT_EQ(manager->top(), &keep);
}

namespace {

enum class Answer { Yes, No, Escape };

// resultAfter is the manager's dialogResult once the dialog is gone. Yes and Escape both leave -1,
// so the result alone can't tell them apart; what differs is whether the asking screen closes.
struct ConfirmationCase {
    const char* name;
    Answer answer;
    bool screenCloses;
    i32 resultAfter;
};

}  // namespace

TEST_F(ContextManagerTest, EscapeWithConfirmationAsksAndActsOnTheAnswer)
{
    const ConfirmationCase cases[] = {
        {"yes", Answer::Yes, true, -1},
        {"no", Answer::No, false, 1},
        {"escape", Answer::Escape, false, -1},
    };
    start();
    useTestFont();
    RecordingScreen base(journal, "base");
    manager->push(&base);
    for (const ConfirmationCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Lives for one round only, so every path below must get it off the stack before the round
        // ends.
        RecordingScreen asking(journal, "asking");
        asking.bConfirmEscape = 1;
        manager->push(&asking);
        frame();
        journal.take();

        tap(KEY_ESCAPE);
        EXPECT_FALSE(asking.bFinished);
        frame();  // the dialog becomes the top
        auto* dialog = dynamic_cast<ContextDialog*>(manager->top());
        ASSERT_NE(dialog, nullptr);
        // The first two lines come from the frame inside tap, in which Escape opens the dialog.
        // The last two come from the next one: asking is covered but still drawn, since a dialog
        // leaves what is beneath it visible.
        EXPECT_EQ(journal.take(), (Lines{"asking ticked", "asking drawn", "asking covered", "asking drawn"}));
        EXPECT_EQ(dialog->text, "Are you sure?");
        ASSERT_NE(dialog->pFirstButton, nullptr);
        ASSERT_NE(dialog->pSecondButton, nullptr);
        EXPECT_EQ(dialog->pFirstButton->caption, language->getText(YES));
        EXPECT_EQ(dialog->pSecondButton->caption, language->getText(NO));
        EXPECT_FALSE(dialog->bAnyKeyCloses);
        // -1 means that no answer has been given yet.
        EXPECT_EQ(manager->dialogResult, -1);

        switch (c.answer) {
        case Answer::Yes: dialog->pFirstButton->onClick(); break;
        case Answer::No: dialog->pSecondButton->onClick(); break;
        // Only the press, not a tap: a tap would run frames of its own and upset the count of
        // journal lines below. The key is released after the frame.
        case Answer::Escape: key(KEY_ESCAPE, true); break;
        }
        frame();
        key(KEY_ESCAPE, false);
        EXPECT_EQ(journal.take(), (Lines{"asking drawn"}));  // drawn below the dialog, not ticked
        // A yes marks the asking screen while the dialog is still on the stack, so both can leave
        // together in the next frame.
        EXPECT_EQ(asking.bFinished != 0, c.screenCloses);
        frame();  // the dialog is popped and deleted
        EXPECT_NE(manager->top(), static_cast<Context*>(dialog));
        EXPECT_EQ(manager->dialogResult, c.resultAfter);
        const Lines lines = journal.take();
        if (c.screenCloses) {
            EXPECT_EQ(manager->top(), &base);
            EXPECT_EQ(lines.front(), "asking popped");
        } else {
            EXPECT_EQ(manager->top(), &asking);
            EXPECT_EQ(lines.front(), "asking re-entered");
            // After no or Escape the screen is still open and has to be finished by hand, or the
            // stack would keep a pointer to a local that is about to go.
            asking.bFinished = 1;
            frame();
        }
        journal.take();
    }
}

TEST_F(ContextManagerTest, CloseKeysCountOnlyWhenTheyGoDownWhileTheScreenIsUp)
{
    start();
    // Entries 8 and 9 are the two fire keys that count as close keys. They are bound here so that
    // the test does not lean on the default bindings.
    global->settings.keyBindings[8] = KEY_LEFT_CONTROL;
    global->settings.keyBindings[9] = KEY_SPACE;
    RecordingScreen base(journal, "base");
    manager->push(&base);
    frame();

    // hold presses or releases one input, which lets keys and the mouse button run through the
    // same steps.
    struct Press {
        const char* name;
        std::function<void(bool)> hold;
    };
    const Press presses[] = {
        {"first fire key", [&](bool down) { key(KEY_LEFT_CONTROL, down); }},
        {"second fire key", [&](bool down) { key(KEY_SPACE, down); }},
        {"right mouse button", [&](bool down) { button(1, down); }},
    };
    for (const Press& press : presses) {
        SCOPED_TRACE(press.name);
        press.hold(true);
        frame();  // held before the screen appears
        RecordingScreen closing(journal, "closing");
        closing.bAnyKeyCloses = 1;
        manager->push(&closing);
        // Three frames with the input still down: a press that began before the screen came up,
        // such as the one that opened it, must not close it.
        frame(3);
        EXPECT_FALSE(closing.bFinished);
        press.hold(false);
        // Letting go is no press either; it only makes the next press count as new.
        frame();
        EXPECT_FALSE(closing.bFinished);
        press.hold(true);
        frame();
        EXPECT_TRUE(closing.bFinished);
        press.hold(false);
        // Releases the input for the next round and gives the finished screen the frame in which
        // it is popped, before it goes out of scope.
        frame();
        EXPECT_EQ(manager->top(), &base);
    }
}

TEST_F(ContextManagerTest, ASlotCountsAsPressedOnlyInTheFrameItGoesDown)
{
    start();
    RecordingScreen base(journal, "base");
    base.bEscapeCloses = 0;
    manager->push(&base);
    frame();
    EXPECT_FALSE(manager->isKeyPressed(KEY_X));
    key(KEY_X, true);
    frame();
    // The state is compared from frame to frame: true in the first frame that finds the key down,
    // false again in the next although it is still held.
    EXPECT_TRUE(manager->isKeyPressed(KEY_X));
    frame();
    EXPECT_FALSE(manager->isKeyPressed(KEY_X)) << "held";
    key(KEY_X, false);
    frame();
    EXPECT_FALSE(manager->isKeyPressed(KEY_X));
    // One below the first slot and one past the last: both answer false rather than reading
    // outside the key table.
    for (i32 slot : {-1, INPUT_SLOT_COUNT}) EXPECT_FALSE(manager->isKeyPressed(slot));
}

TEST_F(ContextManagerTest, FireBindingsOutsideTheInputSlotsAreNotUsed)
{
    start();
    RecordingScreen closing(journal, "closing");
    closing.bAnyKeyCloses = 1;
    manager->push(&closing);
    frame();
    // One below the range, one just past it and one far beyond. Both bindings are bad at once, so
    // neither key can close the screen in place of the other.
    for (i32 binding : {-1, INPUT_SLOT_COUNT, 100000}) {
        global->settings.keyBindings[8] = binding;
        global->settings.keyBindings[9] = binding;
        for (u8 code : {KEY_A, KEY_SPACE}) tap(code);
        frame();
        EXPECT_FALSE(closing.bFinished) << binding;
    }
    // The same tap with a binding inside the slots closes the screen.
    global->settings.keyBindings[9] = KEY_SPACE;
    // The counter-check: it shows that the taps above had no effect because of the bindings, not
    // because taps don't reach this screen. Binding 8 is still out of range and does not get in
    // the way.
    tap(KEY_SPACE);
    frame();
    EXPECT_TRUE(closing.bFinished);
}

TEST_F(ContextManagerTest, AScreensOwnPointerReplacesTheStandardOneAndIsTickedEvenWhenHidden)
{
    start();
    RecordingScreen screen(journal, "screen");
    struct CountingPointer : QelBase {
        void tick(double, double) override { ++ticks; }
        void render() override { ++draws; }
        int ticks = 0, draws = 0;
    } pointer;
    // Only lent to the screen: both are locals of this test.
    screen.pointerObject = &pointer;
    manager->push(&screen);
    frame(2);
    EXPECT_EQ(pointer.ticks, 2);
    EXPECT_EQ(pointer.draws, 2);
    EXPECT_EQ(input->bReleaseMouseAtEdge, 1);

    // Hiding stops the drawing but not the ticks, so the pointer stays up to date for when it is
    // shown again. The mouse's release at the window edge follows the same flag.
    screen.bShowPointer = 0;
    frame();
    EXPECT_EQ(pointer.ticks, 3);
    EXPECT_EQ(pointer.draws, 2);
    EXPECT_EQ(input->bReleaseMouseAtEdge, 0);
}

TEST_F(ContextManagerTest, TheStandardPointerFollowsTheMouseAndTheFaderRestsOnEachNewTop)
{
    start();
    RecordingScreen a(journal, "A"), b(journal, "B");
    manager->push(&a);
    frame(2);
    move(30, -20);
    frame();
    const Vector3 mouse = manager->pPointerLayer->mousePosition;
    // The pointer takes x and y from the pointer layer, while its z is kept at 0.
    EXPECT_EQ(manager->pMousePointer->position, (Vector3{mouse.x, mouse.y, 0}));
    EXPECT_NEAR(mouse.x - a.mousePosition.x, 0.0f, 1e-4);

    // The fade is set going first, so that the new top has something to reset. Pushing B puts the
    // target back to 0, and the fader no longer heads for black.
    manager->pFader->fadeTarget = 1.0f;
    frame(5);
    EXPECT_GT(manager->pFader->fadeAmount, 0.0f);
    manager->push(&b);
    frame();
    EXPECT_EQ(manager->pFader->fadeTarget, 0.0f);
}

TEST_F(ContextManagerTest, AFullyCoveringFaderIsBlackOverWhatWasDrawnBeforeIt)
{
    start();
    RecordingScreen a(journal, "A");
    manager->push(&a);
    frame(2);
    global->settings.detail = 1;  // the soft edge too
    manager->pFader->fadeAmount = 1.0f;
    // Amount and target are both 1, or the fader's own tick would start to lighten the overlay
    // before the picture is taken.
    manager->pFader->fadeTarget = 1.0f;
    // The pointer, a plain white renderable, is drawn just before the overlay and leaves its stage
    // set-up behind; the overlay still shows its own black.
    const auto image = drawnScreens();
    // The centre and the four outermost corners, counted from the middle of the screen, so an
    // overlay that is shifted or too small shows up.
    for (const auto& [x, y] : {std::pair{0, 0}, {-319, -239}, {319, 239}, {-319, 239}, {319, -239}})
        EXPECT_EQ(pixelAt(*image, x, y), 0xFF000000u) << x << ", " << y;
    manager->pFader->fadeAmount = 0.0f;
    manager->pFader->fadeTarget = 0.0f;
}

TEST_F(ContextManagerTest, TheFaderFollowsItsTargetWithoutPassingIt)
{
    start();
    ScreenFader& fader = *manager->pFader;
    struct Step {
        float amount, target;
        double dt;
        float expected;
    };
    // The amount moves by 0.5 a second. 0.9 + 0.25 would pass 1 and is held there, 0.1 - 0.5 stops
    // at 0, and an amount already on its target does not move.
    const Step steps[] = {
        {0.0f, 1.0f, 0.5, 0.25f}, {0.9f, 1.0f, 0.5, 1.0f}, {0.5f, 0.0f, 0.5, 0.25f}, {0.1f, 0.0f, 1.0, 0.0f},
        {0.3f, 0.3f, 1.0, 0.3f},
    };
    for (const Step& s : steps) {
        fader.fadeAmount = s.amount;
        fader.fadeTarget = s.target;
        // Ticked directly instead of through frames, so each row has its own time step.
        fader.tick(0.0, s.dt);
        EXPECT_FLOAT_EQ(fader.fadeAmount, s.expected) << s.amount << " -> " << s.target;
    }
}

TEST_F(ContextManagerTest, TheFrameRateTextRefreshesAtMostEveryEighthSecondAndNotOverHidingScreens)
{
    start();  // 0.02 s frames
    global->settings.bShowFps = 1;
    RecordingScreen loader(journal, "loader"), menu(journal, "menu");
    loader.bHideFps = 1;
    manager->push(&loader);
    frame(3);
    // Still at its initial 0: under a screen that hides the text no refresh is even scheduled.
    EXPECT_EQ(manager->fpsRefreshTime, 0.0);

    manager->push(&menu);
    frame();
    const double firstRefresh = manager->fpsRefreshTime;
    // The field holds when the next refresh is due, an eighth of a second ahead. The tolerance is
    // a little over one frame of 0.02 s.
    EXPECT_NEAR(firstRefresh, qel->getEngineTime() + 0.125, 0.03);
    EXPECT_FLOAT_EQ(manager->fpsShown, float(qel->forcedFps));
    frame(5);  // 0.1 s
    EXPECT_EQ(manager->fpsRefreshTime, firstRefresh);
    // Seven frames make 0.14 s, which passes the 0.125 s; the five before made only 0.1 s.
    frame(2);
    EXPECT_GT(manager->fpsRefreshTime, firstRefresh);
}

TEST(FpsGraph, RingIndexStaysInsideTheHistoryFromTheFirstFrame)
{
    struct Case {
        i32 frameCount, k, expected;
    };
    // The index is frameCount - k wrapped into 0 to 511. For frame 1 and k = 2 that is -1, which
    // must become 511; C++'s % alone would leave it negative. 600 - 88 = 512 wraps to 0.
    const Case cases[] = {{1, 0, 1}, {1, 1, 0}, {1, 2, 511}, {1, 511, 2}, {0, 511, 1}, {600, 88, 0}, {1024, 0, 0}};
    for (const Case& c : cases) EXPECT_EQ(fpsHistoryIndex(c.frameCount, c.k), c.expected) << c.frameCount << "," << c.k;
}

TEST_F(ContextManagerTest, TheFrameRateGraphDrawsFromTheFirstFrames)
{
    start(std::string("frameRate=0.02000000\r\ndebugCode=") + std::to_string(QEL_DEBUG_CODE) + "\r\ndebugLevel=4\r\n");
    // Fatal, because without this debug level the frames below would pass without having tried the
    // graph.
    ASSERT_EQ(qel->debugLevel, 4);
    RecordingScreen screen(journal, "screen");
    manager->push(&screen);
    // After so few frames the graph reaches back beyond the first one, where the ring index has to
    // wrap. The journal then shows that the last frame got as far as drawing the screen.
    frame(3);
    EXPECT_EQ(journal.take().back(), "screen drawn");
}
