#pragma once

// Finding script methods by name, and the class and member queries the
// serializer and the method caches ask.

#include "Runtime/Mono/ScriptingAPI.h"

#include <string>
#include <vector>

enum ScriptingMethodSearchFlags : int
{
    kScriptingMethodInstanceOnly = 1,
    kScriptingMethodStaticOnly = 2,
    kScriptingMethodWithoutParameters = 4,
    kScriptingMethodThisClassOnly = 8,
};

constexpr int kScriptingAnyParameterCount = -1;

// The first method of the class (then of each parent, unless
// kScriptingMethodThisClassOnly) in declaration order with exactly that name
// and, unless kScriptingAnyParameterCount, that parameter count.
ScriptingMethodPtr FindScriptingMethodInHierarchy(ScriptingClassPtr klass, const char* name,
                                                  int parameterCount, int flags);
ScriptingMethodPtr FindScriptingMethod(ScriptingClassPtr klass, const char* name,
                                       int parameterCount = kScriptingAnyParameterCount);
// Any parameter count; the parents too unless kScriptingMethodThisClassOnly.
ScriptingMethodPtr FindScriptingMethodWithFlags(ScriptingClassPtr klass, const char* name, int flags);
// The class alone, then each parent, stopping before `stopClass`.
ScriptingMethodPtr FindScriptingMethodBelow(const char* name, ScriptingClassPtr klass,
                                            ScriptingClassPtr stopClass);

// From the class up through generic classes, to the first class that is not
// generic or to `stopClass`.
ScriptingClassPtr SkipGenericBaseClasses(ScriptingClassPtr klass, ScriptingClassPtr stopClass);

// The core library's List`1 (any element type).
bool ScriptingClassIsGenericList(ScriptingClassPtr klass);
// The field holding a list's element array ("_items"); null for any other
// class.
ScriptingFieldPtr GetListItemsField(ScriptingClassPtr klass);

// The class's own members, in declaration order, appended to `output`.
void ScriptingEnumerateMethods(ScriptingClassPtr klass, std::vector<ScriptingMethodPtr>& output);
void ScriptingEnumerateFields(ScriptingClassPtr klass, std::vector<ScriptingFieldPtr>& output);

// "Unsupported enum type '<underlying>' used for field '<field>' in class '<class>'".
std::string FormatUnsupportedEnumMessage(ScriptingFieldPtr field);

// Runs the object's default constructor; what it raises is logged.
void ScriptingRunDefaultConstructor(brisol::Object* object);
