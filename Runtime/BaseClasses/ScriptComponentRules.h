#pragma once

#include "Runtime/Utilities/dynamic_array.h"

#include <cstdint>
#include <string>

namespace brisol
{
class Class;
}
// A script class, as the scripting bridge names one (its runtime's class record).
using ScriptingClassPtr = const brisol::Class*;

class Component;
class GameObject;
class Object;

// One component an add operation decided to make: a native class, or the
// script component class with the script class it runs.
struct ComponentToAdd
{
    int32_t classID = 0;
    ScriptingClassPtr scriptClass = nullptr;
};

// What adding, finding and describing script components ask of the
// scripting bridge, which installs its rules when its script component class
// initialises. Without rules, script components are added without a script.
class ScriptComponentRules
{
public:
    virtual ~ScriptComponentRules() = default;

    // The class of the registered script of that class name; null for none.
    virtual ScriptingClassPtr FindScriptClassByName(const char* className) = 0;
    // Whether the script may go on the game object (false with the reason in
    // `error` when given). Its required components that neither the game
    // object nor a pending entry provides are appended to `required`.
    virtual bool CheckScriptComponent(GameObject& gameObject, ScriptingClassPtr scriptClass,
                                      const dynamic_array<ComponentToAdd>& pending,
                                      dynamic_array<ComponentToAdd>& required, std::string* error) = 0;
    // Gives a new script component its script (which may destroy it).
    virtual void SetComponentScript(Component& component, ScriptingClassPtr scriptClass) = 0;
    // The script component runs the script asset's class or one derived from it.
    virtual bool ComponentRunsScript(Component& component, Object& script) = 0;
    // The script class name a script component is described by.
    virtual std::string GetScriptClassName(const Component& component) = 0;
};

ScriptComponentRules* GetScriptComponentRules();
void SetScriptComponentRules(ScriptComponentRules* rules);
