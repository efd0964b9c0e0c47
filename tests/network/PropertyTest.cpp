/*
 * Checks the properties that bind an object's fields by address and carry them to and from text
 * and packets. The first tests use single properties and a container over local variables; the
 * later ones fill a whole object on a server role, write its record and read it into another
 * object under a client role. Both objects register the same properties in the same order, which
 * is what lines the fields up on the wire. References travel as UIDs, so the two roles must have
 * given out matching numbers before the record is read.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "NetworkFixture.h"
#include "core/app/ResourceManager.h"
#include "core/net/TypedProperties.h"
#include "media/graphics/Renderable.h"
#include "media/images/Skin.h"

namespace {

// A renderable with a field of every property type besides its own.
struct Sample : Renderable {
    // The base class registers first, so its fields come before these ones. A property keeps the
    // address of its field, so the object has to outlive the container's use.
    void registerProperties(PropertyContainer* container) override
    {
        Renderable::registerProperties(container);
        container->appendChild(new PropertyInt(PROPERTY_UNSIGNED, "count", &count));
        container->appendChild(new PropertyDouble(0, "exact", &exact));
        addPropertyDouble(container, "halved", &halved);
        container->appendChild(new PropertyFloat(PROPERTY_HALF, "small", &small));
        addPropertyDWORD(container, "bits", &bits);
        addPropertyPointer(container, "friend", &buddy);
        // Raw pointers are a local-copy form; a network packet sends the UID instead.
        container->appendChild(new PropertyPointer(PROPERTY_RAWPOINTER, "raw", &raw, &QelBase::classInfo));
    }
    i32 count = 0;
    double exact = 0;
    double halved = 0;
    float small = 0;
    u32 bits = 0;
    QelBase* buddy = nullptr;
    QelBase* raw = nullptr;
};

// Writing may also change the field the property is bound to, as the doubles below show, so
// callers should not expect it to be untouched.
std::string wireOf(Property& p)
{
    Packet packet(PACKET_NETWORK);
    p.doValue(&packet);
    return hexOf(packet);
}

}  // namespace

TEST(Properties, textForms)
{
    PropertyContainer empty(0, "c");
    EXPECT_EQ(empty.toString(), "(empty)");
    i32 n = 5;
    empty.appendChild(new PropertyInt(0, "n", &n));
    // A container's text only tells whether it has children; the value of n does not appear.
    EXPECT_EQ(empty.toString(), "...");

    double d = 0;
    PropertyDouble pd(0, "d", &d);
    // The property reads d through its address, so one property serves all the values. Whole
    // numbers keep a ".0".
    for (auto [value, text] : {std::pair{1.5, "1.5"}, {2.0, "2.0"}, {0.0, "0.0"}, {-0.25, "-0.25"}}) {
        d = value;
        EXPECT_EQ(pd.toString(), text);
    }
    float f = 0.1f;
    // Nine significant digits identify a float exactly, which is why the rounding of 0.1f shows up
    // in the text.
    EXPECT_EQ(PropertyFloat(0, "f", &f).toString(), "0.100000001");

    PropertyInt pi(0, "n", &n);
    // Text that holds no number leaves the field as it was instead of setting it to 0.
    pi.fromString("abc");
    EXPECT_EQ(n, 5);
    pi.fromString("-17");
    EXPECT_EQ(n, -17);
    u32 colour = 0;
    PropertyUColor pc(0, "c", &colour);
    pc.fromString("ff00ff80");
    EXPECT_EQ(pc.toString(), "ff00ff80");
}

TEST(Properties, integersAndDoublesOnTheWire)
{
    // The same number has two wire forms. The signed one has six bits in its first byte, so 300 is
    // 4 * 64 + 44 and ends in 04; the unsigned one is 2 * 128 + 44 and ends in 02.
    i32 v = 300;
    PropertyInt unsignedInt(PROPERTY_UNSIGNED, "u", &v);
    PropertyInt signedInt(0, "s", &v);
    EXPECT_EQ(wireOf(unsignedInt), "AC 02");
    EXPECT_EQ(wireOf(signedInt), "AC 04");

    // Writing rounds the bound double to single precision as well.
    double d = 0.1;
    PropertyDouble pd(0, "d", &d);
    EXPECT_EQ(wireOf(pd), "CD CC CC 3D");
    EXPECT_EQ(d, double(0.1f));
    // The 16-bit clamping does not reach the field.
    double tiny = 1e-6;
    PropertyDouble half(PROPERTY_HALF, "h", &tiny);
    EXPECT_EQ(wireOf(half), "10 00");
    // The wire holds 0x0010, which reads back as about 3.1e-5, but the field is only rounded to
    // single precision and stays near 1e-6.
    EXPECT_EQ(tiny, double(1e-6f));
}

TEST(Properties, containerWalkLeavesOutFlaggedChildrenByDirection)
{
    i32 a = 1, b = 2, c = 3, d = 4;
    PropertyContainer container(0, "c");
    container.appendChild(new PropertyInt(PROPERTY_NONETWORK, "a", &a));
    container.appendChild(new PropertyInt(PROPERTY_WRITEONLY, "b", &b));
    container.appendChild(new PropertyInt(PROPERTY_READONLY, "c", &c));
    container.appendChild(new PropertyInt(0, "d", &d));
    // Not a network packet, and still the NONETWORK child stays out.
    Packet packet(PACKET_PERSISTENT);
    container.doValue(&packet);
    // Written are b and d. The read-only c is skipped in this direction and takes part in the next
    // one.
    EXPECT_EQ(hexOf(packet), "02 04");

    b = c = d = 0;
    // The two bytes go to c and d. The write-only b consumes none, otherwise it would take the 5
    // and shift the rest.
    auto in = packetOf({0x05, 0x06}, PACKET_PERSISTENT);
    container.doValue(in.get());
    EXPECT_EQ(b, 0);
    EXPECT_EQ(c, 5);
    EXPECT_EQ(d, 6);
}

class PointerProperties : public NetworkTest {};

TEST_F(PointerProperties, textNamesResourcesNullOrAddresses)
{
    // Added without a role: the lookups here go through the resource manager by name, and no UID
    // is involved.
    auto* skin = add<Skin>(nullptr);
    qel->pResourceManager->addResource("ship", skin);
    QelBase* field = nullptr;
    PropertyPointer p(0, "p", &field, &QelBase::classInfo);
    EXPECT_EQ(p.toString(), "NULL");
    p.fromString("ship");
    EXPECT_EQ(field, skin);
    EXPECT_EQ(p.toString(), "ship");
    field = tree;
    char address[32];
    // The text form pads to eight hex digits and grows for longer addresses; 32 characters hold a
    // 64-bit one with its terminator.
    std::snprintf(address, sizeof address, "%08llx", static_cast<unsigned long long>(reinterpret_cast<uintptr_t>(tree)));
    EXPECT_EQ(p.toString(), address);
    p.fromString("ff");
    EXPECT_EQ(field, tree);
    // An address typed in from outside is never used.
    p.fromString("7fff12345678");
    EXPECT_EQ(field, tree);
    // Zero is the one number that is taken, and it means null.
    p.fromString("0");
    EXPECT_EQ(field, nullptr);

    // A resource of another class than the pointee is not taken.
    Skin* typed = nullptr;
    // The field is a Skin pointer, so storing a plain QelBase in it would let later code use
    // members the object does not have. The class given to the property is what the check compares
    // with.
    PropertyPointer skinOnly(0, "s", &typed, &Skin::classInfo);
    qel->pResourceManager->addResource("plain", tree);
    skinOnly.fromString("plain");
    EXPECT_EQ(typed, nullptr);
    skinOnly.fromString("ship");
    EXPECT_EQ(typed, skin);
}

class RecordRoundTrip : public NetworkTest {};

TEST_F(RecordRoundTrip, everyPropertyTypeAndTheChildListTravelThroughNetSerialize)
{
    auto* skin = add<Skin>(nullptr);
    qel->pResourceManager->addResource("ship", skin);

    NetRole* server = makeRole(true);
    // A fresh role gives out UIDs from 2 upwards, so source is 2, firstChild 3 and secondChild 4;
    // the unregistered child takes no number.
    auto* source = add<Sample>(server);
    QelBase* firstChild = add(server, source);
    add(nullptr, source);  // unregistered: a network record leaves it out
    QelBase* secondChild = add(server, source);
    // Values such as 2.5, 0.75 and 640 are exact even as half floats, so the comparisons below can
    // be exact. The 0.1 in exact is not, and arrives rounded to a float.
    source->state = 7;
    source->timeInState = 2.5;
    source->collisionSensitivity = 0.75f;
    source->position = {10, -20, 0.5f};
    source->rotation = {0, 0, 1.25f};
    source->scale = {2, 3, 1};
    source->color = 0x80FF4020;
    source->pSkin = static_cast<Skin*>(skin);
    source->count = 123456;
    source->exact = 0.1;
    source->halved = 640.0;
    source->small = 0.5f;
    source->bits = 0xDEADBEEF;
    source->buddy = firstChild;
    source->raw = secondChild;

    Packet packet(PACKET_NETWORK);
    source->netSerialize(&packet);
    ASSERT_FALSE(packet.failed());

    // The receiving side: a fresh object and two free objects under the same UIDs.
    auto* target = new Sample();
    QelBase* existing = new QelBase();
    target->addChild(existing);
    QelBase* receivedFirst = new QelBase();
    QelBase* receivedSecond = new QelBase();
    // Making the client role also makes it the current one, so the UIDs in the packet are looked
    // up among its objects when the record is read.
    NetRole* client = makeRole(false);
    tree->addChild(target);
    // The order must match the server's registrations, so that the numbers 2, 3 and 4 stand for
    // the corresponding objects.
    client->registerObject(target);
    client->registerObject(receivedFirst);
    client->registerObject(receivedSecond);
    ASSERT_EQ(receivedSecond->objectUID, secondChild->objectUID);

    // The counter belongs to the whole engine, so only its increase says anything about this read.
    const i32 updatesBefore = qel->visualUpdates;
    turnToReading(packet);
    target->netSerialize(&packet);
    ASSERT_FALSE(packet.failed()) << packet.errorText();
    EXPECT_EQ(packet.bytesLeft(), 0);

    EXPECT_EQ(target->state, 7);
    EXPECT_EQ(target->timeInState, 2.5);
    EXPECT_EQ(target->collisionSensitivity, 0.75f);
    EXPECT_EQ(target->position.y, -20.0f);
    EXPECT_EQ(target->rotation.z, 1.25f);
    EXPECT_EQ(target->scale.y, 3.0f);
    EXPECT_EQ(target->color, 0x80FF4020u);
    // The skin is registered with neither role; both sides find it as the same shared resource.
    EXPECT_EQ(target->pSkin, skin);
    EXPECT_EQ(target->count, 123456);
    EXPECT_EQ(target->exact, double(0.1f));
    EXPECT_EQ(target->halved, 640.0);
    EXPECT_EQ(target->small, 0.5f);
    EXPECT_EQ(target->bits, 0xDEADBEEFu);
    EXPECT_EQ(target->buddy, receivedFirst);
    EXPECT_EQ(target->raw, receivedSecond);
    // The received children follow the ones the object had.
    EXPECT_EQ(target->firstChild, existing);
    EXPECT_EQ(existing->next, receivedFirst);
    EXPECT_EQ(receivedFirst->next, receivedSecond);
    EXPECT_EQ(target->lastChild, receivedSecond);
    EXPECT_EQ(receivedFirst->parent, target);
    // Reading rebuilt the transform.
    EXPECT_EQ(qel->visualUpdates, updatesBefore + 1);
    EXPECT_EQ(target->worldMatrix.m[3][0], 10.0f);
}

TEST_F(RecordRoundTrip, persistentRecordsCarryTheMarkerAndEveryChild)
{
    NetRole* role = makeRole(true);
    QelBase* parent = add(role);
    QelBase* child = add(role, parent);
    Packet packet(PACKET_PERSISTENT);
    parent->netSerialize(&packet);
    // state 0, timeInState 0000, the marker, the has-children bit, the child, none.
    ASSERT_EQ(child->objectUID, 3);
    EXPECT_EQ(hexOf(packet), "00 00 00 FB FC FD FE 01 03 00");
}
