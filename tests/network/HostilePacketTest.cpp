// Packets from a peer that break a rule are refused whole at the faulty message, and the object
// tree stays as it was.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <limits>

#include "NetworkFixture.h"
#include "core/objects/ClassInfo.h"
#include "core/net/EngineCalls.h"
#include "core/net/NetworkCalls.h"
#include "core/app/ResourceManager.h"
#include "core/net/TypedProperties.h"
#include "media/graphics/Renderable.h"
#include "media/images/Skin.h"
#include "support/FatalErrorCatcher.h"

namespace {

// The tree below an object as text: UIDs, children in brackets.
std::string shapeOf(const BasicLink* node)
{
    // Recurses depth first and writes siblings in list order, so two equal texts mean the same
    // objects under the same parents in the same order. An object 7 with the children 8 and 9
    // gives "7(8 9)", while a leaf gives just its number. The node must not be null.
    std::string text = std::to_string(static_cast<const QelBase*>(node)->objectUID);
    if (!node->firstChild) return text;
    text += "(";
    for (const BasicLink* child = node->firstChild; child; child = child->next) {
        if (child != node->firstChild) text += " ";
        text += shapeOf(child);
    }
    return text + ")";
}

// The smallest object with a pointer property whose pointee class is narrower than QelBase, so a
// test can offer it an object of the wrong class.
struct SkinHolder : QelBase {
    void registerProperties(PropertyContainer* container) override
    {
        // The property holds the address of the member, so a value it accepts lands straight in
        // `skin`.
        container->appendChild(new PropertyPointer(0, "skin", &skin, &Skin::classInfo));
    }
    Skin* skin = nullptr;
};

}  // namespace

// Sets up two groups of registered objects: a with b below it and c below b, all inside `tree`,
// and loose with its child inner, outside it. Together they offer a parented child, a free one and
// an ancestor to break the rules with. Tests write a packet through deliver() and then compare the
// shapes and links with those from before.
class HostilePackets : public NetworkTest {
protected:
    void SetUp() override
    {
        NetworkTest::SetUp();
        client = makeRole(false);
        a = add(client);
        b = add(client, a);
        c = add(client, b);
        // A registered object outside any tree, with a child of its own.
        loose = add(client);
        // Adding without a parent puts the object into the tree, so it is taken out again. It
        // stays registered, so packets can still name it by UID.
        tree->removeChild(loose);
        inner = add(client, loose);
    }
    void TearDown() override
    {
        // Read before the base class tears the tree down. A test may have linked loose into that
        // tree, in which case it goes with the tree, and neither reading its parent afterwards nor
        // deleting it again would be valid.
        const bool stillFree = loose->parent == nullptr;
        NetworkTest::TearDown();
        if (stillFree) delete loose;
    }

    // Builds a packet with the writer sequence (as the server would), reads it on the client and
    // returns whether it was taken; the packet read is kept in `read`.
    bool deliver(const std::function<void(Packet&)>& write, NetRole* reader = nullptr)
    {
        // The bytes are copied into a second packet, so the reader starts at the beginning with
        // nothing but what was written.
        Packet out(PACKET_NETWORK);
        write(out);
        // A writer that failed would also make the read fail, and a refusal would then prove
        // nothing about the rule under test.
        EXPECT_FALSE(out.failed());
        // Each delivery replaces the packet of the one before, so errorText() and treeWalkLeft
        // must be looked at before the next call.
        read = packetOf(std::vector<u8>(out.data(), out.data() + out.size()));
        return (reader ? reader : client)->readPacket(*read);
    }
    void header(Packet& p, i32 type)
    {
        // The message type takes two bits, the lower one first, which limits it to 0 to 3. For
        // type 2 a 0 is written, then a 1.
        u8 bits = u8(type);
        p.doBit(bits, 0);
        p.doBit(bits, 1);
    }
    // Writes only the start of a call. The test adds the rest in the order the call reads it: the
    // target's UID first, then its arguments.
    void call(Packet& p, ClassInfo* record)
    {
        header(p, MESSAGE_RPC);
        p.doClassID(record);
    }
    // Takes a bare number so that a test can name what does not exist, such as 999, or 0 for no
    // object. ref() is for objects at hand.
    static void uid(Packet& p, i32 value) { p.doUInt(value); }
    void ref(Packet& p, QelBase* o) { uid(p, o->objectUID); }
    // A plain engine object's record (state 0) naming the children.
    void childListRecord(Packet& p, QelBase* receiver, const std::vector<QelBase*>& children, i32 state = 0,
                         float time = 0)
    {
        // The order of the fields has to match what the reader takes from an object record:
        // receiver, state, time, the bit for children, then their UIDs. The children are written
        // unchecked, so a list that no real tree could produce can be sent.
        header(p, MESSAGE_OBJECT);
        ref(p, receiver);
        p.doInt(state);
        p.doHalfFloat(time);
        u8 hasChildren = 1;
        p.doBit(hasChildren, 0);
        for (QelBase* child : children) ref(p, child);
        // A UID of 0 ends the list.
        uid(p, 0);
    }
    // Free registered objects, each below the one before: a chain of the given length.
    QelBase* freeChain(i32 length)
    {
        QelBase* top = nullptr;
        // `last` is null in the first round, so that object lands in the tree and is taken out as
        // the top. Each later one is added below its predecessor. A length of 3 gives top, child
        // and grandchild, and a length of 0 gives null. The caller has to link the chain somewhere
        // or delete it.
        for (QelBase* last = nullptr; length-- > 0;) {
            QelBase* o = add(client, last);
            if (!last) tree->removeChild(top = o);
            last = o;
        }
        return top;
    }

