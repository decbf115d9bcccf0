/*
 * Builds sub-program records word by word with RecordWriter and checks what the decoder makes of
 * them. GetSubProgramData cuts one record out of a blob by its table entry, PeekSubProgramType
 * reads the type near the record's start, and DecodeSubProgramRecord turns the whole record into a
 * ParserSubProgram. Damaged input must come back as an empty optional, type 0 or a null pointer.
 * The fixture creates the keyword registry before each test, because records carry keyword names
 * while the decoded variants are queried by keyword index.
 */
#include "Runtime/Shaders/ShaderKeywords.h"
#include "Runtime/Shaders/Shaderform/SubProgramRecord.h"
#include "tests/Runtime/Shaders/Shaderform/SubProgramRecordWriter.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace Shaderform;

namespace
{
class SubProgramRecordTest : public ::testing::Test
{
protected:
    void SetUp() override { ShaderKeywords::Create(); }
};

TEST_F(SubProgramRecordTest, SmallestBlobDecodesToItsVariant)
{
    std::vector<uint8_t> blob = MinimalBlob();
    // A 12-byte table (count, offset, length) and a 60-byte record make 72 bytes.
    ASSERT_EQ(blob.size(), 72u);
    ASSERT_TRUE(GetSubProgramData(blob, 0).has_value());
    std::span<const uint8_t> record = *GetSubProgramData(blob, 0);
    ASSERT_EQ(record.size(), 60u);
    EXPECT_EQ(PeekSubProgramType(record), 5);
    std::unique_ptr<ParserSubProgram> subProgram = DecodeSubProgramRecord(record);
    ASSERT_NE(subProgram, nullptr);
    EXPECT_EQ(subProgram->gpuProgramType, 5);
    EXPECT_EQ(std::string(subProgram->code.begin(), subProgram->code.end()), "abc");
    // A record does not carry its own place in the blob, so decoding leaves the index at -1.
    EXPECT_EQ(subProgram->blobIndex, -1);
    EXPECT_TRUE(subProgram->vectorParams.empty() && subProgram->matrixParams.empty());
    EXPECT_TRUE(subProgram->textures.empty() && subProgram->buffers.empty() &&
                subProgram->constantBuffers.empty());
    EXPECT_FALSE(GetSubProgramData(blob, 1).has_value());
}

TEST_F(SubProgramRecordTest, ParametersBuffersAndResourcesLandWhereTheyBelong)
{
    RecordWriter record = RecordStart(4, {"FOG_EXP", "MY_KEYWORD"}, "void main(){}");
    // Source mask with bit 3 set, one binding, then its pair: source 3 feeds target 4.
    record.Word(1u << 3).Word(1).Word(3).Word(4);
    record.Word(2);
    // The first block's parameters end up in the sub-program itself, while the second block,
    // Lights, becomes constantBuffers[0] with parameter lists of its own.
    record.String("$Globals").Word(64).Word(2);
    record.Parameter("_Color", 0, 1, 4, false, 0).Parameter("_World", 0, 4, 4, true, 16);
    record.String("Lights").Word(20).Word(2);
    record.Parameter("_LightColor", 3, 1, 3, false, 0).Parameter("_LightMatrix", 0, 3, 4, true, 4);
    record.Word(5);
    // Each resource is a name, a kind, an index and an extra word. For kind 0 the extra word packs
    // the dimension into its low byte and a signed sampler index above it: 0xFFFFFF02 gives
    // dimension 2 and sampler -1, 0x00000503 gives dimension 3 and sampler 5.
    record.String("_MainTex").Word(0).Word(0).Word(0xFFFFFF02);
    record.String("_Volume").Word(0).Word(1).Word(0x00000503);
    record.String("Lights").Word(1).Word(2).Word(0);
    record.String("_Data").Word(2).Word(6).Word(0);
    // Kind 9 lands in none of the lists checked below, yet the decode still succeeds.
    record.String("_Unknown").Word(9).Word(0).Word(0);

    std::unique_ptr<ParserSubProgram> subProgram = DecodeSubProgramRecord(record.bytes);
    ASSERT_NE(subProgram, nullptr);
    EXPECT_TRUE(subProgram->keywords.IsEnabled(ShaderKeywords::GetIndex("FOG_EXP")));
    EXPECT_TRUE(subProgram->keywords.IsEnabled(ShaderKeywords::GetIndex("MY_KEYWORD")));
    EXPECT_EQ(subProgram->bindings.sourceForTarget[4], 3);
    EXPECT_EQ(subProgram->bindings.sourceMask, (1u << 3));
    ASSERT_EQ(subProgram->vectorParams.size(), 1u);
    EXPECT_EQ(subProgram->vectorParams[0].name, "_Color");
    ASSERT_EQ(subProgram->matrixParams.size(), 1u);
    EXPECT_EQ(subProgram->matrixParams[0].index, 16);
    ASSERT_EQ(subProgram->constantBuffers.size(), 1u);
    const auto& buffer = subProgram->constantBuffers[0];
    EXPECT_EQ(buffer.size, 20);
    ASSERT_EQ(buffer.vectorParams.size(), 1u);
    EXPECT_EQ(buffer.vectorParams[0].baseType, 3);
    EXPECT_EQ(buffer.vectorParams[0].columnCount, 3);
    ASSERT_EQ(buffer.matrixParams.size(), 1u);
    EXPECT_EQ(buffer.matrixParams[0].rowCount, 3);
    ASSERT_EQ(subProgram->textures.size(), 2u);
    EXPECT_EQ(subProgram->textures[0].dimension, 2);
    EXPECT_EQ(subProgram->textures[0].samplerIndex, -1);
    EXPECT_EQ(subProgram->textures[1].dimension, 3);
    EXPECT_EQ(subProgram->textures[1].samplerIndex, 5);
    ASSERT_EQ(subProgram->constantBufferBindings.size(), 1u);
    EXPECT_EQ(subProgram->constantBufferBindings[0].bindIndex, 2);
    ASSERT_EQ(subProgram->buffers.size(), 1u);
    EXPECT_EQ(subProgram->buffers[0].index, 6);

    // Every shorter prefix runs out somewhere and fails, never reading past the end.
    for (size_t length = 0; length < record.bytes.size(); ++length)
    {
        std::vector<uint8_t> cut(record.bytes.begin(), record.bytes.begin() + static_cast<long>(length));
        // A cut inside the final word must fail too, so the words of the entry with kind 9 have to
        // be read even though nothing is stored from them.
        EXPECT_EQ(DecodeSubProgramRecord(cut), nullptr) << length;
    }
}

TEST_F(SubProgramRecordTest, MalformedRecordsAndTablesAreRefused)
{
    std::vector<uint8_t> blob = MinimalBlob();
    std::vector<uint8_t> record(blob.begin() + 12, blob.end());

    std::vector<uint8_t> wrongVersion = record;
    wrongVersion[0] ^= 1;
    EXPECT_EQ(PeekSubProgramType(wrongVersion), 0);
    EXPECT_EQ(DecodeSubProgramRecord(wrongVersion), nullptr);
    // Version and type take eight bytes, so seven are too few to peek at.
    EXPECT_EQ(PeekSubProgramType(std::span<const uint8_t>(record.data(), 7)), 0);

    // Program length claims 4 GiB.
    std::vector<uint8_t> hugeCode = record;
    // The code length sits at bytes 24 to 27: six words come before it, the last being the keyword
    // count, and there are no keywords in between.
    hugeCode[24] = hugeCode[25] = hugeCode[26] = hugeCode[27] = 0xFF;
    EXPECT_EQ(DecodeSubProgramRecord(hugeCode), nullptr);
    // Keyword count claims 4 billion strings.
    std::vector<uint8_t> hugeKeywords = record;
    hugeKeywords[20] = hugeKeywords[21] = hugeKeywords[22] = hugeKeywords[23] = 0xFF;
    EXPECT_EQ(DecodeSubProgramRecord(hugeKeywords), nullptr);

    struct TableCase
    {
        uint32_t count, offset, length, index;
    };
    // The blob has 72 bytes. 12 + 61 gives 73, and an offset of 73 is refused even with length 0.
    // 0xFFFFFFF0 + 0x20 is 0x10 in 32 bits, which would pass a check made on the wrapped sum. At
    // eight bytes an entry, entry 9 would start at 4 + 9 × 8 = 76. A count of 0 puts even index 0
    // out of range.
    const TableCase tables[] = {
        {1, 12, 61, 0},           // runs one byte past the blob
        {1, 73, 0, 0},            // starts past the blob
        {1, 0xFFFFFFF0, 0x20, 0}, // offset + length wraps
        {0xFFFFFFFF, 12, 60, 9},  // count claims more entries than the blob holds
        {0, 12, 60, 0},
    };
    for (const TableCase& t : tables)
    {
        std::vector<uint8_t> bad = blob;
        RecordWriter header;
        header.Word(t.count).Word(t.offset).Word(t.length);
        std::copy(header.bytes.begin(), header.bytes.end(), bad.begin());
        EXPECT_FALSE(GetSubProgramData(bad, t.index).has_value()) << t.offset << " " << t.length;
    }
    EXPECT_FALSE(GetSubProgramData({}, 0).has_value());
}
} // namespace
