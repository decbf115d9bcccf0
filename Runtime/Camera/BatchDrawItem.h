#pragma once

#include "Runtime/Math/Matrix4x4.h"

#include <cstddef>
#include <cstdint>

class BaseRenderer;

// A draw the loops' batcher holds back so that consecutive draws with the same
// pass can reach the device together.
struct BatchDrawItem
{
    Matrix4x4f worldMatrix;
    BaseRenderer* renderer = nullptr;
    int32_t nodeIndex = -1; // the node of the queue being drawn; -1 for the cull results' nodes
    int32_t subMeshIndex = 0;
    int32_t transformType = 0; // TransformTypeBits
};

// A pending run handed to one multi-draw call.
struct BatchDrawList
{
    const BatchDrawItem* items = nullptr;
    size_t count = 0;
    bool dynamicBatching = false; // false forbids merging small meshes
};
