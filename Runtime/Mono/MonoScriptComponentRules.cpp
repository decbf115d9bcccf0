#include "Runtime/Mono/MonoScriptComponentRules.h"

#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/BaseClasses/ScriptComponentRules.h"
#include "Runtime/Mono/ComponentQueries.h"
#include "Runtime/Mono/CoreScriptingClasses.h"
#include "Runtime/Mono/MonoBehaviour.h"
#include "Runtime/Mono/MonoManager.h"
#include "Runtime/Mono/MonoScript.h"
#include "Runtime/Utilities/FormatString.h"

#include <strings.h>

namespace
{

void SetError(std::string* error, const std::string& message)
{
    if (error != nullptr)
        *error = message;
}

// A class without a script asset is judged by its own cache's kind.
int32_t ScriptKindOf(ScriptingClassPtr klass, const MonoScript* script)
{
    if (script != nullptr)
        return script->GetScriptType();
    MonoScriptCache* cache = GetOrCreateMonoScriptCache(klass, false, nullptr);
    cache->Retain();
    const int32_t kind = cache->scriptType;
    cache->Release();
    return kind;
}

std::string RefusedScriptMessage(int32_t kind, bool isEditorScript, const char* name)
{
    if (kind == kScriptKindClassNotFound)
        return FormatString(
            "Can't add script behaviour %s. The scripts file name does not match the name of the "
            "class defined in the script!",
            name);
    if (isEditorScript)
        return FormatString(
            "Can't add script behaviour %s because it is an editor script. To attach a script it "
            "needs to be outside the 'Editor' folder.",
            name);
    switch (kind)
    {
    case kScriptKindInterface:
        return FormatString("Can't add script behaviour %s. The script can't be an interface!", name);
    case kScriptKindAbstract:
        return FormatString("Can't add script behaviour %s. The script class can't be abstract!", name);
    case kScriptKindNotInitialized:
        return FormatString(
            "Script %s has not finished compilation yet. Please wait until compilation of the "
            "script has finished and try again.",
            name);
    case kScriptKindGeneric:
        return FormatString("Can't add script behaviour %s. Generic MonoBehaviours are not supported!", name);
    default:
        return FormatString("Can't add script behaviour %s. The script needs to derive from MonoBehaviour!",
                            name);
    }
}

// A static helper of the engine's script side that takes the class's type
// object; what it raises is dropped with its answer.
ScriptingObjectRef AskAboutClass(ScriptingMethodPtr helper, ScriptingClassPtr klass)
{
    if (helper == nullptr)
        return nullptr;
    ScriptingObjectRef type = ScriptingClassGetTypeObject(klass);
    void* arguments[] = {type.Get()};
    ScriptingExceptionRef exception;
    return ScriptingInvokeMethod(helper, nullptr, arguments, &exception);
}

bool CheckSingleInstanceFamily(GameObject& gameObject, ScriptingClassPtr klass, std::string* error)
{
    ScriptingObjectRef familyType =
        AskAboutClass(GetCoreScriptingClasses()->getParentTypeDisallowingMultipleInclusion, klass);
    ScriptingClassPtr family = ScriptingTypeObjectGetClass(familyType.Get());
    if (family == nullptr)
        return true;
    for (const GameObject::ComponentPair& pair : gameObject.GetComponentContainer())
    {
        if (pair.classID != ClassID::MonoBehaviour)
            continue;
        ScriptingClassPtr existing = GetComponentScriptClass(*pair.component, pair.classID);
        if (existing == nullptr || !ScriptingClassIsSubclassOf(existing, family, false))
            continue;
        std::string message =
            FormatString("Can't add '%s' to %s because a '%s' is already added to the game object!",
                         ScriptingClassGetName(klass), gameObject.GetName(), ScriptingClassGetName(existing));
        if (existing != family)
            message += FormatString("\nA GameObject can only contain one '%s' component.",
                                    ScriptingClassGetName(family));
        SetError(error, message);
        return false;
    }
    return true;
}

bool ProvidesType(ScriptingClassPtr provided, ScriptingClassPtr required)
{
    return provided != nullptr && ScriptingClassIsSubclassOf(provided, required, true);
}

bool RequirementMet(GameObject& gameObject, const dynamic_array<ComponentToAdd>& pending,
                    ScriptingClassPtr required)
{
    const MonoManager* manager = GetMonoManager();
    for (const ComponentToAdd& entry : pending)
    {
        ScriptingClassPtr provided =
            entry.scriptClass != nullptr
                ? entry.scriptClass
                : (manager != nullptr ? manager->GetScriptingClassForClassID(entry.classID) : nullptr);
        if (ProvidesType(provided, required))
            return true;
    }
    for (const GameObject::ComponentPair& pair : gameObject.GetComponentContainer())
    {
        if (ProvidesType(GetComponentScriptClass(*pair.component, pair.classID), required))
            return true;
    }
    return false;
}

void CollectScriptRequirements(GameObject& gameObject, ScriptingClassPtr klass,
                               const dynamic_array<ComponentToAdd>& pending,
                               dynamic_array<ComponentToAdd>& required)
{
    ScriptingObjectRef answer = AskAboutClass(GetCoreScriptingClasses()->getRequiredComponents, klass);
    auto* types = dynamic_cast<brisol::Array*>(answer.Get());
    if (types == nullptr)
        return;
    MonoManager* manager = GetMonoManager();
    for (size_t index = 0; index < types->GetLength(); ++index)
    {
        ScriptingClassPtr type = ScriptingTypeObjectGetClass(types->GetObject(index).Get());
        if (type == nullptr || RequirementMet(gameObject, pending, type))
            continue;
        const int32_t nativeClassID = ClassNameToClassID(ScriptingClassGetName(type));
        if (strcasecmp(ScriptingClassGetNamespace(type), "OrvexEngine") == 0 && nativeClassID != kNoClassID &&
            IsClassDerivedFrom(nativeClassID, ClassID::Component))
            required.push_back(ComponentToAdd{nativeClassID, nullptr});
        else if (manager != nullptr && manager->FindScriptByClass(type) != nullptr)
            required.push_back(ComponentToAdd{ClassID::MonoBehaviour, type});
    }
}

class MonoScriptComponentRules final : public ScriptComponentRules
{
public:
    ScriptingClassPtr FindScriptClassByName(const char* className) override
    {
        MonoManager* manager = GetMonoManager();
        return manager != nullptr ? GetMonoScriptClass(manager->FindScriptByClassName(className)) : nullptr;
    }

