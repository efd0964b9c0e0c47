/*
 * These tests check how class records are hashed, sorted, numbered and looked up. Some use records
 * built by hand, others the process-wide registry, whose numberClasses sorts by name, gives out
 * ids and may be called again.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "core/objects/BasicLink.h"
#include "core/objects/ClassInfo.h"
#include "core/engine/ErrorManager.h"
#include "core/engine/Logger.h"
#include "core/objects/QelBase.h"

TEST(ClassRegistry, nameHash)
{
    static_assert(classNameHash("") == 0);
    static_assert(classNameHash("A") == 65);
    // The values fit a hash that multiplies by 33 and adds the next character: 65 * 33 + 66 =
    // 2211.
    static_assert(classNameHash("AB") == 2211);
    // Characters are signed bytes: 0xE9 counts as -23.
    EXPECT_EQ(classNameHash("\xE9"), static_cast<u32>(-23));
    EXPECT_EQ(classNameHash("QelBase"), QelBase::classInfo.hash);
}

TEST(ClassRegistry, sortsByUnsignedBytesAndFindsDuplicates)
{
    // Registered in an order unlike the sorted one.
    const char* names[] = {"Renderable", "ContextManager", "\xC4pfel", "RPC", "Context", "ContextBlender"};
    // The sorted list holds bare pointers, so this vector keeps the records alive.
    std::vector<std::unique_ptr<ClassInfo>> owned;
    std::vector<ClassInfo*> records;
    for (const char* name : names) {
        ClassInfo* self = nullptr;
        owned.emplace_back(new ClassInfo(classNameHash(name), name, nullptr, self, nullptr));
        records.push_back(owned.back().get());
    }
    EXPECT_FALSE(ClassRegistry::sortByName(records));
    std::vector<std::string> sorted;
    for (ClassInfo* r : records) sorted.push_back(r->name);
    // "RPC" precedes "Renderable" because 'P' is 0x50 and 'e' is 0x65. As a signed byte 0xC4 would
    // be -60 and come first; unsigned it comes last.
    EXPECT_EQ(sorted, (std::vector<std::string>{"Context", "ContextBlender", "ContextManager", "RPC", "Renderable",
                                                "\xC4pfel"}));

    ClassInfo twin(1, "RPC", nullptr, nullptr, nullptr);
    // The twin starts apart from the other "RPC" and has a different hash, so the duplicate is
    // recognised by name once sorting has brought the two together.
    records.insert(records.begin(), &twin);
    EXPECT_TRUE(ClassRegistry::sortByName(records));
}

TEST(ClassRegistry, rootRecordsHaveNoParent)
{
    EXPECT_EQ(BasicLink::classInfo.parent, nullptr);
    EXPECT_EQ(Logger::classInfo.parent, nullptr);
    EXPECT_EQ(QelBase::classInfo.parent, &BasicLink::classInfo);
    EXPECT_NE(BasicLink::classInfo.factory, nullptr);
    EXPECT_EQ(ErrorManager::classInfo.factory, nullptr);
}

TEST(ClassRegistry, numbersEveryRecordInNameOrder)
{
    ClassRegistry* registry = ClassRegistry::instance();
    registry->numberClasses();
    ASSERT_FALSE(registry->bBadClasses);
    const auto& records = registry->records;
    // At least the four classes whose records the previous test reads.
    ASSERT_GE(records.size(), 4u);
    for (size_t i = 0; i < records.size(); ++i) {
        EXPECT_EQ(records[i]->id, static_cast<i32>(i));
        if (i > 0) {
            // Strictly less, so equal names would fail as well.
            EXPECT_LT(records[i - 1]->name, records[i]->name);
        }
    }
    EXPECT_EQ(registry->findByHash(classNameHash("Logger")), &Logger::classInfo);
    EXPECT_EQ(registry->findByHash(0x12345u), nullptr);

    // A second engine in the same process numbers again: every record is listed once.
    const size_t count = records.size();
    // records refers to the registry's own list, which this call may rebuild, so the count was
    // copied first.
    registry->numberClasses();
    EXPECT_EQ(registry->records.size(), count);
    EXPECT_FALSE(registry->bBadClasses);
}
