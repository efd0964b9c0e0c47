#include "core/net/NetRoleState.h"

#include "core/objects/ClassInfo.h"
#include "core/engine/Formatting.h"
#include "core/net/NetRole.h"
#include "core/net/Packet.h"
#include "core/net/QelNetwork.h"
#include "core/net/TypedProperties.h"

QEL_REGISTER_CLASS_HASH(NetRoleState, "_04790976", 0x04790976u, QelBase, NetRoleState::create);

void* NetRoleState::create()
{
    return static_cast<void*>(static_cast<QelBase*>(new NetRoleState));
}

ClassInfo* NetRoleState::getClassInfo()
{
    return &classInfo;
}

void NetRoleState::registerProperties(PropertyContainer* container)
{
    QelBase::registerProperties(container);
    // Written from the role; read into a field of our own, which netSerialize hands on.
    NetRole* role = THEROLE;
    receivedNextObjectUID = role ? role->nextObjectUID : 0;
    container->appendChild(new PropertyInt(PROPERTY_UNSIGNED, "THEROLE->nextObjectUID", &receivedNextObjectUID));
}

void NetRoleState::checkReceivedProperties(Packet* packet)
{
    NetRole* role = THEROLE;
    if (!role || role->bServer) return;
    // A counter that would hand out a UID in use, or run out, would break the map.
    if (!role->acceptsNextObjectUID(receivedNextObjectUID))
        packet->fail(format("Next object ID %d is refused.", receivedNextObjectUID));
}

void NetRoleState::netSerialize(Packet* packet)
{
    QelBase::netSerialize(packet);
    if (packet->bWriting || packet->failed()) return;
    NetRole* role = THEROLE;
    if (role && !role->bServer) role->nextObjectUID = receivedNextObjectUID;
}
