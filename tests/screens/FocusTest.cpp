// Event delivery (capture from the root down, the target, bubbling up) and the focus manager in
// real frames: hover and Tab, focus on press, click distance, drags, keys, and the focus lost to a
// deleted or disabled object.
#include "ScreenFixture.h"

#include <algorithm>
#include <memory>

#include "platform/input/KeyCodes.h"

using namespace platform;

namespace {

class FocusTest : public ScreenFixture {
protected:
    ~FocusTest() override
    {
        if (focusManager) focusManager->pEventDelegate = nullptr;
    }
    // A top screen holding two pickable objects; the later one is drawn on top.
    void startWithTargets()
    {
        start();
        screenHolder = std::make_unique<RecordingScreen>(journal, "screen");
        focusManager = qel->pFocusManager;
        focusManager->pEventDelegate = &dispatcherLog;
        lower = new EventRecorder(journal, "lower");
        upper = new EventRecorder(journal, "upper");
        lower->bPickable = upper->bPickable = true;
        screen().appendChild(lower);
        screen().appendChild(upper);
        manager->push(&screen());
        frame(2);
        journal.take();
    }
    std::vector<i32> takeCodes(EventRecorder& recorder)
    {
        std::vector<i32> codes = recorder.codes();
        recorder.events.clear();
        return codes;
    }

    EventRecorder dispatcherLog{journal, "dispatcher"};
    FocusManager* focusManager = nullptr;
    EventRecorder* lower = nullptr;
    EventRecorder* upper = nullptr;
    std::unique_ptr<RecordingScreen> screenHolder;
    RecordingScreen& screen() { return *screenHolder; }
};

using Codes = std::vector<i32>;

}  // namespace

TEST(EventDelivery, CapturesFromTheRootDownThenTheTargetThenBubblesUp)
{
    Journal journal;
    EventRecorder root(journal, "root"), parent(journal, "parent"), child(journal, "child");
    root.appendChild(&parent);
    parent.appendChild(&child);
    FocusManager dispatcher;

    dispatcher.send(EVENT_CLICK, &dispatcher, &child);
    EXPECT_EQ(journal.take(), (Lines{"root capture 4", "parent capture 4", "child event 4", "parent bubble 4",
                                     "root bubble 4"}));
    EXPECT_EQ(child.events.front().sender, &dispatcher);
    EXPECT_EQ(child.events.front().target, &child);
    EXPECT_EQ(child.events.front().dispatcher, &dispatcher);

    parent.takeOnCapture = true;
    dispatcher.send(EVENT_KEY, &dispatcher, &child);
    EXPECT_EQ(journal.take(), (Lines{"root capture 6", "parent capture 6"}));
    parent.takeOnCapture = false;

    child.bDisabled = 1;  // a disabled target is skipped
    dispatcher.send(EVENT_KEY, &dispatcher, &child);
    EXPECT_EQ(journal.take(), (Lines{"root capture 6", "parent capture 6", "parent bubble 6", "root bubble 6"}));
    child.bDisabled = 0;

    parent.bDisabled = 1;  // a disabled ancestor swallows the event before anyone sees it
    dispatcher.send(EVENT_KEY, &dispatcher, &child);
    EXPECT_TRUE(journal.take().empty());
    dispatcher.send(EVENT_KEY, &dispatcher, &parent);  // and as a target it is skipped
    EXPECT_EQ(journal.take(), (Lines{"root capture 6", "root bubble 6"}));
    parent.bDisabled = 0;

    dispatcher.send(EVENT_KEY, &root, nullptr);  // no target: the sender itself
    EXPECT_EQ(journal.take(), (Lines{"root event 6"}));
    parent.unlinkChild(&child);
    root.unlinkChild(&parent);
}

TEST_F(FocusTest, HoverIsTheTopmostObjectUnderTheCursorAndTabPicksTheOneBelow)
{
    startWithTargets();
    EXPECT_EQ(focusManager->hover.target, upper);
    key(KEY_TAB, true);
    frame();
    EXPECT_EQ(focusManager->hover.target, lower);
    key(KEY_TAB, false);
    upper->bPickable = lower->bPickable = false;
    frame(2);
    EXPECT_EQ(focusManager->hover.target, nullptr);
}