    // The lines with the text that the log gained since the mark.
    size_t linesWith(const std::string& text, size_t logMark) const
    {
        // The mark is the log's size at an earlier moment, so the log must not have shrunk since:
        // substr throws if the mark lies past the end. Occurrences are counted, which equals lines
        // as long as the text appears once in each.
        const std::string log = engine.log().substr(logMark);
        size_t n = 0;
        for (size_t at = log.find(text); at != std::string::npos; at = log.find(text, at + 1)) ++n;
        return n;
    }

    NetRole* client = nullptr;
    QelBase *a = nullptr, *b = nullptr, *c = nullptr, *loose = nullptr, *inner = nullptr;
    // The packet last read by deliver(), null until the first delivery.
    std::unique_ptr<Packet> read;
};

// The baseline for the tests below: a call built with these helpers is accepted, so a later
// refusal comes from the broken rule and not from the way the packet was put together.
TEST_F(HostilePackets, aWellFormedCallIsTaken)
{
    const std::string before = shapeOf(tree);
    EXPECT_TRUE(deliver([&](Packet& p) {
        call(p, &RPCAddChild::classInfo);
        ref(p, a);
        ref(p, loose);
    }));
    EXPECT_EQ(loose->parent, a);
    EXPECT_NE(shapeOf(tree), before);
}

TEST_F(HostilePackets, callsThatBreakARuleAreRefusedAndChangeNothing)
{
    // The cases run one after another on the same objects, so each has to leave them as it found
    // them for the next to mean anything. UID 1 names the role itself.
    const std::pair<const char*, std::function<void(Packet&)>> cases[] = {
        {"a class that is not a call", [&](Packet& p) { call(p, &QelBase::classInfo); ref(p, a); }},
        {"the bare call class", [&](Packet& p) { call(p, &RPC::classInfo); }},
        {"a class id beyond the registry", [&](Packet& p) { header(p, 3); uid(p, 100000); }},
        {"an unknown target", [&](Packet& p) { call(p, &RPCDestroyChildren::classInfo); uid(p, 999); }},
        {"no target", [&](Packet& p) { call(p, &RPCDestroyChildren::classInfo); uid(p, 0); }},
        {"adding a child that has a parent", [&](Packet& p) { call(p, &RPCAddChild::classInfo); ref(p, a); ref(p, c); }},
        {"adding an ancestor below its descendant",
         [&](Packet& p) { call(p, &RPCAddChild::classInfo); ref(p, inner); ref(p, loose); }},
        {"adding an object below itself", [&](Packet& p) { call(p, &RPCAddChild::classInfo); ref(p, loose); ref(p, loose); }},
        {"removing a child from an object that is not its parent",
         [&](Packet& p) { call(p, &RPCRemoveChild::classInfo); ref(p, a); ref(p, c); }},
        {"deleting the call's target", [&](Packet& p) { call(p, &RPCUnregisterObject::classInfo); ref(p, b); ref(p, a); }},
        {"deleting the role", [&](Packet& p) { call(p, &RPCUnregisterObject::classInfo); ref(p, b); uid(p, 1); }},
        // The role has no parent, but its owner keeps it.
        {"handing the role to a parent", [&](Packet& p) { call(p, &RPCAddChild::classInfo); ref(p, a); uid(p, 1); }},
        {"a call cut short", [&](Packet& p) { call(p, &RPCSetState::classInfo); ref(p, a); }},
        {"an unknown message type", [&](Packet& p) { header(p, 1); uid(p, 1); }},
    };
    for (const auto& [what, write] : cases) {
        // loose is outside the tree, so its shape has to be taken separately for a change below it
        // to be noticed.
        const std::string before = shapeOf(tree) + shapeOf(loose);
        const i32 refusedBefore = client->packetsRefused;
        const bool taken = deliver(write);
        // Adding and removing against the tree rules are refused by the call itself.
        const bool refusedByCall = std::string(what).rfind("adding", 0) == 0 || std::string(what).rfind("removing", 0) == 0;
        // The outcome expected follows from the first word of the case's name, so renaming a case
        // can change what is checked. "handing the role to a parent" is also an add call, but its
        // name puts it among those that fail the whole packet.
        if (refusedByCall) {
            EXPECT_TRUE(taken) << what << ": the packet is sound, the call turns it down";
            EXPECT_EQ(client->packetsRefused, refusedBefore) << what;
        } else {
            EXPECT_FALSE(taken) << what;
            EXPECT_EQ(client->packetsRefused, refusedBefore + 1) << what;
        }
        EXPECT_EQ(shapeOf(tree) + shapeOf(loose), before) << what;
        EXPECT_EQ(loose->parent, nullptr) << what;
    }
    // The shapes do not show whether a UID still resolves, so the lookup checks that a was not
    // unregistered along the way.
    EXPECT_EQ(client->lookupObject(a->objectUID), a);
}

