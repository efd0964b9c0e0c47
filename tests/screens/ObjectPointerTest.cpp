// Object pointers: cleared when their target dies, each owner told once with code 0, in the order
// the pointers were aimed; re-aimed and destroyed pointers leave their old target's list.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/objects/ObjectEvent.h"
#include "core/objects/ObjectPointer.h"
#include "core/objects/QelBase.h"

namespace {

struct Notice {
    std::string owner;
    i32 code;
    void* param1;
    bool operator==(const Notice&) const = default;
};

class Owner : public QelBase {
public:
    Owner(std::vector<Notice>& notices, std::string name) : notices(notices), name(std::move(name)) {}
    bool onEvent(ObjectEvent* e) override
    {
        notices.push_back({name, e->code, e->param1});
        return true;
    }
    std::vector<Notice>& notices;
    std::string name;
    // Declared last so that it is destroyed first: clearing it calls onEvent, which still needs
    // name and notices.
    ObjectPointer pointer{this};
};

}  // namespace

TEST(ObjectPointer, PointersAtADyingObjectAreClearedAndTheirOwnersToldInAimingOrder)
{
    // Declared before the owners in each test so that it outlives them: a pointer still aimed when
    // a test ends writes its notice during destruction.
    std::vector<Notice> notices;
    Owner first(notices, "first"), second(notices, "second");
    auto* target = new QelBase;
    // Aimed in the reverse of the declaration order, so the expected order can only come from the
    // aiming.
    second.pointer.set(target);
    first.pointer.set(target);
    delete target;
    EXPECT_EQ(first.pointer.target, nullptr);
    EXPECT_EQ(second.pointer.target, nullptr);
    EXPECT_EQ(notices, (std::vector<Notice>{{"second", EVENT_POINTER_CLEARED, &second.pointer},
                                            {"first", EVENT_POINTER_CLEARED, &first.pointer}}));
}

TEST(ObjectPointer, ReaimingMovesThePointerAndOnlyClearingTellsTheOwner)
{
    std::vector<Notice> notices;
    Owner owner(notices, "owner"), other(notices, "other");
    QelBase a, b;
    owner.pointer.set(&a);
    other.pointer.set(&a);
    owner.pointer.set(&a);  // to the end of the list, without a notice
    // The list is now other, then owner. Had the repeated aim been ignored, owner would still
    // stand first.
    EXPECT_EQ(a.pointers.lastChild, &owner.pointer);
    owner.pointer.set(&b);
    // First and last being the same pointer shows that nothing else is left in the list.
    EXPECT_EQ(a.pointers.firstChild, &other.pointer);
    EXPECT_EQ(a.pointers.lastChild, &other.pointer);
    EXPECT_EQ(b.pointers.firstChild, &owner.pointer);
    EXPECT_TRUE(notices.empty());

    other.pointer.set(nullptr);
    other.pointer.set(nullptr);  // already null: nothing more
    EXPECT_EQ(notices, (std::vector<Notice>{{"other", EVENT_POINTER_CLEARED, &other.pointer}}));
    EXPECT_EQ(a.pointers.firstChild, nullptr);
}

TEST(ObjectPointer, ADeletedOwnerLeavesTheTargetsListAndTellsItself)
{
    std::vector<Notice> notices;
    QelBase target;
    auto* owner = new Owner(notices, "owner");
    Owner stays(notices, "stays");
    owner->pointer.set(&target);
    // Second in the list behind the pointer about to go, so it shows that removing the front entry
    // keeps the rest linked.
    stays.pointer.set(&target);
    // Taken before the delete; afterwards the address is only compared, never followed.
    const void* ownersPointer = &owner->pointer;
    delete owner;
    EXPECT_EQ(notices, (std::vector<Notice>{{"owner", EVENT_POINTER_CLEARED, const_cast<void*>(ownersPointer)}}));
    EXPECT_EQ(target.pointers.firstChild, &stays.pointer);
    EXPECT_EQ(target.pointers.lastChild, &stays.pointer);
    stays.pointer.set(nullptr);
}
