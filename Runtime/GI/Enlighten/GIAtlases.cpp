/*
 * Keeps an entry with three texture slots per atlas hash and hands out write pointers into those
 * textures for the systems that share the atlas. GetAtlasPixelPointer creates the entry and its
 * textures on demand and raises the entry's use count, which blocks the release functions while it
 * is above zero. Dirty flags mark the slots that need uploading. Separately, the scene mapping's
 * atlas list is turned into texture id records for the lightmap settings.
 */
#include "Runtime/GI/Enlighten/GIAtlases.h"

#include "Runtime/BaseClasses/Object.h"
#include "Runtime/Files/Guid.h"
#include "Runtime/GI/Enlighten/GITextures.h"
#include "Runtime/GfxDevice/TextureFormat.h"
#include "Runtime/Lighting/EnlightenSceneMapping.h"
#include "Runtime/Logging/LogAssert.h"
#include "Runtime/Textures/Texture2D.h"
#include "Runtime/Textures/TextureFormatInfo.h"
#include "Runtime/Utilities/FormatString.h"
#include "platform/gikit/GeoRGBXTexture.h"

#include <algorithm>
#include <cstring>
#include <new>

namespace
{
constexpr int kIrradianceSlot = 0;
constexpr int kSecondSlot = 1;
constexpr int kDirectionalitySlot = 2;

// Entries store instance ids rather than pointers, so the texture is looked up on each use. An id
// of 0, or one that leads to no Texture2D, gives null.
Texture2D* ResolveTexture(int32_t instanceID)
{
    return instanceID != 0 ? dynamic_cast<Texture2D*>(FindLiveObject(instanceID)) : nullptr;
}

Texture2D* EnsureSlotTexture(GIAtlasEntry& entry, int slot, int atlasSize, int textype, const char* name)
{
    Texture2D* texture = ResolveTexture(entry.textures[slot]);
    // A texture that still exists is reused with its dirty flag untouched; a new one is marked
    // dirty below.
    if (texture)
        return texture;
    texture = CreateGITexture(atlasSize, atlasSize, textype, name);
    entry.textures[slot] = texture ? texture->GetInstanceID() : 0;
    entry.dirty[slot] = true;
    return texture;
}

// Copies the texels into the atlas at the offset, cut to the atlas.
void CopyDirectionality(Texture2D& atlas, int atlasSize, const gikit::GeoRGBXTexture& source, int x, int y)
{
    const uint32_t* texels = source.GetTexels();
    uint8_t* pixels = atlas.GetWritableImageData(0);
    if (!texels || !pixels || x >= atlasSize || y >= atlasSize)
        return;
    // In a 64 texel atlas, a source 32 wide placed at x = 48 is cut to 16 columns.
    int width = std::min(source.GetWidth(), atlasSize - x);
    int height = std::min(source.GetHeight(), atlasSize - y);
    int atlasRow = CalculateRowBytes(atlasSize, kTexFormatRGBA32);
    int sourceRow = CalculateRowBytes(source.GetWidth(), kTexFormatRGBA32);
    // Rows are copied singly because the two strides differ: the destination steps by a full atlas
    // row, the source by its own uncut width.
    for (int row = 0; row < height; ++row)
        std::memcpy(pixels + size_t(y + row) * atlasRow + size_t(x) * 4,
                    reinterpret_cast<const uint8_t*>(texels) + size_t(row) * sourceRow, size_t(width) * 4);
}
} // namespace

int GetAtlasRowBytes(const EnlightenSceneMapping& mapping, const Hash128& inputSystemHash)
{
    const EnlightenSystemAtlasInformation* atlas = mapping.FindSystemAtlas(inputSystemHash);
    // The stride is that of the whole atlas, not of the system's rectangle; 0 means that no atlas
    // was found.
    return atlas ? CalculateRowBytes(atlas->atlasSize, kTexFormatRGBA32) : 0;
}

