#pragma once
// Everything generation works on for one procedural material, copied as a unit
// (the generation system works on snapshots).

#include "Runtime/Textures/Image.h"
#include "Runtime/Textures/Procedural/SubstanceInput.h"
#include "Runtime/Textures/Procedural/SubstanceTextureOutput.h"
#include "Runtime/Utilities/Hash128.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class SubstanceLinkedData;
class SubstancePackageData;

// Material flags.
enum : uint32_t
{
    kProceduralLegacyLoad = 0x1,
    kProceduralAnimated = 0x4,
    kProceduralSharedTextures = 0x8,
    kProceduralFixedSizeAndSeed = 0x20,
    kProceduralGenerateAsked = 0x40,
    kProceduralKeepLinkedData = 0x80,
    kProceduralBroken = 0x800,
    kProceduralReadable = 0x1000,
    kProceduralLinked = 0x8000,
    kProceduralNeverCache = 0x10000,
    kProceduralInputChangedCached = 0x20000,
    kProceduralFrozen = 0x40000,
    kProceduralInputsChanged = 0x80000,
};

// Loading behaviours.
enum : int32_t
{
    kProceduralLoadNothing = 0,
    kProceduralLoadGenerate = 1,
    kProceduralLoadGenerateToo = 2,
    kProceduralLoadBaked = 3,
    kProceduralLoadCached = 4,
    kProceduralLoadNothingCached = 5,
};

// One image input: the picture's texture, the pixels the generation worker
// was given for it and the descriptor of them it hands the kit. A copy names
// the same texture and holds no pixels (nor a descriptor pointing at them).
struct SubstanceInputImage
{
    SubstanceInputImage() = default;
    SubstanceInputImage(const SubstanceInputImage& other) : textureInstanceID(other.textureInstanceID) {}
    SubstanceInputImage& operator=(const SubstanceInputImage& other)
    {
        textureInstanceID = other.textureInstanceID;
        descriptor = {};
        image.reset();
        return *this;
    }
    SubstanceInputImage(SubstanceInputImage&&) = default;
    SubstanceInputImage& operator=(SubstanceInputImage&&) = default;

    int32_t textureInstanceID = 0;
    std::array<uint8_t, 24> descriptor{};
    std::unique_ptr<Image> image;
};

struct ProceduralMaterialData
{
    ProceduralMaterialData() = default;
    ProceduralMaterialData(const ProceduralMaterialData& other);
    ProceduralMaterialData& operator=(const ProceduralMaterialData& other);
    ~ProceduralMaterialData();

    bool Has(uint32_t flag) const { return (flags & flag) != 0; }
    bool UsesCache() const
    {
        return loadingBehavior == kProceduralLoadCached || loadingBehavior == kProceduralLoadNothingCached;
    }
    void SetPackageData(SubstancePackageData* data);
    void SetLinkedData(SubstanceLinkedData* data);

    int32_t owner = 0;
    SubstanceLinkedData* linkedData = nullptr;   // one reference held
    SubstancePackageData* packageData = nullptr; // one reference held
    std::string prototypeName;
    uint32_t flags = 0;
    std::vector<SubstanceInput> inputs;
    std::vector<SubstanceInputImage> inputImages;
    std::vector<SubstanceTextureOutput> outputs;
    Hash128 hash;
    int32_t loadingBehavior = kProceduralLoadGenerate;
};