TEST_F(HostilePackets, theServerRefusesClientsCallsThatAreNotClientCallableAndObjectRecords)
{
    NetRole* server = makeRole(true);
    QelBase* object = add(server);
    // Differs from the 8 that is sent, so a call carried out despite the refusal would show.
    object->state = 3;
    EXPECT_FALSE(deliver(
        [&](Packet& p) {
            call(p, &RPCSetState::classInfo);
            ref(p, object);
            i32 s = 8;
            p.doInt(s);
        },
        server));
    EXPECT_EQ(object->state, 3);
    EXPECT_FALSE(deliver(
        [&](Packet& p) {
            header(p, MESSAGE_OBJECT);
            ref(p, object);
            // The object writes its own record, which makes it well formed. What is refused is a
            // record of this kind reaching the server.
            object->netSerialize(&p);
        },
        server));
    // The counter belongs to the role that read the packets, here the server, and both refusals
    // are on it.
    EXPECT_EQ(server->packetsRefused, 2);
}

TEST_F(HostilePackets, childListsTakeOnlyFreeObjectsOutsideTheReceiversAncestry)
{
    // An object record naming each kind of child that would break the tree.
    struct Case {
        const char* what;
        QelBase* receiver;
        std::vector<QelBase*> children;
    };
    // The last three lists, apart from the role's, matter for their order: loose is acceptable at
    // first and the fault comes with the second entry. A reader that linked children as it went
    // would leave loose below b.
    const Case cases[] = {
        {"a child that has a parent", b, {c}},
        {"the receiver itself", loose, {loose}},
        {"an ancestor of the receiver", inner, {loose}},
        {"the same child twice", b, {loose, loose}},
        {"a good child, then a bad one", b, {loose, a}},
        {"the role", b, {client}},
    };
    // Inside the loop c is the case and hides the fixture's object c, which the table above still
    // refers to.
    for (const Case& c : cases) {
        const std::string before = shapeOf(tree) + shapeOf(loose);
        // Kept for comparison because the record carries a state of 5 and a time of 2.0, which
        // must not stick when its children are refused.
        const i32 state = c.receiver->state;
        const double timeInState = c.receiver->timeInState;
        // The record's own fields, read before its children, are refused with them.
        EXPECT_FALSE(deliver([&](Packet& p) { childListRecord(p, c.receiver, c.children, 5, 2.0f); })) << c.what;
        EXPECT_EQ(shapeOf(tree) + shapeOf(loose), before) << c.what;
        EXPECT_EQ(c.receiver->state, state) << c.what;
        EXPECT_EQ(c.receiver->timeInState, timeInState) << c.what;
    }
}

TEST_F(HostilePackets, pointerPropertiesTakeOnlyTheirPointeeClass)
{
    auto* holder = add<SkinHolder>(client);
    auto* skin = add<Skin>(client);
    // A plain engine object where a skin belongs.
    Packet wrong(PACKET_NETWORK);
    // On the wire a pointer property is just a UID, so nothing in the bytes tells a from a skin.
    // The class can be checked only once the object has been looked up.
    i32 id = a->objectUID;
    wrong.doUInt(id);
    turnToReading(wrong);
    lend(client);
    // One container reads both packets. The failure is recorded in the packet, so the refused
    // value does not keep the property from taking the next.
    PropertyContainer* properties = holder->makePropertyContainer();
    properties->doValue(&wrong);
    EXPECT_TRUE(wrong.failed());
    EXPECT_EQ(holder->skin, nullptr);

    Packet right(PACKET_NETWORK);
    id = skin->objectUID;
    right.doUInt(id);
    turnToReading(right);
    properties->doValue(&right);
    EXPECT_FALSE(right.failed());
    EXPECT_EQ(holder->skin, skin);
    delete properties;
}

