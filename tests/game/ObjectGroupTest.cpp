// Group walks that kill and add members while they run.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "game/objects/ObjectGroup.h"

namespace {

// Logs "frame name" and "delete name", and runs an action in its frame.
class Probe : public GameObject {
public:
    // The log is held by reference and written to even from the destructor, so it has to outlive
    // the probe. Each test declares its log before the group or probe that uses it, so the log is
    // destroyed last.
    Probe(std::vector<std::string>& log, std::string name, std::function<void(Probe&)> action = {})
        : log(log), name(std::move(name)), action(std::move(action))
    {
    }
    ~Probe() override { log.push_back("delete " + name); }
    void frame() override
    {
        log.push_back("frame " + name);
        // Counted before the action runs, so an action sees 1 during the member's first frame. The
        // adding tests rely on that to append exactly one member.
        ++frames;
        if (action) action(*this);
    }

    std::vector<std::string>& log;
    std::string name;
    std::function<void(Probe&)> action;
    int frames = 0;
};

using Log = std::vector<std::string>;

TEST(ObjectGroupWalk, DeletesAMemberThatKillsItselfBeforeTheNextIsFramed)
{
    Log log;
    ObjectGroup group;
    // Setting bDead only marks the member. The walk deletes it once its frame has returned, which
    // is why "delete a" comes between the two frame entries.
    group.appendChild(new Probe(log, "a", [](Probe& self) { self.bDead = 1; }));
    group.appendChild(new Probe(log, "b"));
    group.frame();
    EXPECT_EQ(log, (Log{"frame a", "delete a", "frame b"}));
    EXPECT_EQ(static_cast<Probe*>(group.firstChild)->name, "b");
}

TEST(ObjectGroupWalk, SkipsAndDeletesASiblingKilledEarlierInTheWalk)
{
    Log log;
    ObjectGroup group;
    auto* victim = new Probe(log, "c");
    // The victim is third in the list, so it is still ahead of the walk when "a" marks it. It is
    // deleted on arrival with no "frame c" entry, and "frame d" shows that the walk gets past the
    // removed link.
    group.appendChild(new Probe(log, "a", [victim](Probe&) { victim->bDead = 1; }));
    group.appendChild(new Probe(log, "b"));
    group.appendChild(victim);
    group.appendChild(new Probe(log, "d"));
    group.frame();
    EXPECT_EQ(log, (Log{"frame a", "frame b", "delete c", "frame d"}));
}

TEST(ObjectGroupWalk, DeletesDeadHiddenMembersAndKeepsHiddenOnesUnframed)
{
    Log log;
    ObjectGroup group;
    auto* hidden = new Probe(log, "hidden");
    hidden->bHidden = 1;
    auto* gone = new Probe(log, "gone");
    gone->bHidden = 1;
    // With both flags set, death wins over hiding: the member is deleted although it would not
    // have been framed. The survivor must then be both first and last, so the removal has to
    // repair the tail of the list too.
    gone->bDead = 1;
    group.appendChild(hidden);
    group.appendChild(gone);
    group.frame();
    EXPECT_EQ(log, (Log{"delete gone"}));
    EXPECT_EQ(group.firstChild, hidden);
    EXPECT_EQ(group.lastChild, hidden);

    ObjectGroup empty;
    empty.frame();
    EXPECT_EQ(empty.firstChild, nullptr);
}

TEST(ObjectGroupWalk, FramesAMemberAddedMidWalkAtOnceAndOneAddedByTheLastMemberNextTime)
{
    Log log;
    ObjectGroup group;
    // "early" is appended behind "last" before the walk gets there, so the same walk still finds
    // it. Without the check on frames, each further walk would add another member.
    group.appendChild(new Probe(log, "first", [&](Probe& self) {
        if (self.frames == 1) group.appendChild(new Probe(log, "early"));
    }));
    group.appendChild(new Probe(log, "last"));
    group.frame();
    EXPECT_EQ(log, (Log{"frame first", "frame last", "frame early"}));

    Log tailLog;
    ObjectGroup tail;
    // Here the adding member is itself the last one, and the walk ends without noticing the new
    // link. Both results fit a walk that picks up the next member before framing the current one.
    tail.appendChild(new Probe(tailLog, "only", [&](Probe& self) {
        if (self.frames == 1) tail.appendChild(new Probe(tailLog, "added"));
    }));
    tail.frame();
    EXPECT_EQ(tailLog, (Log{"frame only"}));
    tail.frame();
    EXPECT_EQ(tailLog, (Log{"frame only", "frame only", "frame added"}));
}

TEST(ObjectGroupWalk, RenderOfAGameObjectIsItsFrameAndDoesNotReachItsChildren)
{
    Log log;
    Probe parent(log, "parent");
    parent.appendChild(new Probe(log, "child"));
    // The log is compared while the parent is still alive, so no delete entry can appear in it. A
    // missing "frame child" therefore means that the child was not reached.
    parent.render();
    EXPECT_EQ(log, (Log{"frame parent"}));
}

TEST(ObjectGroupWalk, TickSkipsHiddenMembersAndDeletesDeadOnes)
{
    Log log;
    ObjectGroup group;
    auto* dead = new Probe(log, "dead");
    dead->bDead = 1;
    auto* hidden = new Probe(log, "hidden");
    hidden->bHidden = 1;
    auto* live = new Probe(log, "live");
    live->gotoState(1, 0.5);
    group.appendChild(dead);
    group.appendChild(hidden);
    group.appendChild(live);
    // A tick logs no frame entries, so the deletion stands alone in the log. The hidden member's
    // timeInState still being 0.0 after a tick of 0.5 is the evidence that it was skipped.
    group.tick(0.0, 0.5);
    EXPECT_EQ(log, (Log{"delete dead"}));
    EXPECT_EQ(live->state, 1);
    EXPECT_EQ(hidden->timeInState, 0.0);
}

}  // namespace
