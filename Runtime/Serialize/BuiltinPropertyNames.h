#pragma once

#include <vector>

// The fixed name tables of the engine's built-in shader values: six legacy
// matrices bound only by GPU-program parameters, and the vectors, matrices and
// textures whose property ids carry a tag and index the device's parameter block.
constexpr int kLegacyBuiltinMatrixCount = 6;
constexpr int kBuiltinVectorCount = 118;
constexpr int kBuiltinMatrixCount = 17;
constexpr int kBuiltinTextureCount = 24;

struct BuiltinNameEntry
{
    const char* name; // static text
    int index;
};

// One lookup group per kind, aliases included, sorted by strcmp of the name.
struct BuiltinNameTables
{
    std::vector<BuiltinNameEntry> legacyMatrices;
    std::vector<BuiltinNameEntry> vectors;
    std::vector<BuiltinNameEntry> matrices;
    std::vector<BuiltinNameEntry> textures;
};

BuiltinNameTables BuildBuiltinNameTables();
// True when the name is in the group; index receives its table index.
bool LookupBuiltinName(const std::vector<BuiltinNameEntry>& group, const char* name, int& index);

// The canonical name of a table index; null outside the table.
const char* GetBuiltinVectorName(int index);
const char* GetBuiltinMatrixName(int index);
const char* GetBuiltinTextureName(int index);
const char* GetLegacyBuiltinMatrixName(int index);
