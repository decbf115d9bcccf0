#pragma once

#include "Runtime/Math/Quaternion.h"
#include "Runtime/Math/Vector3.h"
#include "Runtime/Serialize/PPtrRemapTransfer.h"

#include <cstdint>

class Object;

// (source instance id, clone instance id) for every object one cloning made;
// sorted by source id before the copy step.
using TempRemapTable = RemapFunctorTempRemapTable::RemapTable;

// A live copy of the object. A game object or a component of one copies the
// whole hierarchy below that game object; references between copied objects
// point at the copies, references to anything else stay. The copy is named
// after the source with "(Clone)" appended and woken up with the rest.
Object* CloneObject(Object& source);
// The same, with the clone's root placed at a world position and rotation
// before anything of it wakes up.
Object* CloneObjectAt(Object& source, const Vector3f& position, const Quaternionf& rotation);
// Clones, renames and places without waking anything; the caller wakes the
// table's objects with AwakeAndActivateClonedObjects.
Object* CloneObjectAndPlace(Object& source, const Vector3f& position, const Quaternionf& rotation,
                            TempRemapTable& table);
// Produces and fills the copies; no renaming, no waking.
Object* CloneObjectImpl(Object& source, TempRemapTable& table);
// Clears the copies' hide flags and wakes them in the awake queue's order.
void AwakeAndActivateClonedObjects(const TempRemapTable& table);
// The live object of the id, else whatever its file gives; null for neither.
Object* InstanceIDToObjectForClone(int32_t instanceID);
