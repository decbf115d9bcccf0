/*
 * Turns a stream into one of four kinds of chunk object. ReadObject checks magic and version,
 * allocates the object, reads the header and lets ReadBlocks fill the block array through
 * ReadBoundedBlock. Constants of each kind drive the shared templates, so the public readers
 * differ only in the type they name. A failure after the allocation goes through ReleaseObject,
 * which also frees the blocks stored so far. The accessors at the end interpret raw header words
 * and block bytes.
 */
#include "platform/gikit/KitObjects.h"

#include "platform/gikit/KitMemory.h"

#include <algorithm>
#include <cstring>

namespace gikit
{
namespace
{
constexpr uint64_t kReadStep = 64 * 1024;

template <class Object>
bool ReadBlocks(IGeoStream& stream, Object& object, uint32_t sections)
{
    for (int index = 0; index < Object::kBlockCount; ++index)
    {
        DataBlock block;
        if (!ReadValue(stream, block.tag) || !ReadValue(stream, block.secondTag) ||
            !ReadValue(stream, block.length))
            return false;
        // For example, block 1 of RadProbeSetCore has section 256, so a selection of 0xFF passes
        // over it.
        uint32_t section = Object::kSections[index];
        bool kept = section == 0 || (section & sections) != 0;
        if (!kept)
        {
            // A block passed over leaves its slot at the defaults, tags included. A negative
            // length must not reach the cast, which would turn it into a huge offset.
            if (block.length > 0)
                stream.SetPosition(stream.GetPosition() + static_cast<uint64_t>(block.length));
            continue;
        }
        if (block.length > 0)
        {
            block.data = ReadBoundedBlock(stream, static_cast<uint64_t>(block.length), Object::kName);
            if (!block.data)
                return false;
        }
        else
        {
            block.length = 0;
        }
        // Stored only once its contents are complete, so a failed read leaves this slot at null
        // and ReleaseObject finds just the earlier blocks.
        object.blocks[index] = block;
    }
    return true;
}

template <class Object>
Object* ReadObject(IGeoStream& stream, uint32_t sections)
{
    uint32_t magic = 0, version = 0;
    if (!ReadValue(stream, magic) || !ReadValue(stream, version) || magic != kChunkMagic ||
        version != Object::kVersion)
        return nullptr;
    Object* object = NewObject<Object>(Object::kName);
    if (!object)
        return nullptr;
    bool read =
        stream.Read(object->header, Object::kHeaderBytes, 1) == 1 && ReadBlocks(stream, *object, sections);
    // The skips in ReadBlocks do not check their own outcome, so the stream's state is asked once
    // more here.
    if (read && stream.IsOk())
        return object;
    ReleaseObject(object);
    return nullptr;
}

template <class Object>
const void* BlockOfAtLeast(const Object& object, int index, uint64_t bytes)
{
    const DataBlock& block = object.blocks[index];
    if (!block.data || static_cast<uint64_t>(block.length) < bytes)
        return nullptr;
    return block.data;
}
} // namespace

// Words follow the 16 identifier bytes: index 2 reads bytes 24 to 27. The caller keeps the index
// inside the header, 0 to 7 for a 48-byte one; a 16-byte header has no words.
template <int HeaderBytes, int BlockCount>
int32_t ChunkObject<HeaderBytes, BlockCount>::HeaderWord(int index) const
{
    int32_t value = 0;
    std::memcpy(&value, header + 16 + 4 * index, sizeof(value));
    return value;
}

// HeaderWord is defined here and not in the header, so each shape the kinds derive from needs its
// instantiation for other files to link.
template struct ChunkObject<16, 5>;
template struct ChunkObject<48, 4>;
template struct ChunkObject<128, 6>;
template struct ChunkObject<16, 3>;

void* ReadBoundedBlock(IGeoStream& stream, uint64_t length, const char* label)
{
    if (length == 0)
        return nullptr;
    uint8_t* data = nullptr;
    uint64_t capacity = 0, filled = 0;
    while (filled < length)
    {
        // The amount read doubles the total each time after the first step. A length of 300 KB
        // fills 64, 128, 256 and then 300 KB, while a claim of 1 GB backed by ten bytes costs a
        // single 64 KB allocation.
        uint64_t step = std::min(length - filled, std::max(kReadStep, filled));
        if (filled + step > capacity)
        {
            uint64_t grown = filled + step;
            auto* bigger = static_cast<uint8_t*>(Allocate(grown, 16, label));
            if (!bigger)
            {
                Free(data, label);
                return nullptr;
            }
            // On the first pass data is still null, which memcpy does not permit even for zero
            // bytes.
            if (filled)
                std::memcpy(bigger, data, filled);
            Free(data, label);
            data = bigger;
            capacity = grown;
        }
        if (stream.Read(data + filled, step, 1) != 1)
        {
            Free(data, label);
            return nullptr;
        }
        filled += step;
    }
    return data;
}

template <class Object>
void ReleaseObject(Object* object)
{
    if (!object)
        return;
    // The object holds the pointers to its blocks, so they have to be freed before it.
    for (DataBlock& block : object->blocks)
        Free(block.data, Object::kName);
    DeleteObject(object, Object::kName);
}

template void ReleaseObject(InputWorkspace*);
template void ReleaseObject(RadSystemCore*);
template void ReleaseObject(RadProbeSetCore*);
template void ReleaseObject(ClusterAlbedoWorkspaceMaterialData*);

InputWorkspace* ReadInputWorkspace(IGeoStream& stream, uint32_t sections)
{
    return ReadObject<InputWorkspace>(stream, sections);
}

RadSystemCore* ReadRadSystemCore(IGeoStream& stream, uint32_t sections)
{
    return ReadObject<RadSystemCore>(stream, sections);
}

RadProbeSetCore* ReadRadProbeSetCore(IGeoStream& stream, uint32_t sections)
{
    return ReadObject<RadProbeSetCore>(stream, sections);
}

ClusterAlbedoWorkspaceMaterialData* ReadClusterAlbedoWorkspaceMaterialData(IGeoStream& stream,
                                                                           uint32_t sections)
{
    return ReadObject<ClusterAlbedoWorkspaceMaterialData>(stream, sections);
}

// The division drops a partial last cluster: 100 bytes count as 3. A workspace read without
// section 1 has no block 0 and counts 0.
int ClusterCount(const InputWorkspace& workspace)
{
    return workspace.blocks[0].data ? workspace.blocks[0].length / static_cast<int>(sizeof(Cluster)) : 0;
}

const Cluster* Clusters(const InputWorkspace& workspace)
{
    return static_cast<const Cluster*>(workspace.blocks[0].data);
}

// On failure width and height are left untouched. On success TexelClusterMap has at least width x
// height entries.
bool OutputSize(const RadSystemCore& core, int& width, int& height)
{
    int32_t w = core.HeaderWord(0), h = core.HeaderWord(1);
    if (w <= 0 || h <= 0)
        return false;
    // The product needs 64 bits: 65536 x 65536 texels of 4 bytes would wrap to 0 in 32. Both sizes
    // are known to be positive here, so the casts keep their values.
    uint64_t mapBytes = static_cast<uint64_t>(w) * static_cast<uint64_t>(h) * sizeof(uint32_t);
    if (!BlockOfAtLeast(core, 0, mapBytes))
        return false;
    width = w;
    height = h;
    return true;
}

const uint32_t* TexelClusterMap(const RadSystemCore& core)
{
    return static_cast<const uint32_t*>(core.blocks[0].data);
}

int CoreClusterCount(const RadSystemCore& core)
{
    return std::max(core.HeaderWord(2), 0);
}
} // namespace gikit
