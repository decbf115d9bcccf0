/*
 * Swaps a null name for the default; an empty name passes unchanged.
 */
#include "Runtime/BaseClasses/GameObjectCreation.h"

#include "Runtime/BaseClasses/AddComponent.h"

GameObject* CreateGameObjectWithTransform(const char* name)
{
    return CreateGameObject(name != nullptr ? name : "New Game Object", {"Transform"});
}
