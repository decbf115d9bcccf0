#pragma once

#include <cstdint>

class Material;
class Shader;
struct VisibleNode;

// One (visible renderer, material) pair of a camera's render queue.
struct RenderObjectData
{
    static constexpr uint16_t kSubShaderNotChosen = 0x7FFF;
    static constexpr uint16_t kSubShaderIndexMask = 0x7FFF;
    static constexpr uint16_t kMirroredBit = 0x8000;

    Material* material = nullptr;
    // The material's instance id: what orders and re-checks the record
    // without reading a material that may have been destroyed meanwhile.
    int32_t materialID = 0;
    // The material's own queue when it has one, else the (replacement) shader's.
    int16_t queue = 0;
    uint16_t subMeshIndex = 0;
    // Bits 0-14: the sub-shader drawn (kSubShaderNotChosen until a loop picks
    // one); bit 15: the node's transform is mirrored.
    uint16_t subShaderWord = kSubShaderNotChosen;
    uint16_t materialIndex = 0;
    // Static lightmap index in the low half (below 0xFFFE: lightmapped),
    // dynamic in the high half.
    uint32_t lightmapIndices = 0xFFFFFFFFu;
    uint32_t staticBatchID = 0;
    // Orthographic: view-space z; perspective: minus the squared distance to
    // the camera. Larger is nearer.
    float sortDistance = 0.0f;
    float negativeViewDepth = 0.0f;
    const VisibleNode* visibleNode = nullptr;
    // The replacement shader when one is used, else the material's; and its
    // instance id, kept for the same reason as the material's.
    Shader* shader = nullptr;
    int32_t shaderID = 0;
    uint16_t secondarySortValue = 0;
    uint32_t sortingKey = 0;
    // The live-object table's stamp when the material and shader were last
    // found under their ids: while no object left the table since, they
    // still are, with no lookup. kNotFoundLive until then.
    uint64_t foundLiveStamp = kNotFoundLive;
    static constexpr uint64_t kNotFoundLive = ~uint64_t{0};

    int SubShaderIndex() const { return subShaderWord & kSubShaderIndexMask; }
    bool IsMirrored() const { return (subShaderWord & kMirroredBit) != 0; }
    bool IsLightmapped() const { return (lightmapIndices & 0xFFFFu) < 0xFFFEu; }
};
