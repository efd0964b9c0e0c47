// Received packets through the network layer: whole datagrams read by a client role and by a
// server role, the packet's do operations one after another as the bytes choose them, and
// netSerialize of every kind of engine object in every packet mode. Nothing a peer sends may be
// fatal (a fatal error ends the run as a crash) or leave the object tree inconsistent.
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <unordered_set>
#include <vector>

#include "FuzzEngine.h"
#include "SeedCorpus.h"
#include "core/objects/ClassInfo.h"
#include "core/net/EngineCalls.h"
#include "core/engine/Logger.h"
#include "core/files/FileStream.h"
#include "core/net/NetRole.h"
#include "core/net/NetRoleState.h"
#include "core/net/NetworkCalls.h"
#include "core/objects/ObjectPointer.h"
#include "core/net/Packet.h"
#include "core/net/QelNetwork.h"
#include "core/app/ResourceManager.h"
#include "core/net/TypedProperties.h"
#include "media/graphics/Renderable.h"
#include "media/images/Skin.h"

namespace {

enum Mode : u8 { CLIENT_PACKET, SERVER_PACKET, DO_OPERATIONS, NET_SERIALIZE, MODES };

Skin* sharedSkin = nullptr;

// An object with a pointer of every kind.
struct Holder : QelBase {
    void registerProperties(PropertyContainer* container) override
    {
        QelBase::registerProperties(container);
        container->appendChild(new PropertyPointer(0, "skin", &skin, &Skin::classInfo));
        container->appendChild(new PropertyPointer(PROPERTY_RESOURCE, "shared", &shared, &QelBase::classInfo));
        container->appendChild(new PropertyPointer(PROPERTY_RAWPOINTER, "raw", &raw, &QelBase::classInfo));
        container->appendChild(new PropertyInt(PROPERTY_UNSIGNED, "count", &count));
        container->appendChild(new PropertyDouble(0, "exact", &exact));
        container->appendChild(new PropertyUColor(0, "colour", &colour));
        addPropertyDWORD(container, "bits", &bits);
    }
    Skin* skin = nullptr;
    QelBase* shared = nullptr;
    QelBase* raw = nullptr;
    i32 count = 0;
    double exact = 0;
    UColor colour = 0;
    u32 bits = 0;
};

// A small networked game's objects, built anew for every input.
struct World {
    World()
    {
        client = std::make_unique<NetRole>(false, nullptr);
        root = track(new QelBase());
        registerAll(root);
        auto* sprite = track(new Renderable());
        // Its records must keep the transform invertible.
        sprite->bHasInvXform = 1;
        root->addChild(sprite);
        registerAll(sprite);
        auto* holder = track(new Holder());
        sprite->addChild(holder);
        registerAll(holder);
        auto* skin = track(new Skin());
        holder->addChild(skin);
        registerAll(skin);
        state = track(new NetRoleState());
        root->addChild(state);
        registerAll(state);
        for (int i = 0; i < 3; ++i) {
            QelBase* loose = track(new QelBase());
            registerAll(loose);
            if (i == 2) {
                QelBase* inner = track(new QelBase());
                loose->addChild(inner);
                registerAll(inner);
            }
        }
        // The server knows the same objects under the same UIDs (its own role aside).
        server = std::make_unique<NetRole>(true, nullptr);
        for (auto& [uid, o] : client->objects)
            if (uid != 1) server->objects[uid] = o;
        server->nextObjectUID = client->nextObjectUID;
        objects.push_back(std::make_unique<ObjectPointer>(nullptr));
        objects.back()->set(client.get());
        objects.push_back(std::make_unique<ObjectPointer>(nullptr));
        objects.back()->set(server.get());
    }
    ~World()
    {
        qel->pQelNetwork->pCurrentRole = nullptr;
        pruneServerCopy();
        // The roots among the objects still alive take their subtrees with them; each object leaves
        // both maps as it goes. The roles go last with the client's map as the input left it, so
        // that an entry naming a freed object is caught when the client lets go of its objects.
        std::vector<QelBase*> roots;
        for (auto& p : objects)
            if (p->target && !p->target->parent && p->target != client.get() && p->target != server.get())
                roots.push_back(p->target);
        for (QelBase* r : roots) delete r;
        // A record may have made objects of the client's children of the server role, which its
        // own map does not hold: they go while their UIDs still name them in the client's map.
        while (BasicLink* child = server->lastChild) child->destroy();
        // What is left are the client role's own children, which it deletes with itself.
        pruneServerCopy();
        objects.clear();
        server.reset();
        client.reset();
    }

