#pragma once

#include <cstdint>
#include <string>

class BatchDelete;
class Component;
class GameObject;
class Object;

// The one entry for destroying an engine object at once. It refuses (with an
// error in the log, changing nothing) what may not be destroyed now: a
// transform, an object already being destroyed, anything inside physics or
// animation callbacks, a component of a game object being activated. A
// component leaves its game object; a game object takes its whole hierarchy
// with it. Null does nothing. `skipDependencyCheck` lets a component go even
// when another component of its game object requires it.
void DestroyObjectWithChecks(Object* object, bool skipDependencyCheck = false);

// Destroys the object through DestroyObjectWithChecks after `delay` seconds
// of the frame clock, as a delayed call that also runs when the delayed-call
// manager is cleared. Null schedules nothing that could run.
void DestroyObjectDelayed(Object* object, float delay);

// False, with the reason in `error` when given, when the component may not be
// removed on its own: it is the transform, or another component requires it.
bool CanRemoveComponent(Component& component, std::string* error);

// Deactivates the game object, marks its hierarchy as being destroyed,
// detaches it from its parent and deletes it children first: each child's
// subtree, then the game object's components, then the game object.
void DestroyGameObjectHierarchy(GameObject& gameObject);

// Steps of DestroyGameObjectHierarchy.
void MarkHierarchyForDestruction(GameObject& gameObject, uint32_t& objectCount);
void CollectHierarchyForBatchDelete(GameObject& gameObject, BatchDelete& batch);
void AddToBatchDelete(Object& object, BatchDelete& batch);
