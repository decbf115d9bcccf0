#pragma once

#include "Runtime/Shaders/ShaderKeywordSet.h"
#include "Runtime/Shaders/ShaderPropertySheet.h"
#include "Runtime/Utilities/ThreadSharedObject.h"

#include <cstdint>

class Shader;

// What drawing a material needs, shared with render code that may hold it
// while the material goes on changing: a material copies it before writing
// whenever anyone else holds a reference (label "Material").
class SharedMaterialData : public ThreadSharedObject
{
public:
    enum Flags : uint8_t
    {
        kPassCachesStale = 1 << 0,
        kPropertiesBuilt = 1 << 1,
        kStateHashesStale = 1 << 2,
    };

    // The sheet keeps the blocks of values its draws hand the device: a
    // material is drawn again and again with the values unchanged.
    SharedMaterialData() : properties(kMemMaterial) { properties.GetValueBlocks().Keep(); }
    // A copy owned once, with its own copy of the sheet (and none of its blocks).
    SharedMaterialData(const SharedMaterialData& other)
        : ThreadSharedObject(), shader(other.shader), keywords(other.keywords),
          shadowCasterHash(other.shadowCasterHash), stateKey(other.stateKey), flags(other.flags),
          properties(other.properties, kMemMaterial)
    {
        properties.GetValueBlocks().Keep();
    }

    bool Has(Flags flag) const { return (flags & flag) != 0; }
    void Set(Flags flag) { flags |= flag; }
    void Clear(Flags flag) { flags &= static_cast<uint8_t>(~flag); }

    // What a draw reads comes first, ahead of the sheet's bookkeeping.
    Shader* shader = nullptr;
    ShaderKeywordSet keywords;
    int32_t shadowCasterHash = 0;
    int32_t stateKey = 0;
    uint8_t flags = 0;
    ShaderPropertySheet properties;
};

// A new shared data (label "Material"): empty, or a copy of `source`.
SharedMaterialData* NewSharedMaterialData(const SharedMaterialData* source = nullptr);
