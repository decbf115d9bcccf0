#include "Runtime/Shaders/PropertySheetLayouts.h"

#include "Runtime/Utilities/MurmurHash.h"

#include <mutex>
#include <unordered_map>
#include <vector>

namespace
{
constexpr uint32_t kLayoutHashSeed = 0x5BD1E995u;
// Beyond this many kept layouts (sheets whose names keep changing), a layout
// gets a stamp of its own that is not kept: it misses the cache, and memory
// stays bounded.
constexpr size_t kMaxKeptLayouts = 4096;

// A layout as one word list: ranges, then per property its name, offset and
// flags.
std::vector<int32_t> LayoutSignature(const int32_t* ranges, size_t rangeCount, const int32_t* names,
                                     const int32_t* offsets, const uint8_t* flags, size_t propertyCount)
{
    std::vector<int32_t> signature(ranges, ranges + rangeCount);
    signature.reserve(rangeCount + 3 * propertyCount);
    for (size_t i = 0; i < propertyCount; ++i)
    {
        signature.push_back(names[i]);
        signature.push_back(offsets[i]);
        signature.push_back(flags[i]);
    }
    return signature;
}

struct LayoutRegistry
{
    std::mutex mutex;
    // Hash to the layouts with that hash; equal hashes are told apart by the
    // whole signature, so two layouts never share a stamp.
    std::unordered_map<uint32_t, std::vector<std::pair<std::vector<int32_t>, uint64_t>>> layouts;
    size_t keptLayouts = 0;
    uint64_t nextStamp = 1;
};

LayoutRegistry& Registry()
{
    static LayoutRegistry registry;
    return registry;
}
} // namespace

uint64_t InternPropertySheetLayout(const int32_t* ranges, size_t rangeCount, const int32_t* names,
                                   const int32_t* offsets, const uint8_t* flags, size_t propertyCount)
{
    std::vector<int32_t> signature = LayoutSignature(ranges, rangeCount, names, offsets, flags, propertyCount);
    const uint32_t hash = MurmurHash2A(signature.data(), signature.size() * sizeof(int32_t), kLayoutHashSeed);
    LayoutRegistry& registry = Registry();
    std::lock_guard<std::mutex> lock(registry.mutex);
    const auto found = registry.layouts.find(hash);
    if (found != registry.layouts.end())
        for (const auto& [known, stamp] : found->second)
            if (known == signature)
                return stamp;
    const uint64_t stamp = registry.nextStamp++;
    if (registry.keptLayouts < kMaxKeptLayouts)
    {
        registry.layouts[hash].emplace_back(std::move(signature), stamp);
        ++registry.keptLayouts;
    }
    return stamp;
}
