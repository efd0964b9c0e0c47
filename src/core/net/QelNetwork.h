#pragma once
// The engine's network service: starts and stops the socket library, reads the network section
// of the user configuration, holds the current network role (THEROLE) through which remote calls
// and object references work, and keeps the queue of datagrams between emulated local-host
// connections.
#include <string>

#include "core/net/NetAddress.h"
#include "core/engine/Qel.h"
#include "core/objects/QelBase.h"

class ClassInfo;
class NetRole;

class QelNetwork {
public:
    QelNetwork();
    virtual ClassInfo* getClassInfo();
    virtual ~QelNetwork();
    QelNetwork(const QelNetwork&) = delete;
    QelNetwork& operator=(const QelNetwork&) = delete;

    // The symbolic name of a socket error; an unknown code is logged and gives "".
    static std::string getWSAErrorString(int error);
    // Removes the queued datagrams addressed to the closing connection's address.
    void flushEmulatedPackets(const NetAddress& address);

    static ClassInfo classInfo;

    bool bEmulateLocalhost = true;
    NetRole* pCurrentRole = nullptr;  // lent by its owner; null when no role is active
    u16 nextEmulatedPort = 1;
    QelBase emulatedQueue;  // the queued datagrams, oldest first
};

// The current network role, or null (also while there is no engine or network manager).
inline NetRole* currentNetRole()
{
    return qel && qel->pQelNetwork ? qel->pQelNetwork->pCurrentRole : nullptr;
}
#define THEROLE (currentNetRole())