TEST_F(HostilePackets, rawAddressesUnknownResourcesAndBadMarkersAreRefused)
{
    QelBase* field = nullptr;
    // The packet is a local one, which shows that a raw pointer is turned down even there and not
    // just when it comes over the network.
    PropertyPointer raw(PROPERTY_RAWPOINTER, "raw", &field, &QelBase::classInfo);
    auto local = packetOf({0x78, 0x56, 0x34, 0x12}, PACKET_LOCAL);
    raw.doValue(local.get());
    EXPECT_EQ(local->errorText(), "Raw addresses are not accepted.");
    EXPECT_EQ(field, nullptr);

    // A resource property reads a name instead of a UID, so the key is written as a string and
    // quoted back in the error.
    PropertyPointer resource(PROPERTY_RESOURCE, "r", &field, &QelBase::classInfo);
    Packet key(PACKET_NETWORK);
    std::string name = "nothing-by-this-name";
    key.doUString(name);
    turnToReading(key);
    resource.doValue(&key);
    EXPECT_EQ(key.errorText(), "Could not find resource 'nothing-by-this-name'.");

    auto marker = packetOf({0x00, 0x00, 0x00, 0xFB, 0xFC, 0xFD, 0xFF, 0x00}, PACKET_PERSISTENT);
    QelBase fresh;
    // A persistent record is checked against a marker, and the error text is the condition that
    // did not hold.
    fresh.netSerialize(marker.get());
    EXPECT_EQ(marker->errorText(), "marker==0xfefdfcfb");
}

TEST_F(HostilePackets, aRefusedPacketLeavesTheRoleReadyForTheNext)
{
    // Both deliveries go to the same role, so anything left over from the refused packet would
    // disturb the reading of the call that follows.
    EXPECT_FALSE(deliver([&](Packet& p) { header(p, 2); }));
    EXPECT_TRUE(deliver([&](Packet& p) {
        call(p, &RPCSetState::classInfo);
        ref(p, c);
        i32 s = 4;
        p.doInt(s);
    }));
    EXPECT_EQ(c->state, 4);
}

TEST_F(HostilePackets, aRenderableRecordWithoutUsableNumbersIsRefusedAndKeepsItsValuesAndChildren)
{
    auto* sprite = add<Renderable>(client, a);
    sprite->bHasInvXform = 1;
    // The z of 3 is neither the default nor the spoilt value, so the checks below can tell a kept
    // position from one that was reset.
    sprite->setPosition(1, 2, 3);
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float infinity = std::numeric_limits<float>::infinity();
    // A float ends at about 3.4e38. 3e38 multiplied by itself is already past that, while 1e-15
    // cubed is about 1e-45, which a float can just hold but whose reciprocal, about 1e45, it
    // cannot.
    const std::pair<const char*, std::function<void(Renderable&)>> cases[] = {
        {"a scale of 0", [](Renderable& r) { r.scale.x = 0; }},
        {"a NaN scale", [&](Renderable& r) { r.scale.y = nan; }},
        {"an infinite position", [&](Renderable& r) { r.position.z = -infinity; }},
        {"a NaN rotation", [&](Renderable& r) { r.rotation.x = nan; }},
        {"scales whose product overflows", [](Renderable& r) { r.scale = {3e38f, 3e38f, 3e38f}; }},
        {"scales whose inverse overflows", [](Renderable& r) { r.scale = {1e-15f, 1e-15f, 1e-15f}; }},
        // Refused whether or not the object keeps an inverse.
        {"a NaN collision sensitivity without an inverse",
         [&](Renderable& r) { r.bHasInvXform = 0, r.collisionSensitivity = nan; }},
    };
    for (const auto& [what, spoil] : cases) {
        // The record is the sprite's own with one spoilt number, another state and the loose
        // object as a child.
        Packet out(PACKET_NETWORK);
        header(out, MESSAGE_OBJECT);
        ref(out, sprite);
        // Holds the sound values while the sprite is spoilt. The sprite has to carry the bad
        // number itself, because netSerialize writes from the object's own fields.
        Renderable saved;
        saved.collisionSensitivity = sprite->collisionSensitivity;
        saved.position = sprite->position, saved.rotation = sprite->rotation, saved.scale = sprite->scale;
        spoil(*sprite);
        sprite->state = 5, sprite->timeInState = 2;
        // Linked only while the record is written. If loose still had its parent when the packet
        // is read, the record would be refused for that reason, and the bad number would not be
        // tested.
        sprite->addChild(loose);
        sprite->netSerialize(&out);
        sprite->removeChild(loose);
        // Puts the sprite back before the packet is read, so any wrong value found afterwards can
        // only have come from the record.
        sprite->state = 0, sprite->timeInState = 0;
        sprite->collisionSensitivity = saved.collisionSensitivity;
        sprite->position = saved.position, sprite->rotation = saved.rotation, sprite->scale = saved.scale;
        // Ends the test at once, since an incomplete record would be refused whatever number it
        // held.
        ASSERT_FALSE(out.failed()) << what;

        auto in = packetOf(std::vector<u8>(out.data(), out.data() + out.size()));
        EXPECT_FALSE(client->readPacket(*in)) << what;
        // A NaN equals nothing, so these comparisons also fail if a NaN got through.
        EXPECT_EQ(sprite->scale.x, 1.0f) << what;
        EXPECT_EQ(sprite->scale.y, 1.0f) << what;
        EXPECT_EQ(sprite->position.z, 3.0f) << what;
        EXPECT_EQ(sprite->rotation.x, 0.0f) << what;
        EXPECT_EQ(sprite->collisionSensitivity, 1.0f) << what;
        EXPECT_EQ(sprite->state, 0) << what;
        EXPECT_EQ(sprite->timeInState, 0.0) << what;
        EXPECT_EQ(loose->parent, nullptr) << what;
        // The last case clears the flag and the saved values do not include it, so it is set again
        // here.
        sprite->bHasInvXform = 1;
        // What the game does next still finds an inverse.
        sprite->setPostScale(0.5f);
        // Undoes the 0.5 so that each case starts from the same post scale.
        sprite->setPostScale(1.0f);
    }
    // The same record with sound numbers is taken.
    Packet out(PACKET_NETWORK);
    header(out, MESSAGE_OBJECT);
    ref(out, sprite);
    sprite->scale = {2, 2, 2};
    sprite->netSerialize(&out);
    // Set back after writing, so the scale of 2 found below has to come from the packet.
    sprite->scale = {1, 1, 1};
    auto in = packetOf(std::vector<u8>(out.data(), out.data() + out.size()));
    EXPECT_TRUE(client->readPacket(*in));
    EXPECT_EQ(sprite->scale.x, 2.0f);
    // The inverse was rebuilt from the new scale: 1 / 2 is 0.5.
    EXPECT_EQ(sprite->invWorldMatrix.m[0][0], 0.5f);
}

