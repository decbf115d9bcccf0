/*
 * Loads shader variants through LoadSubProgram, from a binary record in a blob or from the parsed
 * text form, and checks which of the two was used. A variant names its record by index; if that
 * record is absent or cannot be decoded, a message is logged and the text form is tried. A text
 * form that asks for more than the device has yields null and a message. The device capabilities
 * are global, so tests set the limits they need before loading. Loaded variants are handed back to
 * the device, and whole stage programs are released.
 */
#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "Runtime/Shaders/ShaderKeywords.h"
#include "Runtime/Shaders/Shaderform/Program.h"
#include "Runtime/Shaders/Shaderform/SubProgram.h"
#include "Runtime/Shaders/Shaderform/SubProgramLoading.h"
#include "tests/Runtime/Shaders/Shaderform/SubProgramRecordWriter.h"
#include "tests/support/LogCapture.h"
#include "tests/support/ShaderTestDevice.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

using namespace Shaderform;

namespace
{
class SubProgramLoadingTest : public ::testing::Test
{
protected:
    void SetUp() override { ShaderKeywords::Create(); }

    // A parsed variant naming record `index` of the blob.
    static std::unique_ptr<ParserSubProgram> BlobVariant(int index)
    {
        auto parsed = std::make_unique<ParserSubProgram>();
        parsed->blobIndex = index;
        return parsed;
    }

    static std::string Source(const SubProgram& subProgram)
    {
        return std::string(subProgram.source.begin(), subProgram.source.end());
    }

