#pragma once

#include "Runtime/Mono/ScriptingAPI.h"
#include "Runtime/Mono/TextAsset.h"
#include "Runtime/Utilities/Hash128.h"

#include <cstdint>
#include <string>

struct MonoScriptCache;

// The asset that names a script class (assembly, namespace, class) and the
// order its behaviours run in. It holds one reference to its class's cache.
class MonoScript : public TextAsset
{
    ORVEX_DECLARE_CLASS(MonoScript, TextAsset, ClassID::MonoScript, false)
    ORVEX_DECLARE_SERIALIZE(MonoScript)
public:
    static constexpr int kVersion = 4;

    MonoScript(MemLabelId label, ObjectCreationMode mode) : TextAsset(label, mode) {}

    void Cleanup() override;
    void AwakeFromLoad(AwakeFromLoadMode mode) override;
    void PrepareAfterRead() override;
    const std::string& GetScriptClassName() const override { return m_ClassName; }

    // Sets the text, names and flag, and enters the script into the
    // MonoManager's registry.
    void Init(const std::string& scriptText, const std::string& className, const std::string& namespaceName,
              const std::string& assemblyName, bool isEditorScript);
    // A script of the class, with its image's assembly name ("<image>.dll").
    void InitFromClass(ScriptingClassPtr klass);
    // Finds the class by its names again and holds that class's cache (the
    // "ClassNotFound" cache when it is gone).
    void Rebuild();

    // Null without a cache.
    ScriptingClassPtr GetClass() const;
    // The cache's kind; -1 without a cache.
    int32_t GetScriptType() const;
    MonoScriptCache* GetScriptCache() const { return m_ScriptCache; }

    int32_t GetExecutionOrder() const { return m_ExecutionOrder; }
    void SetExecutionOrder(int32_t order) { m_ExecutionOrder = order; }
    const std::string& GetNamespace() const { return m_Namespace; }
    const std::string& GetAssemblyName() const { return m_AssemblyName; }
    bool IsEditorScript() const { return m_IsEditorScript; }
    const Hash128& GetPropertiesHash() const { return m_PropertiesHash; }

private:
    void ReleaseScriptCache();
    template <class TransferFunction>
    void TransferOldAssemblyIdentifier(TransferFunction& transfer);

    int32_t m_ExecutionOrder = 0;
    Hash128 m_PropertiesHash;
    MonoScriptCache* m_ScriptCache = nullptr;
    std::string m_ClassName;
    std::string m_Namespace;
    std::string m_AssemblyName;
    bool m_IsEditorScript = false;
};

// Made at run time for a class that no registered script names (adding a
// script component by type).
MonoScript* CreateMonoScriptForClass(ScriptingClassPtr klass);
// The class of the script's cache; null for no script or no cache.
ScriptingClassPtr GetMonoScriptClass(const MonoScript* script);
// The assembly name the data of version 1 stored as its identifier.
void ConvertOldAssemblyIdentifier(const std::string& identifier, std::string& assemblyName,
                                  std::string& namespaceName);
