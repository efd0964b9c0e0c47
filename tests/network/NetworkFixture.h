#pragma once
// Shared pieces of the network tests: the bytes of a packet as hex text, a packet holding given
// bytes, and a running engine with a network role lent as the current one.
#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "core/objects/ClassInfo.h"
#include "core/net/NetRole.h"
#include "core/net/Packet.h"
#include "core/engine/Qel.h"
#include "core/net/QelNetwork.h"
#include "support/HeadlessEngine.h"

// "AC 02": the bytes written so far, upper-case hex separated by spaces.
inline std::string hexOf(const Packet& packet)
{
    std::string text;
    for (i32 i = 0; i < packet.size(); ++i) {
        char b[4];
        std::snprintf(b, sizeof b, "%02X", packet.data()[i]);
        if (!text.empty()) text += ' ';
        text += b;
    }
    return text;
}

// A packet that reads the bytes.
inline std::unique_ptr<Packet> packetOf(const std::vector<u8>& bytes, u32 mode = PACKET_NETWORK)
{
    auto packet = std::make_unique<Packet>(mode);
    packet->setContents(bytes.data(), bytes.size());
    return packet;
}

// The written packet turned round to read its own bytes.
inline void turnToReading(Packet& packet)
{
    packet.startReading(packet.size());
}

class NetworkTest : public testing::Test {
protected:
    void SetUp() override
    {
        engine.start();
        // Class ids on the wire are registry indexes; the bare root object does not number them.
        if (ClassRegistry::instance()->records.empty()) ClassRegistry::instance()->numberClasses();
    }
    void TearDown() override
    {
        lend(nullptr);
        // The roles let go of their objects first, so the trees delete them like any others.
        roles.clear();
        delete tree;
        tree = nullptr;
    }

    NetRole* makeRole(bool server)
    {
        roles.push_back(std::make_unique<NetRole>(server, nullptr));
        lend(roles.back().get());
        return roles.back().get();
    }
    static void lend(NetRole* role) { qel->pQelNetwork->pCurrentRole = role; }

    // An object below the parent (the tree's root by default), registered with the role.
    template <typename T = QelBase>
    T* add(NetRole* role, QelBase* parent = nullptr)
    {
        auto* o = new T();
        (parent ? parent : tree)->addChild(o);
        if (role) role->registerObject(o);
        return o;
    }

    HeadlessEngine engine;
    std::vector<std::unique_ptr<NetRole>> roles;
    QelBase* tree = new QelBase();
};