TEST_F(HostilePackets, aRenderableRecordTakenLeavesTheGamesOwnTransformCallsAnInverse)
{
    auto* sprite = add<Renderable>(client, a);
    sprite->bHasInvXform = 1;
    sprite->updateVisual();
    struct Transform {
        Vector3 position, rotation, scale;
    };
    // The accepted rows mark the range: positions up to 1e5, rotations up to 1000 and scales from
    // 0.001 to 1000, each with either sign. Some refused rows could still be inverted as they
    // stand. 1.44e-13 cubed is about 3e-39, with a reciprocal of about 3.3e38, just inside a
    // float. Halving all three axes would multiply that by 8 and overflow.
    const struct {
        const char* what;
        Transform sent;
        bool taken;
    } cases[] = {
        {"scales (1, 1e19, 1e19)", {{}, {}, {1, 1e19f, 1e19f}}, false},
        {"scales (1e-19, 1e18, 1e18)", {{}, {}, {1e-19f, 1e18f, 1e18f}}, false},
        {"a uniform scale of 1.44e-13", {{}, {}, {1.44e-13f, 1.44e-13f, 1.44e-13f}}, false},
        {"a uniform scale of 1.8e-13", {{}, {}, {1.8e-13f, 1.8e-13f, 1.8e-13f}}, false},
        {"a uniform scale of 4e12", {{}, {}, {4e12f, 4e12f, 4e12f}}, false},
        {"a uniform scale of 6e12", {{}, {}, {6e12f, 6e12f, 6e12f}}, false},
        {"a position past the range", {{0, 2e5f, 0}, {}, {1, 1, 1}}, false},
        {"a rotation past the range", {{}, {0, 0, -2000}, {1, 1, 1}}, false},
        // The corners of the range are taken and leave room for the game's own calls.
        {"the largest of everything", {{1e5f, -1e5f, 1e5f}, {1000, 1000, -1000}, {1000, -1000, 1000}}, true},
        {"the smallest scales", {{1e5f, 1e5f, 0}, {}, {0.001f, 0.001f, -0.001f}}, true},
        {"mixed scales", {{-1e5f, 0, 0}, {3, 0, 1}, {0.001f, 1000, 1000}}, true},
    };
    // Ordinary calls with modest arguments. What matters is whether the transform left by the
    // record leaves enough room for them.
    const std::pair<const char*, std::function<void(Renderable&)>> calls[] = {
        {"setPosition(4, 0, 0)", [](Renderable& r) { r.setPosition(4, 0, 0); }},
        {"setPosition(640, 0, 0)", [](Renderable& r) { r.setPosition(640, 0, 0); }},
        {"setPostScale(0.5)", [](Renderable& r) { r.setPostScale(0.5f); }},
        {"setPostScale(0.25)", [](Renderable& r) { r.setPostScale(0.25f); }},
        {"setPostScale(2)", [](Renderable& r) { r.setPostScale(2); }},
        {"a parent matrix of scale 0.5", [](Renderable& r) { r.setParentMatrix(Matrix::scaling(0.5f, 0.5f, 0.5f)); }},
    };
    // Has to live as long as the loops below, where EXPECT_NO_THROW can notice a fatal error only
    // if it arrives as an exception.
    FatalErrorCatcher catcher;
    for (const auto& [what, sent, taken] : cases) {
        Packet out(PACKET_NETWORK);
        header(out, MESSAGE_OBJECT);
        ref(out, sprite);
        sprite->position = sent.position, sprite->rotation = sent.rotation, sprite->scale = sent.scale;
        sprite->netSerialize(&out);
        sprite->position = {}, sprite->rotation = {}, sprite->scale = {1, 1, 1};
        auto in = packetOf(std::vector<u8>(out.data(), out.data() + out.size()));
        EXPECT_EQ(client->readPacket(*in), taken) << what;
        // y is compared because it differs from 1 in each accepted row, so the reset value cannot
        // pass for a received one.
        EXPECT_EQ(sprite->scale.y, taken ? sent.scale.y : 1.0f) << what;
        // Each call the game makes on its own objects, at its own positions and scales, from the
        // transform the record left.
        const Vector3 received = sprite->position;
        for (const auto& [name, ordinary] : calls) {
            EXPECT_NO_THROW(ordinary(*sprite)) << what << ", then " << name;
            // Restores what the calls change, so each starts from the received transform and their
            // effects do not add up.
            sprite->position = received, sprite->postScale = {1, 1, 1}, sprite->parentMatrix = Matrix::identity();
        }
        const Vector3 origin, unit{1, 1, 1};
        // Returns the sprite to a plain transform before the next case.
        sprite->setSkinAndTransform(nullptr, &origin, &origin, &unit);
    }
}

