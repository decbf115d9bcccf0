/*
 * Maps built-in shader names to fixed indices and back. The constant arrays are the single source:
 * a name's position is its index, and alias tables add further names for existing positions.
 * BuildBuiltinNameTables copies them into four lists ordered by name, which LookupBuiltinName
 * searches, while the getters read the arrays directly and so return the main name, not an alias.
 */
#include "Runtime/Serialize/BuiltinPropertyNames.h"

#include <algorithm>
#include <cstring>
#include <iterator>

// The engine's built-in shader values. The device keeps their values in its
// parameter block in exactly this order, so the order is part of the format.
namespace
{
// A second name for a value that already has a row in a main table. It takes no position of its
// own, so adding one leaves the indices as they are.
struct BuiltinAlias
{
    // Matched exactly, including case, like the main names.
    const char* name;
    // Position in the matching main table. Nothing checks it at compile time, so it has to be
    // updated by hand when rows there move.
    int index;
};

// Numbered apart from kMatrixNames: index 0 here is glstate_matrix_mvp, while index 0 there is
// orvex_MatrixV. An index means nothing without its group.
constexpr const char* kLegacyMatrixNames[] = {
    "glstate_matrix_mvp",                  // 0
    "glstate_matrix_modelview0",           // 1
    "_Object2World",                       // 2
    "_World2Object",                       // 3
    "glstate_matrix_transpose_modelview0", // 4
    "glstate_matrix_invtrans_modelview0",  // 5
};

// The per-light rows come in runs of eight, starting at 0 for colors, 8 for positions, 16 for spot
// directions and 24 for attenuation. Light 3 therefore has its position at 8 + 3 = 11 and its
// attenuation at 24 + 3 = 27. Inserting a row shifts the index of every row after it, and the
// trailing numbers are plain comments that the compiler does not compare with the real positions.
constexpr const char* kVectorNames[] = {
    "orvex_LightColor0",              // 0
    "orvex_LightColor1",              // 1
    "orvex_LightColor2",              // 2
    "orvex_LightColor3",              // 3
    "orvex_LightColor4",              // 4
    "orvex_LightColor5",              // 5
    "orvex_LightColor6",              // 6
    "orvex_LightColor7",              // 7
    "orvex_LightPosition0",           // 8
    "orvex_LightPosition1",           // 9
    "orvex_LightPosition2",           // 10
    "orvex_LightPosition3",           // 11
    "orvex_LightPosition4",           // 12
    "orvex_LightPosition5",           // 13
    "orvex_LightPosition6",           // 14
    "orvex_LightPosition7",           // 15
    "orvex_SpotDirection0",           // 16
    "orvex_SpotDirection1",           // 17
    "orvex_SpotDirection2",           // 18
    "orvex_SpotDirection3",           // 19
    "orvex_SpotDirection4",           // 20
    "orvex_SpotDirection5",           // 21
    "orvex_SpotDirection6",           // 22
    "orvex_SpotDirection7",           // 23
    "orvex_LightAtten0",              // 24
    "orvex_LightAtten1",              // 25
    "orvex_LightAtten2",              // 26
    "orvex_LightAtten3",              // 27
    "orvex_LightAtten4",              // 28
    "orvex_LightAtten5",              // 29
    "orvex_LightAtten6",              // 30
    "orvex_LightAtten7",              // 31
    "orvex_VertexLightParams",        // 32
    "glstate_lightmodel_ambient",     // 33
    "_WorldSpaceLightPos0",           // 34
    "_LightColor0",                   // 35
    "_WorldSpaceCameraPos",           // 36
    "orvex_WorldTransformParams",     // 37
    "_ProjectionParams",              // 38
    "_ScreenParams",                  // 39
    "_ZBufferParams",                 // 40
    "orvex_OrthoParams",              // 41
    "_LightPositionRange",            // 42
    "orvex_Ambient",                  // 43
    "orvex_LightmapFade",             // 44
    "_ShadowOffsets0",                // 45
    "_ShadowOffsets1",                // 46
    "_ShadowOffsets2",                // 47
    "_ShadowOffsets3",                // 48
    "_LightShadowData",               // 49
    "orvex_LightShadowBias",          // 50
    "_LightSplitsNear",               // 51
    "_LightSplitsFar",                // 52
    "orvex_ShadowSplitSpheres0",      // 53
    "orvex_ShadowSplitSpheres1",      // 54
    "orvex_ShadowSplitSpheres2",      // 55
    "orvex_ShadowSplitSpheres3",      // 56
    "orvex_ShadowSplitSqRadii",       // 57
    "orvex_ShadowCascadeScales",      // 58
    "orvex_ShadowFadeCenterAndType",  // 59
    "orvex_LODFade",                  // 60
    "orvex_LightmapST",               // 61
    "orvex_DynamicLightmapST",        // 62
    "orvex_SHAr",                     // 63
    "orvex_SHAg",                     // 64
    "orvex_SHAb",                     // 65
    "orvex_SHBr",                     // 66
    "orvex_SHBg",                     // 67
    "orvex_SHBb",                     // 68
    "orvex_SHC",                      // 69
    "_Time",                          // 70
    "_SinTime",                       // 71
    "_CosTime",                       // 72
    "_PiTime",                        // 73
    "orvex_DeltaTime",                // 74
    "orvex_4LightPosX0",              // 75
    "orvex_4LightPosY0",              // 76
    "orvex_4LightPosZ0",              // 77
    "orvex_4LightAtten0",             // 78
    "orvex_FogStart",                 // 79
    "orvex_FogEnd",                   // 80
    "orvex_FogDensity",               // 81
    "orvex_FogColor",                 // 82
    "orvex_FogParams",                // 83
    "orvex_ColorSpaceGrey",           // 84
    "orvex_ColorSpaceDouble",         // 85
    "orvex_ColorSpaceLuminance",      // 86
    "orvex_NPOTScale",                // 87
    "orvex_CameraWorldClipPlanes0",   // 88
    "orvex_CameraWorldClipPlanes1",   // 89
    "orvex_CameraWorldClipPlanes2",   // 90
    "orvex_CameraWorldClipPlanes3",   // 91
    "orvex_CameraWorldClipPlanes4",   // 92
    "orvex_CameraWorldClipPlanes5",   // 93
    "orvex_AmbientSky",               // 94
    "orvex_AmbientEquator",           // 95
    "orvex_AmbientGround",            // 96
    "orvex_ColorSpaceDielectricSpec", // 97
    "_PlanarReflection0",             // 98
    "_PlanarReflection1",             // 99
    "_PlanarReflection2",             // 100
    "_PlanarReflectionTangent0",      // 101
    "_PlanarReflectionTangent1",      // 102
    "_PlanarReflectionTangent2",      // 103
    "_PlanarReflectionBiTangent0",    // 104
    "_PlanarReflectionBiTangent1",    // 105
    "_PlanarReflectionBiTangent2",    // 106
    "orvex_SpecCube0_HDR",            // 107
    "orvex_SpecCube0_BoxMax",         // 108
    "orvex_SpecCube0_BoxMin",         // 109
    "orvex_SpecCube0_ProbePosition",  // 110
    "orvex_SpecCube1_HDR",            // 111
    "orvex_SpecCube1_BoxMax",         // 112
    "orvex_SpecCube1_BoxMin",         // 113
    "orvex_SpecCube1_ProbePosition",  // 114
    "orvex_BillboardNormal",          // 115
    "orvex_BillboardTangent",         // 116
    "orvex_BillboardCameraParams",    // 117
};

// Covers lights 0 to 3 only, although the main table has rows for eight. Each index is the start
// of the run plus the light number, so glstate_light2_spotDirection is 16 + 2 = 18.
constexpr BuiltinAlias kVectorAliases[] = {
    {"glstate_light0_diffuse", 0},        {"glstate_light1_diffuse", 1},
    {"glstate_light2_diffuse", 2},        {"glstate_light3_diffuse", 3},
    {"glstate_light0_position", 8},       {"glstate_light1_position", 9},
    {"glstate_light2_position", 10},      {"glstate_light3_position", 11},
    {"glstate_light0_attenuation", 24},   {"glstate_light1_attenuation", 25},
    {"glstate_light2_attenuation", 26},   {"glstate_light3_attenuation", 27},
    {"glstate_light0_spotDirection", 16}, {"glstate_light1_spotDirection", 17},
    {"glstate_light2_spotDirection", 18}, {"glstate_light3_spotDirection", 19},
};

// The shadow matrices hold four consecutive rows, 5 to 8, and the first has no digit in its name.
// The aliases below depend on these positions.
constexpr const char* kMatrixNames[] = {
    "orvex_MatrixV",             // 0
    "glstate_matrix_projection", // 1
    "orvex_MatrixVP",            // 2
    "_WorldToCamera",            // 3
    "_CameraToWorld",            // 4
    "_World2Shadow",             // 5
    "_World2Shadow1",            // 6
    "_World2Shadow2",            // 7
    "_World2Shadow3",            // 8
    "orvex_LightmapMatrix",      // 9
    "_Projector",                // 10
    "_ProjectorDistance",        // 11
    "_ProjectorClip",            // 12
    "_GUIClipTextureMatrix",     // 13
    "_LightMatrix0",             // 14
    "orvex_CameraProjection",    // 15
    "orvex_CameraInvProjection", // 16
};

// Two aliases, with and without the trailing 0, lead to row 5, so three names in total find the
// first shadow matrix.
constexpr BuiltinAlias kMatrixAliases[] = {
    {"orvex_World2Shadow", 5},  {"orvex_World2Shadow0", 5}, {"orvex_World2Shadow1", 6},
    {"orvex_World2Shadow2", 7}, {"orvex_World2Shadow3", 8},
};

// Spelling variants are rows of their own here, not aliases: gray is 3 and grey is 4, so a lookup
// returns different indices for them.
constexpr const char* kTextureNames[] = {
    "white",                       // 0
    "black",                       // 1
    "red",                         // 2
    "gray",                        // 3
    "grey",                        // 4
    "grayscaleRamp",               // 5
    "greyscaleRamp",               // 6
    "bump",                        // 7
    "blackCube",                   // 8
    "lightmap",                    // 9
    "orvex_Lightmap",              // 10
    "orvex_LightmapInd",           // 11
    "orvex_DynamicLightmap",       // 12
    "orvex_DynamicDirectionality", // 13
    "orvex_DynamicNormal",         // 14
    "_DitherMaskLOD",              // 15
    "_DitherMaskLOD2D",            // 16
    "orvex_RandomRotation16",      // 17
    "orvex_NHxRoughness",          // 18
    "orvex_SpecCube0",             // 19
    "orvex_SpecCube1",             // 20
    "_PlanarReflectionTex0",       // 21
    "_PlanarReflectionTex1",       // 22
    "_PlanarReflectionTex2",       // 23
};

// The getters check their argument against these counts, not against the array sizes, so equality
// is what keeps their reads inside the arrays. A row added or dropped without changing the count
// stops the build; two swapped rows do not.
static_assert(std::size(kLegacyMatrixNames) == kLegacyBuiltinMatrixCount);
static_assert(std::size(kVectorNames) == kBuiltinVectorCount);
static_assert(std::size(kMatrixNames) == kBuiltinMatrixCount);
static_assert(std::size(kTextureNames) == kBuiltinTextureCount);

// Returns the entries in table order; ordering by name is left to SortByName. The array is taken
// by reference so that N is deduced from it, which a plain pointer parameter would not allow.
template <size_t N>
std::vector<BuiltinNameEntry> SortedGroup(const char* const (&names)[N])
{
    std::vector<BuiltinNameEntry> group;
    // The index has to be stored now, since sorting later separates an entry from its position.
    for (size_t i = 0; i < N; ++i)
        group.push_back({names[i], static_cast<int>(i)});
    return group;
}

// Appends the aliases after the main names, so both kinds are found by the same search. The
// vectors get 118 + 16 = 134 entries and the matrices 17 + 5 = 22.
template <size_t N, size_t M>
std::vector<BuiltinNameEntry> SortedGroup(const char* const (&names)[N], const BuiltinAlias (&aliases)[M])
{
    std::vector<BuiltinNameEntry> group = SortedGroup(names);
    for (const BuiltinAlias& alias : aliases)
        group.push_back({alias.name, alias.index});
    return group;
}

void SortByName(std::vector<BuiltinNameEntry>& group)
{
    // Compares the text, since comparing the pointers would order by address. The order is by byte
    // value, so names starting with an underscore come before those starting with a lowercase
    // letter. Equal names would keep their insertion order, main name before alias.
    std::stable_sort(group.begin(), group.end(),
                     [](const BuiltinNameEntry& a, const BuiltinNameEntry& b)
                     { return strcmp(a.name, b.name) < 0; });
}
} // namespace

