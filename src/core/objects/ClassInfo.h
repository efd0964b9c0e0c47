#pragma once
// Run-time class records: a name, its hash, a number given in name order at start-up, an optional
// factory and the parent class's record. Each registered class owns one static record.
#include <string>
#include <vector>

#include "core/Types.h"

// h = h * 33 + c over the name's characters taken as signed bytes, with 32-bit wrap-around.
constexpr u32 classNameHash(const char* name)
{
    u32 h = 0;
    for (; *name; ++name) h = h * 33u + static_cast<u32>(static_cast<i32>(static_cast<signed char>(*name)));
    return h;
}

class ClassInfo {
public:
    // Registered but never called in this system; the object's type depends on the class.
    using Factory = void* (*)();

    // A record given itself as parent is a root class (parent null). Links itself at the head of
    // the registry's list.
    ClassInfo(u32 hash, const char* name, Factory factory, ClassInfo* self, ClassInfo* parentRecord);
    // Leaves the registry's list (records normally live until exit; tests build short-lived ones).
    virtual ~ClassInfo();
    ClassInfo(const ClassInfo&) = delete;
    ClassInfo& operator=(const ClassInfo&) = delete;

    // This record or one of its parents is the given one.
    bool descendsFrom(const ClassInfo* ancestor) const;

    std::string name;
    u32 hash;
    i32 id = -1;
    Factory factory;
    ClassInfo* next;
    ClassInfo* parent;
};

class ClassRegistry {
public:
    // Created on first use, so records built during static initialisation always find it.
    static ClassRegistry* instance();

    // Lists the records in name order and numbers them; marks duplicate names. Called once.
    void numberClasses();
    // Sorts records by name (selection sort: every pair of equal names is compared while one of
    // them is selected); true when two records share a name.
    static bool sortByName(std::vector<ClassInfo*>& records);
    // The first record on the list with the hash, or null.
    ClassInfo* findByHash(u32 hash) const;

    u8 bBadClasses = 0;
    std::vector<ClassInfo*> records;  // in id order once numbered
    ClassInfo* head = nullptr;        // the most recently registered record
};

// Registers a class whose record is Class::classInfo under its own name, with a parent class
// (a root class names itself) and a factory or nullptr.
#define QEL_REGISTER_CLASS(Class, Parent, factory) \
    ClassInfo Class::classInfo(classNameHash(#Class), #Class, factory, &Class::classInfo, &Parent::classInfo)
// The same with a hash of its own (the remote-call classes carry the number their name spells).
#define QEL_REGISTER_CLASS_HASH(Class, name, hash, Parent, factory) \
    ClassInfo Class::classInfo(hash, name, factory, &Class::classInfo, &Parent::classInfo)
