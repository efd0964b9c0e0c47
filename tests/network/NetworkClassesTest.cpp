/*
 * Checks the class records that let network code find a class by number and create its objects.
 * The first test compares a table of expected names, hashes, parents and factories with the static
 * records, then numbers the whole registry and checks its size. The second creates calls through
 * their factories and looks at the flags that say where a call may run and who may send it.
 * Neither needs a role or a packet.
 */
#include <gtest/gtest.h>

#include "core/objects/ClassInfo.h"
#include "core/net/EngineCalls.h"
#include "core/net/NetRoleState.h"
#include "core/net/NetworkCalls.h"
#include "core/net/Property.h"
#include "core/net/QelNetwork.h"
#include "core/net/TypedProperties.h"

TEST(NetworkClasses, areRegisteredWithTheirHashParentAndFactory)
{
    struct Case {
        ClassInfo* record;
        const char* name;
        u32 hash;
        ClassInfo* parent;
        // Whether the class can be created from its record alone. In the table the property
        // classes cannot, while the calls and NetRoleState can.
        bool factory;
    };
    // There are two kinds of name. A readable one has its hash computed from the text, while one
    // with an underscore spells the hash itself in eight lowercase hex digits, so "_04790976" goes
    // with 0x04790976, leading zero included.
    const Case cases[] = {
        {&QelNetwork::classInfo, "QelNetwork", classNameHash("QelNetwork"), nullptr, false},
        {&RPC::classInfo, "RPC", classNameHash("RPC"), nullptr, true},
        {&Property::classInfo, "Property", classNameHash("Property"), &QelBase::classInfo, false},
        {&PropertyContainer::classInfo, "PropertyContainer", classNameHash("PropertyContainer"), &Property::classInfo, false},
        {&PropertyInt::classInfo, "PropertyInt", classNameHash("PropertyInt"), &Property::classInfo, false},
        {&PropertyDouble::classInfo, "PropertyDouble", classNameHash("PropertyDouble"), &Property::classInfo, false},
        {&PropertyFloat::classInfo, "PropertyFloat", classNameHash("PropertyFloat"), &Property::classInfo, false},
        {&PropertyDWORD::classInfo, "PropertyDWORD", classNameHash("PropertyDWORD"), &Property::classInfo, false},
        {&PropertyUColor::classInfo, "PropertyUColor", classNameHash("PropertyUColor"), &Property::classInfo, false},
        {&PropertyPointer::classInfo, "PropertyPointer", classNameHash("PropertyPointer"), &Property::classInfo, false},
        {&NetRoleState::classInfo, "_04790976", 0x04790976, &QelBase::classInfo, true},
        {&RPCDestroyChildren::classInfo, "_ae3f6255", 0xae3f6255, &RPC::classInfo, true},
        {&RPCAddChild::classInfo, "_02468b57", 0x02468b57, &RPC::classInfo, true},
        {&RPCRemoveChild::classInfo, "_98af025c", 0x98af025c, &RPC::classInfo, true},
        {&RPCRemoteCallA::classInfo, "_67719ab0", 0x67719ab0, &RPC::classInfo, true},
        {&RPCRemoteCallB::classInfo, "_9a4605a1", 0x9a4605a1, &RPC::classInfo, true},
        {&RPCSetState::classInfo, "_21ae2a05", 0x21ae2a05, &RPC::classInfo, true},
        {&RPCGotoState::classInfo, "_7b13321b", 0x7b13321b, &RPC::classInfo, true},
        {&RPCSeedRandom::classInfo, "_cfad751b", 0xcfad751b, &RPC::classInfo, true},
        {&RPCUnregisterObject::classInfo, "_4472ef3a", 0x4472ef3a, &RPC::classInfo, true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.record->name, c.name);
        EXPECT_EQ(c.record->hash, c.hash) << c.name;
        EXPECT_EQ(c.record->parent, c.parent) << c.name;
        EXPECT_EQ(c.record->factory != nullptr, c.factory) << c.name;
    }
    // With the network classes every class of the engine is registered.
    ClassRegistry::instance()->numberClasses();
    // Counts the classes of the whole engine, of which the table lists 20, so adding or removing a
    // class anywhere means changing this number.
    EXPECT_EQ(ClassRegistry::instance()->records.size(), 47u);
    EXPECT_FALSE(ClassRegistry::instance()->bBadClasses);
}

TEST(NetworkClasses, callFactoriesMakeCallsForBothSides)
{
    for (ClassInfo* record : {&RPCAddChild::classInfo, &RPCSeedRandom::classInfo, &RPCGotoState::classInfo}) {
        RPC* call = static_cast<RPC*>(record->factory());
        // The new object has to lead back to the very record it was made from, which a factory
        // copied from another class would not do.
        EXPECT_EQ(call->getClass(), record);
        // Server and clients both run these calls, but a client may not send them.
        EXPECT_TRUE(call->bServer && call->bClients && !call->bClientCallable) << record->name;
        delete call;
    }
    RPC* base = static_cast<RPC*>(RPC::classInfo.factory());
    // The bare class has a factory too, but with every flag off its object is meant for neither
    // side.
    EXPECT_FALSE(base->bServer || base->bClients || base->bClientCallable);
    delete base;
}