// Builds fresh lists on each call. The entries point at string literals, which live as long as the
// program.
BuiltinNameTables BuildBuiltinNameTables()
{
    // The braces fill the members by position, and all four lists have the same type, so
    // exchanging two of them would still compile.
    BuiltinNameTables tables{SortedGroup(kLegacyMatrixNames), SortedGroup(kVectorNames, kVectorAliases),
                             SortedGroup(kMatrixNames, kMatrixAliases), SortedGroup(kTextureNames)};
    // From here on a position in a list is no longer the index: the first texture entry becomes
    // _DitherMaskLOD, whose index is 15.
    SortByName(tables.legacyMatrices);
    SortByName(tables.vectors);
    SortByName(tables.matrices);
    SortByName(tables.textures);
    return tables;
}

// Returns false and leaves `index` as it was when the name is not in the group, so callers must
// test the result first. `name` must be a terminated string, not null.
bool LookupBuiltinName(const std::vector<BuiltinNameEntry>& group, const char* name, int& index)
{
    // A plain scan from the front, which gives the right answer whether or not the group is
    // sorted.
    for (const BuiltinNameEntry& entry : group)
    {
        if (strcmp(entry.name, name) == 0)
        {
            // The stored index, not the place in the list. Finding orvex_World2Shadow2 among the
            // matrices gives 7, and GetBuiltinMatrixName(7) then returns _World2Shadow2.
            index = entry.index;
            return true;
        }
    }
    return false;
}

// Null for an index outside the table: 117 gives the last name, while -1 and 118 give null.
const char* GetBuiltinVectorName(int index)
{
    return index >= 0 && index < kBuiltinVectorCount ? kVectorNames[index] : nullptr;
}

const char* GetBuiltinMatrixName(int index)
{
    return index >= 0 && index < kBuiltinMatrixCount ? kMatrixNames[index] : nullptr;
}

// Valid from 0 to 23; the range test runs before the array is read.
const char* GetBuiltinTextureName(int index)
{
    return index >= 0 && index < kBuiltinTextureCount ? kTextureNames[index] : nullptr;
}

// Takes indices from the legacy group only, 0 to 5. An index from the other matrix group may pass
// the test here and return an unrelated name.
const char* GetLegacyBuiltinMatrixName(int index)
{
    return index >= 0 && index < kLegacyBuiltinMatrixCount ? kLegacyMatrixNames[index] : nullptr;
}