bool AtlasRectangleFits(const EnlightenSceneMapping& mapping, const Hash128& inputSystemHash, int width,
                        int height)
{
    const EnlightenSystemInformation* system = mapping.FindSystem(inputSystemHash);
    const EnlightenSystemAtlasInformation* atlas = mapping.GetSystemAtlas(system);
    if (!system || !atlas || width < 0 || height < 0 || system->atlasOffsetX < 0 || system->atlasOffsetY < 0)
        return false;
    // The sums are 64-bit so that a large offset plus size cannot wrap. With an atlas size of 64
    // and offset 48, a width of 16 fits and 17 does not.
    return int64_t(system->atlasOffsetX) + width <= atlas->atlasSize &&
           int64_t(system->atlasOffsetY) + height <= atlas->atlasSize;
}

uint8_t* GetAtlasPixelPointer(const EnlightenSceneMapping& mapping, GIAtlasMap& atlases,
                              const Hash128& inputSystemHash, const gikit::GeoRGBXTexture* directionality,
                              GIAtlasEntry*& entry, int outputIndex)
{
    // Cleared first, so an early return leaves the caller with a null entry and no use count
    // taken.
    entry = nullptr;
    const EnlightenSystemInformation* system = mapping.FindSystem(inputSystemHash);
    const EnlightenSystemAtlasInformation* atlas = mapping.GetSystemAtlas(system);
    if (!system || !atlas || system->atlasOffsetX < 0 || system->atlasOffsetY < 0 ||
        system->atlasOffsetX >= atlas->atlasSize || system->atlasOffsetY >= atlas->atlasSize)
        return nullptr;
    // The lookup inserts a null pointer for a new hash. Holding it by reference lets the
    // allocation below fill the map's own slot, so later systems of this atlas find the same
    // entry.
    GIAtlasEntry*& slotEntry = atlases[atlas->atlasHash];
    if (!slotEntry)
    {
        slotEntry =
            new (AllocateWithLabel(sizeof(GIAtlasEntry), 16, kMemGI, kAllocateOptionNone, "", __LINE__))
                GIAtlasEntry;
        // The first use belongs to this call; later calls add one each.
        slotEntry->useCount.store(1);
    }
    else
    {
        slotEntry->useCount.fetch_add(1);
    }
    GIAtlasEntry& current = *slotEntry;
    // Output 1 writes to the second slot, and any other index to the irradiance slot.
    int slot = outputIndex == 1 ? kSecondSlot : kIrradianceSlot;
    Texture2D* texture =
        EnsureSlotTexture(current, slot, atlas->atlasSize, kGITextureIrradiance, "Orvex GI SystemTex RGBM");
    if (outputIndex == 1)
    {
        Texture2D* direction =
            EnsureSlotTexture(current, kDirectionalitySlot, atlas->atlasSize, kGITextureDirectionality,
                              "Orvex GI SystemTex Directionality");
        // The directionality is copied here at the system's offset, whereas the caller writes the
        // returned pixels itself.
        if (direction && directionality)
            CopyDirectionality(*direction, atlas->atlasSize, *directionality, system->atlasOffsetX,
                               system->atlasOffsetY);
        current.dirty[kDirectionalitySlot] = true;
    }
    // Set before the pixel check: a null result with a non-null entry means that the use count was
    // still raised.
    entry = &current;
    uint8_t* pixels = texture ? texture->GetWritableImageData(0) : nullptr;
    if (!pixels)
        return nullptr;
    int32_t format = texture->GetStoredFormat();
    // With rows of 256 bytes and 4 bytes per pixel, offset (8, 4) gives 4 * 256 + 8 * 4 = 1056
    // bytes.
    return pixels + size_t(system->atlasOffsetY) * CalculateRowBytes(atlas->atlasSize, format) +
           size_t(system->atlasOffsetX) * GetBytesPerPixel(format);
}

