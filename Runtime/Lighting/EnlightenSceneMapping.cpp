/*
 * Maps renderers, lighting systems, atlases and terrain chunks to one another through indices into
 * parallel arrays, for several scenes joined together. Each scene occupies one run of systems,
 * recorded in m_SceneRanges; adding a scene appends its entries with shifted indices, and removing
 * one erases its runs and shifts back the indices that follow. Lookups by instance ID go through
 * m_Lookup, a sorted copy of the renderer IDs, so both operations finish by rebuilding it. Lookups
 * by hash scan the systems in order.
 */
#include "Runtime/Lighting/EnlightenSceneMapping.h"

#include <algorithm>

namespace
{
// Erases [first, end) after clamping both ends to the vector, so a range past the end or with end
// below first erases nothing extra. With 5 values, a range of 3 to 9 erases the last two.
template <class T>
void EraseRange(std::vector<T>& values, size_t first, size_t end)
{
    first = std::min(first, values.size());
    end = std::clamp(end, first, values.size());
    values.erase(values.begin() + static_cast<ptrdiff_t>(first), values.begin() + static_cast<ptrdiff_t>(end));
}
} // namespace

// Gives the first renderer of the system's run. The stored index is checked as well as the
// argument, so a system that points past the renderers yields null.
const EnlightenRendererInformation* EnlightenSceneMapping::GetRendererOfSystem(int32_t systemIndex) const
{
    if (systemIndex < 0 || static_cast<size_t>(systemIndex) >= m_Systems.size())
        return nullptr;
    const uint32_t index = m_Systems[static_cast<size_t>(systemIndex)].rendererIndex;
    return index < m_Renderers.size() ? &m_Renderers[index] : nullptr;
}

uint32_t EnlightenSceneMapping::GetRendererCount(int32_t systemIndex) const
{
    if (systemIndex < 0 || static_cast<size_t>(systemIndex) >= m_Systems.size())
        return 0;
    return m_Systems[static_cast<size_t>(systemIndex)].rendererSize;
}

// A binary search, so m_Lookup must be sorted by ID and rebuilt whenever m_Renderers changes; the
// position it stores is used here without a bounds check. The returned pointer lasts until the
// renderers are next changed.
const EnlightenRendererInformation* EnlightenSceneMapping::FindRenderer(int32_t rendererInstanceID) const
{
    const auto found =
        std::lower_bound(m_Lookup.begin(), m_Lookup.end(), rendererInstanceID,
                         [](const std::pair<int32_t, int32_t>& entry, int32_t id) { return entry.first < id; });
    if (found == m_Lookup.end() || found->first != rendererInstanceID)
        return nullptr;
    return &m_Renderers[static_cast<size_t>(found->second)];
}

// An unknown renderer, or one whose system index is out of range, gives a default Hash128.
Hash128 EnlightenSceneMapping::GetInputSystemHashOfRenderer(int32_t rendererInstanceID) const
{
    const EnlightenRendererInformation* renderer = FindRenderer(rendererInstanceID);
    if (renderer == nullptr || renderer->systemId < 0 || static_cast<size_t>(renderer->systemId) >= m_Systems.size())
        return Hash128();
    return m_Systems[static_cast<size_t>(renderer->systemId)].inputSystemHash;
}

// The hashes are in system order, so position i belongs to system i.
std::vector<Hash128> EnlightenSceneMapping::GetRadiositySystemHashes() const
{
    std::vector<Hash128> hashes;
    hashes.reserve(m_Systems.size());
    for (const EnlightenSystemInformation& system : m_Systems)
        hashes.push_back(system.radiositySystemHash);
    return hashes;
}

// When several systems share a hash, the one with the lowest index is returned.
int32_t EnlightenSceneMapping::FindSystemIndex(const Hash128& inputSystemHash) const
{
    for (size_t i = 0; i < m_Systems.size(); ++i)
    {
        if (m_Systems[i].inputSystemHash == inputSystemHash)
            return static_cast<int32_t>(i);
    }
    return -1;
}

const EnlightenSystemInformation* EnlightenSceneMapping::FindSystem(const Hash128& inputSystemHash) const
{
    const int32_t index = FindSystemIndex(inputSystemHash);
    return index < 0 ? nullptr : &m_Systems[static_cast<size_t>(index)];
}