TEST_F(HostilePackets, remoteAddsCannotMakeTheTreeDeeperThanTheBound)
{
    // A chain one level short of the bound, built by the remote calls themselves.
    QelBase* top = freeChain(1);
    QelBase* bottom = top;
    // Starts at 2 because top is the first level, and stops before the bound. With a bound of 10
    // it would add levels 2 to 9, leaving one level free.
    for (i32 level = 2; level < MAX_REMOTE_TREE_DEPTH; ++level) {
        QelBase* next = freeChain(1);
        ASSERT_TRUE(deliver([&](Packet& p) {
            call(p, &RPCAddChild::classInfo);
            ref(p, bottom);
            ref(p, next);
        })) << level;
        // Delivery alone does not prove the link, because an add that the call itself turns down
        // still leaves the packet taken.
        ASSERT_EQ(next->parent, bottom);
        bottom = next;
    }
    // One free object reaches the bound; a pair of them would pass it, by either way of adding.
    QelBase* single = freeChain(1);
    // Two levels below a bottom that is one short of the bound would end one past it.
    QelBase* pair = freeChain(2);
    const std::string before = shapeOf(top);
    EXPECT_FALSE(deliver([&](Packet& p) {
        call(p, &RPCAddChild::classInfo);
        ref(p, bottom);
        ref(p, pair);
    }));
    // single would fit by itself, but it shares the list with pair and so has to stay free as
    // well.
    EXPECT_FALSE(deliver([&](Packet& p) { childListRecord(p, bottom, {single, pair}); }));
    EXPECT_EQ(shapeOf(top), before);
    EXPECT_EQ(single->parent, nullptr);
    EXPECT_EQ(pair->parent, nullptr);
    EXPECT_TRUE(deliver([&](Packet& p) { childListRecord(p, bottom, {single}); }));
    EXPECT_EQ(single->parent, bottom);
    // The pair still fits one level up.
    EXPECT_TRUE(deliver([&](Packet& p) {
        call(p, &RPCAddChild::classInfo);
        // One level up there are two levels left, which is just what the pair needs.
        ref(p, static_cast<QelBase*>(bottom->parent));
        ref(p, pair);
    }));
    EXPECT_EQ(pair->parent, bottom->parent);
    lend(nullptr);
    // The chain was never part of the fixture's tree, so the test frees it. single and pair hang
    // below it by now and need no delete of their own.
    delete top;
}

TEST_F(HostilePackets, theRoleAndTreesHoldingItStayWhereTheirOwnerPutThem)
{
    // The owner has put the role below c, and given it a child of its own.
    c->addChild(client);
    QelBase* own = add(client, client);
    // The role is reached directly, as a child, and indirectly: b holds c, which holds the role.
    // Unlike a removal from the wrong parent, these fail the whole packet.
    const std::pair<const char*, std::function<void(Packet&)>> cases[] = {
        {"removing the role from its parent", [&](Packet& p) { call(p, &RPCRemoveChild::classInfo); ref(p, c); uid(p, 1); }},
        {"removing a tree holding the role", [&](Packet& p) { call(p, &RPCRemoveChild::classInfo); ref(p, a); ref(p, b); }},
        {"destroying children among which the role is",
         [&](Packet& p) { call(p, &RPCDestroyChildren::classInfo); ref(p, c); }},
        {"destroying the role's own children", [&](Packet& p) { call(p, &RPCDestroyChildren::classInfo); uid(p, 1); }},
    };
    for (const auto& [what, write] : cases) {
        const std::string before = shapeOf(tree);
        EXPECT_FALSE(deliver(write)) << what;
        EXPECT_EQ(shapeOf(tree), before) << what;
        EXPECT_EQ(client->parent, c) << what;
        // The role's own child is checked too, since destroying the role's children would leave
        // the role itself in place.
        EXPECT_EQ(own->parent, client) << what;
    }
    // Objects that do not hold the role are removed as before.
    EXPECT_TRUE(deliver([&](Packet& p) {
        call(p, &RPCRemoveChild::classInfo);
        ref(p, loose);
        ref(p, inner);
    }));
    EXPECT_EQ(inner->parent, nullptr);
    lend(nullptr);
    // No longer below loose, so TearDown would not reach it.
    delete inner;
    // The role is kept by its owner, so it leaves the tree before TearDown takes the tree apart.
    c->removeChild(client);
}

