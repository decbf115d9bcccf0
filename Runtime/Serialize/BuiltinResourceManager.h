#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <utility>

class Object;

// The engine's built-in resources (the error and clear shaders, default
// textures and the rest), found by class and file name. Whatever loads the
// built-in resource file registers what it holds.
class BuiltinResourceManager
{
public:
    // A later registration of the same class and name replaces the earlier.
    void RegisterResource(int32_t classID, const std::string& name, int32_t instanceID);
    void UnregisterAll();
    // The live (or loadable) object of that class and name, or null.
    Object* GetResource(int32_t classID, const std::string& name) const;

private:
    std::map<std::pair<int32_t, std::string>, int32_t> m_Resources;
};

BuiltinResourceManager& GetBuiltinResourceManager();
