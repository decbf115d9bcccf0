#pragma once

#include "Runtime/BaseClasses/ScriptComponentRules.h"
#include "Runtime/Utilities/dynamic_array.h"

#include <cstdint>
#include <initializer_list>
#include <string>

class Component;
class GameObject;

// Adding components follows the requirement, conflict and uniqueness rules
// (ComponentRequirements.h). Every check runs before anything is created, so
// a refusal leaves the game object as it was.
//
// Error texts: when the caller passes one, a failing check replaces its
// content with the reason; with none the failure is silent.

// Adds the component and, before it, every component it requires that the
// game object lacks. Returns the component asked for, or null. The script
// class counts only for the script component class (114).
Component* AddComponent(GameObject& gameObject, int32_t classID, ScriptingClassPtr scriptClass,
                        std::string* error);
inline Component* AddComponent(GameObject& gameObject, int32_t classID, std::string* error = nullptr)
{
    return AddComponent(gameObject, classID, nullptr, error);
}
// A leading "OrvexEngine." is ignored; a name that is no native component
// class may be a registered script's class.
Component* AddComponentByName(GameObject& gameObject, const char* className, std::string* error = nullptr);
// Adds each name in order; each failure is logged as an error and the next
// name is tried.
void AddComponentsByName(GameObject& gameObject, std::initializer_list<const char*> classNames);

// A new active game object with the named components (added after it is
// activated).
GameObject* CreateGameObject(const char* name, std::initializer_list<const char*> classNames);
// As CreateGameObject, with the hide flags set first; activated only when
// asked.
GameObject* CreateGameObjectWithHideFlags(const char* name, bool activate, uint32_t hideFlags,
                                          std::initializer_list<const char*> classNames);

// Checks one class and, recursively, what it requires. Appends to `pending`
// every class decided so far and to `creation` the same classes with each
// class's requirements before it. False with the reason when the class
// cannot be added.
bool FindComponentsToAdd(GameObject& gameObject, int32_t classID, ScriptingClassPtr scriptClass,
                         dynamic_array<ComponentToAdd>& creation, dynamic_array<ComponentToAdd>& pending,
                         std::string* error);
// Creates one component, attaches it, resets it, gives a script component its
// script, keeps the transform unique, sends "OnDidAddComponent" and awakes it
// as created at run time.
Component* CreateAndAttachComponent(GameObject& gameObject, int32_t classID, ScriptingClassPtr scriptClass,
                                    std::string* error);
// An abstract required class cannot be created for the caller: the message
// lists the classes that could be added instead.
bool CheckRequiredClassInstantiable(GameObject& gameObject, int32_t classID, std::string* error);