    template <typename T>
    T* track(T* o)
    {
        objects.push_back(std::make_unique<ObjectPointer>(nullptr));
        objects.back()->set(o);
        return o;
    }
    void registerAll(QelBase* o) { client->registerObject(o); }

    // The server's map is a copy of the client's entries: a call that deletes an object on the
    // client clears the client's map only, as it would on a real client, so the copy loses the
    // entries of objects that are gone.
    void pruneServerCopy()
    {
        std::unordered_set<const QelBase*> alive;
        for (auto& p : objects)
            if (p->target) alive.insert(p->target);
        std::erase_if(server->objects, [&](const auto& entry) { return !alive.count(entry.second); });
    }

    // Every map entry names a live object under its own UID, which is above 0, and no two live
    // objects share a UID (the server role has its own, 1, in its own map only).
    bool mapSound(const NetRole& role) const
    {
        for (const auto& [uid, o] : role.objects)
            if (uid <= 0 || o->objectUID != uid) return false;
        for (auto& p : objects)
            if (p->target && p->target != server.get() && p->target->objectUID > 0 &&
                role.lookupObject(p->target->objectUID) != p->target)
                return false;
        return true;
    }

    // Parent and sibling links agree, no object is its own ancestor, and the maps are sound.
    bool consistent() const
    {
        if (!mapSound(*client)) return false;
        for (auto& p : objects) {
            const BasicLink* o = p->target;
            if (!o) continue;
            int depth = 0;
            for (const BasicLink* up = o->parent; up; up = up->parent)
                if (up == o || ++depth > 10000) return false;
            if ((o->firstChild == nullptr) != (o->lastChild == nullptr)) return false;
            const BasicLink* previous = nullptr;
            int children = 0;
            for (const BasicLink* child = o->firstChild; child; child = child->next) {
                if (child->parent != o || child->prev != previous || ++children > 10000) return false;
                previous = child;
            }
            if (previous != o->lastChild) return false;
        }
        return true;
    }

    QelBase* pick(u8 selector) const
    {
        std::vector<QelBase*> alive;
        for (auto& p : objects)
            if (p->target) alive.push_back(p->target);
        return alive.empty() ? nullptr : alive[selector % alive.size()];
    }