const EnlightenSystemAtlasInformation* EnlightenSceneMapping::GetSystemAtlas(
    const EnlightenSystemInformation* system) const
{
    if (system == nullptr || system->atlasIndex < 0 || static_cast<size_t>(system->atlasIndex) >= m_SystemAtlases.size())
        return nullptr;
    return &m_SystemAtlases[static_cast<size_t>(system->atlasIndex)];
}

const EnlightenSystemAtlasInformation* EnlightenSceneMapping::FindSystemAtlas(const Hash128& inputSystemHash) const
{
    return GetSystemAtlas(FindSystem(inputSystemHash));
}

// A terrain is recognised by the renderer of its first system, whose instance ID must be the one
// asked for. The two count pointers may be null, and no output is written when the result is
// false.
bool EnlightenSceneMapping::GetTerrainChunks(int32_t terrainInstanceID, int32_t& firstSystem, int32_t* chunksX,
                                             int32_t* chunksY) const
{
    for (const EnlightenTerrainChunksInformation& terrain : m_TerrainChunks)
    {
        const EnlightenRendererInformation* renderer = GetRendererOfSystem(terrain.firstSystemId);
        if (renderer == nullptr || renderer->renderer.GetInstanceID() != terrainInstanceID)
            continue;
        firstSystem = terrain.firstSystemId;
        if (chunksX != nullptr)
            *chunksX = terrain.numChunksInX;
        if (chunksY != nullptr)
            *chunksY = terrain.numChunksInY;
        return true;
    }
    return false;
}

bool EnlightenSceneMapping::GetTerrainChunkST(int32_t terrainInstanceID, const Hash128& inputSystemHash,
                                              Vector4f& st) const
{
    int32_t first = 0;
    int32_t x = 0;
    int32_t y = 0;
    // Counts of zero or below are refused before they are used as divisors.
    if (!GetTerrainChunks(terrainInstanceID, first, &x, &y) || x <= 0 || y <= 0)
        return false;
    // Stored chunk counts may claim more chunks than there are systems: walk
    // only the systems present.
    const int64_t chunks = std::min<int64_t>(int64_t(x) * int64_t(y), int64_t(m_Systems.size()) - first);
    for (int64_t j = 0; j < chunks; ++j)
    {
        const size_t system = static_cast<size_t>(first + j);
        if (m_Systems[system].inputSystemHash == inputSystemHash)
        {
            // Chunks run along x first, then y. For 4 by 2 chunks, j = 7 is column 3 of row 1,
            // giving a scale of (0.25, 0.5) and an offset of (0.75, 0.5).
            st = Vector4f(1.0f / float(x), 1.0f / float(y), float(j % x) / float(x), float(j / x) / float(y));
            return true;
        }
    }
    return false;
}

// Only the hash of a terrain's first system matches; the hash of a later chunk returns false and
// leaves the outputs as they were.
bool EnlightenSceneMapping::GetTerrainChunkCounts(const Hash128& inputSystemHash, int32_t& chunksX,
                                                  int32_t& chunksY) const
{
    for (const EnlightenTerrainChunksInformation& terrain : m_TerrainChunks)
    {
        const int32_t first = terrain.firstSystemId;
        if (first >= 0 && static_cast<size_t>(first) < m_Systems.size() &&
            m_Systems[static_cast<size_t>(first)].inputSystemHash == inputSystemHash)
        {
            chunksX = terrain.numChunksInX;
            chunksY = terrain.numChunksInY;
            return true;
        }
    }
    return false;
}

// Undoes the terrain's own scale and offset, so that applying them and then the result equals the
// stored transform. In one axis, a stored scale of 0.5 and offset of 0.25 with a terrain scale of
// 2 and offset of 0.5 give 0.5 / 2 = 0.25 and 0.25 - 0.5 * 0.25 = 0.125. The terrain scales must
// not be zero.
Vector4f EnlightenSceneMapping::GetDynamicLightmapST(const EnlightenRendererInformation& renderer,
                                                     const TerrainLightmapTransform* terrain)
{
    const Vector4f& st = renderer.dynamicLightmapSTInSystem;
    if (terrain == nullptr || !terrain->applies)
        return st;
    const float a = st.x / terrain->scaleX;
    const float b = st.y / terrain->scaleY;
    return Vector4f(a, b, st.z - terrain->offsetX * a, st.w - terrain->offsetY * b);
}

