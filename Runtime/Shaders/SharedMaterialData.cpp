/*
 * Allocates labelled, suitably aligned memory and constructs the shared data in it, by copy or by
 * default.
 */
#include "Runtime/Shaders/SharedMaterialData.h"

#include <new>

SharedMaterialData* NewSharedMaterialData(const SharedMaterialData* source)
{
    void* memory =
        NewWithLabel(sizeof(SharedMaterialData), kMemMaterial, alignof(SharedMaterialData), "", __LINE__);
    return source != nullptr ? new (memory) SharedMaterialData(*source) : new (memory) SharedMaterialData();
}
