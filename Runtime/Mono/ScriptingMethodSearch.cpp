/*
 * Searches a script class's methods by name and answers member queries on classes. The name
 * lookups rest on one matching test: three go through a single walk from the class to its parents,
 * and the search bounded by a stop class drives that walk one class at a time. The class-level
 * queries read the class directly and keep no state, so each call scans afresh and callers that
 * ask often should keep the answer.
 */
#include "Runtime/Mono/ScriptingMethodSearch.h"

#include "Runtime/Mono/ScriptingExceptions.h"

#include <cstdio>
#include <cstring>

namespace
{

// Tests one method against all conditions at once; flags add up, so 5 (1 + 4) accepts only an
// instance method without parameters, and 3 (1 + 2) accepts nothing. Generic definitions are
// refused even when name and count fit.
bool MethodMatches(ScriptingMethodPtr method, const char* name, int parameterCount, int flags)
{
    if (std::strcmp(ScriptingMethodGetName(method), name) != 0)
        return false;
    const int parameters = ScriptingMethodGetParameterCount(method);
    if (parameterCount != kScriptingAnyParameterCount && parameters != parameterCount)
        return false;
    if (ScriptingMethodIsGenericDefinition(method))
        return false;
    const bool isStatic = ScriptingMethodIsStatic(method);
    if ((flags & kScriptingMethodInstanceOnly) != 0 && isStatic)
        return false;
    if ((flags & kScriptingMethodStaticOnly) != 0 && !isStatic)
        return false;
    if ((flags & kScriptingMethodWithoutParameters) != 0 && parameters != 0)
        return false;
    return true;
}

} // namespace

ScriptingMethodPtr FindScriptingMethodInHierarchy(ScriptingClassPtr klass, const char* name,
                                                  int parameterCount, int flags)
{
    // The name goes straight to strcmp, so null has to end here; a null class simply skips the
    // loop.
    if (name == nullptr)
        return nullptr;
    for (; klass != nullptr; klass = ScriptingClassGetParent(klass))
    {
        const int count = ScriptingClassGetMethodCount(klass);
        for (int index = 0; index < count; ++index)
        {
            ScriptingMethodPtr method = ScriptingClassGetMethod(klass, index);
            if (MethodMatches(method, name, parameterCount, flags))
                return method;
        }
        // Tested after the class's own methods, so the starting class is searched whatever the
        // flags. Because derived classes come first, a method redeclared in a subclass is found
        // before its parent's.
        if ((flags & kScriptingMethodThisClassOnly) != 0)
            break;
    }
    return nullptr;
}

ScriptingMethodPtr FindScriptingMethod(ScriptingClassPtr klass, const char* name, int parameterCount)
{
    return FindScriptingMethodInHierarchy(klass, name, parameterCount, 0);
}

ScriptingMethodPtr FindScriptingMethodWithFlags(ScriptingClassPtr klass, const char* name, int flags)
{
    return FindScriptingMethodInHierarchy(klass, name, kScriptingAnyParameterCount, flags);
}

ScriptingMethodPtr FindScriptingMethodBelow(const char* name, ScriptingClassPtr klass,
                                            ScriptingClassPtr stopClass)
{
    for (; klass != nullptr && klass != stopClass; klass = ScriptingClassGetParent(klass))
    {
        // Limited to this class because the inner search would otherwise climb past stopClass by
        // itself. With C deriving from B and B from A, a stop at A searches C, then B.
        if (ScriptingMethodPtr method =
                FindScriptingMethodWithFlags(klass, name, kScriptingMethodThisClassOnly))
            return method;
    }
    return nullptr;
}

// The result can be null when every class up the chain is generic, and stopClass is returned even
// if it is generic itself.
ScriptingClassPtr SkipGenericBaseClasses(ScriptingClassPtr klass, ScriptingClassPtr stopClass)
{
    while (klass != nullptr && klass != stopClass && ScriptingClassIsGeneric(klass))
        klass = ScriptingClassGetParent(klass);
    return klass;
}

bool ScriptingClassIsGenericList(ScriptingClassPtr klass)
{
    // The image comparison turns away a class of the same name declared in another assembly, whose
    // fields may differ.
    return klass != nullptr && std::strcmp(ScriptingClassGetName(klass), "List`1") == 0 &&
           ScriptingClassGetImage(klass) == ScriptingGetCoreLibraryImage();
}

ScriptingFieldPtr GetListItemsField(ScriptingClassPtr klass)
{
    if (!ScriptingClassIsGenericList(klass))
        return nullptr;
    return ScriptingClassGetFieldFromName(klass, "_items");
}

void ScriptingEnumerateMethods(ScriptingClassPtr klass, std::vector<ScriptingMethodPtr>& output)
{
    const int count = ScriptingClassGetMethodCount(klass);
    for (int index = 0; index < count; ++index)
        output.push_back(ScriptingClassGetMethod(klass, index));
}

void ScriptingEnumerateFields(ScriptingClassPtr klass, std::vector<ScriptingFieldPtr>& output)
{
    const int count = ScriptingClassGetFieldCount(klass);
    for (int index = 0; index < count; ++index)
        output.push_back(ScriptingClassGetField(klass, index));
}

std::string FormatUnsupportedEnumMessage(ScriptingFieldPtr field)
{
    ScriptingClassPtr fieldType = ScriptingFieldGetType(field);
    ScriptingClassPtr underlying = ScriptingClassGetEnumUnderlyingType(fieldType);
    // The message names the enum's underlying type, not the enum; without one, the quotes stay
    // empty.
    const char* underlyingName = underlying != nullptr ? ScriptingClassGetName(underlying) : "";
    const char* declaringName = ScriptingClassGetName(ScriptingFieldGetDeclaringClass(field));
    std::string message = "Unsupported enum type '";
    message += underlyingName;
    message += "' used for field '";
    message += ScriptingFieldGetName(field);
    message += "' in class '";
    message += declaringName;
    message += "'";
    return message;
}

void ScriptingRunDefaultConstructor(brisol::Object* object)
{
    ScriptingExceptionRef exception = ScriptingObjectRunDefaultConstructor(object);
    if (exception.Get() != nullptr)
        LogScriptingException(exception.Get(), 0, std::string());
}