void EnlightenSceneMapping::RebuildLookup()
{
    m_Lookup.clear();
    m_Lookup.reserve(m_Renderers.size());
    for (size_t i = 0; i < m_Renderers.size(); ++i)
        m_Lookup.emplace_back(m_Renderers[i].renderer.GetInstanceID(), static_cast<int32_t>(i));
    // The sort is stable so that, for a repeated instance ID, the entry with the lowest renderer
    // index comes first and is the one the erase below keeps.
    std::stable_sort(m_Lookup.begin(), m_Lookup.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    m_Lookup.erase(std::unique(m_Lookup.begin(), m_Lookup.end(),
                               [](const auto& a, const auto& b) { return a.first == b.first; }),
                   m_Lookup.end());
}

// Treats all the systems present as belonging to one scene. With no systems there is no range at
// all.
void EnlightenSceneMapping::ResetSceneRanges(int32_t sceneHandle)
{
    m_SceneRanges.clear();
    if (!m_Systems.empty())
        m_SceneRanges.push_back({Hash128(), sceneHandle, 0, static_cast<int32_t>(m_Systems.size())});
}

void EnlightenSceneMapping::AddSceneMapping(int32_t sceneHandle, const EnlightenSceneMapping& other)
{
    // The offsets are the array sizes before anything is appended. With 3 systems already here,
    // the incoming system 0 becomes system 3, and each index that refers to it moves by the same
    // 3.
    const uint32_t rendererOffset = static_cast<uint32_t>(m_Renderers.size());
    const int32_t systemOffset = static_cast<int32_t>(m_Systems.size());
    const int32_t atlasOffset = static_cast<int32_t>(m_SystemAtlases.size());
    m_SceneRanges.push_back({Hash128(), sceneHandle, systemOffset, static_cast<int32_t>(other.m_Systems.size())});

    // Copies first: `other` may be this mapping.
    const std::vector<EnlightenRendererInformation> renderers = other.m_Renderers;
    const std::vector<EnlightenSystemInformation> systems = other.m_Systems;
    const std::vector<EnlightenSystemAtlasInformation> atlases = other.m_SystemAtlases;
    const std::vector<EnlightenTerrainChunksInformation> terrains = other.m_TerrainChunks;
    for (EnlightenRendererInformation renderer : renderers)
    {
        renderer.systemId += systemOffset;
        m_Renderers.push_back(renderer);
    }
    for (EnlightenSystemInformation system : systems)
    {
        // A system refers to two arrays, and each reference moves by the offset of the array it
        // points into.
        system.rendererIndex += rendererOffset;
        system.atlasIndex += atlasOffset;
        m_Systems.push_back(system);
    }
    for (EnlightenSystemAtlasInformation atlas : atlases)
    {
        atlas.firstSystemId += systemOffset;
        m_SystemAtlases.push_back(atlas);
    }
    for (EnlightenTerrainChunksInformation terrain : terrains)
    {
        terrain.firstSystemId += systemOffset;
        m_TerrainChunks.push_back(terrain);
    }
    RebuildLookup();
}

int32_t EnlightenSceneMapping::FindSceneRange(int32_t sceneHandle) const
{
    for (size_t i = 0; i < m_SceneRanges.size(); ++i)
    {
        if (m_SceneRanges[i].sceneHandle == sceneHandle)
            return static_cast<int32_t>(i);
    }
    return -1;
}

// Removes one scene's systems with their renderers, atlases and terrain chunks, then renumbers
// what followed them. The result tells the caller how to renumber atlas indices held elsewhere:
// the first old index that moved and the amount to add. {-1, 0} means none moved.
std::pair<int32_t, int32_t> EnlightenSceneMapping::RemoveSceneMapping(int32_t rangeIndex)
{
    if (rangeIndex < 0 || static_cast<size_t>(rangeIndex) >= m_SceneRanges.size())
        return {-1, 0};
    // Taken by value, because the range is erased from the vector further down.
    const SceneRange range = m_SceneRanges[static_cast<size_t>(rangeIndex)];
    const int32_t a = std::clamp(range.first, 0, static_cast<int32_t>(m_Systems.size()));
    const int32_t b = std::clamp(range.first + range.count, a, static_cast<int32_t>(m_Systems.size()));
    const int32_t systemCount = b - a;

    // For a scene without systems these stay 0, so nothing but its range is erased and the loops
    // below subtract 0.
    size_t rendererStart = 0;
    size_t rendererEnd = 0;
    int32_t atlasStart = 0;
    int32_t atlasEnd = 0;
    if (systemCount > 0)
    {
        const EnlightenSystemInformation& firstSystem = m_Systems[static_cast<size_t>(a)];
        const EnlightenSystemInformation& lastSystem = m_Systems[static_cast<size_t>(b - 1)];
        rendererStart = firstSystem.rendererIndex;
        // Takes the renderers as one run, from the start of the first system's to the end of the
        // last system's. If the first starts at 10 and the last starts at 14 with 3 renderers, 10
        // to 16 are removed. This needs a scene's systems to list their renderers in ascending
        // order.
        rendererEnd = size_t(lastSystem.rendererIndex) + lastSystem.rendererSize;
        atlasStart = firstSystem.atlasIndex;
        atlasEnd = firstSystem.atlasIndex;
        // Unlike the renderers, atlas indices need not ascend with the systems, so the lowest and
        // highest are searched for.
        for (int32_t s = a; s < b; ++s)
        {
            atlasStart = std::min(atlasStart, m_Systems[static_cast<size_t>(s)].atlasIndex);
            atlasEnd = std::max(atlasEnd, m_Systems[static_cast<size_t>(s)].atlasIndex);
        }
        atlasStart = std::max(atlasStart, 0);
        // The highest index becomes an exclusive end, limited to the atlases that exist.
        atlasEnd = std::min(atlasEnd + 1, static_cast<int32_t>(m_SystemAtlases.size()));
        atlasEnd = std::max(atlasEnd, atlasStart);
    }
    rendererEnd = std::min(rendererEnd, m_Renderers.size());
    rendererStart = std::min(rendererStart, rendererEnd);
    // Both counts are taken before the erasing, since the systems they come from are about to go.
    const uint32_t removedRenderers = static_cast<uint32_t>(rendererEnd - rendererStart);
    const int32_t removedAtlases = atlasEnd - atlasStart;

    EraseRange(m_Renderers, rendererStart, rendererEnd);
    EraseRange(m_Systems, static_cast<size_t>(a), static_cast<size_t>(b));
    m_SceneRanges.erase(m_SceneRanges.begin() + rangeIndex);
    EraseRange(m_SystemAtlases, static_cast<size_t>(atlasStart), static_cast<size_t>(atlasEnd));

    // After the erase, position rendererStart holds the first renderer that came after the removed
    // run, so entries before it keep their system index.
    for (size_t i = rendererStart; i < m_Renderers.size(); ++i)
        m_Renderers[i].systemId -= systemCount;
    for (size_t s = static_cast<size_t>(a); s < m_Systems.size(); ++s)
    {
        m_Systems[s].rendererIndex -= removedRenderers;
        m_Systems[s].atlasIndex -= removedAtlases;
    }
    // Ranges are stored in the order of their systems, so those now at or after rangeIndex are the
    // ones that moved down.
    for (size_t r = static_cast<size_t>(rangeIndex); r < m_SceneRanges.size(); ++r)
        m_SceneRanges[r].first -= systemCount;
    for (size_t i = static_cast<size_t>(atlasStart); i < m_SystemAtlases.size(); ++i)
        m_SystemAtlases[i].firstSystemId -= systemCount;
    // Terrain chunks still hold the old system numbers here, so they are compared with the old
    // bounds. With systems 2 to 4 removed, a terrain starting at 3 is dropped, one at 7 moves to 4
    // and one at 1 stays.
    m_TerrainChunks.erase(std::remove_if(m_TerrainChunks.begin(), m_TerrainChunks.end(),
                                         [&](const EnlightenTerrainChunksInformation& terrain) {
                                             return terrain.firstSystemId >= a && terrain.firstSystemId < b;
                                         }),
                          m_TerrainChunks.end());
    for (EnlightenTerrainChunksInformation& terrain : m_TerrainChunks)
    {
        if (terrain.firstSystemId >= b)
            terrain.firstSystemId -= systemCount;
    }
    RebuildLookup();

    // The range is already erased, so the index equals the new size only if it was the last one;
    // then no later scene has atlases that moved.
    const bool wasLast = static_cast<size_t>(rangeIndex) == m_SceneRanges.size();
    if (wasLast)
        return {-1, 0};
    // Removing atlases 2 to 4 returns {5, -3}: old index 5 is now 2, and later ones move down by
    // the same 3.
    return {atlasEnd, -removedAtlases};
}
