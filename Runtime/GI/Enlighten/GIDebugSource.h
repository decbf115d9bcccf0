#pragma once

#include "Runtime/Utilities/Hash128.h"

#include <cstdint>
#include <vector>

class EnlightenSceneMapping;
class RadiosityData;
class Texture2D;

// What the debug views ask of the realtime-GI runtime manager, which owns the
// systems' data, their atlases and the counters that say when what the kit
// sees has changed.
class IGIDebugSource
{
public:
    virtual ~IGIDebugSource() = default;

    virtual const EnlightenSceneMapping& GetSceneMapping() const = 0;
    // The loaded data of the system, or null.
    virtual const RadiosityData* FindSystemData(const Hash128& inputSystemHash) const = 0;
    // The system's atlas texture of that slot, or null.
    virtual Texture2D* GetAtlasTexture(const Hash128& inputSystemHash, int slot) const = 0;
    // Counted up on every albedo issue, and on every atlas upload.
    virtual int32_t GetAlbedoIssueCount() const = 0;
    virtual int32_t GetTextureUpdateCount() const = 0;
    // One packed colour word per input cluster of the system (the kit's low
    // 24 bits, top byte 1), in cluster order, with the kit's copy of the
    // input lighting complete; empty without the system's data.
    virtual std::vector<uint32_t> CaptureInputLightingColours(const Hash128& inputSystemHash) = 0;
};
