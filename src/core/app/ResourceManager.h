#pragma once
// The engine's directory of named resources: key -> resource and resource -> key. It owns none of
// them (the root object's resource node does); nothing is ever removed.
#include <string>
#include <unordered_map>

class ClassInfo;
class QelBase;

class ResourceManager {
public:
    ResourceManager();
    virtual ClassInfo* getClassInfo();
    virtual ~ResourceManager();
    ResourceManager(const ResourceManager&) = delete;
    ResourceManager& operator=(const ResourceManager&) = delete;

    // A key added twice is fatal.
    void addResource(const std::string& key, QelBase* resource);
    // Null when the key is unknown, or fatal when bMustExist.
    QelBase* find(const std::string& key, bool bMustExist);
    // The resource's key, or "" when it was never added.
    std::string findName(const QelBase* resource) const;

    static ClassInfo classInfo;

    std::unordered_map<std::string, QelBase*> map;
    std::unordered_map<const QelBase*, std::string> names;
    int count = 0;
};
