/*
 * Writes a GPU program's gathered parameters into a packed byte block, taking them from the local
 * or global sheet, the built-in values or constants. The first write looks up names and records
 * where the values lay; later ones copy those runs and search again only for values without one,
 * as long as both layout stamps still match. DrawValueGather cuts the recorded runs of several
 * programs into fixed-width copies, so WriteParameterValues has to have filled each cache before
 * Gather can use it.
 */
#include "Runtime/Shaders/Shaderform/ParameterValues.h"

#include "Runtime/GfxDevice/BuiltinShaderParams.h"
#include "Runtime/GfxDevice/GpuProgramParameters.h"
#include "Runtime/Shaders/ShaderPropertySheet.h"
#include "Runtime/Shaders/Shaderform/PropertyLookup.h"

#include <cstddef>
#include <cstring>

namespace Shaderform
{
namespace
{
enum ValueKind : uint8_t
{
    kFloatValue = 0,
    kVectorValue = 1,
    kMatrixValue = 2,
};

uint64_t LayoutOf(const ShaderPropertySheet* sheet)
{
    return sheet != nullptr ? sheet->GetLayoutStamp() : 0;
}

// Looks the value up by name, filling in where it was found.
void LookUp(const ShaderPropertySheet* local, const ShaderPropertySheet* global, int id, uint8_t kind,
            PropertyLocation& location, uint8_t* destination, size_t size)
{
    if (kind == kMatrixValue)
        memcpy(destination, GetMatrixProperty(local, global, id, location), size);
    else if (kind == kFloatValue)
    {
        const float value = GetFloatProperty(local, global, id, location);
        memcpy(destination, &value, size);
    }
    else
        memcpy(destination, GetVectorProperty(local, global, id, location), size);
}

// Joins the value to the last run when it follows it both in the sheet and
// in the program's values; else starts a run.
void AddToRuns(dynamic_array<ParameterSourceCache::Run>& runs, uint32_t source, int32_t sheetOffset,
               uint32_t valueOffset, uint32_t size)
{
    if (!runs.empty())
    {
        ParameterSourceCache::Run& last = runs.back();
        // Both ends must meet. A 16-byte value at sheet offset 32 and value offset 0 is extended
        // by one at 48 and 16 into a 32-byte run; were the second at sheet offset 64, it would
        // start its own run.
        if (last.source == source && last.sheetOffset + static_cast<int32_t>(last.size) == sheetOffset &&
            last.valueOffset + last.size == valueOffset)
        {
            last.size += size;
            return;
        }
    }
    runs.push_back({sheetOffset, valueOffset, size, source});
}

// Adds a value read afresh to the fixed runs when it is read from where the
// lookup found it without a name search: a built-in value at its place in
// the device's block, or the constant a missing name reads. False when it
// is neither (or reaches beyond what it would be copied from).
bool AddFixedRead(dynamic_array<ParameterSourceCache::Run>& runs, const PropertyLocation& location,
                  uint8_t kind, uint32_t size, uint32_t valueOffset)
{
    if (location.source == kPropertyFromBuiltin)
    {
        const size_t start =
            kind == kMatrixValue
                ? offsetof(BuiltinShaderParams, matrices) + location.offset * sizeof(float[16])
                : offsetof(BuiltinShaderParams, vectors) + location.offset * sizeof(float[4]);
        // A negative offset wraps in the unsigned arithmetic above, so it is rejected whatever
        // start became; the other test keeps the copy inside the block. Vector 3, for example,
        // starts 48 bytes after the first vector.
        if (location.offset < 0 || start + size > sizeof(BuiltinShaderParams))
            return false;
        AddToRuns(runs, ParameterSourceCache::kFixedFromBuiltins, static_cast<int32_t>(start), valueOffset,
                  size);
        return true;
    }
    if (location.source != kPropertyNotFound && location.source != kPropertyNone)
        return false;
    // The zero vector covers a vector's bytes at most, the identity a matrix's.
    const uint32_t start = kind == kMatrixValue ? 16 * sizeof(float) : 0;
    const uint32_t available = kind == kMatrixValue ? 16 * sizeof(float) : 4 * sizeof(float);
    if (size > available)
        return false;
    AddToRuns(runs, ParameterSourceCache::kFixedConstant, static_cast<int32_t>(start), valueOffset, size);
    return true;
}

// Writes and records in one walk: destination receives the values while the cache learns their
// places. Parameters are packed without padding in their gathered order, so sizes 16, 4 and 64 lie
// at value offsets 0, 16 and 20.
void Rebuild(const GpuProgramParameters& parameters, const ShaderPropertySheet* local,
             const ShaderPropertySheet* global, ParameterSourceCache& cache, uint8_t* destination)
{
    const auto& values = parameters.GetGatheredValueParams();
    cache.entries.resize_with_value(values.size());
    cache.runs.clear();
    cache.lookups.clear();
    cache.fixedRuns.clear();
    cache.lookupsFixed = true;
    uint32_t valueOffset = 0;
    for (size_t index = 0; index < values.size(); ++index)
    {
        const GpuProgramParameters::ValueParameter& parameter = values[index];
        ParameterSourceCache::Entry& entry = cache.entries[index];
        entry.size = static_cast<uint8_t>(GetValueParameterByteSize(parameter));
        // The matrix flag is tested before the size. A 12-byte parameter falls through to vector
        // and takes the first 12 bytes of one.
        entry.kind = parameter.isMatrix            ? kMatrixValue
                     : entry.size == sizeof(float) ? kFloatValue
                                                   : kVectorValue;
        PropertyLocation location;
        LookUp(local, global, parameter.name.index, entry.kind, location, destination + valueOffset,
               entry.size);
        entry.source = static_cast<uint8_t>(location.source);
        entry.offset = location.offset;
        const bool inSheet = location.source == kPropertyFromLocal || location.source == kPropertyFromGlobal;
        if (inSheet && location.offset >= 0)
            AddToRuns(cache.runs, static_cast<uint32_t>(location.source), location.offset, valueOffset,
                      entry.size);
        else
        {
            // A value that gets a fixed run is still listed here, since WriteParameterValues
            // searches these by name on each call. The fixed runs serve Gather, and a single value
            // that can't have one rules out the whole cache there.
            cache.lookups.push_back(static_cast<uint32_t>(index));
            if (!AddFixedRead(cache.fixedRuns, location, entry.kind, entry.size, valueOffset))
                cache.lookupsFixed = false;
        }
        valueOffset += entry.size;
    }
    cache.localLayout = LayoutOf(local);
    cache.globalLayout = LayoutOf(global);
    cache.valid = true;
}
} // namespace

size_t CountParameterValuesSize(const GpuProgramParameters& parameters)
{
    size_t size = 0;
    for (const GpuProgramParameters::ValueParameter& parameter : parameters.GetGatheredValueParams())
        size += GetValueParameterByteSize(parameter);
    return size;
}

void WriteParameterValues(const GpuProgramParameters& parameters, const ShaderPropertySheet* local,
                          const ShaderPropertySheet* global, ParameterSourceCache& cache,
                          uint8_t* destination)
{
    const auto& values = parameters.GetGatheredValueParams();
    // Only the count and the two stamps are compared, not the parameters themselves, so a cache
    // has to stay with one parameter set.
    const bool current = cache.valid && cache.entries.size() == values.size() &&
                         cache.localLayout == LayoutOf(local) && cache.globalLayout == LayoutOf(global);
    if (!current)
    {
        Rebuild(parameters, local, global, cache, destination);
        return;
    }
    CopyParameterRuns(cache, local, global, destination);
    if (cache.lookups.empty())
        return;
    // Rebuild filled lookups in ascending index order, so one cursor is enough and the walk ends
    // after the last of them. Entries hold no value offset, so the sizes of those passed over
    // still have to be added up.
    uint32_t valueOffset = 0;
    size_t next = 0;
    for (size_t index = 0; index < values.size() && next < cache.lookups.size(); ++index)
    {
        const ParameterSourceCache::Entry& entry = cache.entries[index];
        if (cache.lookups[next] == index)
        {
            PropertyLocation location;
            LookUp(local, global, values[index].name.index, entry.kind, location, destination + valueOffset,
                   entry.size);
            ++next;
        }
        valueOffset += entry.size;
    }
}

void DrawValueGather::Gather(const ParameterSourceCache* const caches[], const uint32_t valueOffsets[],
                             int count, const ShaderPropertySheet* local, const ShaderPropertySheet* global)
{
    // Runs before the checks, so that returning early on an unusable cache leaves no earlier
    // gather in force.
    Forget();
    const uint64_t localLayout = LayoutOf(local);
    const uint64_t globalLayout = LayoutOf(global);
    for (int i = 0; i < count; ++i)
    {
        const ParameterSourceCache& cache = *caches[i];
        if (!cache.valid || !cache.lookupsFixed || cache.localLayout != localLayout ||
            cache.globalLayout != globalLayout)
            return;
    }
    static_assert(int(kSheetLocal) == int(kPropertyFromLocal) &&
                  int(kSheetGlobal) == int(kPropertyFromGlobal) &&
                  int(kBuiltinBlock) == int(ParameterSourceCache::kFixedFromBuiltins) &&
                  int(kConstantBlock) == int(ParameterSourceCache::kFixedConstant));
    m_Pieces.clear();
    int bound = 0;
    m_Bounds[bound++] = 0;
    // Pieces are grouped by source, then by width: group g covers m_Pieces from m_Bounds[g] up to
    // m_Bounds[g + 1]. A group without pieces gets two equal bounds.
    for (uint32_t source = 0; source < kBlockCount; ++source)
        for (uint32_t width : kWidths)
        {
            for (int i = 0; i < count; ++i)
                for (const ParameterSourceCache::Run& run :
                     source < kBuiltinBlock ? caches[i]->runs : caches[i]->fixedRuns)
                    if (run.source == source)
                        AddPieces(run, valueOffsets[i], width);
            m_Bounds[bound++] = static_cast<uint32_t>(m_Pieces.size());
        }
    m_LocalLayout = local != nullptr ? localLayout : kNoSheet;
    // A missing name reads its constant only while the global sheet lacks
    // it too, so those copies depend on the global sheet as well.
    const bool dependsOnGlobal = HasGroups(kSheetGlobal) || HasGroups(kConstantBlock);
    m_GlobalLayout = !dependsOnGlobal ? kAnyGlobalSheet : global != nullptr ? globalLayout : kNoSheet;
}

void DrawValueGather::AddPieces(const ParameterSourceCache::Run& run, uint32_t stageOffset, uint32_t width)
{
    const uint32_t size = run.size;
    const uint32_t to = stageOffset + run.valueOffset;
    auto add = [&](uint32_t at) {
        m_Pieces.push_back({to + at, run.sheetOffset + static_cast<int32_t>(at)});
    };
    // Pieces may overlap but stay within the run. For size 100, width 64 gives one piece at 0, and
    // width 16 gives pieces at 64, 80 and 84, the last pulled back to end at byte 100.
    if (size >= 16)
    {
        uint32_t at = 0;
        for (; size - at >= 64; at += 64)
            if (width == 64)
                add(at);
        // The loop above advances at for the other widths too, so width 16 starts where the
        // 64-byte pieces stop; a size of 128 leaves it nothing to add.
        if (width != 16 || at == size)
            return;
        for (; size - at > 16; at += 16)
            add(at);
        add(size - 16);
    }
    else if (size >= 8)
    {
        if (width != 8)
            return;
        // Sizes 9 to 15 take two overlapping pieces: 12 bytes are covered from 0 and from 4.
        add(0);
        if (size > 8)
            add(size - 8);
    }
    else if (size >= 4 && width == 4)
        add(0);
}

void AppendParameterValues(const GpuProgramParameters& parameters, const ShaderPropertySheet* local,
                           const ShaderPropertySheet* global, ParameterSourceCache& cache,
                           dynamic_array<uint8_t>& out)
{
    const size_t size = CountParameterValuesSize(parameters);
    const size_t at = out.size();
    // Grown before the destination pointer is taken, since resizing can move the storage; at is an
    // offset and survives the move.
    out.resize_with_value(at + size, 0, kResizeDouble);
    WriteParameterValues(parameters, local, global, cache, out.data() + at);
}
} // namespace Shaderform
