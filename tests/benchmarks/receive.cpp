// The worst single receive a peer can cause: the socket full of 64 KB datagrams, each packed with
// the cheapest object records there are, with records of renderables (which carry the most
// fields), or with calls that link and unlink a tree of a thousand objects as often as a packet's
// walk allows. Each iteration refills the queue, so every receive meets as much as it can take.
#include <benchmark/benchmark.h>

#include <functional>
#include <vector>

#include "HeadlessBenchmark.h"
#include "core/objects/ClassInfo.h"
#include "core/net/EngineCalls.h"
#include "core/net/NetConnection.h"
#include "core/net/NetRole.h"
#include "core/net/Packet.h"
#include "core/net/QelNetwork.h"
#include "media/graphics/Renderable.h"
#include "support/HeadlessEngine.h"

namespace {

// A server and a client role on emulated connections, peers of each other.
struct Peers {
    NetConnection serverEnd{NetAddress(NetAddress::LOCALHOST, 0)};
    NetConnection clientEnd{NetAddress(NetAddress::LOCALHOST, 0)};
    NetRole server{true, &serverEnd};
    NetRole client{false, &clientEnd};
    Peers()
    {
        server.addPeer(clientEnd.address);
        client.addPeer(serverEnd.address);
    }
};

// Fills the server's packet with the writer's messages, then measures receives of a full queue of
// that packet at the client.
void measureWorstReceive(benchmark::State& state, Peers& peers, const std::function<i32(NetRole&)>& write)
{
    QelNetwork& network = *qel->pQelNetwork;
    network.pCurrentRole = &peers.server;
    state.counters["messages_per_datagram"] = double(write(peers.server));
    const Packet& packet = peers.server.packet;
    const std::vector<u8> datagram(packet.data(), packet.data() + packet.size());
    peers.server.packet.startWriting();
    network.pCurrentRole = nullptr;
    for (auto _ : state) {
        state.PauseTiming();
        network.flushEmulatedPackets(peers.clientEnd.address);
        for (i32 i = 0; i < NetRole::MAX_DATAGRAMS_PER_RECEIVE; ++i)
            peers.serverEnd.send(peers.clientEnd.address, datagram.data(), i32(datagram.size()));
        state.ResumeTiming();
        peers.client.receive();
    }
    if (peers.client.packetsRefused > 0) state.SkipWithError("a packet was refused");
}

void startEngine(HeadlessEngine& engine)
{
    engine.start();
    ClassRegistry::instance()->numberClasses();
}

template <typename Replicated>
void BM_WorstReceiveOfRecords(benchmark::State& state)
{
    HeadlessEngine engine;
    startEngine(engine);
    Peers peers;
    Replicated object, mirror;
    peers.server.registerObject(&object);
    peers.client.registerObject(&mirror);
    measureWorstReceive(state, peers, [&](NetRole& server) {
        i32 records = 0;
        for (; server.packet.bytesLeft() > 64; ++records) server.queueObject(&object);
        return records;
    });
    peers.server.unregisterObject(&object);
    peers.client.unregisterObject(&mirror);
}
BENCHMARK_TEMPLATE(BM_WorstReceiveOfRecords, QelBase)->Unit(benchmark::kMillisecond);
BENCHMARK_TEMPLATE(BM_WorstReceiveOfRecords, Renderable)->Unit(benchmark::kMillisecond);

void BM_WorstReceiveOfTreeWalks(benchmark::State& state)
{
    HeadlessEngine engine;
    startEngine(engine);
    Peers peers;
    // The client's receiver and a free tree of a thousand objects: a root with the rest as children.
    QelBase receiver;
    peers.client.registerObject(&receiver);
    auto* wide = new QelBase();
    peers.client.registerObject(wide);
    for (i32 i = 1; i < 1000; ++i) {
        auto* child = new QelBase();
        wide->appendChild(child);
        peers.client.registerObject(child);
    }
    measureWorstReceive(state, peers, [&](NetRole& server) {
        RPCAddChild add;
        add.target = &receiver, add.obj = wide;
        RPCRemoveChild remove;
        remove.target = &receiver, remove.obj = wide;
        // Each link walks the whole tree, and the packet's walk allows this many.
        const i64 links = Packet::TREE_WALK_PER_READ / 1000;
        for (i64 i = 0; i < links; ++i) server.queueRPC(&add), server.queueRPC(&remove);
        return i32(2 * links);
    });
    peers.client.unregisterObject(&receiver);
    qel->pQelNetwork->pCurrentRole = nullptr;
    delete wide;
}
BENCHMARK(BM_WorstReceiveOfTreeWalks)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv)
{
    return runHeadlessBenchmarks(argc, argv);
}
