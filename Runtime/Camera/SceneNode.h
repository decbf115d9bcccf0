#pragma once

#include <cstdint>

class BaseRenderer;

// One registered renderer as culling sees it; its index is the renderer's
// scene handle.
struct SceneNode
{
    BaseRenderer* renderer = nullptr; // none for a freed slot or a removal still pending
    int32_t layer = 0;
    int32_t occlusionIndex = -1;
    uint16_t lodReserved = 0;
    uint16_t lodIndex = 0;
    uint32_t lodMask = 0;
    uint8_t gameObjectFlag = 0; // bit 4 of the game object's flags
    uint8_t dirty = 0;          // in the dirty list
    uint8_t pendingRemoval = 0;
};
