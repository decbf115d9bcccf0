/*
 * Checks how ShaderPropertySheet stores, finds, copies and serialises shader properties. Tests
 * write through its setters, then look a property up by name: an index leads to its flags and to
 * values as given, an offset to the raw stored bytes. Later tests follow two change markers, the
 * value stamp and the layout stamp, and the last one compares whole sheets with a plain model kept
 * beside them. The fixture gives each test a sheet of its own and feeds the colour space from a
 * file-scope variable, which a test sets before its gamma writes.
 */
#include "Runtime/GfxDevice/TextureDimension.h"
#include "Runtime/Math/ColorSpace.h"
#include "Runtime/Shaders/ShaderPropertySheet.h"
#include "tests/support/LogCapture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <limits>
#include <set>
#include <string>
#include <thread>
#include <vector>

namespace
{
// The callback installed in SetUp reads this at every call, so a test can switch colour space
// halfway through its body. Neither SetUp nor TearDown resets it: a test that selects linear has
// to put gamma back before it ends, or the tests that run after it inherit linear.
int s_ColorSpace = kGammaColorSpace;

// GoogleTest constructs a new fixture object for each test, so properties, stamps and hashes do
// not carry over from one test to the next. Only s_ColorSpace and the two installed sources live
// outside the object.
class PropertySheet : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The lambda needs no capture because s_ColorSpace has static storage; it hands the value
        // back through the reference parameter.
        SetPlayerSettingsColorSpaceSource(
            [](int& colorSpace)
            {
                colorSpace = s_ColorSpace;
                return true;
            });
        SetSRGBReadWriteSource([] { return true; });
    }
    void TearDown() override
    {
        SetPlayerSettingsColorSpaceSource(nullptr);
        SetSRGBReadWriteSource(nullptr);
        // The sheet came from a labelled placement new and is given up through Release with the
        // same label, not with delete. Test bodies must leave that to this line and not release
        // the sheet themselves.
        sheet->Release(kMemShader);
    }
    // This initialiser runs while the fixture is being constructed, before SetUp, so the sheet
    // already exists when the colour-space sources are installed.
    ShaderPropertySheet* sheet = new (NewWithLabel(sizeof(ShaderPropertySheet), kMemShader, 16, "", 0))
        ShaderPropertySheet(kMemShader);
};

// Uses both read paths: GetStoredVector and GetValueData take an offset and show the converted
// number, while GetVectorAt and GetFloatAt take an index and undo the conversion.
TEST_F(PropertySheet, GammaColoursAreStoredLinearInLinearSpaceAndReadBackAsGiven)
{
    const FastPropertyName color("_SheetColor");
    const FastPropertyName bright("_SheetBright");
    s_ColorSpace = kLinearColorSpace;
    sheet->SetVector(color, {0.5f, 0.5f, 0.5f, 0.5f}, ShaderPropertySheet::kModeGamma);
    sheet->SetFloat(bright, 2.0f, ShaderPropertySheet::kModeGamma);

    const ShaderPropertySheet::Vector stored =
        sheet->GetStoredVector(sheet->FindPropertyOffset(color, ShaderPropertySheet::kVector));
    // The sRGB curve gives ((0.5 + 0.055) / 1.055) ^ 2.4 = 0.21404 for a colour channel. The
    // fourth component is alpha, which is not converted, so it can be compared exactly with 0.5.
    EXPECT_NEAR(stored[0], 0.21404f, 1e-5f);
    EXPECT_EQ(stored[3], 0.5f);
    const ShaderPropertySheet::Vector back =
        sheet->GetVectorAt(sheet->FindPropertyIndex(color, ShaderPropertySheet::kVector));
    for (float component : back)
        EXPECT_NEAR(component, 0.5f, 1e-6f);
    float storedBright;
    // Copying the four bytes out reads the stored float as it is, without the conversion back that
    // GetFloatAt applies.
    memcpy(&storedBright, sheet->GetValueData(sheet->FindPropertyOffset(bright, ShaderPropertySheet::kFloat)),
           4);
    // Above 1 a plain 2.2 power is used in place of the sRGB curve: 2 is stored as about 4.595,
    // where the sRGB formula would give about 4.95. The comparison is exact, so the sheet has to
    // arrive at the same powf result.
    EXPECT_EQ(storedBright, powf(2.0f, 2.2f));
    EXPECT_NEAR(sheet->GetFloatAt(sheet->FindPropertyIndex(bright, ShaderPropertySheet::kFloat)), 2.0f,
                1e-5f);
    s_ColorSpace = kGammaColorSpace;
}

// In gamma space the flag is recorded although no number changes. The flag describes how the value
// was given, not whether it was converted.
TEST_F(PropertySheet, GammaSpaceKeepsValuesWhateverTheFlags)
{
    const FastPropertyName color("_SheetColor");
    sheet->SetVector(color, {0.5f, 0.25f, 0.75f, 0.5f}, ShaderPropertySheet::kModeGamma);
    const int index = sheet->FindPropertyIndex(color, ShaderPropertySheet::kVector);
    EXPECT_EQ(sheet->GetStoredVector(sheet->GetOffsetAt(index)),
              (ShaderPropertySheet::Vector{0.5f, 0.25f, 0.75f, 0.5f}));
    EXPECT_EQ(sheet->GetFlagsAt(index), ShaderPropertySheet::kFlagGamma);
}