bool ReleaseAtlasEntry(GIAtlasEntry& entry)
{
    // An entry in use is left whole, textures and ids included, and false tells the caller not to
    // free it.
    if (entry.useCount.load() > 0)
    {
        ReportLogMessage("Attempting to release atlas texture that is in use. Cannot release texture.", 0, "",
                         0, kLogModeError);
        return false;
    }
    for (int32_t& id : entry.textures)
    {
        if (Texture2D* texture = ResolveTexture(id))
            DeleteSingleObject(texture);
        // The id is zeroed even when no texture was found, so the entry no longer refers to a
        // deleted object.
        id = 0;
    }
    return true;
}

void FreeAtlasEntry(GIAtlasEntry* entry)
{
    if (!entry)
        return;
    // The entry was built by placement new in labelled memory, so the destructor is called by hand
    // before the block is freed. Its textures are not deleted here; ReleaseAtlasEntry has to run
    // first.
    entry->~GIAtlasEntry();
    FreeWithLabel(entry, kMemGI);
}

void ReleaseUnusedAtlasEntries(GIAtlasMap& atlases)
{
    for (auto it = atlases.begin(); it != atlases.end();)
    {
        GIAtlasEntry* entry = it->second;
        // Both counts must be zero. Testing the use count first also keeps ReleaseAtlasEntry from
        // logging its error for entries that are merely busy.
        if (entry->useCount.load() == 0 && entry->secondCount == 0 && ReleaseAtlasEntry(*entry))
        {
            FreeAtlasEntry(entry);
            it = atlases.erase(it);
        }
        else
        {
            ++it;
        }
    }
}

void ReleaseAllAtlasEntries(GIAtlasMap& atlases)
{
    for (auto it = atlases.begin(); it != atlases.end();)
    {
        // Unlike the function above, this ignores secondCount. Entries still in use log an error
        // and stay in the map.
        if (ReleaseAtlasEntry(*it->second))
        {
            FreeAtlasEntry(it->second);
            it = atlases.erase(it);
        }
        else
        {
            ++it;
        }
    }
}

std::vector<LightmapSettings::TextureIDTriple> BuildAtlasTextureList(const EnlightenSceneMapping& mapping,
                                                                     const AtlasTextureLookup& lookup)
{
    std::vector<LightmapSettings::TextureIDTriple> records;
    // One record is added per atlas, even when its textures are missing, so a record's index
    // equals its atlas's index in the mapping.
    for (const EnlightenSystemAtlasInformation& atlas : mapping.m_SystemAtlases)
    {
        Hash128 inputSystem, radiositySystem;
        // An id outside the system list, such as -1, leaves both hashes at their defaults, and the
        // lookup still runs with them.
        if (atlas.firstSystemId >= 0 && size_t(atlas.firstSystemId) < mapping.m_Systems.size())
        {
            inputSystem = mapping.m_Systems[size_t(atlas.firstSystemId)].inputSystemHash;
            radiositySystem = mapping.m_Systems[size_t(atlas.firstSystemId)].radiositySystemHash;
        }
        Texture2D* slots[3] = {lookup(radiositySystem, 0), lookup(radiositySystem, 1),
                               lookup(radiositySystem, 2)};
        // Just a missing first slot is warned about; the record is still added with the fallback
        // ids.
        if (!slots[0])
            ReportLogMessage(FormatString("GI output for inputsystem: %s (%s) is missing.",
                                          Hash128ToString(inputSystem).c_str(),
                                          Hash128ToString(radiositySystem).c_str())
                                 .c_str(),
                             0, "", 0, kLogModeWarning);
        records.push_back({LightmapSettings::GetTextureIDOrBlack(slots[0]),
                           LightmapSettings::GetTextureIDOrBlack(slots[1]),
                           LightmapSettings::GetTextureIDOrBlack(slots[2])});
    }
    return records;
}

void PublishAtlasTextures(const EnlightenSceneMapping& mapping, const AtlasTextureLookup& lookup,
                          LightmapSettings& settings)
{
    std::vector<LightmapSettings::TextureIDTriple> records = BuildAtlasTextureList(mapping, lookup);
    settings.SetDynamicGITextures(records.data(), records.size());
}
