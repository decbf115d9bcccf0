#pragma once

#include "Runtime/BaseClasses/ClassRegistry.h"

// The engine classes that exist, each registered by its fixed id (ClassIDs.h)
// from this one list. A class takes part in the registry only once it is
// added here.
#define ORVEX_REGISTERED_ENGINE_CLASSES(X)                                                                   \
    X(Object)                                                                                                \
    X(EditorExtension)                                                                                       \
    X(GameObject)                                                                                            \
    X(Component)                                                                                             \
    X(NamedObject)                                                                                           \
    X(GameManager)                                                                                           \
    X(GlobalGameManager)                                                                                     \
    X(LevelGameManager)                                                                                      \
    X(TagManager)                                                                                            \
    X(Behaviour)                                                                                             \
    X(Transform)                                                                                             \
    X(RectTransform)                                                                                         \
    X(PreloadData)                                                                                           \
    X(DelayedCallManager)

// Registers every class of the list with RegisterEngineClass. A class may
// provide static InitializeClass, PostInitializeClass and CleanupClass
// functions; they become its callbacks.
void RegisterEngineClasses();

// Registers one class with its callbacks; engine code uses the list above,
// tests use it for classes of their own.
template <class T>
void RegisterEngineClassOf()
{
    ClassCallbackFunction init = nullptr;
    ClassCallbackFunction postInit = nullptr;
    ClassCallbackFunction cleanup = nullptr;
    if constexpr (requires { T::InitializeClass(); })
        init = &T::InitializeClass;
    if constexpr (requires { T::PostInitializeClass(); })
        postInit = &T::PostInitializeClass;
    if constexpr (requires { T::CleanupClass(); })
        cleanup = &T::CleanupClass;
    // A callback the class only inherits is its base's and runs with the
    // base's registration; taken again here it would run once more for every
    // derived class (a second set of managers made, the first one lost).
    if constexpr (requires { T::Super::InitializeClass(); })
        if (init == &T::Super::InitializeClass)
            init = nullptr;
    if constexpr (requires { T::Super::PostInitializeClass(); })
        if (postInit == &T::Super::PostInitializeClass)
            postInit = nullptr;
    if constexpr (requires { T::Super::CleanupClass(); })
        if (cleanup == &T::Super::CleanupClass)
            cleanup = nullptr;
    RegisterEngineClass(T::kClassID, &T::RegisterClass, init, postInit, cleanup);
}