    std::unique_ptr<NetRole> client, server;
    QelBase* root = nullptr;
    NetRoleState* state = nullptr;
    std::vector<std::unique_ptr<ObjectPointer>> objects;
};

void doOperations(Packet& in)
{
    std::string text;
    u8 bits = 0;
    for (int steps = 0; !in.failed() && in.bytesLeft() > 0 && steps < 4096; ++steps) {
        u8 op = 0;
        in.doBytes(&op, 1);
        i32 value = 0;
        float f = 0;
        QelBase* object = nullptr;
        ClassInfo* record = nullptr;
        u8 block[8];
        switch (op % 10) {
        case 0: in.doUInt(value); break;
        case 1: in.doInt(value); break;
        case 2: in.doHalfFloat(f); break;
        case 3: in.doBit(bits, op >> 5); break;
        case 4: in.doUString(text, op >> 4); break;
        case 5: in.doUString(text); break;
        case 6: in.doPointer2(object); break;
        case 7: in.doResourcePointer2(object); break;
        case 8: in.doClassID(record); break;
        default: in.doBytes(block, op >> 5); break;
        }
    }
}

std::vector<u8> seedOf(Mode mode, u8 a, u8 b, const Packet& packet)
{
    std::vector<u8> bytes{u8(mode), a, b};
    bytes.insert(bytes.end(), packet.data(), packet.data() + packet.size());
    return bytes;
}

Seeds makeSeeds()
{
    Seeds seeds;
    World world;
    NetRole* server = world.server.get();
    qel->pQelNetwork->pCurrentRole = server;
    QelBase* a = world.root;
    QelBase* b = static_cast<QelBase*>(world.root->firstChild);
    QelBase* loose = world.client->lookupObject(7);
    {
        RPCAddChild add;
        add.target = a;
        add.obj = loose;
        RPCSetState set;
        set.target = b;
        set._state = 5;
        RPCGotoState go;
        go.target = b;
        go._stateGoto = 2;
        go._stateLeft = 0.5;
        RPCSeedRandom seed;
        seed.target = server;
        seed.seed = 5489;
        RPCRemoveChild remove;
        remove.target = a;
        remove.obj = b;
        RPCRemoteCallA callA;
        callA.target = a;
        RPCDestroyChildren destroy;
        destroy.target = b;
        RPCUnregisterObject unregister;
        unregister.target = server;
        unregister.o = loose;
        for (RPC* call : std::initializer_list<RPC*>{&add, &set, &go, &seed, &remove, &callA, &destroy, &unregister})
            server->queueRPC(call);
        seeds.push_back(seedOf(CLIENT_PACKET, 0, 0, server->packet));
        seeds.push_back(seedOf(SERVER_PACKET, 0, 0, server->packet));
        server->packet.startWriting();
    }
    for (auto& p : world.objects) {
        if (!p->target || p->target == world.client.get() || p->target == server) continue;
        server->queueObject(p->target);
    }
    seeds.push_back(seedOf(CLIENT_PACKET, 0, 0, server->packet));
    // The sprite's record with scales too small for the reciprocal of their determinant.
    {
        auto* sprite = static_cast<Renderable*>(b);
        const Vector3 kept = sprite->scale;
        sprite->scale = {1e-15f, 1e-15f, 1e-15f};
        server->packet.startWriting();
        server->queueObject(sprite);
        sprite->scale = kept;
        seeds.push_back(seedOf(CLIENT_PACKET, 0, 0, server->packet));
    }
    // The role state's record with the server's counter at its extremes.
    for (const i32 next : {NetRole::MAX_RECEIVED_NEXT_UID, 0x7FFFFFFE, 0x7FFFFFFF}) {
        server->packet.startWriting();
        const i32 kept = server->nextObjectUID;
        server->nextObjectUID = next;
        server->queueObject(world.state);
        server->nextObjectUID = kept;
        seeds.push_back(seedOf(CLIENT_PACKET, 0, 0, server->packet));
    }
    for (u32 mode : {PACKET_NETWORK, PACKET_LOCAL, PACKET_PERSISTENT}) {
        for (u8 which = 0; which < world.objects.size(); ++which) {
            QelBase* o = world.pick(which);
            Packet record(mode);
            o->netSerialize(&record);
            if (!record.failed()) seeds.push_back(seedOf(NET_SERIALIZE, which, u8(mode), record));
        }
    }
    Packet ops(PACKET_NETWORK);
    i32 n = 300, m = -65;
    float f = 0.1f;
    u8 op = 0;
    std::string s = "hello";
    ops.doBytes(&(op = 0), 1), ops.doUInt(n);
    ops.doBytes(&(op = 1), 1), ops.doInt(m);
    ops.doBytes(&(op = 2), 1), ops.doHalfFloat(f);
    ops.doBytes(&(op = 5), 1), ops.doUString(s);
    seeds.push_back(seedOf(DO_OPERATIONS, 0, 0, ops));
    qel->pQelNetwork->pCurrentRole = nullptr;
    return seeds;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    startFuzzEngine();
    // Every refused packet is logged; millions of runs would fill the disk, so the log goes on
    // without its file.
    delete qel->pLogger->pStream;
    qel->pLogger->pStream = nullptr;
    ClassRegistry::instance()->numberClasses();
    sharedSkin = new Skin();
    qel->pResourceManager->addResource("ship", sharedSkin);
    plantSeeds(*argc, *argv, makeSeeds());
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const u8* data, size_t size)
{
    if (size < 3) return 0;
    const Mode mode = Mode(data[0] % MODES);
    World world;
    auto in = std::make_unique<Packet>(mode == NET_SERIALIZE ? u32(data[2] % 8) : u32(PACKET_NETWORK));
    in->setContents(data + 3, size - 3);
    switch (mode) {
    case CLIENT_PACKET: world.client->readPacket(*in); break;
    case SERVER_PACKET: world.server->readPacket(*in); break;
    case DO_OPERATIONS:
        qel->pQelNetwork->pCurrentRole = world.client.get();
        doOperations(*in);
        break;
    default:
        qel->pQelNetwork->pCurrentRole = world.client.get();
        if (QelBase* o = world.pick(data[1])) o->netSerialize(in.get());
        break;
    }
    world.pruneServerCopy();
    if (!world.consistent()) __builtin_trap();
    // The client goes on registering objects under whatever counter the input left it.
    for (int i = 0; i < 2; ++i) world.client->registerObject(world.track(new QelBase()));
    if (!world.consistent()) __builtin_trap();
    return 0;
}
