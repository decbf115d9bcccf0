/*
 * Turns an instance ID into a Transform pointer, giving null for ID 0, for an object that is not
 * found and for one of another class.
 */
#include "Runtime/Transform/Transform.h"

#include "Runtime/Serialize/PPtrRemapTransfer.h"
#include "Runtime/Serialize/SafeReadTransfer.h"
#include "Runtime/Serialize/StreamReadTransfer.h"
#include "Runtime/Serialize/StreamWriteTransfer.h"
#include "Runtime/Serialize/TypeTreeGenTransfer.h"

Transform* Transform::ResolveTransformReference(int32_t instanceID, TransferInstructionFlags flags)
{
    if (instanceID == 0)
        return nullptr;
    Object* object = InstanceIDToObjectForRead(instanceID, (flags & kTransferThreadSafeReferenceLookup) != 0);
    // This check has to come first, because the static_cast below verifies nothing.
    if (object == nullptr || !object->IsDerivedFrom(ClassID::Transform))
        return nullptr;
    return static_cast<Transform*>(object);
}

ORVEX_IMPLEMENT_SERIALIZE(Transform)