// Properties lie grouped by kind, floats ahead of vectors, so a float added late is inserted
// before them. With two vectors present, adding one float moves their indices from 0 and 1 to 1
// and 2. Code may therefore keep an offset across additions, but must look an index up again.
TEST_F(PropertySheet, LaterKindsShiftTheirIndicesButNeverTheirOffsets)
{
    const FastPropertyName a("_VecA"), b("_VecB"), f("_FloatF");
    sheet->SetVector(a, {1, 2, 3, 4});
    sheet->SetVector(b, {5, 6, 7, 8});
    const int offsetA = sheet->FindPropertyOffset(a, ShaderPropertySheet::kVector);
    const int offsetB = sheet->FindPropertyOffset(b, ShaderPropertySheet::kVector);
    EXPECT_EQ(sheet->FindPropertyIndex(a, ShaderPropertySheet::kVector), 0);

    sheet->SetFloat(f, 9.0f);
    EXPECT_EQ(sheet->FindPropertyIndex(f, ShaderPropertySheet::kFloat), 0);
    EXPECT_EQ(sheet->FindPropertyIndex(a, ShaderPropertySheet::kVector), 1);
    EXPECT_EQ(sheet->FindPropertyIndex(b, ShaderPropertySheet::kVector), 2);
    EXPECT_EQ(sheet->FindPropertyOffset(a, ShaderPropertySheet::kVector), offsetA);
    EXPECT_EQ(sheet->FindPropertyOffset(b, ShaderPropertySheet::kVector), offsetB);
    EXPECT_EQ(sheet->GetStoredVector(offsetB), (ShaderPropertySheet::Vector{5, 6, 7, 8}));
    // One float now lies in front, so the vector range starts at 1.
    EXPECT_EQ(sheet->RangeBegin(ShaderPropertySheet::kVector), 1);
    EXPECT_EQ(sheet->GetPropertyCount(), 3);
}

TEST_F(PropertySheet, TexturesGetTheirCompanionsFirst)
{
    const FastPropertyName mainTex("_SheetTex");
    // The two ids and the two sizes differ on purpose: 21 against 22, and 256x128 against 250x120.
    // The checks below can then tell which of each pair ends up in the sheet.
    const TexturePropertySource texture{21,  22,         kTexDim2D,  256, 128, 250,
                                        120, 1.0f / 256, 1.0f / 128, 2,   true};
    sheet->SetTexture(mainTex, &texture);

    // Setting one texture on an empty sheet creates three vectors, at indices 0 to 2, and the
    // texture's own entry follows them.
    EXPECT_EQ(sheet->RangeEnd(ShaderPropertySheet::kVector), 3);
    EXPECT_EQ(sheet->GetNameAt(0), FastPropertyName("_SheetTex_ST").index);
    EXPECT_EQ(sheet->GetNameAt(1), FastPropertyName("_SheetTex_TexelSize").index);
    EXPECT_EQ(sheet->GetNameAt(2), FastPropertyName("_SheetTex_HDR").index);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(sheet->GetFlagsAt(i), ShaderPropertySheet::kFlagCompanion);

    // The texture's value carries the offsets of its companion vectors, so a reader that has found
    // the texture reaches them without another lookup by name.
    const TexturePropertyValue value =
        sheet->GetTextureValue(sheet->FindPropertyOffset(mainTex, ShaderPropertySheet::kTexture));
    EXPECT_EQ(value.texture.textureID, 21);
    EXPECT_EQ(value.texture.dimension, kTexDim2D);
    // The layout is reciprocal width, reciprocal height, width, height, and the size used is
    // 256x128 rather than 250x120.
    EXPECT_EQ(sheet->GetStoredVector(value.texelSizeOffset),
              (ShaderPropertySheet::Vector{1.0f / 256, 1.0f / 128, 256.0f, 128.0f}));
    EXPECT_EQ(sheet->GetStoredVector(value.hdrOffset), (ShaderPropertySheet::Vector{5.0f, 1.0f, 0.0f, 0.0f}));

    // The companion is an ordinary vector to the setters.
    const int countBefore = sheet->GetPropertyCount();
    sheet->SetVector(FastPropertyName("_SheetTex_ST"), {2, 3, 0.5f, 0.25f});
    EXPECT_EQ(sheet->GetPropertyCount(), countBefore);
    // The value was fetched before the write, yet its offset still leads to the new numbers,
    // because overwriting an existing vector happens in place.
    EXPECT_EQ(sheet->GetStoredVector(value.scaleOffsetOffset),
              (ShaderPropertySheet::Vector{2, 3, 0.5f, 0.25f}));
}

