/*
 * Collects class records in a linked list as they are constructed, then sorts them by name and
 * uses the positions as ids. Ids are valid only after numberClasses, while descendsFrom and
 * findByHash follow links and need no numbering.
 */
#include "core/objects/ClassInfo.h"

#include <string_view>
#include <utility>

// The parent's record may not be constructed yet, so only its address is compared and stored.
ClassInfo::ClassInfo(u32 hash, const char* name, Factory factory, ClassInfo* self, ClassInfo* parentRecord)
    : name(name), hash(hash), factory(factory), parent(parentRecord == self ? nullptr : parentRecord)
{
    ClassRegistry* registry = ClassRegistry::instance();
    next = registry->head;
    registry->head = this;
}

ClassInfo::~ClassInfo()
{
    ClassRegistry* registry = ClassRegistry::instance();
    // Walking the links rather than the records lets the head be removed like any other.
    for (ClassInfo** link = &registry->head; *link; link = &(*link)->next) {
        if (*link == this) {
            *link = next;
            break;
        }
    }
}

bool ClassInfo::descendsFrom(const ClassInfo* ancestor) const
{
    for (const ClassInfo* record = this; record; record = record->parent)
        if (record == ancestor) return true;
    return false;
}

ClassRegistry* ClassRegistry::instance()
{
    // Finished before the first record's constructor ends, so at exit it outlives the static
    // records, whose destructors use it.
    static ClassRegistry registry;
    return &registry;
}

void ClassRegistry::numberClasses()
{
    // Numbering again (a second engine in one process) lists every record once, not twice.
    records.clear();
    for (ClassInfo* record = head; record; record = record->next) records.push_back(record);
    bBadClasses = sortByName(records) ? 1 : 0;
    for (size_t i = 0; i < records.size(); ++i) records[i]->id = static_cast<i32>(i);
}

bool ClassRegistry::sortByName(std::vector<ClassInfo*>& records)
{
    bool duplicates = false;
    // std::string_view compares as unsigned bytes, the shorter of two equal prefixes first.
    for (size_t i = 0; i + 1 < records.size(); ++i) {
        size_t m = i;
        for (size_t j = i + 1; j < records.size(); ++j) {
            std::string_view candidate(records[j]->name), smallest(records[m]->name);
            // For B, A, A the first pass selects the first A, then meets the second and reports
            // the duplicate.
            if (candidate == smallest) duplicates = true;
            if (candidate < smallest) m = j;
        }
        std::swap(records[i], records[m]);
    }
    return duplicates;
}

ClassInfo* ClassRegistry::findByHash(u32 hash) const
{
    for (ClassInfo* record = head; record; record = record->next)
        if (record->hash == hash) return record;
    return nullptr;
}
