/*
 * Keeps two maps in step, one from key to resource and one back; addResource fills both and the
 * lookups only read.
 */
#include "core/app/ResourceManager.h"

#include "core/objects/ClassInfo.h"
#include "core/engine/ErrorManager.h"
#include "core/engine/Logger.h"

QEL_REGISTER_CLASS(ResourceManager, ResourceManager, nullptr);

ResourceManager::ResourceManager() { QEL_LOG("Starting..."); }

ClassInfo* ResourceManager::getClassInfo() { return &classInfo; }

ResourceManager::~ResourceManager() { QEL_LOG("Destroying %d resources.", count); }

void ResourceManager::addResource(const std::string& key, QelBase* resource)
{
    QEL_ASSERT(map.find(key)==map.end());
    map.emplace(key, resource);
    // A resource added under a second key keeps its first name here, because emplace does not
    // replace an entry.
    names.emplace(resource, key);
    // Counts keys, so a resource with two of them counts twice.
    ++count;
}

QelBase* ResourceManager::find(const std::string& key, bool bMustExist)
{
    const auto found = map.find(key);
    if (found != map.end()) return found->second;
    if (bMustExist) QEL_ERROR("Could not find resource '%s'.", key.c_str());
    return nullptr;
}

std::string ResourceManager::findName(const QelBase* resource) const
{
    const auto found = names.find(resource);
    return found == names.end() ? std::string() : found->second;
}
