/*
 * Decides which script fields get a place in a serialization plan. A field first runs through the
 * refusals (attributes, delegates, self-nesting, depth, name), and one hit ends the matter. What
 * is left needs one of three grounds to be admitted: public access, an attribute on the class that
 * declares it, or an attribute on the field itself. The depth refusal also logs a message, and a
 * flag kept in the plan holds that to one message per plan.
 */
#include "Runtime/Mono/Serialization/ScriptFieldSelection.h"

#include "Runtime/Logging/LogAssert.h"
#include "Runtime/Mono/CommonScriptingClasses.h"
#include "Runtime/Mono/MonoManager.h"
#include "Runtime/Mono/MonoScript.h"
#include "Runtime/Threads/Thread.h"

#include <cstdio>
#include <cstring>
#include <string>

namespace
{

constexpr uint16_t kExcludedFieldAttributes =
    brisol::kFieldStatic | brisol::kFieldInitOnly | brisol::kFieldNotSerialized;

// The script asset of the class, whose id the message names; looked up on the
// main thread only, where the manager's list of scripts may be read.
int32_t ScriptInstanceIDOf(ScriptingClassPtr klass)
{
    // Off the main thread the id is 0, so the message is still logged but names no script.
    if (!pthread_equal(GetCurrentThreadID(), GetMainThreadID()))
        return 0;
    MonoManager* manager = GetMonoManager();
    MonoScript* script = manager != nullptr ? manager->FindScriptByClass(klass) : nullptr;
    return script != nullptr ? script->GetInstanceID() : 0;
}

} // namespace

bool IsArrayOrListType(ScriptingClassPtr klass)
{
    if (klass == nullptr)
        return false;
    if (ScriptingClassGetTypeKind(klass) == ScriptingTypeKind::kSzArray)
        return true;
    // The name alone is not enough: a game assembly may declare its own List with one type
    // parameter, so the class must also come from the core library.
    return std::strcmp(ScriptingClassGetName(klass), "List`1") == 0 &&
           ScriptingClassGetImage(klass) == ScriptingGetCoreLibraryImage();
}

bool IsSerializableNestedClass(ScriptingClassPtr klass)
{
    if (klass == nullptr || (ScriptingClassGetFlags(klass) & brisol::kClassSerializable) == 0)
        return false;
    // Generic classes other than the list (handled as a container) are left out.
    if (ScriptingClassIsAbstract(klass) || ScriptingClassIsInterface(klass) || ScriptingClassIsGeneric(klass))
        return false;
    ScriptingImagePtr image = ScriptingClassGetImage(klass);
    if (image == ScriptingGetCoreLibraryImage())
        return false;
    const MonoManager* manager = GetMonoManager();
    // A negative index means the image is not among the manager's assemblies. Without a manager no
    // class qualifies.
    return manager != nullptr && manager->GetAssemblyIndexOfImage(image) >= 0;
}

void ReportScriptFieldDepthLimit(ScriptFieldPlan& plan, ScriptingClassPtr walked)
{
    if (plan.depthLimitReported)
        return;
    const char* namespaceName = ScriptingClassGetNamespace(walked);
    std::string location = ScriptingClassGetName(walked);
    if (namespaceName[0] != '\0')
        location = std::string(namespaceName) + "::" + location;
    // A longer text is cut at 1023 characters, so long class names cannot overrun the buffer.
    char message[1024];
    std::snprintf(
        message, sizeof(message),
        "Serialization depth limit exceeded at '%s'. There may be an object composition cycle in one "
        "or more of your serialized classes.",
        location.c_str());
    ReportLogMessage(message, 0, "", 0, kLogModeError, ScriptInstanceIDOf(walked));
    plan.depthLimitReported = true;
}

bool IsSerializedScriptField(ScriptFieldPlan& plan, ScriptingClassPtr walked, int depth,
                             const ScriptFieldInfo& info, const CoreScriptingClasses& core)
{
    if ((info.attributes & kExcludedFieldAttributes) != 0)
        return false;
    if (info.typeKind == ScriptingTypeKind::kClass)
    {
        // Delegates are of the class kind too, so the kind alone would let them through.
        ScriptingClassPtr delegateClass = GetCommonScriptingClasses().multicastDelegate;
        if (delegateClass != nullptr && ScriptingClassIsSubclassOf(info.klass, delegateClass, false))
            return false;
        // A serializable class holding its own class (a list node) would
        // nest without end; a component's field of its own class is a reference.
        if (info.klass == walked && !ScriptingClassIsSubclassOf(walked, core.object, false))
            return false;
    }
    // With the limit at 8, a class field at depth 7 goes on to the tests below and one at depth 8
    // is dropped. Numbers and strings pass at every depth, as they hold no fields to descend into.
    if (depth >= kScriptFieldDepthLimit &&
        (info.typeKind == ScriptingTypeKind::kClass || IsArrayOrListType(info.klass)))
    {
        ReportScriptFieldDepthLimit(plan, walked);
        return false;
    }
    if (std::strchr(info.name, '.') != nullptr)
        return false;
    // Access is one value spread over the mask's bits, not a flag of its own, so the masked bits
    // are compared as a whole.
    if ((info.attributes & brisol::kFieldAccessMask) == brisol::kFieldPublic)
        return true;
    if (core.serializePrivateVariables != nullptr &&
        ScriptingClassHasAttribute(walked, core.serializePrivateVariables))
        return true;
    return core.serializeField != nullptr && info.field->HasAttribute(core.serializeField);
}