TEST_F(FocusTest, PressingGivesTheFocusAndPressingOverNothingTakesItAway)
{
    startWithTargets();
    button(0, true);
    frame();
    EXPECT_EQ(focusManager->focus.target, upper);
    EXPECT_EQ(takeCodes(*upper), (Codes{EVENT_FOCUS_GAINED}));
    button(0, false);
    frame();
    EXPECT_EQ(takeCodes(*upper), (Codes{EVENT_CLICK}));

    button(0, true);  // over the focused object again: no focus events
    frame();
    EXPECT_TRUE(takeCodes(*upper).empty());
    button(0, false);
    frame();
    takeCodes(*upper);

    upper->bPickable = lower->bPickable = false;
    frame();
    button(0, true);
    frame();
    EXPECT_EQ(focusManager->focus.target, nullptr);
    ASSERT_EQ(upper->events.size(), 1u);
    EXPECT_EQ(upper->events[0].code, EVENT_FOCUS_LOST);
    EXPECT_EQ(upper->events[0].param2, nullptr);
    button(0, false);
    frame();
}

TEST_F(FocusTest, AClickNeedsTheReleaseCloserThanTwoUnitsToThePress)
{
    startWithTargets();
    struct Case {
        double sensitivity;  // two mouse counts of movement make twice this in units
        bool clicks;
    };
    for (const Case c : {Case{0.995, true}, Case{1.0, false}, Case{0.5, true}, Case{2.0, false}}) {
        input->sensitivity = c.sensitivity;
        button(0, true);
        frame();
        takeCodes(*upper);
        move(2, 0);
        frame();
        EXPECT_EQ(takeCodes(*upper), (Codes{EVENT_POINTER_MOVED, EVENT_DRAG})) << c.sensitivity;
        button(0, false);
        frame();
        const Codes codes = takeCodes(*upper);
        EXPECT_EQ(codes == Codes{EVENT_CLICK}, c.clicks) << c.sensitivity;
        move(-2, 0);  // back over the object
        frame();
        takeCodes(*upper);
    }
}

TEST_F(FocusTest, KeysGoToTheFocusOrToTheDispatcherWhenNothingHasIt)
{
    startWithTargets();
    tap(KEY_A);
    frame();
    const Codes toDispatcher = takeCodes(dispatcherLog);
    EXPECT_EQ(std::count(toDispatcher.begin(), toDispatcher.end(), EVENT_KEY), 1);

    focusManager->setFocus(lower);
    EXPECT_EQ(takeCodes(*lower), (Codes{EVENT_FOCUS_GAINED}));
    tap(KEY_A);
    EXPECT_EQ(takeCodes(*lower), (Codes{EVENT_KEY}));
    frame();
    EXPECT_TRUE(takeCodes(*lower).empty());
}

TEST_F(FocusTest, ADeletedFocusBecomesNullWithoutAFocusLostEvent)
{
    startWithTargets();
    focusManager->setFocus(lower);
    journal.take();
    delete lower;
    lower = nullptr;
    EXPECT_EQ(focusManager->focus.target, nullptr);
    // Only the focus manager hears of it, as the owner of the cleared pointer.
    EXPECT_EQ(journal.take(), (Lines{"dispatcher event 0"}));
    EXPECT_EQ(dispatcherLog.events.back().param1, &focusManager->focus);
    frame();
}

TEST_F(FocusTest, AHiddenOrDisabledFocusIsDroppedAndTheTopChangeClearsIt)
{
    startWithTargets();
    for (int variant = 0; variant < 3; ++variant) {
        SCOPED_TRACE(variant);
        focusManager->setFocus(lower);
        takeCodes(*lower);
        if (variant == 0) lower->bHidden = 1;
        if (variant == 1) screen().bDisabled = 1;
        RecordingScreen cover(journal, "cover");
        if (variant == 2) manager->push(&cover);
        frame();
        EXPECT_EQ(focusManager->focus.target, nullptr);
        // A disabled screen swallows the focus-lost event on its way down.
        EXPECT_EQ(takeCodes(*lower), variant == 1 ? Codes{} : Codes{EVENT_FOCUS_LOST});
        lower->bHidden = 0;
        screen().bDisabled = 0;
        cover.bFinished = 1;
        frame();
    }
}
