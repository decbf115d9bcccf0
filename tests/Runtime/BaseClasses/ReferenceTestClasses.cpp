/*
 * Streams the fields of a component that refers to other objects, and records where a component's
 * game object stands each time it is awoken. Both methods run their base class's version first.
 */
#include "tests/Runtime/BaseClasses/ReferenceTestClasses.h"

#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/Serialize/PPtrRemapTransfer.h"
#include "Runtime/Serialize/SafeReadTransfer.h"
#include "Runtime/Serialize/StreamReadTransfer.h"
#include "Runtime/Serialize/StreamWriteTransfer.h"
#include "Runtime/Serialize/TypeTreeGenTransfer.h"
#include "Runtime/Transform/Transform.h"

template <class TransferFunction>
void ReferenceHolder::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.Transfer(strong, "strong", kMetaStrongReference);
    TRANSFER(weak);
    transfer.Transfer(strongList, "strongList", kMetaStrongReference);
    TRANSFER(value);
}

ORVEX_IMPLEMENT_SERIALIZE(ReferenceHolder)

void PlacementRecorder::AwakeFromLoad(AwakeFromLoadMode mode)
{
    Super::AwakeFromLoad(mode);
    // Both null checks are needed: without a game object, or with one that has no transform,
    // nothing is recorded.
    if (GameObject* gameObject = GetGameObjectPtr(); gameObject != nullptr && gameObject->QueryTransform() != nullptr)
        positionsAtAwake.push_back(gameObject->QueryTransform()->GetPosition());
}