// Scale components very near 1 and offset components very near 0 are rounded to exactly 1 and 0,
// but only if both members of the pair are near.
TEST_F(PropertySheet, ScaleAndOffsetSnapOnlyAsPairs)
{
    struct Case
    {
        float scale[2];
        float offset[2];
        ShaderPropertySheet::Vector stored;
    };
    // In the first case the 2 keeps its neighbour 1.0000005 as it is. In the second both pairs are
    // near, so everything snaps to 1, 1, 0, 0. In the third the 0.5 keeps 0.0000005 from becoming
    // 0.
    const Case cases[] = {
        {{1.0000005f, 2.0f}, {0.0f, 0.0f}, {1.0000005f, 2.0f, 0.0f, 0.0f}},
        {{1.0000005f, 0.9999995f}, {0.0000005f, -0.0000005f}, {1.0f, 1.0f, 0.0f, 0.0f}},
        {{1.0f, 1.0f}, {0.0000005f, 0.5f}, {1.0f, 1.0f, 0.0000005f, 0.5f}},
    };
    const FastPropertyName tex("_SnapTex");
    for (const Case& c : cases)
    {
        // The same name is used in each round, so a case overwrites the vector left by the one
        // before it.
        sheet->SetTextureScaleAndOffset(tex, c.scale, c.offset);
        const TexturePropertyValue value =
            sheet->GetTextureValue(sheet->FindPropertyOffset(tex, ShaderPropertySheet::kTexture));
        EXPECT_EQ(sheet->GetStoredVector(value.scaleOffsetOffset), c.stored);
    }
    // Component 1 is the vertical scale. The third case left the horizontal scale at exactly 1, so
    // with 0.9999995 written beside it the pair counts as near and snaps. A write of a single
    // component is thus judged together with its stored partner.
    sheet->SetTextureScaleOffsetComponent(tex, 1, 0.9999995f);
    const TexturePropertyValue value =
        sheet->GetTextureValue(sheet->FindPropertyOffset(tex, ShaderPropertySheet::kTexture));
    EXPECT_EQ(sheet->GetStoredVector(value.scaleOffsetOffset)[1], 1.0f);
}

TEST_F(PropertySheet, DimensionMismatchIsReportedAndAssignedAnyway)
{
    // The capture has to exist before the mismatching assignment, whose message it is meant to
    // collect.
    LogCapture log;
    TexturePropertyDeclaration declaration{kTexDim2D, "bump"};
    const FastPropertyName tex("_Declared2D");
    // The returned offset is used for the checks to the end of the test, which works because later
    // assignments reuse this property instead of adding another.
    const int offset = sheet->AddTextureProperty(tex, &declaration);
    // The declared default texture is kept as a property name index, not as text.
    EXPECT_EQ(sheet->GetTextureValue(offset).texture.defaultTextureName, FastPropertyName("bump").index);

    const TexturePropertySource cube{30, 30, kTexDimCube, 64, 64, 64, 64, 1.0f / 64, 1.0f / 64, 0, false};
    // The mismatch is only reported: the cubemap's id 30 is stored all the same.
    sheet->SetTexture(tex, &cube);
    EXPECT_EQ(sheet->GetTextureValue(offset).texture.textureID, 30);
    EXPECT_THAT(
        log.TakeMessages(),
        ::testing::ElementsAre(
            "Error assigning cubemap texture to 2D texture property '_Declared2D': Dimensions must match"));
    // Null takes the texture away and leaves id 0. It has no dimension to compare, so nothing is
    // logged; the message seen above is gone because TakeMessages also empties the capture.
    sheet->SetTexture(tex, nullptr);
    EXPECT_EQ(sheet->GetTextureValue(offset).texture.textureID, 0);
    EXPECT_TRUE(log.TakeMessages().empty());
}

// Binding by bare id supplies no size or scale, so only the texture entry itself is added, and -1
// stands for a companion that does not exist.
TEST_F(PropertySheet, TextureByIdMakesNoCompanions)
{
    const FastPropertyName tex("_ById");
    sheet->SetTextureById(tex, 40, kTexDim3D);
    EXPECT_EQ(sheet->GetPropertyCount(), 1);
    const TexturePropertyValue value =
        sheet->GetTextureValue(sheet->FindPropertyOffset(tex, ShaderPropertySheet::kTexture));
    EXPECT_EQ(value.texture.textureID, 40);
    EXPECT_EQ(value.scaleOffsetOffset, -1);

    // The same property now receives a size, which creates its texel size vector and turns the
    // dimension from 3D into 2D. The value has to be fetched again, since the earlier one is a
    // local from before the change.
    sheet->SetTextureIdWithSize(tex, 41, 32, 16, 1.0f / 32, 1.0f / 16);
    const TexturePropertyValue sized =
        sheet->GetTextureValue(sheet->FindPropertyOffset(tex, ShaderPropertySheet::kTexture));
    EXPECT_EQ(sized.texture.dimension, kTexDim2D);
    // An absent companion would be -1, so the test stops here rather than use that as an offset in
    // the next read.
    ASSERT_GE(sized.texelSizeOffset, 0);
    EXPECT_EQ(sheet->GetStoredVector(sized.texelSizeOffset),
              (ShaderPropertySheet::Vector{1.0f / 32, 1.0f / 16, 32, 16}));
}

