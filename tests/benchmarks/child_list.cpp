// Reading one received object record that names a long list of free objects as children: the
// checks of the list (free, outside the receiver's ancestry, named once) must grow linearly with
// it, since a receive may take 256 such packets. The record is read and linked, then the children
// are freed again for the next iteration.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "HeadlessBenchmark.h"
#include "core/objects/ClassInfo.h"
#include "core/net/NetRole.h"
#include "core/net/Packet.h"
#include "core/net/QelNetwork.h"
#include "support/HeadlessEngine.h"

namespace {

void BM_ReadChildList(benchmark::State& state)
{
    const i32 count = i32(state.range(0));
    HeadlessEngine engine;
    engine.start();
    ClassRegistry::instance()->numberClasses();
    {
        NetRole client(false, nullptr);
        auto* receiver = new QelBase();
        client.registerObject(receiver);
        std::vector<QelBase*> children;
        for (i32 i = 0; i < count; ++i) {
            children.push_back(new QelBase());
            client.registerObject(children.back());
        }
        // The receiver's record as the server writes it: state, time in state, then the list.
        Packet record(PACKET_NETWORK, 1 << 20);
        u8 bits = MESSAGE_OBJECT;
        record.doBit(bits, 0);
        record.doBit(bits, 1);
        record.doPointer2(receiver);
        for (QelBase* child : children) receiver->appendChild(child);
        receiver->netSerialize(&record);
        for (QelBase* child : children) receiver->unlinkChild(child);
        const std::vector<u8> bytes(record.data(), record.data() + record.size());
        state.counters["bytes"] = double(bytes.size());

        Packet in(PACKET_NETWORK, 1 << 20);
        for (auto _ : state) {
            in.setContents(bytes.data(), bytes.size());
            if (!client.readPacket(in)) state.SkipWithError("the record was refused");
            state.PauseTiming();
            for (QelBase* child : children) receiver->unlinkChild(child);
            state.ResumeTiming();
        }
        qel->pQelNetwork->pCurrentRole = nullptr;
        for (QelBase* child : children) child->objectUID = -1, delete child;
        receiver->objectUID = -1;
        delete receiver;
    }
}
BENCHMARK(BM_ReadChildList)->Arg(1000)->Arg(4000)->Arg(16000)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv)
{
    return runHeadlessBenchmarks(argc, argv);
}
