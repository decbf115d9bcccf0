/*
 * Allocates, frees and reads a grid whose struct and value buffer are separate blocks under the
 * same memory label. The grid owns its buffer, so destroying the grid frees both.
 */
#include "Runtime/GI/Enlighten/FloatGrid.h"

#include "Runtime/Allocator/Memory.h"
#include "Runtime/GI/Enlighten/OrvexGeoStream.h"

#include <new>

namespace
{
// Zero when the product is not positive.
uint64_t CellCount(int32_t width, int32_t height)
{
    // Widened before multiplying: 65536 x 65536 would overflow 32 bits.
    int64_t cells = int64_t(width) * int64_t(height);
    return cells > 0 ? uint64_t(cells) : 0;
}

float* AllocateCells(uint64_t cells)
{
    return static_cast<float*>(
        AllocateWithLabel(size_t(cells) * sizeof(float), 16, kMemGI, kAllocateOptionMayFail, "", __LINE__));
}
} // namespace

FloatGrid* CreateFloatGrid(int32_t width, int32_t height)
{
    void* memory = AllocateWithLabel(sizeof(FloatGrid), 16, kMemGI, kAllocateOptionMayFail, "", __LINE__);
    if (!memory)
        return nullptr;
    auto* grid = new (memory) FloatGrid{width, height, nullptr};
    if (uint64_t cells = CellCount(width, height))
    {
        grid->values = AllocateCells(cells);
        if (!grid->values)
        {
            // The buffer is still null here, so this frees just the struct.
            DestroyFloatGrid(grid);
            return nullptr;
        }
    }
    return grid;
}

void DestroyFloatGrid(FloatGrid* grid)
{
    if (!grid)
        return;
    if (grid->values)
        FreeWithLabel(grid->values, kMemGI);
    FreeWithLabel(grid, kMemGI);
}

bool ReadFloatGrid(FloatGrid& grid, OrvexGeoStream& stream)
{
    int32_t width = 0, height = 0;
    if (!gikit::ReadValue(stream, width) || !gikit::ReadValue(stream, height))
        return false;
    grid.width = width;
    grid.height = height;
    uint64_t cells = CellCount(width, height);
    if (cells == 0)
        return true;
    // Dividing the bytes left avoids overflow in a multiplication: 40 bytes left allow 10 cells,
    // and 11 fail.
    if (cells > stream.BytesLeft() / sizeof(float))
        return false;
    if (grid.values)
        FreeWithLabel(grid.values, kMemGI);
    grid.values = AllocateCells(cells);
    if (!grid.values)
        return false;
    // A short read returns false, but the grid still owns the new buffer and DestroyFloatGrid
    // frees it.
    return stream.Read(grid.values, sizeof(float), size_t(cells)) == cells;
}
