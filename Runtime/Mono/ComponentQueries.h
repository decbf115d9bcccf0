#pragma once

// Scripts ask a game object for its components by script type: a native
// engine class, a script class or an interface; one component or all, on the
// object alone, with its descendants or with its ancestors, answered as one
// script object, a new script array, or written into a script list.

#include "Runtime/Mono/ScriptingAPI.h"

#include <cstdint>

class Component;
class GameObject;

enum class ComponentMatchKind
{
    // The class mirrors a native class: components of it or derived from it.
    kNativeClass,
    // A script class that is no interface: behaviours of it or derived from it.
    kScriptClass,
    // Interfaces (and generic parameters): any component whose script class
    // is it, derives from it or implements it.
    kInterface,
};

struct ComponentTypeMatch
{
    ComponentMatchKind kind = ComponentMatchKind::kInterface;
    ScriptingClassPtr klass = nullptr;
    // For kNativeClass.
    int32_t classID = -1;
};

enum ComponentQueryDirection : int32_t
{
    kComponentQueryDescendants = 0,
    kComponentQueryAncestors = 1,
};

struct ComponentQuery
{
    GameObject* gameObject = nullptr;
    // The class of the requested System.Type; null raises.
    ScriptingClassPtr type = nullptr;
    // A List<T> of the core library to fill, or null for an array answer.
    brisol::Object* resultList = nullptr;
    bool recursive = false;
    bool single = false;
    bool includeInactive = false;
    int32_t direction = kComponentQueryDescendants;
    // The answer array's element class is the requested class rather than
    // Component.
    bool typedResult = false;
};

ComponentTypeMatch ClassifyComponentType(ScriptingClassPtr type);

// The script class a component is seen as: a behaviour's own script class,
// else the class that mirrors its native class; null when there is none.
ScriptingClassPtr GetComponentScriptClass(const Component& component, int32_t classID);

// Single: the match's script object or null. With a list: null (the list
// holds the matches). Otherwise a new array of every match in search order.
// A null type raises ArgumentException "Type cannot be null.".
ScriptingObjectRef FindComponentsByType(const ComponentQuery& query);

// The first component of the type on the game object alone, inactive or not.
ScriptingObjectRef GetComponentByType(GameObject& gameObject, ScriptingClassPtr type);

// What the script object asking the fast path wraps: a game object's script
// object always wraps a game object, a component's a component.
enum class ComponentReceiver
{
    kGameObject,
    kComponent,
};

// GetComponent<T>'s fast path: the caller keeps a counted reference followed
// by a spare word on its stack and passes the spare word's address. The
// answer goes into the reference (null first, so a raise leaves null; a
// reference it held is released) and is returned borrowed. A null or
// destroyed receiver raises NullReferenceException with an empty message; a
// component without game object answers null. One function per kind of
// receiver, registered as the internal call itself.
template <ComponentReceiver receiverKind>
brisol::Object* GetComponentThroughResultSlot(brisol::Object* receiver, brisol::Object* type,
                                              brisol::IntPtr end);
extern template brisol::Object* GetComponentThroughResultSlot<ComponentReceiver::kGameObject>(brisol::Object*,
                                                                                              brisol::Object*,
                                                                                              brisol::IntPtr);
extern template brisol::Object* GetComponentThroughResultSlot<ComponentReceiver::kComponent>(brisol::Object*,
                                                                                             brisol::Object*,
                                                                                             brisol::IntPtr);
