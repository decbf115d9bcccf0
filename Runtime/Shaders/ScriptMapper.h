#pragma once

#include "Runtime/BaseClasses/GameManager.h"
#include "Runtime/BaseClasses/PPtr.h"
#include "Runtime/Serialize/SerializeTraits.h"
#include "Runtime/Serialize/SerializeTraitsPPtr.h"

#include <map>
#include <string>

class Shader;

// The shipped shaders by name. Only the object-to-name half is stored; the
// name-to-object half is rebuilt after every read, in reference order, so
// shaders sharing a name keep that order.
class NameToObjectMap
{
public:
    static const char* GetTypeString() { return "NameToObjectMap"; }
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer);

    void Add(const PPtr<Shader>& shader, const std::string& name);
    // The shader of that exact name; a later one replaces an earlier one,
    // except that a hidden run-time shader never replaces a shipped one.
    Shader* Find(const std::string& name) const;
    const std::map<PPtr<Shader>, std::string>& GetObjectToName() const { return m_ObjectToName; }

private:
    void RebuildNameToObject();

    std::map<PPtr<Shader>, std::string> m_ObjectToName;
    std::multimap<std::string, PPtr<Shader>> m_NameToObject;
};

// The global manager that finds shaders by name, old built-in names included.
class ScriptMapper : public GlobalGameManager
{
    ORVEX_DECLARE_CLASS(ScriptMapper, GlobalGameManager, ClassID::ScriptMapper, false)
    ORVEX_DECLARE_SERIALIZE(ScriptMapper)
public:
    ScriptMapper(MemLabelId label, ObjectCreationMode mode) : GlobalGameManager(label, mode) {}

    Shader* FindShader(const std::string& name) const;
    void AddShader(Shader& shader);
    NameToObjectMap& GetShaders() { return m_Shaders; }
    bool GetPreloadShaders() const { return m_PreloadShaders; }
    void SetPreloadShaders(bool preload) { m_PreloadShaders = preload; }

private:
    NameToObjectMap m_Shaders;
    bool m_PreloadShaders = false;
};

// Transfers that carry this option leave the shader list out unless the
// shaders are preloaded.
constexpr TransferInstructionFlags kTransferSkipUnpreloadedShaders = 1u << 25;

ScriptMapper* GetScriptMapper();

template <class TransferFunction>
void NameToObjectMap::Transfer(TransferFunction& transfer)
{
    transfer.Transfer(m_ObjectToName, "m_ObjectToName");
    if constexpr (TransferFunction::IsReading())
        RebuildNameToObject();
}

template <class TransferFunction>
void ScriptMapper::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    const bool skipShaders =
        (transfer.GetFlags() & kTransferSkipUnpreloadedShaders) != 0 && !m_PreloadShaders;
    if (!skipShaders)
        transfer.Transfer(m_Shaders, "m_Shaders");
    transfer.Transfer(m_PreloadShaders, "m_PreloadShaders");
}
