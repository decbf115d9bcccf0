#pragma once

#include "Runtime/Utilities/dynamic_array.h"

#include <cstddef>
#include <cstdint>

// Copies of one sheet's values laid out as a drawer hands them to the
// device, so that drawing the same thing again hands the copy over instead of
// gathering the values anew. Each block says what it was made from: the
// drawer's own stamp for how it lays the values out, the sheet's value stamp
// and the value stamp of the other sheet it read. Whoever finds a block
// checks those against what it would read now. Only sheets made to keep
// blocks keep any; the drawing thread alone reads or makes them.
class SheetValueBlocks
{
public:
    // The other-sheet stamp of a block that reads no other sheet, and the
    // stamp of a missing sheet: no sheet's values are ever given either.
    static constexpr uint64_t kReadsNoOtherSheet = ~uint64_t(0);
    static constexpr uint64_t kMissingSheet = ~uint64_t(0) - 1;
    // Enough for the passes one sheet is drawn with in a frame (a material's
    // lit passes and its shadow caster): more replace the oldest.
    static constexpr size_t kMaxBlocks = 4;

    // The most readers (a pass's stages) one block serves.
    static constexpr int kReaderCount = 6;

    struct Block
    {
        // A block not made yet holds for no values: no sheet's are given ~0.
        uint64_t drawer = 0;
        uint64_t values = ~uint64_t(0);
        uint64_t otherValues = 0;
        // Where each reader's values start in the bytes (null for a reader
        // without any): handed over as they are.
        const uint8_t* readerValues[kReaderCount] = {};
        dynamic_array<uint8_t> bytes;

        bool HoldsFor(uint64_t sheetValues, uint64_t otherSheetValues) const
        {
            return values == sheetValues &&
                   (otherValues == kReadsNoOtherSheet || otherValues == otherSheetValues);
        }
    };

    explicit SheetValueBlocks(MemLabelId label) : m_Others(label)
    {
        m_First.bytes = dynamic_array<uint8_t>(label);
    }

    bool IsKept() const { return m_Kept; }
    void Keep() { m_Kept = true; }

    // The drawer's block, or null.
    const Block* Find(uint64_t drawer) const
    {
        if (m_First.drawer == drawer)
            return &m_First;
        for (const Block& block : m_Others)
            if (block.drawer == drawer)
                return &block;
        return nullptr;
    }
    // The drawer's block made over for the stamps, with `size` bytes and the
    // readers' starts for the caller to fill; only for a sheet that keeps
    // blocks.
    Block& Make(uint64_t drawer, uint64_t values, uint64_t otherValues, size_t size);

private:
    Block& Slot(size_t index) { return index == 0 ? m_First : m_Others[index - 1]; }

    // The first block made lives in the sheet, read along with its stamp:
    // most sheets are drawn by one pass. The others each have a slot here.
    Block m_First;
    dynamic_array<Block> m_Others;
    // The slot (0 for the first block) the next new drawer takes once every
    // slot is used.
    size_t m_NextReplaced = 0;
    bool m_Kept = false;
};