TEST_F(HostilePackets, aKeyOfControlBytesIsEscapedAndCutInTheLog)
{
    // The property points at the fixture's own loose, which TearDown still needs. This works
    // because a key that is not found leaves the field alone.
    PropertyPointer resource(PROPERTY_RESOURCE, "r", &loose, &QelBase::classInfo);
    Packet key(PACKET_NETWORK);
    std::string name = "x' forged.\n00:00:00 Forged: line\x1B[2J\r" + std::string(900, 'k');
    key.doUString(name);
    turnToReading(key);
    resource.doValue(&key);
    const std::string error = key.errorText();
    // Each control byte, and the quote, becomes a backslash, an x and two hex digits: the newline
    // turns into \x0A and the quote into \x27. Searching backwards from position 0 makes this a
    // test of how the error begins.
    EXPECT_EQ(error.rfind("Could not find resource 'x\\x27 forged.\\x0A00:00:00 Forged: line\\x1B[2J\\x0Dkkk", 0), 0u)
        << error;
    // The key's own quote cannot end the one that encloses it.
    EXPECT_EQ(std::count(error.begin(), error.end(), '\''), 2) << error;
    // The name has more than 900 characters, so the error can stay this short only if the key is
    // cut.
    EXPECT_LT(error.size(), 120u);
    // The cast matters where char is signed: a byte of 0x80 or more would be negative and fail the
    // comparison.
    for (const char ch : error) EXPECT_GE(u8(ch), 0x20) << error;
}

TEST_F(HostilePackets, aFloodOfRefusedPacketsLogsAFewLinesThenTheCount)
{
    const size_t logBefore = engine.log().size();
    const auto started = std::chrono::steady_clock::now();
    for (int i = 0; i < 1000; ++i) {
        auto in = packetOf({0x01});  // an unknown message type
        EXPECT_FALSE(client->readPacket(*in));
    }
    // The bound below allows for the seconds the flood may touch. One of 0.1 seconds can straddle
    // the edge between two, and size_t(2.1) gives 2 times the limit per second.
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    // A few lines for each second the flood took, however fast it came.
    EXPECT_LE(linesWith("Refused a packet", logBefore), size_t(NetRole::REFUSALS_LOGGED_PER_SECOND) * size_t(2 + seconds));
    EXPECT_GE(linesWith("Refused a packet", logBefore), size_t(NetRole::REFUSALS_LOGGED_PER_SECOND));
    // The throttle holds back log lines only, and the counter still takes in every refusal.
    EXPECT_EQ(client->packetsRefused, 1000);
    // The role reports what it held back when it goes.
    lend(nullptr);
    // Destroys the role, which makes it report what it held back. `client` must not be used after
    // this.
    roles.clear();
    EXPECT_GE(linesWith("more refusals were not logged.", logBefore), 1u);
}

TEST_F(HostilePackets, callsTurnedDownInASoundPacketShareTheThrottleOfRefusedPackets)
{
    const size_t logBefore = engine.log().size();
    const auto started = std::chrono::steady_clock::now();
    // One packet of calls that each break a tree rule: c has a parent, and a is not it.
    EXPECT_TRUE(deliver([&](Packet& p) {
        // Two thousand calls in all, none of which changes the tree, so the last is turned down
        // for the same reasons as the first.
        for (int i = 0; i < 1000; ++i) {
            call(p, &RPCAddChild::classInfo);
            ref(p, a);
            ref(p, c);
            call(p, &RPCRemoveChild::classInfo);
            ref(p, a);
            ref(p, c);
        }
    }));
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    EXPECT_EQ(c->parent, b);
    // Added up because both kinds of message draw on the same allowance. Counted apart, each could
    // stay within the limit while the two together went past it.
    const size_t lines = linesWith("Refused to add", logBefore) + linesWith("Refused to remove", logBefore);
    EXPECT_LE(lines, size_t(NetRole::REFUSALS_LOGGED_PER_SECOND) * size_t(2 + seconds));
    EXPECT_GE(lines, size_t(NetRole::REFUSALS_LOGGED_PER_SECOND));
    lend(nullptr);
    roles.clear();
    EXPECT_GE(linesWith("more refusals were not logged.", logBefore), 1u);
}

