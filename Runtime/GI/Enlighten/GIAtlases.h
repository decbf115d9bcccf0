#pragma once

#include "Runtime/GI/Enlighten/RadiosityDataStore.h"
#include "Runtime/Lighting/LightmapSettings.h"
#include "Runtime/Utilities/Hash128.h"

#include <atomic>
#include <cstdint>
#include <functional>
#include <map>
#include <vector>

class EnlightenSceneMapping;
class Texture2D;
namespace gikit
{
class GeoRGBXTexture;
}

// The three textures the systems of one atlas share, each system writing its
// own rectangle: slot 0 irradiance (RGBM), slot 1 the second output (RGBM),
// slot 2 directionality.
struct GIAtlasEntry
{
    int32_t textures[3] = {0, 0, 0};
    // Slot i must be uploaded; cleared by the frame's upload.
    bool dirty[3] = {false, false, false};
    // Output textures that point into the atlas; systems the kit destroys
    // decrement it from the kit's side.
    std::atomic<int32_t> useCount{0};
    int32_t secondCount = 0;
};

using GIAtlasMap = std::map<Hash128, GIAtlasEntry*, Hash128Order>;

// The row bytes of the system's atlas textures, 0 without an atlas.
int GetAtlasRowBytes(const EnlightenSceneMapping& mapping, const Hash128& inputSystemHash);

// Where the system's output `outputIndex` starts in its atlas texture (slot 1
// for output 1, else slot 0), creating the atlas entry (use count 1) or
// counting one more use, and the slot's texture when it is gone; output 1 also
// (re)creates slot 2 and copies the system's directionality into its
// rectangle. Null, with a null entry, for a system without an atlas (or one
// whose offset lies outside it).
uint8_t* GetAtlasPixelPointer(const EnlightenSceneMapping& mapping, GIAtlasMap& atlases,
                              const Hash128& inputSystemHash, const gikit::GeoRGBXTexture* directionality,
                              GIAtlasEntry*& entry, int outputIndex);

// Whether the system's output rectangle of width x height texels lies wholly
// inside its atlas; the kit writes whole output rows through the pixel pointer.
bool AtlasRectangleFits(const EnlightenSceneMapping& mapping, const Hash128& inputSystemHash, int width,
                        int height);

// Deletes the entry's textures when no output uses it any more and answers
// true: the caller then frees the entry. While it is still used the error
// "Attempting to release atlas texture that is in use. Cannot release
// texture." is reported and false answered: the entry must stay, since its
// systems still decrement it when the kit destroys them.
bool ReleaseAtlasEntry(GIAtlasEntry& entry);
void FreeAtlasEntry(GIAtlasEntry* entry);

// The frame's release: every entry whose two counts are 0 leaves the map.
void ReleaseUnusedAtlasEntries(GIAtlasMap& atlases);
// The reset's release: every entry is released; those still in use stay.
void ReleaseAllAtlasEntries(GIAtlasMap& atlases);

// A slot's texture of the system with this radiosity-system hash, or null.
using AtlasTextureLookup = std::function<Texture2D*(const Hash128& radiositySystemHash, int slot)>;

// One record per atlas of the mapping, in atlas order: the device ids of the
// three slots of its first system, the built-in black for a missing one. An
// atlas without its irradiance texture warns "GI output for inputsystem: %s
// (%s) is missing.".
std::vector<LightmapSettings::TextureIDTriple> BuildAtlasTextureList(const EnlightenSceneMapping& mapping,
                                                                     const AtlasTextureLookup& lookup);
void PublishAtlasTextures(const EnlightenSceneMapping& mapping, const AtlasTextureLookup& lookup,
                          LightmapSettings& settings);