// Writes a sheet to its flat form, reads it into a second sheet and compares hash, count, flags
// and matrix bytes.
TEST_F(PropertySheet, FlatFormRoundTripsWithItsHash)
{
    sheet->SetFloat(FastPropertyName("_FlatF"), 1.5f);
    sheet->SetVector(FastPropertyName("_FlatV"), {1, 2, 3, 4}, ShaderPropertySheet::kModeGamma);
    const float matrix[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 7, 8, 9, 1};
    sheet->SetMatrix(FastPropertyName("_FlatM"), matrix);
    sheet->SetTextureById(FastPropertyName("_FlatT"), 12, kTexDim2D);
    // The hash has to be computed before WriteFlat, because it travels inside the flat form: the
    // copy's GetHash is compared before the copy computes one itself.
    const int hash = sheet->ComputeHash();
    EXPECT_NE(hash, 0);

    const size_t size = sheet->GetFlatSize();
    EXPECT_EQ(size, sheet->GetDataSize() + 4 + 8 * 4 + 28);
    // Rounding up to whole words leaves room for a size that is not a multiple of four; 30 bytes
    // would take 8 words. The buffer is declared ahead of the sheet that reads it and so outlives
    // it, which matters because ReadFlat borrows the memory instead of copying it.
    std::vector<uint32_t> flat((size + 3) / 4);
    sheet->WriteFlat(flat.data());

    ShaderPropertySheet copy(kMemShader);
    ASSERT_TRUE(copy.ReadFlat(flat.data(), size));
    EXPECT_EQ(copy.GetHash(), hash);
    // Recomputing from the contents that were read gives the same number, so the hash depends on
    // the properties and not on which sheet holds them.
    EXPECT_EQ(copy.ComputeHash(), hash);
    EXPECT_EQ(copy.GetPropertyCount(), 4);
    EXPECT_EQ(
        copy.GetFlagsAt(copy.FindPropertyIndex(FastPropertyName("_FlatV"), ShaderPropertySheet::kVector)),
        ShaderPropertySheet::kFlagGamma);
    EXPECT_EQ(memcmp(copy.GetValueData(
                         copy.FindPropertyOffset(FastPropertyName("_FlatM"), ShaderPropertySheet::kMatrix)),
                     matrix, sizeof(matrix)),
              0);

    // Zero is the hash of a sheet without properties, which is why the filled sheet above must not
    // hash to 0.
    ShaderPropertySheet empty(kMemShader);
    EXPECT_EQ(empty.ComputeHash(), 0);
}

// Damages one word of a valid flat form, or shortens its size, and expects ReadFlat to refuse it
// and leave the sheet empty.
TEST_F(PropertySheet, CorruptFlatFormsAreRefused)
{
    sheet->SetFloat(FastPropertyName("_FlatF"), 1.5f);
    sheet->SetVector(FastPropertyName("_FlatV"), {1, 2, 3, 4});
    const size_t size = sheet->GetFlatSize();
    std::vector<int32_t> good(size / 4);
    sheet->WriteFlat(good.data());

    struct Case
    {
        const char* what;
        size_t word;
        int32_t value;
        size_t size;
    };
    // The first six words hold the kind ranges, ending with the property count in word 5. With two
    // properties, words 6 and 7 come next and the offsets follow in words 8 and 9, hence 6 + 2 and
    // 6 + 2 + 1. A 3 in word 1 exceeds the two properties present. The last case passes 20 bytes,
    // less than those six words.
    const Case cases[] = {
        {"huge count", 5, 0x7FFFFFFF, size},  {"falling ranges", 1, 3, size},
        {"range not from zero", 0, 1, size},  {"offset past the data", 6 + 2 + 1, 1000, size},
        {"negative offset", 6 + 2, -4, size}, {"cut short", 0, 0, 20},
    };
    for (const Case& c : cases)
    {
        std::vector<int32_t> bytes = good;
        // The case that is cut short carries word 0 and value 0 as a marker for leaving the bytes
        // alone, so that only its size is wrong. The others overwrite one word.
        bytes[c.word] = c.word == 0 && c.value == 0 ? bytes[0] : c.value;
        ShaderPropertySheet read(kMemShader);
        EXPECT_FALSE(read.ReadFlat(bytes.data(), c.size)) << c.what;
        EXPECT_EQ(read.GetPropertyCount(), 0) << c.what;
    }
}

