/*
 * Builds the Metal device's dynamic geometry buffer as a sub-allocating GenericDynamicVBO with
 * minimum block sizes; the caller receives a newly allocated object.
 */
#include "Runtime/GfxDevice/Metal/DynamicVBOMetal.h"

#include "Runtime/Meshes/GenericDynamicVBO.h"

namespace
{
constexpr uint32_t kMinimumVertexBytes = 0x400000;
constexpr uint32_t kMinimumIndexBytes = 0x10000;
} // namespace

DynamicVBO* CreateDynamicVBOMetal(GfxDevice& device)
{
    return new GenericDynamicVBO(device, GenericDynamicVBO::kSubAllocate, kMinimumVertexBytes,
                                 kMinimumIndexBytes);
}
