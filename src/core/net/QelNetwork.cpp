/*
 * Socket start-up and shutdown are tied to the lifetime of one object: the constructor starts the
 * library and insists on version 1.1, and the destructor stops it. Error names come from two
 * constant tables indexed by the code minus its base, so that lookup needs no instance. Emulated
 * datagrams wait as children of emulatedQueue, and flushEmulatedPackets drops those bound for one
 * address, going through the current role for those with a positive objectUID.
 */
#include "core/net/QelNetwork.h"

#include "core/objects/ChildIterator.h"
#include "core/objects/ClassInfo.h"
#include "core/net/EmulatedPacket.h"
#include "core/engine/ErrorManager.h"
#include "core/engine/Logger.h"
#include "core/files/MemoryIniFile.h"
#include "core/net/NetRole.h"
#include "core/net/NetworkCalls.h"
#include "platform/net/Sockets.h"

QEL_REGISTER_CLASS(QelNetwork, QelNetwork, nullptr);

namespace {

// The names of the socket errors from 10004 and from 11001 on; a gap is an unnamed code.
const char* const ERRORS_10000[] = {
    nullptr, nullptr, nullptr, nullptr, "WSAEINTR", nullptr, nullptr, nullptr, nullptr, "WSAEBADF",
    nullptr, nullptr, nullptr, "WSAEACCES", "WSAEFAULT", nullptr, nullptr, nullptr, nullptr, nullptr,
    nullptr, nullptr, "WSAEINVAL", nullptr, "WSAEMFILE", nullptr, nullptr, nullptr, nullptr, nullptr,
    nullptr, nullptr, nullptr, nullptr, nullptr, "WSAEWOULDBLOCK", "WSAEINPROGRESS", "WSAEALREADY",
    "WSAENOTSOCK", "WSAEDESTADDRREQ", "WSAEMSGSIZE", "WSAEPROTOTYPE", "WSAENOPROTOOPT",
    "WSAEPROTONOSUPPORT", "WSAESOCKTNOSUPPORT", "WSAEOPNOTSUPP", "WSAEPFNOSUPPORT", "WSAEAFNOSUPPORT",
    "WSAEADDRINUSE", "WSAEADDRNOTAVAIL", "WSAENETDOWN", "WSAENETUNREACH", "WSAENETRESET",
    "WSAECONNABORTED", "WSAECONNRESET", "WSAENOBUFS", "WSAEISCONN", "WSAENOTCONN", "WSAESHUTDOWN",
    "WSAETOOMANYREFS", "WSAETIMEDOUT", "WSAECONNREFUSED", "WSAELOOP", "WSAENAMETOOLONG", "WSAEHOSTDOWN",
    "WSAEHOSTUNREACH", "WSAENOTEMPTY", "WSAEPROCLIM", "WSAEUSERS", "WSAEDQUOT", "WSAESTALE", "WSAEREMOTE",
    nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
    nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
    "WSASYSNOTREADY", "WSAVERNOTSUPPORTED", "WSANOTINITIALISED", nullptr, nullptr, nullptr, nullptr,
    nullptr, nullptr, nullptr, "WSAEDISCON", "WSAENOMORE", "WSAECANCELLED", "WSAEINVALIDPROCTABLE",
    "WSAEINVALIDPROVIDER", "WSAEPROVIDERFAILEDINIT", "WSASYSCALLFAILURE", "WSASERVICE_NOT_FOUND",
    "WSATYPE_NOT_FOUND", "WSA_E_NO_MORE", "WSA_E_CANCELLED", "WSAEREFUSED",
};
// The index is the code minus 10000, so 113 entries end at 10112 and 10054 finds WSAECONNRESET at
// index 54. An entry added or dropped would shift every name after it; the check catches a change
// in the number.
static_assert(sizeof(ERRORS_10000) / sizeof(ERRORS_10000[0]) == 113);

const char* const ERRORS_11001[] = {
    "WSAHOST_NOT_FOUND", "WSATRY_AGAIN", "WSANO_RECOVERY", "WSANO_DATA", "WSA_QOS_RECEIVERS",
    "WSA_QOS_SENDERS", "WSA_QOS_NO_SENDERS", "WSA_QOS_NO_RECEIVERS", "WSA_QOS_REQUEST_CONFIRMED",
    "WSA_QOS_ADMISSION_FAILURE", "WSA_QOS_POLICY_FAILURE", "WSA_QOS_BAD_STYLE", "WSA_QOS_BAD_OBJECT",
    "WSA_QOS_TRAFFIC_CTRL_ERROR", "WSA_QOS_GENERIC_ERROR", "WSA_QOS_ESERVICETYPE", "WSA_QOS_EFLOWSPEC",
    "WSA_QOS_EPROVSPECBUF", "WSA_QOS_EFILTERSTYLE", "WSA_QOS_EFILTERTYPE", "WSA_QOS_EFILTERCOUNT",
    "WSA_QOS_EOBJLENGTH", "WSA_QOS_EFLOWCOUNT", "WSA_QOS_EUNKOWNPSOBJ", "WSA_QOS_EPOLICYOBJ",
    "WSA_QOS_EFLOWDESC", "WSA_QOS_EPSFLOWSPEC", "WSA_QOS_EPSFILTERSPEC", "WSA_QOS_ESDMODEOBJ",
    "WSA_QOS_ESHAPERATEOBJ", "WSA_QOS_RESERVED_PETYPE",
};
// Index 0 is 11001 and index 30 is 11031, the same limits that getWSAErrorString tests.
static_assert(sizeof(ERRORS_11001) / sizeof(ERRORS_11001[0]) == 31);

}  // namespace

