#pragma once

#include "Runtime/GfxDevice/GpuProgramParameters.h"
#include "Runtime/Shaders/ShaderPropertySheet.h"
#include "Runtime/Utilities/dynamic_array.h"

#include <cstddef>
#include <cstdint>
#include <cstring>

namespace Shaderform
{
// Where each value parameter of one variant was found, kept for as long as
// the sheets keep the layouts it was found in: drawing many materials of one
// shader then looks nothing up by name. A cache serves one parameter list;
// whoever changes the list drops the cache (sets `valid` false).
struct ParameterSourceCache
{
    struct Entry
    {
        int32_t offset; // into the sheet's data, or the built-in index
        uint8_t source; // a PropertySource
        uint8_t size;   // bytes of the value
        uint8_t kind;   // 0 float, 1 vector, 2 matrix
    };
    // Values that sit back to back in one sheet and are read back to back:
    // one copy moves them all.
    struct Run
    {
        int32_t sheetOffset;
        uint32_t valueOffset; // into the program's values
        uint32_t size;
        uint32_t source; // kPropertyFromLocal or kPropertyFromGlobal, or a FixedSource
    };
    // Where the values read afresh come from when no sheet value decides
    // them: the device's built-in block, or the constant a name neither
    // sheet holds reads (only a new layout of either sheet can change which
    // names those are).
    enum FixedSource : uint32_t
    {
        kFixedFromBuiltins = 2,
        kFixedConstant = 3,
    };
    uint64_t localLayout = 0;
    uint64_t globalLayout = 0;
    bool valid = false;
    dynamic_array<Entry> entries;
    dynamic_array<Run> runs;
    // Parameters read afresh every time (built-in values, and names neither
    // sheet holds): their index into the value parameters.
    dynamic_array<uint32_t> lookups;
    // The lookups again, as runs of bytes of the built-in block or of
    // kFixedConstantValues, and whether every lookup is among them.
    dynamic_array<Run> fixedRuns;
    bool lookupsFixed = false;
};

// What a missing value reads, as bytes: the zero vector (or 0), then the
// identity matrix.
alignas(16) inline constexpr float kFixedConstantValues[32] = {
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

// The bytes the program's values take.
size_t CountParameterValuesSize(const GpuProgramParameters& parameters);
// Writes the values a program's gathered value parameters read, in parameter
// order (GetGatheredValueParams):
// 16 floats for a matrix, one float for a scalar, `columnCount` floats for a
// vector; each parameter's name looked up in the local, then the global
// sheet. `destination` holds CountParameterValuesSize bytes.
void WriteParameterValues(const GpuProgramParameters& parameters, const ShaderPropertySheet* local,
                          const ShaderPropertySheet* global, ParameterSourceCache& cache,
                          uint8_t* destination);
// Copies one run of values: a whole number of floats. The last piece
// overlaps the one before it instead of going float by float.
inline void CopyValueRun(uint8_t* to, const uint8_t* from, size_t size)
{
    if (size >= 16)
    {
        const uint8_t* const last = from + size - 16;
        uint8_t* const lastTo = to + size - 16;
        for (; from < last; from += 16, to += 16)
            memcpy(to, from, 16);
        memcpy(lastTo, last, 16);
    }
    else if (size >= 8)
    {
        memcpy(to, from, 8);
        memcpy(to + size - 8, from + size - 8, 8);
    }
    else if (size >= 4)
        memcpy(to, from, 4);
}

// Copies the values the cache found in the sheets (whose layouts it holds
// for), without a call for each run.
inline void CopyParameterRuns(const ParameterSourceCache& cache, const ShaderPropertySheet* local,
                              const ShaderPropertySheet* global, uint8_t* destination)
{
    // A run's sheet is present: its layout stamp matched one that held it.
    const uint8_t* sheetData[2] = {local != nullptr ? local->GetValueData(0) : nullptr,
                                   global != nullptr ? global->GetValueData(0) : nullptr};
    for (const ParameterSourceCache::Run& run : cache.runs)
        CopyValueRun(destination + run.valueOffset, sheetData[run.source] + run.sheetOffset, run.size);
}

// WriteParameterValues for callers that draw: a cache that holds and needs
// no lookups is read inline.
inline void WriteParameterValuesForDraw(const GpuProgramParameters& parameters,
                                        const ShaderPropertySheet* local, const ShaderPropertySheet* global,
                                        ParameterSourceCache& cache, uint8_t* destination)
{
    const bool current = cache.valid && cache.lookups.empty() &&
                         cache.localLayout == (local != nullptr ? local->GetLayoutStamp() : 0) &&
                         cache.globalLayout == (global != nullptr ? global->GetLayoutStamp() : 0);
    if (current)
        CopyParameterRuns(cache, local, global, destination);
    else
        WriteParameterValues(parameters, local, global, cache, destination);
}

// The values of every stage of one choice of variants, gathered from the
// stages' caches into fixed-width copies at offsets within the draw's values:
// a draw then checks two layouts and walks flat lists instead of asking each
// stage's cache and splitting each run. It holds for the sheet layouts the
// caches held for when it was gathered, and for the stages' parameter lists,
// which whoever keeps it must see unchanged (they change only with a new GPU
// program, and so a new choice).
class DrawValueGather
{
public:
    bool HoldsFor(const ShaderPropertySheet* local, const ShaderPropertySheet* global) const
    {
        return LayoutKey(local) == m_LocalLayout &&
               (m_GlobalLayout == kAnyGlobalSheet || LayoutKey(global) == m_GlobalLayout);
    }
    // The values, as the stages' caches would write them, built-ins from
    // `builtins` (the device's block as it is now); only while it holds.
    void Copy(const ShaderPropertySheet* local, const ShaderPropertySheet* global, const void* builtins,
              uint8_t* destination) const
    {
        const Piece* const pieces = m_Pieces.begin();
        if (HasGroups(kSheetLocal))
            CopyFromSheet(local->GetValueData(0), destination, pieces, m_Bounds);
        if (HasGroups(kSheetGlobal))
            CopyFromSheet(global->GetValueData(0), destination, pieces, m_Bounds + kWidthCount);
        if (HasGroups(kBuiltinBlock))
            CopyFromSheet(static_cast<const uint8_t*>(builtins), destination, pieces,
                          m_Bounds + kBuiltinBlock * kWidthCount);
        if (HasGroups(kConstantBlock))
            CopyFromSheet(reinterpret_cast<const uint8_t*>(kFixedConstantValues), destination, pieces,
                          m_Bounds + kConstantBlock * kWidthCount);
    }
    // Takes the runs of the stages whose values start at `valueOffsets`,
    // when every cache holds for the sheets and reads afresh nothing but
    // built-ins and missing names; it holds for nothing otherwise.
    void Gather(const ParameterSourceCache* const caches[], const uint32_t valueOffsets[], int count,
                const ShaderPropertySheet* local, const ShaderPropertySheet* global);
    void Forget() { m_LocalLayout = kHoldsForNothing; }
    // Whether the copies depend on the global sheet at all; only while it holds.
    bool ReadsGlobalSheet() const { return m_GlobalLayout != kAnyGlobalSheet; }
    // Whether the copies read the device's built-in values, which change
    // with no sheet: a copy of them holds for one draw only.
    bool ReadsBuiltins() const { return HasGroups(kBuiltinBlock); }

private:
    // One copy of a group's width: where it lands in the draw's values and
    // where it starts in its sheet's data.
    struct Piece
    {
        uint32_t to;
        int32_t from;
    };
    // Per sheet, local first, a group of copies per width: runs of 16 bytes
    // or more copy 64 bytes at a time, then 16 (the last ending where the
    // run ends, over bytes already copied), shorter runs in two overlapping
    // 8-byte copies, a lone float alone.
    static constexpr uint32_t kWidths[] = {64, 16, 8, 4};
    static constexpr int kWidthCount = 4;
    // Where the pieces copy from, in the order of their groups.
    enum Block : int
    {
        kSheetLocal = 0,
        kSheetGlobal = 1,
        kBuiltinBlock = 2,
        kConstantBlock = 3,
        kBlockCount = 4,
    };
    bool HasGroups(int block) const
    {
        return m_Bounds[(block + 1) * kWidthCount] != m_Bounds[block * kWidthCount];
    }

    void AddPieces(const ParameterSourceCache::Run& run, uint32_t stageOffset, uint32_t width);

    template <size_t kWidth>
    static const Piece* CopyGroup(const uint8_t* data, uint8_t* destination, const Piece* piece,
                                  const Piece* end)
    {
        for (; piece != end; ++piece)
            memcpy(destination + piece->to, data + piece->from, kWidth);
        return piece;
    }
    // One block's groups, between `bounds[0]` and `bounds[kWidthCount]`.
    static void CopyFromSheet(const uint8_t* data, uint8_t* destination, const Piece* pieces,
                              const uint32_t* bounds)
    {
        const Piece* piece = pieces + bounds[0];
        piece = CopyGroup<64>(data, destination, piece, pieces + bounds[1]);
        piece = CopyGroup<16>(data, destination, piece, pieces + bounds[2]);
        // Runs shorter than 16 bytes are the fewer: one check skips both.
        const Piece* const end = pieces + bounds[4];
        if (piece == end)
            return;
        piece = CopyGroup<8>(data, destination, piece, pieces + bounds[3]);
        CopyGroup<4>(data, destination, piece, end);
    }

    // A missing sheet's key, which no stamp reaches; a sheet whose layout is
    // not known yet reads 0, which no layout is given. A gather that holds
    // for nothing keeps a key no sheet has.
    static constexpr uint64_t kNoSheet = ~uint64_t(0);
    static constexpr uint64_t kHoldsForNothing = kNoSheet - 1;
    // The global key of a gather that reads the local sheet alone: a name
    // the local sheet holds is read there whatever the global sheet holds.
    static constexpr uint64_t kAnyGlobalSheet = kNoSheet - 2;
    static uint64_t LayoutKey(const ShaderPropertySheet* sheet)
    {
        return sheet != nullptr ? sheet->PeekLayoutStamp() : kNoSheet;
    }

    uint64_t m_LocalLayout = kHoldsForNothing;
    uint64_t m_GlobalLayout = kHoldsForNothing;
    // Where the groups begin and end in the pieces: the local sheet's
    // between bounds 0 and 4, the global sheet's between 4 and 8, and so on
    // for the built-in and the constant blocks.
    uint32_t m_Bounds[1 + kBlockCount * kWidthCount] = {};
    dynamic_array<Piece> m_Pieces;
};

// The same values appended to `out`.
void AppendParameterValues(const GpuProgramParameters& parameters, const ShaderPropertySheet* local,
                           const ShaderPropertySheet* global, ParameterSourceCache& cache,
                           dynamic_array<uint8_t>& out);
} // namespace Shaderform
