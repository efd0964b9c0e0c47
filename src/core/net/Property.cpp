/*
 * Two walks pass a packet down a tree of properties: netSerialize hands it to the children after
 * testing the flags against the packet's mode, and PropertyContainer::doValue has each eligible
 * child read or write its own value. The base value methods are empty defaults, so a subclass that
 * stands for a field must override them. Child order is the field order, so it has to match on
 * both ends.
 */
#include "core/net/Property.h"

#include "core/objects/ChildIterator.h"
#include "core/objects/ClassInfo.h"
#include "core/net/Packet.h"

QEL_REGISTER_CLASS(Property, QelBase, nullptr);
QEL_REGISTER_CLASS(PropertyContainer, Property, nullptr);

Property::Property(std::string propertyName, i32 propertyFlags) : flags(propertyFlags), name(std::move(propertyName)) {}

ClassInfo* Property::getClassInfo()
{
    return &classInfo;
}

Property::~Property() = default;

void Property::netSerialize(Packet* packet)
{
    // Returning before the loop also cuts off everything below this property.
    if ((flags & PROPERTY_NONETWORK) && (packet->modeFlags & PACKET_NETWORK)) return;
    if ((flags & PROPERTY_NOLOCAL) && (packet->modeFlags & PACKET_LOCAL)) return;
    ChildIterator children(this, 0);
    while (BasicLink* child = children.next()) static_cast<QelBase*>(child)->netSerialize(packet);
}

void Property::doValue(Packet*) {}

std::string Property::toString()
{
    return "";
}

void Property::fromString(const std::string&) {}

PropertyContainer::PropertyContainer(i32 propertyFlags, std::string propertyName)
    : Property(std::move(propertyName), propertyFlags)
{
}

ClassInfo* PropertyContainer::getClassInfo()
{
    return &classInfo;
}

void PropertyContainer::doValue(Packet* packet)
{
    ChildIterator children(this, 0);
    while (BasicLink* link = children.next()) {
        auto* child = static_cast<Property*>(link);
        // Either flag excludes the child here whatever the packet's mode.
        if (child->flags & (PROPERTY_NONETWORK | PROPERTY_NOLOCAL)) continue;
        if ((child->flags & PROPERTY_WRITEONLY) && !packet->bWriting) continue;
        if ((child->flags & PROPERTY_READONLY) && packet->bWriting) continue;
        child->doValue(packet);
    }
}

std::string PropertyContainer::toString()
{
    return firstChild ? "..." : "(empty)";
}