    bool CheckScriptComponent(GameObject& gameObject, ScriptingClassPtr scriptClass,
                              const dynamic_array<ComponentToAdd>& pending,
                              dynamic_array<ComponentToAdd>& required, std::string* error) override
    {
        MonoManager* manager = GetMonoManager();
        const MonoScript* script = manager != nullptr ? manager->FindScriptByClass(scriptClass) : nullptr;
        const int32_t kind = ScriptKindOf(scriptClass, script);
        if (kind != kScriptKindMonoBehaviour)
        {
            SetError(error, RefusedScriptMessage(kind, script != nullptr && script->IsEditorScript(),
                                                 ScriptingClassGetName(scriptClass)));
            return false;
        }
        if (!CheckSingleInstanceFamily(gameObject, scriptClass, error))
            return false;
        CollectScriptRequirements(gameObject, scriptClass, pending, required);
        return true;
    }

    void SetComponentScript(Component& component, ScriptingClassPtr scriptClass) override
    {
        static_cast<MonoBehaviour&>(component).SetScriptClass(scriptClass, nullptr);
    }

    bool ComponentRunsScript(Component& component, Object& script) override
    {
        if (!script.IsDerivedFrom(ClassID::MonoScript))
            return false;
        ScriptingClassPtr scriptClass = static_cast<MonoScript&>(script).GetClass();
        auto& behaviour = static_cast<MonoBehaviour&>(component);
        return scriptClass != nullptr && behaviour.GetInstance() != nullptr &&
               ScriptingClassIsSubclassOf(ScriptingObjectGetClass(behaviour.GetInstance()), scriptClass,
                                          false);
    }

    std::string GetScriptClassName(const Component& component) override
    {
        return static_cast<const MonoBehaviour&>(component).GetScriptFullName();
    }
};

MonoScriptComponentRules s_Rules;

} // namespace

void InstallMonoScriptComponentRules()
{
    SetScriptComponentRules(&s_Rules);
}

void RemoveMonoScriptComponentRules()
{
    if (GetScriptComponentRules() == &s_Rules)
        SetScriptComponentRules(nullptr);
}