    ShaderTestDevice m_Device;
    LogCapture m_Log;
    // Collects the indexes of the properties that loaded variants read.
    std::vector<int32_t> m_UsedProperties;
};

TEST_F(SubProgramLoadingTest, BlobRecordBecomesTheVariant)
{
    std::vector<uint8_t> blob = MinimalBlob();
    SubProgramSource source{blob, "S", 0};
    SubProgram* subProgram = LoadSubProgram(*BlobVariant(0), &m_UsedProperties, source);
    ASSERT_NE(subProgram, nullptr);
    EXPECT_EQ(subProgram->programType, 5);
    EXPECT_EQ(Source(*subProgram), "abc");
    EXPECT_TRUE(subProgram->parameters.GetValueParams().empty());
    EXPECT_TRUE(subProgram->parameters.GetTextureParams().empty());
    // No bindings: the position feeds slot 0.
    EXPECT_EQ(subProgram->channels.slotMask, 1u);
    EXPECT_EQ(subProgram->channels.channelOfSlot[0], 0);
    EXPECT_TRUE(m_Log.TakeMessages().empty());
    m_Device.DestroySubProgram(subProgram);
}

// An empty blob, an index past the end and a negative index all count as a record not found. A
// record that is found but cannot be decoded gets its own message. Both paths end in the text
// form.
TEST_F(SubProgramLoadingTest, MissingOrBrokenRecordsFallBackToTheTextForm)
{
    std::vector<uint8_t> broken = MinimalBlob();
    // A blob with one record starts with three 4-byte words, as BufferBlob below writes them: the
    // count, the offset and the size. Byte 12 is therefore the first byte of the record.
    broken[12] ^= 1; // the record's version word
    struct Case
    {
        std::vector<uint8_t> blob;
        int index;
        const char* message;
    };
    const Case cases[] = {
        {{}, 0, "Failed to find expected binary shader data in 'S'."},
        {MinimalBlob(), 1, "Failed to find expected binary shader data in 'S'."},
        {MinimalBlob(), -5, "Failed to find expected binary shader data in 'S'."},
        {broken, 0, "Failed to load GpuProgram from binary shader data in 'S'."},
    };
    for (const Case& c : cases)
    {
        std::unique_ptr<ParserSubProgram> parsed = BlobVariant(c.index);
        // Differs from the "abc" stored in the record, so the source shows which form was loaded.
        parsed->code = {'t', 'x', 't'};
        SubProgram* subProgram = LoadSubProgram(*parsed, &m_UsedProperties, SubProgramSource{c.blob, "S", 7});
        ASSERT_NE(subProgram, nullptr);
        EXPECT_EQ(Source(*subProgram), "txt");
        EXPECT_EQ(m_Log.TakeMessages(), std::vector<std::string>{c.message});
        m_Device.DestroySubProgram(subProgram);
    }
}

// The device's storage-buffer binding count while it lives.
class StorageBufferBindings
{
public:
    // The old count is saved in the initializer, before the body overwrites it.
    explicit StorageBufferBindings(int count) : m_Saved(GetGraphicsCaps().gles.maxStorageBufferBindings)
    {
        GetGraphicsCaps().gles.maxStorageBufferBindings = count;
    }
    // Puts the count back even when an ASSERT leaves the test early, since the capabilities
    // outlive the test.
    ~StorageBufferBindings() { GetGraphicsCaps().gles.maxStorageBufferBindings = m_Saved; }

private:
    int m_Saved;
};

// A blob of one 92-byte record: a program whose one buffer names `binding`.
std::vector<uint8_t> BufferBlob(uint32_t binding)
{
    RecordWriter record = RecordStart(5, {}, "void main() {}");
    record.Word(0).Word(0);                    // source mask, no bindings
    record.Word(1).String("").Word(0).Word(0); // the global block: no parameters
    record.Word(1).String("_Buf").Word(2).Word(binding).Word(0);
    // Fails here if the record helper's layout changes, rather than in a loading test that would
    // be harder to read.
    EXPECT_EQ(record.bytes.size(), 92u);
    RecordWriter blob;
    // One record, starting at byte 12 just behind these three words, with its length in bytes.
    blob.Word(1).Word(12).Word(static_cast<uint32_t>(record.bytes.size()));
    blob.bytes.insert(blob.bytes.end(), record.bytes.begin(), record.bytes.end());
    return blob.bytes;
}

// With 8 binding points the valid ones are 0 to 7, so a record naming 7 loads and one naming 8
// falls back to the text.
TEST_F(SubProgramLoadingTest, BufferBindingPointsBeyondTheDevicesMakeARecordUndecodable)
{
    const StorageBufferBindings bindings(8);
    const struct
    {
        // The buffer list gets one entry more than the highest binding point, so 7 gives 8
        // entries. An unchecked 100000000 from a record would ask for over a hundred million.
        uint32_t recordBinding;
        const char* source;
        std::vector<std::string> messages;
    } cases[] = {
        {7, "void main() {}", {}},
        {8, "txt", {"Failed to load GpuProgram from binary shader data in 'S'."}},
        {100000000, "txt", {"Failed to load GpuProgram from binary shader data in 'S'."}},
        {0x7FFFFFF0, "txt", {"Failed to load GpuProgram from binary shader data in 'S'."}},
    };
    for (const auto& c : cases)
    {
        // Adds the binding to the output of a failed check, as the loop runs the same checks for
        // each case.
        SCOPED_TRACE(c.recordBinding);
        const std::vector<uint8_t> blob = BufferBlob(c.recordBinding);
        std::unique_ptr<ParserSubProgram> parsed = BlobVariant(0);
        parsed->gpuProgramType = 5;
        parsed->code = {'t', 'x', 't'};
        // Binding point 1 is within the device's 8, so the fallback itself can load.
        parsed->AddBuffer("_Data", 1);
        SubProgram* subProgram = LoadSubProgram(*parsed, &m_UsedProperties, SubProgramSource{blob, "S", 7});
        ASSERT_NE(subProgram, nullptr);
        EXPECT_EQ(Source(*subProgram), c.source);
        EXPECT_EQ(m_Log.TakeMessages(), c.messages);
        // Indexed by binding point: the record's last one, else the text's 1.
        EXPECT_EQ(subProgram->parameters.GetBufferParams().size(), c.messages.empty() ? 8u : 2u);
        m_Device.DestroySubProgram(subProgram);
    }
}

// The text form is the last resort, so a bad binding here has nothing to fall back on. The result
// is null and the message names the buffer, the binding point and the shader.
TEST_F(SubProgramLoadingTest, ATextFormBufferBeyondTheDevicesBindingPointsLeavesTheVariantOut)
{
    const StorageBufferBindings bindings(8);
    for (int binding : {8, 100000000, 0x7FFFFFF0})
    {
        ParserSubProgram parsed;
        parsed.gpuProgramType = 5;
        parsed.AddBuffer("_Far", binding);
        EXPECT_EQ(LoadSubProgram(parsed, &m_UsedProperties, SubProgramSource{{}, "S", 7}), nullptr);
        EXPECT_EQ(
            m_Log.TakeMessages(),
            std::vector<std::string>{"Buffer '_Far' names binding point " + std::to_string(binding) +
                                     ", which this device does not have; a variant of 'S' is left out."});
    }
}

// The constant-buffer sizes the device was asked to hold.
class ConstantBufferRecordingDevice : public ShaderTestDevice
{
public:
    // Only notes the size, so a huge request shows up in the list without memory being taken for
    // it.
    void RegisterConstantBuffer(int, int byteSize) override { registeredSizes.push_back(byteSize); }
    std::vector<int> registeredSizes;
};

// A blob of one record: a program whose one constant buffer claims `size` bytes.
std::vector<uint8_t> ConstantBufferBlob(uint32_t size)
{
    RecordWriter record = RecordStart(5, {}, "void main() {}");
    record.Word(0).Word(0); // source mask, no bindings
    // Two blocks: the unnamed global one without parameters, as in BufferBlob, and then _Block
    // with the claimed size.
    record.Word(2).String("").Word(0).Word(0).String("_Block").Word(size).Word(0);
    record.Word(0); // no resources
    RecordWriter blob;
    blob.Word(1).Word(12).Word(static_cast<uint32_t>(record.bytes.size()));
    blob.bytes.insert(blob.bytes.end(), record.bytes.begin(), record.bytes.end());
    return blob.bytes;
}

// The device keeps a zeroed copy of every constant buffer it is asked for: a
// record claiming gigabytes must not get them.
TEST(SubProgramConstantBuffers, AConstantBufferLargerThanTheDeviceHoldsMakesARecordUndecodable)
{
    // This test needs its own kind of device, so it does without the fixture and creates the
    // keyword table itself.
    ShaderKeywords::Create();
    ConstantBufferRecordingDevice device;
    LogCapture log;
    std::vector<int32_t> usedProperties;
    // The limit is inclusive: a buffer of 16384 bytes is registered, and one of 16385 makes the
    // record fall back to the text.
    GetGraphicsCaps().gles.maxUniformBlockSize = 16384;
    const struct
    {
        uint32_t recordSize;
        const char* source;
        std::vector<int> registered;
    } cases[] = {
        {16384, "void main() {}", {16384}},
        {16385, "txt", {}},
        {0x7FFFFFF0, "txt", {}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.recordSize);
        // The device is shared by all cases, so its list is emptied to show only what the current
        // one registers.
        device.registeredSizes.clear();
        const std::vector<uint8_t> blob = ConstantBufferBlob(c.recordSize);
        ParserSubProgram parsed;
        parsed.blobIndex = 0;
        parsed.gpuProgramType = 5;
        // The text form has no constant buffer, so after a fallback any registered size would have
        // come from the refused record.
        parsed.code = {'t', 'x', 't'};
        SubProgram* subProgram = LoadSubProgram(parsed, &usedProperties, SubProgramSource{blob, "S", 7});
        ASSERT_NE(subProgram, nullptr);
        EXPECT_EQ(std::string(subProgram->source.begin(), subProgram->source.end()), c.source);
        // An empty list shows that the record was refused before the device was asked for its
        // buffer.
        EXPECT_EQ(device.registeredSizes, c.registered);
        EXPECT_EQ(log.TakeMessages().size(), c.registered.empty() ? 1u : 0u);
        device.DestroySubProgram(subProgram);
    }

    // The text form is held to the same size: its variant is left out.
    ParserSubProgram text;
    text.gpuProgramType = 5;
    // 0x7FFFFFF0 is the 2147483632 that appears in the message below.
    text.OpenConstantBuffer("_Block", 0x7FFFFFF0);
    EXPECT_EQ(LoadSubProgram(text, &usedProperties, SubProgramSource{{}, "S", 7}), nullptr);
    EXPECT_EQ(
        log.TakeMessages(),
        std::vector<std::string>{"Constant buffer '_Block' takes 2147483632 bytes, more than this device "
                                 "holds in one; a variant of 'S' is left out."});
    // Still empty from the last refused record, so the text form did not reach the device either.
    EXPECT_TRUE(device.registeredSizes.empty());
}

// A record that decodes but has a type the device cannot run is an expected case, so it gives null
// without a message and is not treated as broken.
TEST_F(SubProgramLoadingTest, RecordOfATypeThisDeviceCannotRunIsLeftOut)
{
    RecordWriter record = RecordStart(23, {}, "metal");
    record.Word(0).Word(0).Word(0).Word(0);
    RecordWriter blob;
    blob.Word(1).Word(12).Word(static_cast<uint32_t>(record.bytes.size()));
    blob.bytes.insert(blob.bytes.end(), record.bytes.begin(), record.bytes.end());
    EXPECT_EQ(LoadSubProgram(*BlobVariant(0), &m_UsedProperties, SubProgramSource{blob.bytes, "S", 0}),
              nullptr);
    EXPECT_TRUE(m_Log.TakeMessages().empty());
}

// Parameters added before OpenConstantBuffer are global and those added after it belong to that
// buffer. That leaves _Color and _World as the two global values and _LightColor as the only one
// in Lights.
TEST_F(SubProgramLoadingTest, ParametersGoToTheirScopeAndBuffersAreRounded)
{
    ParserSubProgram parsed;
    parsed.gpuProgramType = 4;
    parsed.AddVectorParam("_Color", 0, 0, 4);
    parsed.AddMatrixParam("_World", 0, 16, 4);
    // The size is rounded up, so 20 bytes become 32.
    parsed.OpenConstantBuffer("Lights", 20);
    parsed.AddVectorParam("_LightColor", 0, 0, 3);
    parsed.AddConstantBufferBinding("Lights", 1);
    // A second binding for the same buffer replaces the first, which is why 3 is expected and not
    // 1.
    parsed.AddConstantBufferBinding("Lights", 3);
    parsed.AddTexture("_MainTex", 0, -1, 2);
    // Channel 3 feeds slot 4, so the slot mask is 1 << 4, or 16.
    parsed.bindings.Bind(3, 4);
    SubProgram* subProgram = LoadSubProgram(parsed, &m_UsedProperties, SubProgramSource{});
    ASSERT_NE(subProgram, nullptr);
    const GpuProgramParameters& parameters = subProgram->parameters;
    EXPECT_EQ(parameters.GetValueParams().size(), 2u);
    ASSERT_EQ(parameters.GetConstantBuffers().size(), 1u);
    EXPECT_EQ(parameters.GetConstantBuffers()[0].size, 32);
    EXPECT_EQ(parameters.GetConstantBuffers()[0].bindIndex, 3);
    EXPECT_EQ(parameters.GetConstantBuffers()[0].values.size(), 1u);
    ASSERT_EQ(parameters.GetTextureParams().size(), 1u);
    EXPECT_EQ(parameters.GetTextureParams()[0].dimension, 2);
    EXPECT_EQ(subProgram->channels.slotMask, 1u << 4);
    EXPECT_EQ(subProgram->channels.channelOfSlot[4], 3);
    // An explicit binding turns off the default that feeds the position to slot 0.
    EXPECT_EQ(subProgram->channels.channelOfSlot[0], -1);
    // Global values, buffer members and textures are all reported as used, each exactly once.
    for (const char* name : {"_Color", "_World", "_LightColor", "_MainTex"})
        EXPECT_TRUE(
            std::count(m_UsedProperties.begin(), m_UsedProperties.end(), FastPropertyName(name).index) == 1)
            << name;
    m_Device.DestroySubProgram(subProgram);
}

TEST_F(SubProgramLoadingTest, OnlyTheFirstVariantIsMadeAtOnceAndNativeShadowVariantsNeedTheirDevice)
{
    auto variant = [](const char* code, const char* keyword)
    {
        auto parsed = std::make_unique<ParserSubProgram>();
        parsed->gpuProgramType = 4;
        parsed->code.assign(code, code + std::strlen(code));
        // A null keyword gives a variant with an empty keyword set.
        if (keyword != nullptr)
            parsed->keywords.Enable(ShaderKeywords::GetIndex(keyword));
        return parsed;
    };
    ParserProgram parsed;
    // The order matters: this variant is first, so it is the one created at once when the device
    // supports native shadow maps.
    parsed.push_back(variant("shadow", "SHADOWS_NATIVE"));
    parsed.push_back(variant("plain", nullptr));
    parsed.push_back(variant("fog", "FOG_EXP"));

    // Without native shadow maps the first variant is left out, and two of the three remain.
    GetGraphicsCaps().hasNativeShadowMap = false;
    Program* program = CreateStageProgram(parsed, 1, 9, &m_UsedProperties, SubProgramSource{});
    ASSERT_EQ(program->subPrograms.size(), 2u);
    EXPECT_EQ(program->gpuProgramId, 9);
    EXPECT_EQ(program->stage, 1);
    // This call keeps its variants without creating a GPU program, so the count of 1 further down
    // comes from the second call alone.
    EXPECT_EQ(m_Device.programsCreated, 0);
    program->Release(kMemShader);

    GetGraphicsCaps().hasNativeShadowMap = true;
    // Uses the same parsed variants again, so building a program must leave them intact.
    program = CreateStageProgram(parsed, 2, -1, &m_UsedProperties, SubProgramSource{});
    ASSERT_EQ(program->subPrograms.size(), 3u);
    EXPECT_EQ(m_Device.programsCreated, 1);
    EXPECT_NE(program->subPrograms[0]->gpuProgram, nullptr);
    // Later variants stay in the list with a null GPU program, so code that picks one must expect
    // that.
    EXPECT_EQ(program->subPrograms[1]->gpuProgram, nullptr);
    program->Release(kMemShader);
}
} // namespace
