/*
 * Bakes shader sources and checks both halves of the result: the text, where GpuProgramIndex
 * stands in place of a variant's code, and the blob, which holds one record per variant. The tests
 * fetch a record by index with GetSubProgramData, read its type with PeekSubProgramType and unpack
 * it with DecodeSubProgramRecord. Small sources written in the tests pin down numbering and types,
 * while the shipped and Metal shaders are baked from their folders. The last test follows one
 * shader through a written file into a live Shader object and applies its pass.
 */
#include "tools/orvex-shader/BakedShaderFile.h"
#include "tools/orvex-shader/ShaderBake.h"
#include "tools/orvex-shader/ShaderCheck.h"

#include "Runtime/BaseClasses/Object.h"
#include "Runtime/Serialize/MemoryCacheReader.h"
#include "Runtime/Serialize/SerializedFile.h"
#include "Runtime/Serialize/SerializedObjectRead.h"
#include "Runtime/Shaders/GlobalShaderState.h"
#include "Runtime/Shaders/Shader.h"
#include "Runtime/Shaders/ShaderKeywords.h"
#include "Runtime/Shaders/Shaderform/Pass.h"
#include "Runtime/Shaders/Shaderform/RuntimeShader.h"
#include "Runtime/Shaders/Shaderform/SubProgramBlob.h"
#include "Runtime/Shaders/Shaderform/SubProgramRecord.h"
#include "Runtime/Shaders/Shaderform/SubShader.h"
#include "tests/support/ShaderTestDevice.h"

#include <gmock/gmock.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <sstream>
#include <unistd.h>

