#pragma once

#include "Runtime/BaseClasses/PPtr.h"
#include "Runtime/Math/Vector4.h"
#include "Runtime/Serialize/SerializeTraitsMath.h"
#include "Runtime/Serialize/SerializeTraitsPPtr.h"
#include "Runtime/Serialize/TransferBase.h"
#include "Runtime/Serialize/TransferFlags.h"
#include "Runtime/Utilities/Hash128.h"

#include <cstdint>
#include <utility>
#include <vector>

// Which slice of an array came from which loaded scene.
struct SceneRange
{
    Hash128 hash; // always zero
    int32_t sceneHandle = 0;
    int32_t first = 0;
    int32_t count = 0;
};

struct EnlightenRendererInformation
{
    PPtr<Object> renderer;
    Vector4f dynamicLightmapSTInSystem = Vector4f(1, 1, 0, 0); // scale (x, y) and offset (z, w) in its system
    int32_t systemId = 0;
    Hash128 instanceHash;

    static const char* GetTypeString() { return "EnlightenRendererInformation"; }
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer)
    {
        TRANSFER(renderer);
        transfer.Transfer(dynamicLightmapSTInSystem, "dynamicLightmapSTInSystem", kMetaColor);
        TRANSFER(systemId);
        TRANSFER(instanceHash);
    }
};

struct EnlightenSystemInformation
{
    uint32_t rendererIndex = 0;
    uint32_t rendererSize = 0;
    int32_t atlasIndex = 0;
    int32_t atlasOffsetX = 0;
    int32_t atlasOffsetY = 0;
    Hash128 inputSystemHash;
    Hash128 radiositySystemHash;

    static const char* GetTypeString() { return "EnlightenSystemInformation"; }
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer)
    {
        TRANSFER(rendererIndex);
        TRANSFER(rendererSize);
        TRANSFER(atlasIndex);
        TRANSFER(atlasOffsetX);
        TRANSFER(atlasOffsetY);
        TRANSFER(inputSystemHash);
        TRANSFER(radiositySystemHash);
    }
};

struct EnlightenSystemAtlasInformation
{
    int32_t atlasSize = 0;
    Hash128 atlasHash;
    int32_t firstSystemId = 0;

    static const char* GetTypeString() { return "EnlightenSystemAtlasInformation"; }
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer)
    {
        TRANSFER(atlasSize);
        TRANSFER(atlasHash);
        TRANSFER(firstSystemId);
    }
};

struct EnlightenTerrainChunksInformation
{
    int32_t firstSystemId = 0;
    int32_t numChunksInX = 0;
    int32_t numChunksInY = 0;

    static const char* GetTypeString() { return "EnlightenTerrainChunksInformation"; }
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer)
    {
        TRANSFER(firstSystemId);
        TRANSFER(numChunksInX);
        TRANSFER(numChunksInY);
    }
};

// A renderer standing in for a terrain: its lightmap scale and offset and
// whether they apply.
struct TerrainLightmapTransform
{
    float scaleX, scaleY, offsetX, offsetY;
    bool applies;
};

// The table that ties a scene's renderers to precomputed realtime-GI systems,
// systems to atlases and terrains to chunks of systems; additive loads append
// a scene's part and unloads cut it out again.
class EnlightenSceneMapping
{
public:
    static const char* GetTypeString() { return "EnlightenSceneMapping"; }
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer)
    {
        TRANSFER(m_Renderers);
        TRANSFER(m_Systems);
        TRANSFER(m_Probesets);
        TRANSFER(m_SystemAtlases);
        TRANSFER(m_TerrainChunks);
        if constexpr (TransferFunction::IsReading())
            RebuildLookup();
    }

    // Null for a system index out of range.
    const EnlightenRendererInformation* GetRendererOfSystem(int32_t systemIndex) const;
    uint32_t GetRendererCount(int32_t systemIndex) const;
    const EnlightenRendererInformation* FindRenderer(int32_t rendererInstanceID) const;
    Hash128 GetInputSystemHashOfRenderer(int32_t rendererInstanceID) const;
    std::vector<Hash128> GetRadiositySystemHashes() const;
    int32_t FindSystemIndex(const Hash128& inputSystemHash) const;
    const EnlightenSystemInformation* FindSystem(const Hash128& inputSystemHash) const;
    const EnlightenSystemAtlasInformation* GetSystemAtlas(const EnlightenSystemInformation* system) const;
    const EnlightenSystemAtlasInformation* FindSystemAtlas(const Hash128& inputSystemHash) const;
    bool GetTerrainChunks(int32_t terrainInstanceID, int32_t& firstSystem, int32_t* chunksX = nullptr,
                          int32_t* chunksY = nullptr) const;
    bool GetTerrainChunkST(int32_t terrainInstanceID, const Hash128& inputSystemHash, Vector4f& st) const;
    bool GetTerrainChunkCounts(const Hash128& inputSystemHash, int32_t& chunksX, int32_t& chunksY) const;
    static Vector4f GetDynamicLightmapST(const EnlightenRendererInformation& renderer,
                                         const TerrainLightmapTransform* terrain = nullptr);

    // The renderer lookup: (instance id, index) by id, the first renderer of an id winning.
    void RebuildLookup();
    void ResetSceneRanges(int32_t sceneHandle);
    void AddSceneMapping(int32_t sceneHandle, const EnlightenSceneMapping& other);
    // The index of the scene's system range, or -1.
    int32_t FindSceneRange(int32_t sceneHandle) const;
    // Removes the systems of one scene range with their renderers, atlases and
    // terrain records; returns (first later atlas index, shift of later atlas
    // indices), (-1, 0) when the range was the last one.
    std::pair<int32_t, int32_t> RemoveSceneMapping(int32_t rangeIndex);

    std::vector<EnlightenRendererInformation> m_Renderers;
    std::vector<EnlightenSystemInformation> m_Systems;
    std::vector<Hash128> m_Probesets;
    std::vector<EnlightenSystemAtlasInformation> m_SystemAtlases;
    std::vector<EnlightenTerrainChunksInformation> m_TerrainChunks;
    std::vector<SceneRange> m_SceneRanges;

private:
    std::vector<std::pair<int32_t, int32_t>> m_Lookup;
};
