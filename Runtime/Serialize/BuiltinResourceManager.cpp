#include "Runtime/Serialize/BuiltinResourceManager.h"

#include "Runtime/BaseClasses/PPtr.h"

void BuiltinResourceManager::RegisterResource(int32_t classID, const std::string& name, int32_t instanceID)
{
    m_Resources[{classID, name}] = instanceID;
}

void BuiltinResourceManager::UnregisterAll()
{
    m_Resources.clear();
}

Object* BuiltinResourceManager::GetResource(int32_t classID, const std::string& name) const
{
    const auto found = m_Resources.find({classID, name});
    if (found == m_Resources.end())
        return nullptr;
    Object* object = PPtrDereference(found->second);
    return object != nullptr && object->IsDerivedFrom(classID) ? object : nullptr;
}

BuiltinResourceManager& GetBuiltinResourceManager()
{
    // Main thread only, like every lookup of a built-in resource.
    static BuiltinResourceManager manager;
    return manager;
}
