/*
 * Gives a behaviour its script instance and replaces it when the script changes. SetScript and
 * SetScriptClass both lead to ChangeScript, which takes the behaviour out of the managers before
 * SetupScriptInstance drops the old instance and makes or binds the new one. The instance, the
 * method table and the script cache belong together: m_Methods points into the retained cache, so
 * ReleaseScriptInstance clears all three.
 */
#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/BaseClasses/ManagerTable.h"
#include "Runtime/Logging/LogAssert.h"
#include "Runtime/Mono/MonoBehaviour.h"
#include "Runtime/Mono/MonoManager.h"
#include "Runtime/Mono/MonoScript.h"
#include "Runtime/Mono/ScriptingExceptions.h"
#include "Runtime/Mono/ScriptingObjectBridge.h"
#include "Runtime/Mono/Serialization/DeferredScriptReferences.h"
#include "Runtime/Utilities/FormatString.h"

// How a behaviour gets its script instance: from its script asset, or from a
// class when scripts create ScriptableObjects or add components by type.

std::string MonoBehaviour::GetScriptFullName() const
{
    // Namespace Game and class Door give "Game.Door"; without a namespace, just "Door". With no
    // script asset the class's bare name is used.
    if (const MonoScript* script = m_Script)
    {
        if (script->GetNamespace().empty())
            return script->GetScriptClassName();
        return script->GetNamespace() + "." + script->GetScriptClassName();
    }
    if (ScriptingClassPtr klass = GetClass())
        return ScriptingClassGetName(klass);
    return std::string();
}

void MonoBehaviour::ReportMissingScript() const
{
    if (GetClass() != nullptr || !IsWorldPlaying())
        return;
    const GameObject* gameObject = GetGameObjectPtr();
    ReportLogMessage(FormatString("The referenced script on this Behaviour (Game Object '%s') is missing!",
                                  gameObject != nullptr ? gameObject->GetName() : "<null>")
                         .c_str(),
                     0, "", 0, kLogModeWarning, GetInstanceID());
}

void MonoBehaviour::SetScript(PPtr<MonoScript> script, brisol::Object* existing)
{
    // An unchanged script keeps its instance, so reading the same reference again does not rebuild
    // it; `existing` is then not bound.
    if (script == m_Script)
    {
        ReportMissingScript();
        return;
    }
    // Must be set before ChangeScript, which hands m_Script to SetupScriptInstance.
    m_Script = script;
    ChangeScript(GetMonoScriptClass(script), existing);
}

void MonoBehaviour::SetScriptClass(ScriptingClassPtr klass, brisol::Object* existing)
{
    if (klass == nullptr)
    {
        ReportMissingScript();
        return;
    }
    const char* className = ScriptingClassGetName(klass);
    MonoManager* manager = GetMonoManager();
    MonoScript* script = manager != nullptr ? manager->FindScriptByClass(klass) : nullptr;
    if (script == nullptr)
    {
        ChangeScript(klass, existing);
        return;
    }
    const int32_t kind = script->GetScriptType();
    // A usable script asset is set through SetScript, so that m_Script names the asset the
    // instance came from.
    if (IsValidScriptKind(kind) && script->GetClass() != nullptr)
    {
        SetScript(script, existing);
        return;
    }
    if (!IsValidScriptKind(kind))
        ReportLogMessage(
            FormatString("Instance of %s couldn't be created. The the script class needs to derive "
                         "from ScriptableObject.",
                         className)
                .c_str(),
            0, "", 0, kLogModeError);
    else
        ReportLogMessage(FormatString("Instance of %s couldn't be created. All script needs to successfully "
                                      "compile first!",
                                      className)
                             .c_str(),
                         0, "", 0, kLogModeError);
    // Both errors are only logged; the change still goes ahead.
    ChangeScript(klass, existing);
}

void MonoBehaviour::ChangeScript(ScriptingClassPtr klass, brisol::Object* existing)
{
    // The lists a behaviour joins depend on its class's methods, so it leaves while the old method
    // table is still in place.
    if (IsAddedToManager())
        RemoveFromManager();
    SetupScriptInstance(klass, existing, m_Script);
    if (IsAddedToManager())
        AddToManager();
}

void MonoBehaviour::ReleaseScriptInstance()
{
    // Slots of the instance that goes: nothing is filled into them.
    m_DeferredReferences.reset();
    if (GetInstance() != nullptr)
        SetCachedScriptingObject(nullptr);
    // Cleared before the cache is released, since it points into the cache's method list.
    m_Methods = nullptr;
    if (MonoScriptCache* cache = m_ScriptCache)
    {
        // The member is emptied first so that it never refers to a cache that Release may free.
        m_ScriptCache = nullptr;
        cache->Release();
    }
}

void MonoBehaviour::SetupScriptInstance(ScriptingClassPtr klass, brisol::Object* existing, MonoScript* script)
{
    ReleaseScriptInstance();
    // The script's own class wins over `klass`, which counts only when there is no script.
    MonoScriptCache* cache = script != nullptr ? GetOrCreateMonoScriptCache(GetMonoScriptClass(script),
                                                                            script->IsEditorScript(), this)
                                               : GetOrCreateMonoScriptCache(klass, true, this);
    // Retained even when the kind turns out invalid, to match the release in
    // ReleaseScriptInstance. In that case m_Methods stays null and no instance is made.
    cache->Retain();
    m_ScriptCache = cache;

    if (!IsValidScriptKind(cache->scriptType))
    {
        if (IsWorldPlaying())
            ReportLogMessage(GetScriptTypeMessage(cache->scriptType, GetScriptFullName().c_str()).c_str(), 0,
                             "", 0, kLogModeWarning, GetInstanceID());
        return;
    }
    m_Methods = cache->methods.data();
    if (existing != nullptr)
    {
        // An object the script side already made is only bound; its constructor is not run here.
        BindScriptingWrapper(ScriptingObjectRef(existing), this);
        return;
    }
    ScriptingObjectRef instance = ScriptingObjectNew(cache->klass);
    if (instance.IsNull())
    {
        if (IsWorldPlaying())
            ReportLogMessage(FormatString("The script behaviour '%s' could not be instantiated!",
                                          GetScriptFullName().c_str())
                                 .c_str(),
                             0, "", 0, kLogModeWarning, GetInstanceID());
        // m_Methods stays set with no instance here, so callers have to test the instance as well
        // as the method.
        return;
    }
    // Bound before the constructor runs, so that constructor code can already reach the native
    // object. An exception from it is logged and the instance stays bound.
    BindScriptingWrapper(instance, this);
    ScriptingExceptionRef exception = ScriptingObjectRunDefaultConstructor(instance.Get());
    if (!exception.IsNull())
        LogScriptingException(exception.Get(), ScriptingObjectGetInstanceID(instance.Get()), std::string());
}