// The hash goes along with a copy, and clearing sets it back to 0 together with the contents.
TEST_F(PropertySheet, CopyAndClearKeepOrDropTheArrays)
{
    sheet->SetFloat(FastPropertyName("_CopyF"), 3.0f);
    sheet->ComputeHash();
    ShaderPropertySheet copy(*sheet, kMemShader);
    EXPECT_EQ(copy.GetHash(), sheet->GetHash());
    EXPECT_EQ(copy.GetFloatAt(0), 3.0f);
    // Copying a sheet onto itself must leave its contents in place: an implementation that emptied
    // the target first would lose the 3.
    copy.CopyFrom(copy);
    EXPECT_EQ(copy.GetFloatAt(0), 3.0f);
    copy.Clear(true);
    EXPECT_EQ(copy.GetPropertyCount(), 0);
    EXPECT_FALSE(copy.HasProperty(FastPropertyName("_CopyF")));
    EXPECT_EQ(copy.GetHash(), 0);
}
// GetValueStamp hands out a number that names the present values and keeps returning it until they
// change. A changing write drops the stamp, after which PeekValueStamp reports 0 until someone
// asks for a stamp again.
TEST_F(PropertySheet, EveryWriteLeavesValuesWithAStampNoValuesHadBefore)
{
    const FastPropertyName floatName("_StampF"), vectorName("_StampV"), textureName("_StampT");
    sheet->SetFloat(floatName, 1);
    sheet->SetVector(vectorName, {1, 2, 3, 4});
    sheet->SetTextureById(textureName, 12, kTexDim2D);
    ShaderPropertySheet other(kMemShader);
    other.SetFloat(floatName, 2);
    std::vector<uint32_t> flat((other.GetFlatSize() + 3) / 4);
    other.WriteFlat(flat.data());
    const float matrix[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    const float scale[2] = {2, 2}, offset[2] = {0.5f, 0.5f};

    // The writes run in this order on one sheet, each starting from what the previous one left.
    // Clearing comes after the flat form is read, so the sheet no longer refers to the local
    // buffer when that is destroyed, ahead of TearDown.
    const struct
    {
        const char* what;
        std::function<void()> write;
    } writes[] = {
        {"a float in place", [&] { sheet->SetFloat(floatName, 2); }},
        {"a new float", [&] { sheet->SetFloat(FastPropertyName("_StampG"), 1); }},
        {"a vector in place",
         [&] {
             sheet->SetVector(vectorName, {5, 6, 7, 8});
         }},
        {"a vector's component",
         [&] {
             sheet->SetVectorComponent(vectorName, 1, 9, {0, 0, 0, 0});
         }},
        {"a matrix", [&] { sheet->SetMatrix(FastPropertyName("_StampM"), matrix); }},
        {"a texture's scale and offset",
         [&] { sheet->SetTextureScaleAndOffset(textureName, scale, offset); }},
        {"another texture", [&] { sheet->SetTextureById(textureName, 13, kTexDim2D); }},
        {"copied over", [&] { sheet->CopyFrom(other); }},
        {"read from a flat form", [&] { ASSERT_TRUE(sheet->ReadFlat(flat.data(), other.GetFlatSize())); }},
        {"cleared", [&] { sheet->Clear(true); }},
    };
    // Collects the stamps handed out so far. A later insert that fails means a stamp was used for
    // two different states.
    std::set<uint64_t> given = {sheet->GetValueStamp()};
    // Reading a float, a vector or the hash must not count as a change.
    sheet->GetFloatAt(0);
    sheet->GetVectorAt(sheet->FindPropertyIndex(vectorName, ShaderPropertySheet::kVector));
    sheet->ComputeHash();
    EXPECT_EQ(sheet->PeekValueStamp(), *given.begin()) << "reads leave the stamp";
    for (const auto& write : writes)
    {
        write.write();
        // Peek is called before Get, since Get would create a stamp and hide that the write had
        // dropped the old one.
        EXPECT_EQ(sheet->PeekValueStamp(), 0u) << write.what;
        const uint64_t stamp = sheet->GetValueStamp();
        EXPECT_TRUE(given.insert(stamp).second) << write.what;
        EXPECT_EQ(sheet->GetValueStamp(), stamp) << write.what;
    }
    // A copy is asked for its stamp before its source is, and the two must still differ although
    // their contents are equal.
    ShaderPropertySheet copy(other, kMemShader);
    EXPECT_TRUE(given.insert(copy.GetValueStamp()).second) << "a copy";
    EXPECT_TRUE(given.insert(other.GetValueStamp()).second) << "the sheet copied";
}

// Values written again each frame as they were keep the stamp, so the
// copies drawers made of them still hold; any other bytes, even a value
// equal to the old one as a number (-0 for 0), change it.
TEST_F(PropertySheet, WritingTheSameBytesAgainKeepsTheValueStamp)
{
    const FastPropertyName floatName("_SameF"), vectorName("_SameV"), gammaName("_SameC"),
        matrixName("_SameM"), textureName("_SameT");
    const float matrix[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    const float scale[2] = {2, 2}, offset[2] = {0.5f, 0.5f};
    // In linear space the gamma colour is converted on each write, so recognising a repeat means
    // comparing the converted bytes with the stored ones.
    s_ColorSpace = kLinearColorSpace;
    // NaN is unequal to itself, so a comparison of floats would report a change on each repeated
    // write. Comparing bytes finds them the same.
    const float nan = std::numeric_limits<float>::quiet_NaN();
    sheet->SetFloat(floatName, 0.0f);
    sheet->SetVector(vectorName, {1, 2, 3, nan});
    sheet->SetVector(gammaName, {0.5f, 0.25f, 0.125f, 1}, ShaderPropertySheet::kModeGamma);
    sheet->SetMatrix(matrixName, matrix);
    sheet->SetTextureById(textureName, 12, kTexDim2D);
    sheet->SetTextureScaleAndOffset(textureName, scale, offset);

    const struct
    {
        const char* what;
        std::function<void()> write;
        bool changes;
    } writes[] = {
        {"the same float", [&] { sheet->SetFloat(floatName, 0.0f); }, false},
        {"the same vector, NaN and all",
         [&] {
             sheet->SetVector(vectorName, {1, 2, 3, nan});
         },
         false},
        {"the same gamma colour",
         [&] {
             sheet->SetVector(gammaName, {0.5f, 0.25f, 0.125f, 1}, ShaderPropertySheet::kModeGamma);
         },
         false},
        {"the same component",
         [&] {
             // Writing 2 over component 1, which is already 2, changes nothing only if the other
             // three stay as stored. Had they come from the zeros passed along, the stamp would be
             // lost.
             sheet->SetVectorComponent(vectorName, 1, 2, {0, 0, 0, 0});
         },
         false},
        {"the same matrix", [&] { sheet->SetMatrix(matrixName, matrix); }, false},
        {"the same texture", [&] { sheet->SetTextureById(textureName, 12, kTexDim2D); }, false},
        {"the same scale and offset", [&] { sheet->SetTextureScaleAndOffset(textureName, scale, offset); },
         false},
        {"minus zero for zero", [&] { sheet->SetFloat(floatName, -0.0f); }, true},
        {"another component",
         [&] {
             sheet->SetVectorComponent(vectorName, 2, 7, {0, 0, 0, 0});
         },
         true},
        {"another gamma colour",
         [&] {
             sheet->SetVector(gammaName, {0.5f, 0.25f, 0.5f, 1}, ShaderPropertySheet::kModeGamma);
         },
         true},
        {"one matrix element",
         [&]
         {
             float moved[16];
             std::copy_n(matrix, 16, moved);
             // Only one of the sixteen elements differs, 0 becoming 3, and that is enough for a
             // new stamp.
             moved[12] = 3;
             sheet->SetMatrix(matrixName, moved);
         },
         true},
        {"another texture", [&] { sheet->SetTextureById(textureName, 13, kTexDim2D); }, true},
    };
    for (const auto& write : writes)
    {
        // Asking with Get makes sure a stamp exists before the write. An unchanged sheet must then
        // still show it to Peek, while a changed one would show Peek a 0 and is therefore asked
        // with Get.
        const uint64_t before = sheet->GetValueStamp();
        write.write();
        if (write.changes)
            EXPECT_NE(sheet->GetValueStamp(), before) << write.what;
        else
            EXPECT_EQ(sheet->PeekValueStamp(), before) << write.what;
    }
    s_ColorSpace = kGammaColorSpace;
}

// A texture is more than its id: a texture of the same id with another
// size, bound by another id, or taken away must each give new values, and
// so must a copy or a flat form, while writing any of them again as it was
// keeps what drawers copied.
TEST_F(PropertySheet, TextureCompanionsCopiesAndFlatFormsGiveNewStampsOnlyForNewBytes)
{
    const FastPropertyName textureName("_KeptT"), vectorName("_KeptV");
    // The two ids differ, 5 and 6, so that binding the same source by its other id changes the
    // stored bytes.
    TexturePropertySource source{5, 6, kTexDim2D, 64, 32, 64, 32, 1.0f / 64, 1.0f / 32, 0, false};
    TexturePropertySource larger = source;
    // Only the width and its reciprocal change. The texture entry keeps its id, so the new stamp
    // has to come from the texel size companion.
    larger.gpuWidth = larger.dataWidth = 128;
    larger.texelWidth = 1.0f / 128;
    const float unitScale[2] = {1, 1}, noOffset[2] = {0, 0};
    sheet->SetTexture(textureName, &source);
    sheet->SetVector(vectorName, {1, 2, 3, 4});
    ShaderPropertySheet borrowed(kMemShader);
    std::vector<uint32_t> flat;
    // Refills the buffer from the fixture's sheet and lets the borrowing sheet read it again. A
    // failed ASSERT leaves only this lambda, not the test.
    const auto readFlat = [&]
    {
        flat.assign((sheet->GetFlatSize() + 3) / 4, 0);
        sheet->WriteFlat(flat.data());
        ASSERT_TRUE(borrowed.ReadFlat(flat.data(), sheet->GetFlatSize()));
    };
    readFlat();
    // Both the copy and the borrowing sheet are made while the first texture is still set. That is
    // why writing the small source to the copy counts as unchanged further down, although the
    // original sheet has moved on by then.
    ShaderPropertySheet copy(*sheet, kMemShader);

    const struct
    {
        const char* what;
        // Each entry names the sheet it writes to, because the stamp has to be compared on that
        // same sheet.
        ShaderPropertySheet& target;
        std::function<void()> write;
        bool changes;
    } writes[] = {
        {"the same texture", *sheet, [&] { sheet->SetTexture(textureName, &source); }, false},
        {"the same id, larger", *sheet, [&] { sheet->SetTexture(textureName, &larger); }, true},
        {"the larger one again", *sheet, [&] { sheet->SetTexture(textureName, &larger); }, false},
        {"the same source bound by its binding id", *sheet,
         [&] { sheet->SetTextureWithScaleOffset(textureName, &larger, unitScale, noOffset, false); }, true},
        {"no texture", *sheet, [&] { sheet->SetTexture(textureName, nullptr); }, true},
        {"no texture again", *sheet, [&] { sheet->SetTexture(textureName, nullptr); }, false},
        {"a copy's value as it was", copy,
         [&] {
             copy.SetVector(vectorName, {1, 2, 3, 4});
         },
         false},
        {"a copy's texture as it was", copy, [&] { copy.SetTexture(textureName, &source); }, false},
        {"a copy's value changed", copy,
         [&] {
             copy.SetVector(vectorName, {1, 2, 3, 5});
         },
         true},
        {"a borrowed form's value as it was", borrowed,
         [&] {
             borrowed.SetVector(vectorName, {1, 2, 3, 4});
         },
         false},
        {"a borrowed form's value changed", borrowed,
         [&] {
             borrowed.SetVector(vectorName, {0, 2, 3, 4});
         },
         true},
        {"a borrowed form grown", borrowed, [&] { borrowed.SetFloat(FastPropertyName("_KeptNew"), 0); },
         true},
        {"the flat form read again", borrowed, readFlat, true},
    };
    std::set<uint64_t> given = {sheet->GetValueStamp(), copy.GetValueStamp(), borrowed.GetValueStamp()};
    EXPECT_EQ(given.size(), 3u) << "a copy and a flat form never share the stamp of what they came from";
    for (const auto& write : writes)
    {
        const uint64_t before = write.target.GetValueStamp();
        write.write();
        // A change must give a stamp that none of the three sheets has had, which asks more than
        // being different from the target's previous one.
        if (write.changes)
            EXPECT_TRUE(given.insert(write.target.GetValueStamp()).second) << write.what;
        else
            EXPECT_EQ(write.target.PeekValueStamp(), before) << write.what;
    }
    // The copy has changed its last component to 5 and the borrowing sheet its first to 0, yet the
    // original still holds what it was given.
    EXPECT_EQ(sheet->GetStoredVector(sheet->FindPropertyOffset(vectorName, ShaderPropertySheet::kVector)),
              (ShaderPropertySheet::Vector{1, 2, 3, 4}))
        << "writes to the copy stay the copy's";
}

// Flags are part of a layout: a property that gains a flag, its value's
// bytes unchanged, leaves the sheet with a layout it did not have.
TEST_F(PropertySheet, AFlagGainedOnAnExistingPropertyChangesTheLayoutStamp)
{
    // The companion's name is the texture's name followed by the suffix _ST, so asking for that
    // companion finds the vector already there instead of adding one.
    const FastPropertyName color("_FlagColor"), texture("_FlagT"), companion("_FlagT_ST");
    const struct
    {
        const char* what;
        std::function<void(ShaderPropertySheet&)> build;
        std::function<void(ShaderPropertySheet&)> flag;
    } cases[] = {
        {"a colour marked gamma",
         [&](ShaderPropertySheet& s) {
             s.SetVector(color, {1, 1, 1, 1});
         },
         [&](ShaderPropertySheet& s) {
             s.SetVector(color, {1, 1, 1, 1}, ShaderPropertySheet::kModeGamma);
         }},
        {"a float marked gamma", [&](ShaderPropertySheet& s) { s.SetFloat(color, 0); },
         [&](ShaderPropertySheet& s) { s.SetFloat(color, 0, ShaderPropertySheet::kModeGamma); }},
        {"a vector taken as a texture's companion",
         [&](ShaderPropertySheet& s) {
             s.SetVector(companion, {1, 1, 0, 0});
         },
         [&](ShaderPropertySheet& s) { s.GetCompanionVector(texture, "_ST"); }},
    };
    for (const auto& test : cases)
    {
        ShaderPropertySheet flagged(kMemShader);
        test.build(flagged);
        // Both stamps are taken before the flag is added, so that the value stamp can be shown to
        // survive while the layout stamp is replaced.
        const uint64_t before = flagged.GetLayoutStamp();
        const uint64_t values = flagged.GetValueStamp();
        test.flag(flagged);
        const uint64_t after = flagged.GetLayoutStamp();
        EXPECT_NE(after, before) << test.what;
        EXPECT_EQ(flagged.PeekValueStamp(), values) << test.what << ": the values' bytes are the same";
        // Setting a flag that is already there is no change, so Peek must still show the stamp and
        // not 0.
        test.flag(flagged);
        EXPECT_EQ(flagged.PeekLayoutStamp(), after) << test.what << ", again";
    }
}

TEST_F(PropertySheet, ReadersOnSeveralThreadsAgreeOnTheValueStamp)
{
    constexpr int kReaders = 4;
    for (int round = 0; round < 20; ++round)
    {
        // Each round stores a different number, which drops the stamp, so all four readers start
        // without one and compete to create it. The write is finished before the first thread
        // starts; the test does not cover writing during reads.
        sheet->SetFloat(FastPropertyName("_StampF"), static_cast<float>(round));
        uint64_t stamps[kReaders] = {};
        std::vector<std::thread> readers;
        // Each thread writes to its own array element, so the results need no lock. The reference
        // captured is to that element, which stays valid after the loop has moved on.
        for (uint64_t& stamp : stamps)
            readers.emplace_back([&stamp, this] { stamp = sheet->GetValueStamp(); });
        // All readers are joined before their results are looked at, which also makes the stamps
        // they wrote visible to this thread.
        for (std::thread& reader : readers)
            reader.join();
        for (uint64_t stamp : stamps)
            EXPECT_EQ(stamp, sheet->PeekValueStamp()) << "round " << round;
    }
}
} // namespace

namespace
{
// What the sheet should hold per kind, in the order properties were added.
struct ExpectedProperty
{
    int32_t name;
    // The expected raw bytes; left empty for kinds whose contents are not compared.
    std::vector<uint8_t> value;
};
using KindLists = std::array<std::vector<ExpectedProperty>, ShaderPropertySheet::kKindCount>;

// Walks the kinds in enum order with one running index, so each range has to begin where the one
// before it ended: after two floats and three vectors the next range begins at 5. An ASSERT only
// returns from this function, so callers wrap it in ASSERT_NO_FATAL_FAILURE to stop as well.
void ExpectHolds(const ShaderPropertySheet& sheet, const KindLists& kinds, const char* when)
{
    int index = 0;
    for (int kind = 0; kind < ShaderPropertySheet::kKindCount; ++kind)
    {
        const auto k = static_cast<ShaderPropertySheet::Kind>(kind);
        ASSERT_EQ(sheet.RangeBegin(k), index) << when << " kind " << kind;
        ASSERT_EQ(sheet.RangeEnd(k) - sheet.RangeBegin(k), static_cast<int>(kinds[kind].size()))
            << when << " kind " << kind;
        for (const ExpectedProperty& property : kinds[kind])
        {
            ASSERT_EQ(sheet.GetNameAt(index), property.name) << when << " index " << index;
            const int offset = sheet.GetOffsetAt(index);
            // Makes sure the expected bytes lie within the sheet's data before memcmp reads them.
            ASSERT_LE(offset + property.value.size(), sheet.GetDataSize()) << when;
            if (!property.value.empty())
            {
                EXPECT_EQ(memcmp(sheet.GetValueData(offset), property.value.data(), property.value.size()), 0)
                    << when << " index " << index;
            }
            ++index;
        }
    }
    EXPECT_EQ(sheet.GetPropertyCount(), index) << when;
}
} // namespace

// Properties of every kind added in mixed order, so some land at the end of
// the arrays and some inside them, across many growths of the arrays; names
// that sort before and after the last one added. Copies and a sheet over a
// flat form take appends of their own without touching what they came from.
TEST_F(PropertySheet, MixedAppendsAndInsertsKeepEveryKindInOrderWithItsValue)
{
    KindLists kinds;
    // Adds one property to the given sheet and returns what the model should record for it. Name
    // and contents both come from the serial number, so serial 7 as a vector is _Mixed7 with 7, 8,
    // 9, 10, and a value that ended up under the wrong property shows.
    const auto add = [&](ShaderPropertySheet& target, int kind, int serial)
    {
        const FastPropertyName id(("_Mixed" + std::to_string(serial)).c_str());
        std::vector<uint8_t> value;
        const float base = static_cast<float>(serial);
        switch (kind)
        {
        case ShaderPropertySheet::kFloat:
            target.SetFloat(id, base);
            value.resize(4);
            memcpy(value.data(), &base, 4);
            break;
        case ShaderPropertySheet::kVector:
        {
            const ShaderPropertySheet::Vector vector = {base, base + 1, base + 2, base + 3};
            target.SetVector(id, vector);
            value.resize(16);
            memcpy(value.data(), vector.data(), 16);
            break;
        }
        case ShaderPropertySheet::kMatrix:
        {
            float matrix[16];
            for (int i = 0; i < 16; ++i)
                matrix[i] = base + static_cast<float>(i);
            target.SetMatrix(id, matrix);
            value.resize(64);
            memcpy(value.data(), matrix, 64);
            break;
        }
        case ShaderPropertySheet::kTexture:
            // For textures and buffers the expected bytes stay empty, so only their name, place
            // and range are checked.
            target.SetTextureById(id, static_cast<TextureID>(serial), kTexDim2D);
            break;
        default:
            target.AddProperty(id, ShaderPropertySheet::kBuffer, 0, 0);
            break;
        }
        return ExpectedProperty{id.index, value};
    };

    // Runs of one kind (pure appends when it is the last kind present) mixed
    // with single adds to earlier kinds.
    const int order[] = {4, 4, 3, 4, 0, 0, 2, 2, 2, 1, 4, 0, 3, 3, 1, 1, 1, 4, 4, 4, 0, 2, 3, 1};
    int serial = 0;
    for (int round = 0; round < 12; ++round)
    {
        // The 24 kinds over 12 rounds make 288 properties. The whole sheet is compared after each
        // one, so a failure points at the very addition that caused it.
        for (int kind : order)
        {
            kinds[kind].push_back(add(*sheet, kind, serial++));
            ASSERT_NO_FATAL_FAILURE(ExpectHolds(*sheet, kinds, "while adding"));
        }
    }
    // The last name again, as a later kind and as an earlier one: a property
    // of its own each time.
    kinds[4].push_back(add(*sheet, 4, serial - 1));
    kinds[0].push_back(add(*sheet, 0, serial - 1));
    // Serial 0 was first used for kind 4, the first entry of the order, so as kind 1 the same name
    // makes a new property. Properties are told apart by name and kind together.
    kinds[1].push_back(add(*sheet, 1, 0));
    ASSERT_NO_FATAL_FAILURE(ExpectHolds(*sheet, kinds, "after names met before"));

    ShaderPropertySheet copy(*sheet, kMemShader);
    auto copyKinds = kinds;
    for (int kind : {4, 3, 0, 4})
        copyKinds[kind].push_back(add(copy, kind, serial++));
    ASSERT_NO_FATAL_FAILURE(ExpectHolds(copy, copyKinds, "the copy"));
    // The original is checked again after the copy has grown, which would reveal arrays shared
    // between the two.
    ASSERT_NO_FATAL_FAILURE(ExpectHolds(*sheet, kinds, "the sheet after its copy grew"));

    std::vector<uint32_t> flat((sheet->GetFlatSize() + 3) / 4);
    sheet->WriteFlat(flat.data());
    // Keeps the bytes as written, so that a later comparison shows whether a sheet reading from
    // the buffer has written into it.
    const std::vector<uint32_t> written = flat;
    ShaderPropertySheet borrowed(kMemShader);
    ASSERT_TRUE(borrowed.ReadFlat(flat.data(), sheet->GetFlatSize()));
    auto borrowedKinds = kinds;
    for (int kind : {4, 1})
        borrowedKinds[kind].push_back(add(borrowed, kind, serial++));
    ASSERT_NO_FATAL_FAILURE(ExpectHolds(borrowed, borrowedKinds, "the sheet over a flat form"));
    EXPECT_EQ(flat, written) << "appends went into the borrowed flat form";

    // Emptied with its memory kept, a sheet over a flat form has no memory of
    // its own to keep: what it is given next goes elsewhere.
    ShaderPropertySheet emptied(kMemShader);
    ASSERT_TRUE(emptied.ReadFlat(flat.data(), sheet->GetFlatSize()));
    emptied.Clear(true);
    KindLists emptiedKinds;
    // The model starts empty again, so the first addition must land at index 0 and the two that
    // follow, being of earlier kinds, are inserted in front of it.
    for (int kind : {4, 0, 2})
        emptiedKinds[kind].push_back(add(emptied, kind, serial++));
    ASSERT_NO_FATAL_FAILURE(ExpectHolds(emptied, emptiedKinds, "the emptied sheet"));
    EXPECT_EQ(flat, written) << "an emptied sheet wrote into the flat form it had borrowed";
}
