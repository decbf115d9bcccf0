/*
 * Finds shaders by name through two maps: object to name, which is the master, and name to object,
 * which is derived from it. Any change to the first must be followed by a rebuild of the second,
 * or Find works on stale entries. ScriptMapper adds a second try under a built-in shader's current
 * name.
 */
#include "Runtime/Shaders/ScriptMapper.h"

#include "Runtime/BaseClasses/ManagerTable.h"
#include "Runtime/Serialize/PPtrRemapTransfer.h"
#include "Runtime/Serialize/SafeReadTransfer.h"
#include "Runtime/Serialize/StreamReadTransfer.h"
#include "Runtime/Serialize/StreamWriteTransfer.h"
#include "Runtime/Serialize/TypeTreeGenTransfer.h"
#include "Runtime/Shaders/Shader.h"
#include "Runtime/Shaders/ShaderLookup.h"

ORVEX_IMPLEMENT_SERIALIZE(ScriptMapper)

namespace
{
// Hide and don't save: a shader made at run time, never shipped.
constexpr uint32_t kRunTimeShaderHideFlags = 61;
} // namespace

void NameToObjectMap::Add(const PPtr<Shader>& shader, const std::string& name)
{
    // A shader already listed keeps its first name, and nothing is rebuilt.
    if (m_ObjectToName.emplace(shader, name).second)
        RebuildNameToObject();
}

void NameToObjectMap::RebuildNameToObject()
{
    // Equal keys in a multimap keep insertion order, so a full rebuild puts shaders sharing a name
    // in reference order, not in the order they were added.
    m_NameToObject.clear();
    for (const auto& [shader, name] : m_ObjectToName)
        m_NameToObject.emplace(name, shader);
}

Shader* NameToObjectMap::Find(const std::string& name) const
{
    Shader* result = nullptr;
    const auto [begin, end] = m_NameToObject.equal_range(name);
    for (auto entry = begin; entry != end; ++entry)
    {
        Shader* shader = entry->second.Dereference();
        if (shader == nullptr)
            continue;
        // All the bits must be set: flags of 60 give 60 & 61 = 60, which does not count as
        // run-time only.
        const bool runTimeOnly =
            (shader->GetHideFlags() & kRunTimeShaderHideFlags) == kRunTimeShaderHideFlags;
        // With shipped A, run-time B and shipped C under one name, the result goes A, A, C. A
        // run-time shader is returned only when no shipped one resolves.
        if (result == nullptr || !runTimeOnly)
            result = shader;
    }
    return result;
}

Shader* ScriptMapper::FindShader(const std::string& name) const
{
    if (Shader* shader = m_Shaders.Find(name))
        return shader;
    // Reached only when the exact name fails, so a listed shader wins over the renaming.
    const char* currentName = GetCurrentBuiltinShaderName(name.c_str());
    return currentName != nullptr ? m_Shaders.Find(currentName) : nullptr;
}

void ScriptMapper::AddShader(Shader& shader)
{
    m_Shaders.Add(PPtr<Shader>(&shader), shader.GetNameString());
}

ScriptMapper* GetScriptMapper()
{
    Object* manager = GetManagerByIndex(kScriptMapper);
    return manager != nullptr && manager->IsDerivedFrom(ClassID::ScriptMapper)
               ? static_cast<ScriptMapper*>(manager)
               : nullptr;
}
