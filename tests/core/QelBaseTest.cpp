/*
 * Checks the object tree of QelBase, the weak ObjectPointer and the delayed state switch of
 * StateBase. Probes write each tick, render and deletion into a shared journal, so one comparison
 * shows both what happened and in which order. Setting bDead only marks an object; the parent's
 * next step through its children, in tick or render, deletes it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/objects/ObjectPointer.h"
#include "core/objects/QelBase.h"

namespace {
// Records what happens to it in a shared journal.
struct Probe : QelBase {
    Probe(std::string name, std::vector<std::string>& journal) : name(std::move(name)), journal(journal) {}
    ~Probe() override { journal.push_back("delete " + name); }
    void tick(double time, double dt) override
    {
        // The entry is made before the callback and the base call, so a parent's line comes ahead
        // of those of its children.
        journal.push_back("tick " + name);
        if (onTick) onTick();
        QelBase::tick(time, dt);
    }
    void render() override
    {
        journal.push_back("render " + name);
        QelBase::render();
    }
    bool isPickable() override { return pickable; }

    std::string name;
    std::vector<std::string>& journal;
    std::function<void()> onTick;
    bool pickable = false;
};

struct Tree : testing::Test {
    Probe* add(const std::string& name, QelBase* parent = nullptr)
    {
        auto* probe = new Probe(name, journal);
        (parent ? parent : &root)->addChild(probe);
        return probe;
    }
    // Must stay declared before root: members are destroyed in reverse order, and the probes still
    // under root write to the journal as they die.
    std::vector<std::string> journal;
    QelBase root;
};
}  // namespace

TEST_F(Tree, childDyingInItsOwnTickIsDestroyedBeforeTheNextSibling)
{
    Probe* a = add("a");
    add("b");
    a->onTick = [a] { a->bDead = 1; };
    root.tick(0, 0.1);
    root.render();
    EXPECT_EQ(journal, (std::vector<std::string>{"tick a", "delete a", "tick b", "render b"}));
}

TEST_F(Tree, siblingKilledEarlierInTheWalkIsDestroyedUnticked)
{
    Probe* a = add("a");
    Probe* b = add("b");
    add("c");
    // When the walk gets to b it is already marked, so it is deleted without a tick, and the walk
    // still finds its way on to c.
    a->onTick = [b] { b->bDead = 1; };
    root.tick(0, 0.1);
    EXPECT_EQ(journal, (std::vector<std::string>{"tick a", "delete b", "tick c"}));
}

TEST_F(Tree, childAddedDuringTheWalk)
{
    // The walk has already read the last child's (null) successor: the newcomer waits a walk.
    Probe* a = add("a");
    a->onTick = [this, a] {
        add("late");
        a->onTick = nullptr;
    };
    root.tick(0, 0.1);
    EXPECT_EQ(journal, (std::vector<std::string>{"tick a"}));
    root.tick(0, 0.1);
    EXPECT_EQ(journal, (std::vector<std::string>{"tick a", "tick a", "tick late"}));

    // Behind a later sibling it is reached in the same walk.
    journal.clear();
    // The newcomer from the first walk now stands behind a. With it there, a is no longer last, so
    // what a appends next is found when the walk goes on from "late".
    Probe* b = root.firstChild == a ? static_cast<Probe*>(a->next) : nullptr;
    ASSERT_NE(b, nullptr);
    a->onTick = [this] { add("later"); };
    root.tick(0, 0.1);
    EXPECT_EQ(journal, (std::vector<std::string>{"tick a", "tick late", "tick later"}));
}

TEST_F(Tree, hiddenChildIsSkippedUntilDeadThenCollected)
{
    Probe* hidden = add("hidden");
    add("shown");
    // A hidden child gets no tick, render or pick, though it is pickable, but it stays in the
    // list. Once it is marked dead, the next render deletes it.
    hidden->bHidden = 1;
    hidden->pickable = true;
    root.tick(0, 0.1);
    root.render();
    i32 n = 0;
    EXPECT_EQ(root.pick(&n), nullptr);
    EXPECT_EQ(root.firstChild, hidden);
    hidden->bDead = 1;
    root.render();
    EXPECT_EQ(journal, (std::vector<std::string>{"tick shown", "render shown", "delete hidden", "render shown"}));
}

TEST_F(Tree, destructorDestroysChildrenLastFirst)
{
    auto* parent = add("parent");
    add("x", parent);
    add("y", parent);
    // Deleting a child directly also takes it out of its parent's list, so root is left with no
    // dangling firstChild.
    delete parent;
    // The probe's own destructor body runs first, then the base destroys the children.
    EXPECT_EQ(journal, (std::vector<std::string>{"delete parent", "delete y", "delete x"}));
    EXPECT_EQ(root.firstChild, nullptr);
    root.destroyChildren();  // nothing left: no effect
}

TEST_F(Tree, pickCountsFromTheTopmost)
{
    i32 n = 0;
    // The count says how many hits to skip, starting from the child added last: 0 gives upper, 1
    // gives lower.
    EXPECT_EQ(root.pick(&n), nullptr);
    Probe* lower = add("lower");
    Probe* upper = add("upper");
    lower->pickable = upper->pickable = true;
    n = 0;
    EXPECT_EQ(root.pick(&n), upper);
    n = 1;
    EXPECT_EQ(root.pick(&n), lower);

    // A disabled subtree yields nothing and consumes no count.
    Probe* box = add("box");
    add("inside", box)->pickable = true;
    // The box is topmost and its child is pickable, so without the flag "inside" would be the
    // answer for 0.
    box->bDisabled = 1;
    n = 0;
    EXPECT_EQ(root.pick(&n), upper);
}

TEST(ObjectPointer, becomesNullWhenTargetDies)
{
    QelBase owner;
    auto* a = new QelBase;
    QelBase b;
    ObjectPointer first(&owner), second(&owner);
    first.set(a);
    second.set(a);
    // The target keeps a list of the pointers aimed at it, and its destructor sets their target to
    // null.
    delete a;
    EXPECT_EQ(first.target, nullptr);
    EXPECT_EQ(second.target, nullptr);

    first.set(&b);
    {
        ObjectPointer shortLived(&owner);
        shortLived.set(&b);
    }
    // shortLived has left the list of b at the end of its block; first is the one entry, both head
    // and tail.
    EXPECT_EQ(b.pointers.firstChild, &first);
    EXPECT_EQ(b.pointers.lastChild, &first);
}

namespace {
struct Machine : StateBase {
    void onStateChanged() override { ++changes; }
    int changes = 0;
};
}  // namespace

TEST(StateBase, delayedSwitchHappensInTheTickThatReachesTheDelay)
{
    Machine m;
    // Two ticks give 0.8, short of the delay of 1.0. The third reaches 1.2 and switches, and the
    // time restarts at 0 instead of 0.2.
    m.gotoState(2, 1.0);
    m.tick(0, 0.4);
    m.tick(0, 0.4);
    EXPECT_EQ(m.state, 0);
    EXPECT_DOUBLE_EQ(m.timeInState, 0.8);
    m.tick(0, 0.4);
    EXPECT_EQ(m.state, 2);
    EXPECT_EQ(m.timeInState, 0.0);  // the overshoot is not carried over
    EXPECT_EQ(m.changes, 1);
    m.tick(0, 0.25);
    EXPECT_DOUBLE_EQ(m.timeInState, 0.25);
    EXPECT_EQ(m.changes, 1);
}

TEST(StateBase, repeatedTargetAndForce)
{
    Machine m;
    m.gotoState(3, 5.0);  // pending
    m.gotoState(3);       // same target, not forced: nothing, even though state is still 0
    EXPECT_EQ(m.state, 0);
    EXPECT_EQ(m.changes, 0);
    // Force overrides the pending switch to the same target and, with no delay, acts at once.
    // Forcing again counts as a change although the state stays 3.
    m.gotoState(3, 0.0, true);
    EXPECT_EQ(m.state, 3);
    m.gotoState(3, 0.0, true);  // forced again while already there
    EXPECT_EQ(m.changes, 2);
    m.gotoState(4, -1.0);  // negative delay switches at once
    EXPECT_EQ(m.state, 4);
    EXPECT_EQ(m.changes, 3);
}