namespace
{
// Reads in binary mode so that the bytes arrive unchanged, which matters for the baked file as
// much as for the sources. A file that cannot be opened gives an empty string.
std::string ReadText(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
}

class ShaderBakeTest : public ::testing::Test
{
protected:
    // Runs once before the first test of the suite, not before each test, so the tests share what
    // it sets up.
    static void SetUpTestSuite()
    {
        PrepareShaderParsing();
        PrepareShaderObjects();
    }
};

TEST_F(ShaderBakeTest, EveryShippedShaderBakesToIndicesAndDecodableRecords)
{
    int shaders = 0;
    for (const auto& entry : std::filesystem::directory_iterator(ORVEX_CONTENT_SHADERS))
    {
        if (entry.path().extension() != ".shader")
            continue;
        ++shaders;
        const std::string path = entry.path().string();
        std::ostringstream messages;
        BakedShader baked;
        ASSERT_TRUE(BakeShaderSource(path, ReadText(path), baked, messages)) << messages.str();
        EXPECT_EQ(messages.str(), "");
        EXPECT_EQ(baked.text.find("#version"), std::string::npos) << path << ": no code left in the text";
        EXPECT_NE(baked.text.find("GpuProgramIndex 0"), std::string::npos) << path;
        // The blob starts with its record count in four bytes, lowest byte first: 2, 1, 0, 0 would
        // be 2 + 256 = 258 records. The shifts bind tighter than the ors, so no parentheses are
        // needed.
        const uint32_t count = baked.blob[0] | baked.blob[1] << 8 | baked.blob[2] << 16 | baked.blob[3] << 24;
        ASSERT_GT(count, 0u);
        for (uint32_t index = 0; index < count; ++index)
        {
            const auto record = Shaderform::GetSubProgramData(baked.blob, index);
            ASSERT_TRUE(record.has_value()) << path << " record " << index;
            EXPECT_EQ(Shaderform::PeekSubProgramType(*record), 4) << "a \"gles3 \" variant";
            EXPECT_NE(Shaderform::DecodeSubProgramRecord(*record), nullptr) << path << " record " << index;
        }
    }
    // Without this check, an empty or wrong folder would pass, because the loop would have nothing
    // to test.
    EXPECT_GE(shaders, 3);
}

// Records are numbered in the order the variants stand in the text, whatever their platform: the
// "gles " variant gets 0 and the "gles3 " one after it gets 1.
TEST_F(ShaderBakeTest, VariantsOfBothPlatformsGetRecordsInTextOrder)
{
    const std::string source =
        "Shader \"Two\" { SubShader { Pass {\n"
        "Program \"vp\" {\n"
        "SubProgram \"gles \" { Keywords { \"FOG_EXP\" } \"es2 code\" Vector 2 [_Color] }\n"
        "SubProgram \"gles3 \" { \"es3 code\" Matrix 0 [_World] }\n"
        "} } } }";
    std::ostringstream messages;
    BakedShader baked;
    ASSERT_TRUE(BakeShaderSource("two.shader", source, baked, messages)) << messages.str();
    // The index takes the place of the code string, so the keywords stay in front of it and the
    // parameters behind it.
    EXPECT_NE(baked.text.find("{ Keywords { \"FOG_EXP\" } GpuProgramIndex 0 Vector 2"), std::string::npos)
        << baked.text;
    EXPECT_NE(baked.text.find("{ GpuProgramIndex 1 Matrix 0"), std::string::npos) << baked.text;
    const auto es2 = Shaderform::GetSubProgramData(baked.blob, 0);
    const auto es3 = Shaderform::GetSubProgramData(baked.blob, 1);
    // Both lookups return optionals, and they must hold a value before they are dereferenced
    // below.
    ASSERT_TRUE(es2 && es3);
    EXPECT_EQ(Shaderform::PeekSubProgramType(*es2), 5);
    EXPECT_EQ(Shaderform::PeekSubProgramType(*es3), 4);
    const auto decoded = Shaderform::DecodeSubProgramRecord(*es2);
    ASSERT_NE(decoded, nullptr);
    EXPECT_EQ(std::string(decoded->code.begin(), decoded->code.end()), "es2 code");
    // The record carries the keywords and parameters as well as the code, although the baked text
    // keeps them too.
    EXPECT_TRUE(decoded->keywords.IsEnabled(ShaderKeywords::GetIndex("FOG_EXP")));
    ASSERT_EQ(decoded->vectorParams.size(), 1u);
    EXPECT_EQ(decoded->vectorParams[0].name, "_Color");
    EXPECT_EQ(decoded->vectorParams[0].index, 2);
}

// A "gles3 " variant has type 4 in either program, while a "metal " one has type 23 in the vertex
// program and 24 in the fragment program.
TEST_F(ShaderBakeTest, MetalVariantsAreTypedByTheirStageBesideTheGlslOnes)
{
    const std::string source = "Shader \"Both\" { SubShader { Pass {\n"
                               "Program \"vp\" {\n"
                               "SubProgram \"gles3 \" { \"glsl all stages\" }\n"
                               "SubProgram \"metal \" { \"vertex msl\" Vector 0 [_Color] }\n"
                               "}\n"
                               "Program \"fp\" {\n"
                               "SubProgram \"gles3 \" { \"\" }\n"
                               "SubProgram \"metal \" { \"fragment msl\" }\n"
                               "} } } }";
    std::ostringstream messages;
    BakedShader baked;
    ASSERT_TRUE(BakeShaderSource("both.shader", source, baked, messages)) << messages.str();
    // In this source "msl" occurs just inside the two Metal code strings, so finding it would mean
    // that code was left in the text.
    EXPECT_EQ(baked.text.find("msl"), std::string::npos) << baked.text;
    // The position in this table is the record index. Numbering runs on from the vertex program
    // into the fragment program, and the empty GLSL fragment code still takes up record 2.
    const struct
    {
        int type;
        const char* code;
    } expected[] = {{4, "glsl all stages"}, {23, "vertex msl"}, {4, ""}, {24, "fragment msl"}};
    for (size_t index = 0; index < std::size(expected); ++index)
    {
        const auto record = Shaderform::GetSubProgramData(baked.blob, static_cast<uint32_t>(index));
        ASSERT_TRUE(record.has_value()) << index;
        EXPECT_EQ(Shaderform::PeekSubProgramType(*record), expected[index].type) << index;
        const auto decoded = Shaderform::DecodeSubProgramRecord(*record);
        ASSERT_NE(decoded, nullptr) << index;
        EXPECT_EQ(std::string(decoded->code.begin(), decoded->code.end()), expected[index].code);
    }
    // Four variants fill indices 0 to 3, so index 4 is the first past the end and must give no
    // value. The loop over the Metal shaders below relies on this to stop.
    EXPECT_FALSE(Shaderform::GetSubProgramData(baked.blob, 4).has_value());
}

// The Metal test bundle's shaders: each checks clean, and each pass bakes a
// Metal vertex and fragment record besides its GLSL one, so a Metal device
// finds a program for every pass the OpenGL ES device draws.
TEST_F(ShaderBakeTest, EveryMetalFixtureShaderChecksCleanAndHasMetalRecordsForEachPass)
{
    int shaders = 0;
    for (const auto& entry : std::filesystem::directory_iterator(ORVEX_METAL_SHADERS))
    {
        if (entry.path().extension() != ".shader")
            continue;
        ++shaders;
        const std::string path = entry.path().string();
        std::ostringstream messages;
        EXPECT_TRUE(CheckShaderFile(path, messages)) << messages.str();
        EXPECT_EQ(messages.str(), "");
        BakedShader baked;
        ASSERT_TRUE(BakeShaderSource(path, ReadText(path), baked, messages)) << messages.str();
        // Counts records by type. Looking up a type that never occurred gives zero, so the
        // comparisons below need no check for a missing entry.
        std::map<int, int> recordsOfType;
        for (uint32_t index = 0;; ++index)
        {
            const auto record = Shaderform::GetSubProgramData(baked.blob, index);
            if (!record)
                break;
            ++recordsOfType[Shaderform::PeekSubProgramType(*record)];
            EXPECT_NE(Shaderform::DecodeSubProgramRecord(*record), nullptr) << path << " record " << index;
        }
        // Rules out zero records, with which the two equalities below would hold trivially. A
        // shader with two passes should give two of type 23, two of type 24 and four of type 4.
        EXPECT_GT(recordsOfType[23], 0) << path;
        EXPECT_EQ(recordsOfType[23], recordsOfType[24]) << path;
        // The GLSL vertex and empty fragment variant of each pass.
        EXPECT_EQ(recordsOfType[4], 2 * recordsOfType[23]) << path;
    }
    EXPECT_EQ(shaders, 3);
}

TEST_F(ShaderBakeTest, TheBakedErrorShaderLoadsAndAppliesItsPass)
{
    const std::string path = std::string(ORVEX_CONTENT_SHADERS) + "/Internal-ErrorShader.shader";
    std::ostringstream messages;
    BakedShader baked;
    ASSERT_TRUE(BakeShaderSource(path, ReadText(path), baked, messages)) << messages.str();
    char outPath[] = "/tmp/orvex-shader-bake-XXXXXX";
    // mkstemp fills in the X characters, so the path must be a writable array. It also creates and
    // opens the file; just the name is needed here, so the descriptor is closed at once.
    close(mkstemp(outPath));
    ASSERT_TRUE(WriteBakedShaderFile(baked, outPath, messages)) << messages.str();
    std::ostringstream dump;
    EXPECT_TRUE(DumpBakedShaderFile(outPath, dump));
    EXPECT_THAT(dump.str(), ::testing::HasSubstr("variant 0: type 4"));

    // Declared before the shader is loaded, so the device is still there when the shader is
    // deleted at the end of the test.
    ShaderTestDevice device;
    const std::string contents = ReadText(outPath);
    // The contents are in memory by now, so the temporary file can go before the checks that might
    // end the test early.
    unlink(outPath);
    dynamic_array<uint8_t> bytes;
    for (char byte : contents)
        bytes.push_back(static_cast<uint8_t>(byte));
    SerializedFile* file = SerializedFile::Create();
    ASSERT_EQ(file->OpenFromReader(std::make_unique<MemoryCacheReader>(bytes), "error", 0, 0, -1),
              kSerializedFileOpenSuccess);
    Shader* shader =
        static_cast<Shader*>(Object::Produce(ClassID::Shader, 0, kMemBaseObject, kCreateObjectDefault));
    bool safeRead = false;
    ReadObjectData(*file, 1, false, safeRead, *shader);
    // The file is released before AwakeFromLoad, so the shader has to wake from the data it has
    // already read.
    file->Release();
    EXPECT_TRUE(shader->IsBaked());
    EXPECT_FALSE(shader->GetSubProgramBlob().empty());
    shader->AwakeFromLoad(kDidLoadFromDisk);
    ASSERT_TRUE(shader->IsSupported());
    EXPECT_EQ(shader->GetNameString(), "Hidden/InternalErrorShader");

    // Drops the calls recorded while loading, so the count below covers ApplyPass alone.
    device.calls.clear();
    Shaderform::Pass& pass = *shader->GetRuntimeShader()->subShaders[0]->passes[0];
    EXPECT_NE(pass.ApplyPass(0, nullptr, GetGlobalShaderState(), shader), nullptr);
    EXPECT_EQ(device.CountCalls("SetShadersThreadable"), 1);
    // The shader goes first and the global state that was passed to its pass after it, both while
    // the device is still in scope.
    DeleteObjectUnderLock(shader);
    DestroyGlobalShaderState();
}
} // namespace
