#pragma once
// Generated outputs of cached materials (loading behaviours 4 and 5) kept in
// the bundle cache: one folder per material hash, one LZ4 file per output
// ("%u.cache" of its graph identifier), listed in the folder's "__info".
// File: magic 01 0D 00 F0, the eight-byte description, compressed size C,
// pixel size U (both 32-bit, not 0), then the C bytes of one LZ4 block.

#include "Runtime/Textures/Procedural/GeneratedTexture.h"
#include "Runtime/Textures/Procedural/ProceduralMaterialData.h"

#include <cstddef>
#include <cstdint>
#include <map>
#include <set>
#include <string>

class Cache;

// Results by texture instance ID.
using ProceduralResultMap = std::map<int32_t, GeneratedTexture>;

// Where pixels of loaded outputs come from and go back to (the generation
// system's allocator).
struct ProceduralPixelAllocator
{
    void* (*allocate)(size_t size, size_t alignment) = nullptr;
    void (*release)(void* pixels) = nullptr;
};

constexpr uint32_t kProceduralCacheMagic = 0xF0000D01u;
constexpr size_t kProceduralCacheHeaderSize = 20;

// The folder of the material's hash (made when missing; empty when it cannot be).
std::string GetProceduralCacheFolder(Cache& cache, const ProceduralMaterialData& data);
std::string GetCacheFileName(const SubstanceTextureOutput& output);

// True when every output with a texture was loaded; `results` becomes the
// loaded outputs (a file that fails is deleted and leaves no entry), `loaded`
// gains their graph identifiers.
bool LoadProceduralOutputsFromCache(Cache& cache, const ProceduralMaterialData& data,
                                    const ProceduralPixelAllocator& allocator, ProceduralResultMap& results,
                                    std::set<uint32_t>& loaded);

// Stores the results that did not come from the cache, once: the material
// then carries the never-store flag.
void StoreProceduralOutputsToCache(Cache& cache, ProceduralMaterialData& data,
                                   const ProceduralResultMap& results, const std::set<uint32_t>& loaded);