ClassInfo* QelNetwork::getClassInfo()
{
    return &classInfo;
}

QelNetwork::QelNetwork()
{
    QEL_LOG("Starting...");
    const u16 versionRequested = 0x0101;
    platform::SocketLibraryInfo wsaData;
    if (platform::startSockets(versionRequested, wsaData) != 0)
        qelFatal("Assertion failed.", "WSAStartup(versionRequested, & wsaData)==0", QEL_METHOD, __FILE__, __LINE__);
    // The version word holds the major number in its low byte and the minor in its high byte. A
    // start that succeeds can still report another version, so both are compared.
    if ((wsaData.version & 0xFF) != 1 || (wsaData.version >> 8) != 1)
        qelFatal("Assertion failed.", "LOBYTE(wsaData.wVersion) == 1 && HIBYTE (wsaData.wVersion) == 1", QEL_METHOD,
                 __FILE__, __LINE__);
    // Set before the configuration is asked, so emulation stays on when there is no engine or no
    // configuration.
    bEmulateLocalhost = true;
    if (qel && qel->pConfig)
        bEmulateLocalhost = qel->pConfig->readBool(classInfo.name, "bEmulateLocalhost", bEmulateLocalhost);
    QEL_LOG("Done.");
}

QelNetwork::~QelNetwork()
{
    QEL_LOG("Cleaning up...");
    platform::stopSockets();
    QEL_LOG("Done.");
}

std::string QelNetwork::getWSAErrorString(int error)
{
    const char* name = nullptr;
    if (error >= 10000 && error <= 10112)
        name = ERRORS_10000[error - 10000];
    else if (error >= 11001 && error <= 11031)
        name = ERRORS_11001[error - 11001];
    // A gap such as 10001 passes the range test but has a null name, so it is logged like a code
    // outside both tables, in hexadecimal: 00002711.
    if (name) return name;
    QEL_LOG("Unknown WSA error: %08x", unsigned(error));
    return "";
}

void QelNetwork::flushEmulatedPackets(const NetAddress& address)
{
    // The walk destroys nothing itself: it deletes the packet it is visiting.
    ChildIterator queue(&emulatedQueue, 0);
    while (BasicLink* link = queue.next()) {
        auto* datagram = static_cast<EmulatedPacket*>(link);
        if (!(datagram->destination == address)) continue;
        // A datagram with a positive UID is handed to unregisterObjectEverywhere while a role is
        // active; without a role, or without such a UID, it is deleted directly.
        if (datagram->objectUID > 0 && pCurrentRole)
            unregisterObjectEverywhere(pCurrentRole->pCallTarget, datagram);
        else
            delete datagram;
    }
    i32 count = 0;
    // Counted again after the removals by following the links, for the log line alone, so the cost
    // grows with what is left.
    for (BasicLink* link = emulatedQueue.firstChild; link; link = link->next) ++count;
    QEL_LOG("Flushed packets for %s, queue length is now %d.", address.toString().c_str(), count);
}
