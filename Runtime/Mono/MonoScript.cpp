/*
 * Binds a script asset to the shared cache of the class its names resolve to. Rebuild does the
 * binding and takes one reference; it runs from PrepareAfterRead for a script that was read and
 * from AwakeFromLoad for the other modes, while Cleanup gives the reference back. Transfer handles
 * the names but not the binding, so a script that was read has to be bound again.
 */
#include "Runtime/Mono/MonoScript.h"

#include "Runtime/Mono/MonoManager.h"
#include "Runtime/Mono/MonoScriptCache.h"
#include "Runtime/Serialize/PPtrRemapTransfer.h"
#include "Runtime/Serialize/SafeReadTransfer.h"
#include "Runtime/Serialize/SerializeTraitsMath.h"
#include "Runtime/Serialize/StreamReadTransfer.h"
#include "Runtime/Serialize/StreamWriteTransfer.h"
#include "Runtime/Serialize/TypeTreeGenTransfer.h"

#include <type_traits>

namespace
{
// AwakeFromLoad modes with this bit come after the post-read step, which
// rebuilt the script already.
constexpr int32_t kAwakeModeAfterRead = 2;
} // namespace

void MonoScript::Cleanup()
{
    ReleaseScriptCache();
    TextAsset::Cleanup();
}

// The member is cleared before Release, because Release can delete the cache. A second call finds
// null and does nothing.
void MonoScript::ReleaseScriptCache()
{
    if (m_ScriptCache == nullptr)
        return;
    MonoScriptCache* cache = m_ScriptCache;
    m_ScriptCache = nullptr;
    cache->Release();
}

void MonoScript::AwakeFromLoad(AwakeFromLoadMode mode)
{
    TextAsset::AwakeFromLoad(mode);
    // Mode 3 has the bit and skips the look-up; mode 1 lacks it and rebuilds here.
    if ((mode & kAwakeModeAfterRead) == 0)
        Rebuild();
}

void MonoScript::PrepareAfterRead()
{
    TextAsset::PrepareAfterRead();
    Rebuild();
}

// Only fills in the fields: the class is not looked up here, so a cache held from earlier names
// stays until Rebuild runs.
void MonoScript::Init(const std::string& scriptText, const std::string& className,
                      const std::string& namespaceName, const std::string& assemblyName, bool isEditorScript)
{
    SetScriptText(scriptText);
    m_ClassName = className;
    m_Namespace = namespaceName;
    m_AssemblyName = assemblyName;
    m_IsEditorScript = isEditorScript;
    m_PropertiesHash = Hash128();
    if (MonoManager* manager = GetMonoManager())
        manager->RegisterRuntimeScript(*this);
}

void MonoScript::InitFromClass(ScriptingClassPtr klass)
{
    // The image name comes without its extension, so image "Game" is stored as "Game.dll".
    Init(std::string(), ScriptingClassGetName(klass), ScriptingClassGetNamespace(klass),
         std::string(ScriptingImageGetName(ScriptingClassGetImage(klass))) + ".dll", false);
}

void MonoScript::Rebuild()
{
    ScriptingClassPtr klass =
        FindScriptingClassByName(m_AssemblyName.c_str(), m_Namespace.c_str(), GetScriptClassName().c_str());
    // The old cache goes before the new one is asked for. If this script was its last user besides
    // the map, it is destroyed and built afresh, so pointers taken from GetScriptCache do not
    // survive a rebuild.
    ReleaseScriptCache();
    MonoScriptCache* cache = GetOrCreateMonoScriptCache(klass, m_IsEditorScript, this);
    // GetOrCreateMonoScriptCache adds no reference for its caller; this one is paired with
    // ReleaseScriptCache.
    cache->Retain();
    m_ScriptCache = cache;
}

ScriptingClassPtr MonoScript::GetClass() const
{
    return m_ScriptCache != nullptr ? m_ScriptCache->klass : nullptr;
}

int32_t MonoScript::GetScriptType() const
{
    return m_ScriptCache != nullptr ? m_ScriptCache->scriptType : kScriptKindNotInitialized;
}

MonoScript* CreateMonoScriptForClass(ScriptingClassPtr klass)
{
    auto* script = static_cast<MonoScript*>(
        Object::Produce(ClassID::MonoScript, 0, kMemBaseObject, kCreateObjectDefault));
    if (script == nullptr)
        return nullptr;
    script->Reset();
    // The names have to be set before the awake, since Rebuild finds the class by them.
    script->InitFromClass(klass);
    script->AwakeFromLoad(kInstantiateOrCreateFromCodeAwakeFromLoad);
    return script;
}

ScriptingClassPtr GetMonoScriptClass(const MonoScript* script)
{
    return script != nullptr ? script->GetClass() : nullptr;
}

// Identifier "CSharp" gives "Assembly - CSharp.dll". In that general case the namespace is left as
// it was.
void ConvertOldAssemblyIdentifier(const std::string& identifier, std::string& assemblyName,
                                  std::string& namespaceName)
{
    if (identifier == "Orvex Engine Special")
    {
        assemblyName = "OrvexEngine.dll";
        namespaceName = "OrvexEngine";
    }
    else if (identifier == "Orvex Editor Special")
    {
        assemblyName = "OrvexEditor.dll";
        namespaceName = "OrvexEditor";
    }
    else
        assemblyName = "Assembly - " + identifier + ".dll";
}

template <class TransferFunction>
void MonoScript::TransferOldAssemblyIdentifier(TransferFunction& transfer)
{
    // Data of version 1 named the assembly by an identifier of its own.
    if constexpr (std::is_same_v<TransferFunction, SafeReadTransfer>)
    {
        // Newer data returns here and keeps the assembly name it was read with.
        if (!transfer.IsStoredVersionAtMost(1))
            return;
        std::string identifier;
        transfer.Transfer(identifier, "m_AssemblyIdentifier");
        ConvertOldAssemblyIdentifier(identifier, m_AssemblyName, m_Namespace);
    }
}

template <class TransferFunction>
void MonoScript::Transfer(TransferFunction& transfer)
{
    constexpr TransferMetaFlags kScriptFieldMetaFlags = 0x10;
    transfer.SetVersion(kVersion);
    // A script's stored form skips the text asset's own strings.
    NamedObject::Transfer(transfer);
    // The fields below hold no object references, so a remap has nothing to visit in them.
    if constexpr (TransferFunction::IsRemapPPtrTransfer())
        return;
    transfer.Transfer(m_ExecutionOrder, "m_ExecutionOrder", kScriptFieldMetaFlags);
    transfer.Transfer(m_PropertiesHash, "m_PropertiesHash", kScriptFieldMetaFlags);
    transfer.Transfer(m_ClassName, "m_ClassName", kScriptFieldMetaFlags);
    transfer.Transfer(m_Namespace, "m_Namespace", kScriptFieldMetaFlags);
    transfer.Transfer(m_AssemblyName, "m_AssemblyName", kScriptFieldMetaFlags);
    transfer.Transfer(m_IsEditorScript, "m_IsEditorScript", kMetaInternalNode);
    // Has to follow the name fields: the converted values overwrite what those transfers left in
    // them.
    TransferOldAssemblyIdentifier(transfer);
}

ORVEX_IMPLEMENT_SERIALIZE(MonoScript)
