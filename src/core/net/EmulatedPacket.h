#pragma once
// A datagram between two emulated local-host connections, waiting in the network manager's queue.
#include <vector>

#include "core/net/NetAddress.h"
#include "core/objects/QelBase.h"

class EmulatedPacket : public QelBase {
public:
    NetAddress destination;
    NetAddress source;
    std::vector<u8> bytes;
};
