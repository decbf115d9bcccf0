/*
 * Feeds ResolveDisplayListPatch one patch per table row and compares the bytes it writes with the
 * row's expected value. The fixture fills a property sheet and a built-in block with distinct
 * numbers, MakePatch turns a row into a patch that points at one of them, and the parameterised
 * test reads the output back by patch kind. The default texture source is global state, so it is
 * installed before each case and cleared after it.
 */
#include "Runtime/GfxDevice/BuiltinShaderParams.h"
#include "Runtime/GfxDevice/GfxDeviceTypes.h"
#include "Runtime/GfxDevice/Threaded/DisplayListPatch.h"
#include "Runtime/Serialize/FastPropertyName.h"
#include "Runtime/Shaders/DefaultTextures.h"
#include "Runtime/Shaders/ShaderPropertySheet.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace
{
constexpr TextureID kDefaultTexture2D = 900;

// Gives an id for dimension 2 alone, so a case that expects 900 also shows that the dimension kept
// with the unset texture reached this function.
TextureID DefaultTexture(int dimension)
{
    return dimension == 2 ? kDefaultTexture2D : 0;
}

// Where a patch finds its value.
enum class Source
{
    kName,        // looked up by name at every call
    kStored,      // the offset the recording found, in the same sheet
    kBuiltin,     // the device's built-in block
    kNoSheet,     // no sheet at all
    kOutsideData, // an offset past the sheet's data
};

struct PatchCase
{
    const char* name;
    DisplayListPatchKind kind;
    Source source;
    const char* property;
    std::vector<float> expected; // floats, or for a texture binding its three words
};

class DisplayListPatchResolution : public testing::TestWithParam<PatchCase>
{
protected:
    void SetUp() override
    {
        SetDefaultTextureSource(&DefaultTexture);
        sheet.SetFloat(FastPropertyName("_Cutoff"), 0.25f);
        sheet.SetVector(FastPropertyName("_Color"), {1, 2, 3, 4});
        float matrix[16];
        for (int i = 0; i < 16; ++i)
            matrix[i] = float(10 + i);
        sheet.SetMatrix(FastPropertyName("_Warp"), matrix);
        sheet.SetTextureById(FastPropertyName("_MainTex"), 77, 2);
        // Id 0 with dimension 2: the property exists, so an offset to it can be stored, yet it has
        // no texture and the default has to step in.
        sheet.SetTextureById(FastPropertyName("_Unset"), 0, 2);
        // Slot 36 here, the view-projection matrix and texture slot 3 below are the ones MakePatch
        // tags for built-in rows; change both places together.
        builtins.vectors[36][0] = 5;
        builtins.vectors[36][1] = 6;
        builtins.vectors[36][2] = 7;
        builtins.vectors[36][3] = 8;
        for (int i = 0; i < 16; ++i)
            builtins.matrices[kShaderMatViewProj][i] = float(-i);
        builtins.textures[3].textureID = 55;
    }
    void TearDown() override { SetDefaultTextureSource(nullptr); }

    DisplayListPatch MakePatch(const PatchCase& c) const
    {
        // Indexed by patch kind, so the order must follow the values of DisplayListPatchKind.
        static constexpr ShaderPropertySheet::Kind kSheetKinds[] = {
            ShaderPropertySheet::kFloat, ShaderPropertySheet::kVector, ShaderPropertySheet::kMatrix,
            ShaderPropertySheet::kTexture, ShaderPropertySheet::kBuffer};
        // Starts without a stored offset (-1) and with the name's index. The 4 and 9 are carried
        // into a texture binding as its first two words, hence rows such as {4, 9, 77}.
        DisplayListPatch patch{-1, FastPropertyName(c.property).index, 0, 4, 9};
        switch (c.source)
        {
        case Source::kStored:
            patch.valueOffset = sheet.FindPropertyOffset(FastPropertyName(c.property), kSheetKinds[c.kind]);
            // A stored offset is used as it is: no name would find it.
            patch.name = -1;
            break;
        case Source::kBuiltin:
            // A built-in is named by a tag combined with its index. Float rows take the vector tag
            // as well, which is why the float row expects 5, the first component of vector 36.
            patch.name =
                int32_t(c.kind == kPatchMatrix    ? FastPropertyName::kBuiltinMatrixTag | kShaderMatViewProj
                        : c.kind == kPatchTexture ? FastPropertyName::kBuiltinTextureTag | 3
                                                  : FastPropertyName::kBuiltinVectorTag | 36);
            break;
        case Source::kOutsideData:
            // The data size is the first offset beyond the data. The name still says _Color, which
            // the sheet holds, so the expected zeros show that a bad offset does not fall back to
            // a lookup by name.
            patch.valueOffset = int32_t(sheet.GetDataSize());
            break;
        default:
            break;
        }
        return patch;
    }

    ShaderPropertySheet sheet{kMemShader};
    BuiltinShaderParams builtins;
};

std::vector<float> Identity()
{
    std::vector<float> m(16, 0.0f);
    m[0] = m[5] = m[10] = m[15] = 1.0f;
    return m;
}
std::vector<float> Range(float first, int count, float step)
{
    std::vector<float> values;
    for (int i = 0; i < count; ++i)
        values.push_back(first + step * float(i));
    return values;
}

TEST_P(DisplayListPatchResolution, WritesTheValueOfItsSource)
{
    const PatchCase& c = GetParam();
    // A matrix, the largest value, takes 64 bytes, so 80 leave room to check the byte after it.
    alignas(16) uint8_t out[80];
    memset(out, 0xCD, sizeof(out));
    ResolveDisplayListPatch(c.kind, MakePatch(c), c.source == Source::kNoSheet ? nullptr : &sheet, builtins,
                            out);
    if (c.kind == kPatchTexture)
    {
        int32_t binding[3];
        memcpy(binding, out, sizeof(binding));
        EXPECT_EQ(std::vector<float>(binding, binding + 3), c.expected);
    }
    else if (c.kind == kPatchBuffer)
    {
        int32_t buffer;
        memcpy(&buffer, out, sizeof(buffer));
        EXPECT_EQ(std::vector<float>{float(buffer)}, c.expected);
    }
    else
    {
        std::vector<float> written(kPatchValueSize[c.kind] / sizeof(float));
        memcpy(written.data(), out, kPatchValueSize[c.kind]);
        EXPECT_EQ(written, c.expected);
    }
    // Nothing past the value's own bytes is touched.
    EXPECT_EQ(out[kPatchValueSize[c.kind]], 0xCD);
}

// A value that cannot be found resolves to zeros, except a matrix, which becomes the identity. A
// texture by name gives {0, 0, 0}: not even the patch's 4 and 9 reach the output, though the sheet
// holds _MainTex.
INSTANTIATE_TEST_SUITE_P(
    Kinds, DisplayListPatchResolution,
    testing::Values(
        PatchCase{"FloatByName", kPatchFloat, Source::kName, "_Cutoff", {0.25f}},
        PatchCase{"FloatMissing", kPatchFloat, Source::kName, "_Absent", {0}},
        PatchCase{"FloatBuiltinTakesTheVectorsFirst", kPatchFloat, Source::kBuiltin, "", {5}},
        PatchCase{"VectorStored", kPatchVector, Source::kStored, "_Color", {1, 2, 3, 4}},
        PatchCase{"VectorByName", kPatchVector, Source::kName, "_Color", {1, 2, 3, 4}},
        PatchCase{"VectorBuiltin", kPatchVector, Source::kBuiltin, "", {5, 6, 7, 8}},
        PatchCase{"VectorWithoutSheet", kPatchVector, Source::kNoSheet, "_Color", {0, 0, 0, 0}},
        PatchCase{"VectorOffsetPastTheData", kPatchVector, Source::kOutsideData, "_Color", {0, 0, 0, 0}},
        PatchCase{"MatrixByName", kPatchMatrix, Source::kName, "_Warp", Range(10, 16, 1)},
        PatchCase{"MatrixStored", kPatchMatrix, Source::kStored, "_Warp", Range(10, 16, 1)},
        PatchCase{"MatrixBuiltin", kPatchMatrix, Source::kBuiltin, "", Range(0, 16, -1)},
        PatchCase{"MatrixMissingIsIdentity", kPatchMatrix, Source::kName, "_Absent", Identity()},
        PatchCase{"MatrixWithoutSheetIsIdentity", kPatchMatrix, Source::kNoSheet, "_Warp", Identity()},
        PatchCase{"TextureStored", kPatchTexture, Source::kStored, "_MainTex", {4, 9, 77}},
        PatchCase{"TextureUnsetTakesTheDefault",
                  kPatchTexture,
                  Source::kStored,
                  "_Unset",
                  {4, 9, float(kDefaultTexture2D)}},
        PatchCase{"TextureIsNeverLookedUpByName", kPatchTexture, Source::kName, "_MainTex", {0, 0, 0}},
        PatchCase{"TextureBuiltin", kPatchTexture, Source::kBuiltin, "", {4, 9, 55}},
        PatchCase{"BufferMissing", kPatchBuffer, Source::kName, "_Absent", {0}}),
    [](const testing::TestParamInfo<PatchCase>& info) { return info.param.name; });

TEST(DisplayListPatchBuiltins, AnIndexPastTheBlockReadsAsMissing)
{
    BuiltinShaderParams builtins;
    // The count itself is the first index out of range. The sheet is null as well, so the identity
    // can only come from the fallback for a missing matrix.
    const DisplayListPatch patch{-1, int32_t(FastPropertyName::kBuiltinMatrixTag | kBuiltinMatrixCount), 0, 0,
                                 0};
    float out[16];
    ResolveDisplayListPatch(kPatchMatrix, patch, nullptr, builtins, out);
    EXPECT_EQ(std::vector<float>(out, out + 16), Identity());
}
} // namespace