TEST_F(HostilePackets, whatAPacketMakesTheTreeChecksWalkIsBounded)
{
    // A free tree of a thousand objects, a root with the rest as its children.
    QelBase* wide = freeChain(1);
    // The root and 999 children make a thousand objects to walk, at a depth of only two.
    for (int i = 1; i < 1000; ++i) add(client, wide);
    // The returned writer keeps its own copies of the count and of `write`, so a lambda passed in
    // as a temporary stays usable. Whatever that lambda captured by reference still has to outlive
    // it.
    const auto repeated = [&](int times, const std::function<void(Packet&)>& write) {
        return [=](Packet& p) {
            for (int i = 0; i < times; ++i) write(p);
        };
    };
    const auto addWide = [&](Packet& p) {
        call(p, &RPCAddChild::classInfo);
        ref(p, a);
        ref(p, wide);
    };
    const auto listWide = [&](Packet& p) { childListRecord(p, a, {wide}); };
    const auto removeWide = [&](Packet& p) {
        call(p, &RPCRemoveChild::classInfo);
        ref(p, a);
        ref(p, wide);
    };
    // Linked once, the tree is walked once.
    for (const auto& link : {std::function<void(Packet&)>(addWide), std::function<void(Packet&)>(listWide)}) {
        // Taking the tree off again in the same packet leaves wide free for the other way of
        // linking.
        EXPECT_TRUE(deliver([&](Packet& p) { link(p), removeWide(p); }));
        EXPECT_EQ(wide->parent, nullptr);
    }
    // Linked and taken back again and again, each link walks it anew, until the packet's walk is
    // spent and the rest is refused.
    const struct {
        // The two ways stop with different errors: a call is reported by its class name, a record
        // by the walk itself.
        const char* how;
        std::function<void(Packet&)> write;
        std::string error;
    } repeats[] = {
        {"by calls", repeated(200, [&](Packet& p) { addWide(p), removeWide(p); }),
         "'" + RPCAddChild::classInfo.name + "' was refused."},
        {"by records", repeated(200, [&](Packet& p) { listWide(p), removeWide(p); }),
         "The packet's records walk too much of the tree."},
    };
    for (const auto& [how, write, error] : repeats) {
        EXPECT_FALSE(deliver(write)) << how;
        EXPECT_EQ(read->errorText(), error) << how;
        // Shows that the packet was refused because its allowance ran out. Two hundred rounds ask
        // for some 200,000 objects to be walked.
        EXPECT_LE(read->treeWalkLeft, 0) << how;
        // Each round ends with the removal, so a refusal at a link finds wide free.
        EXPECT_EQ(wide->parent, nullptr) << how;
        EXPECT_EQ(shapeOf(a), std::to_string(a->objectUID) + "(" + std::to_string(b->objectUID) + "(" +
                                  std::to_string(c->objectUID) + "))")
            << how;
    }
    // A deep receiver costs its ancestry each time, however small what is linked below it.
    QelBase* deep = freeChain(900);
    // freeChain returns the top, so the lowest object has to be found by following the first
    // children.
    QelBase* bottom = deep;
    while (bottom->firstChild) bottom = static_cast<QelBase*>(bottom->firstChild);
    QelBase* leaf = freeChain(1);
    const auto addLeaf = [&](Packet& p) {
        call(p, &RPCAddChild::classInfo);
        ref(p, bottom);
        ref(p, leaf);
    };
    const auto removeLeaf = [&](Packet& p) {
        call(p, &RPCRemoveChild::classInfo);
        ref(p, bottom);
        ref(p, leaf);
    };
    // Only one leaf is linked each time, but the check climbs about 900 ancestors, so 200 rounds
    // ask for some 180,000 steps.
    const struct {
        const char* how;
        std::function<void(Packet&)> write;
    } deepLinks[] = {
        {"by calls", repeated(200, [&](Packet& p) { addLeaf(p), removeLeaf(p); })},
        {"by records", repeated(200, [&](Packet& p) { childListRecord(p, bottom, {leaf}), removeLeaf(p); })},
    };
    for (const auto& [how, write] : deepLinks) {
        EXPECT_FALSE(deliver(write)) << how;
        EXPECT_LE(read->treeWalkLeft, 0) << how;
        EXPECT_EQ(leaf->parent, nullptr) << how;
    }
    lend(nullptr);
    delete deep;
    // Free after the last removal, so deleting the chain does not take it along.
    delete leaf;
    // Lent again because more packets are delivered below.
    lend(client);
    // Calls that the call itself turns down walk nothing, however large the tree they name.
    a->addChild(wide);
    EXPECT_TRUE(deliver(repeated(200, [&](Packet& p) {
        call(p, &RPCAddChild::classInfo);
        ref(p, b);
        ref(p, wide);
    })));
    // wide has a parent by now, so the call turns each add down before any walk starts, and the
    // allowance is still whole after 200 of them.
    EXPECT_EQ(read->treeWalkLeft, Packet::TREE_WALK_PER_READ);
    EXPECT_EQ(wide->parent, a);
    // Unlinked first, so that the test can delete wide without the fixture's tree still holding
    // it.
    a->removeChild(wide);
    lend(nullptr);
    delete wide;
}
