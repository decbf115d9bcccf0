/*
 * Links procedural material records against a small package and lets the engine compute their
 * outputs, checking what linking writes back into the records. The fixture owns an engine context,
 * one package and a list of records; a test adds records, adjusts them, calls Pack to link them in
 * one pass, then reads the records or renders an output with Compute. Rendered pixels come back
 * through a callback that appends to a vector of the fixture. Flags, indices and formats have to
 * be set before Pack, which is where linking sees them.
 */
#include "Runtime/Textures/Procedural/SubstanceLinkedData.h"
#include "Runtime/Textures/Procedural/SubstanceLinking.h"
#include "Runtime/Textures/Procedural/SubstancePackageData.h"
#include "platform/texkit/KitEngine.h"
#include "tests/support/LogCapture.h"

#include <gmock/gmock.h>

#include <cstdlib>
#include <cstring>
#include <memory>

using ::testing::ElementsAre;

namespace
{
// Two graphs of one package; identifiers are the package's.
const char* const kPackage = "graph Checks\n"
                             "  input 1 $outputsize int2 0 0\n"
                             "  input 2 $randomseed int 0\n"
                             "  input 3 tint float4 0.2 0.4 0.6 0.8\n"
                             "  output 10 diffuse\n"
                             "    fill @tint @tint.1 @tint.2 @tint.3\n"
                             "end\n"
                             "graph Grain\n"
                             "  input 21 $outputsize int2 1 1\n"
                             "  output 30 grain\n"
                             "    noise 4 0 0 0 1 1 1 1 1\n"
                             "end\n";

// A finished output whose pixels are a copy, so they outlive the engine's buffer.
struct Computed
{
    uint32_t output;
    std::vector<uint8_t> pixels;
};

// aligned_alloc wants a size that is a multiple of the alignment, so the size is rounded up: 20
// bytes at alignment 16 become (20 + 15) / 16 * 16 = 32. The memory has to go back through
// std::free, as Completed does.
void* Allocate(size_t size, size_t alignment)
{
    return std::aligned_alloc(alignment, (size + alignment - 1) / alignment * alignment);
}

// Takes over the result's buffer: the pixels are copied into the vector passed as user, then the
// buffer is freed, so no pointer into it may be kept.
void Completed(texkit::EngineHandle*, const texkit::OutputResult& result, void* user)
{
    const auto* bytes = static_cast<const uint8_t*>(result.buffer);
    static_cast<std::vector<Computed>*>(user)->push_back({result.output, {bytes, bytes + result.size}});
    std::free(result.buffer);
}

// Sets the first scalar alone. A test passes identifier 0 for an input whose identifier linking
// has to find from its internalIndex.
SubstanceInput Input(const char* name, uint32_t identifier, int32_t type, float value = 0)
{
    SubstanceInput input;
    input.name = name;
    input.internalIdentifier = identifier;
    input.internalType = type;
    input.value.scalar[0] = value;
    return input;
}

// Leaves the alpha settings at their defaults, under which alpha comes from red. A test that wants
// the output's own alpha turns alphaSourceIsGrayscale off.
SubstanceTextureOutput Output(uint32_t graphIdentifier, int32_t generationFormat = kTexFormatRGBA32)
{
    SubstanceTextureOutput output;
    output.graphOutputIdentifier = graphIdentifier;
    output.generationFormat = generationFormat;
    return output;
}

class SubstanceLinking : public ::testing::Test
{
protected:
    SubstanceLinking()
    {
        texkit::EngineCallbacks callbacks;
        callbacks.allocate = &Allocate;
        callbacks.outputCompleted = &Completed;
        // The engine writes into this member through the callback, so the context has to be
        // released before the fixture's members go; the destructor body does that.
        callbacks.user = &m_Computed;
        EXPECT_EQ(texkit::EngineContextCreate(callbacks, &m_Engine), 0);
        dynamic_array<uint8_t> assembly;
        for (const char* c = kPackage; *c != 0; ++c)
            assembly.push_back(static_cast<uint8_t>(*c));
        // The package is built in labelled memory because its release in the destructor names the
        // same label.
        void* memory = NewWithLabel(sizeof(SubstancePackageData), kMemSubstance, 16, "", __LINE__);
        m_Package = new (memory) SubstancePackageData(assembly);
    }
    ~SubstanceLinking() override
    {
        // The records go first, while the package and the engine context they were linked with
        // still exist.
        m_Records.clear();
        m_Package->Release(kMemSubstance);
        texkit::EngineContextRelease(m_Engine);
    }

    // The record lives on the heap, so the returned reference survives later calls that grow
    // m_Records. It dangles once m_Records is cleared.
    ProceduralMaterialData& Record(int32_t owner, const char* prototype,
                                   std::vector<SubstanceTextureOutput> outputs,
                                   std::vector<SubstanceInput> inputs = {})
    {
        auto record = std::make_unique<ProceduralMaterialData>();
        record->owner = owner;
        record->prototypeName = prototype;
        record->SetPackageData(m_Package);
        record->outputs = std::move(outputs);
        record->inputs = std::move(inputs);
        m_Records.push_back(std::move(record));
        return *m_Records.back();
    }

    // Hands the records over in the order they were made, which decides which of two records with
    // the same prototype is met second.
    void Pack()
    {
        std::vector<ProceduralMaterialData*> records;
        for (const auto& record : m_Records)
            records.push_back(record.get());
        PackSubstances(records, m_Engine);
    }

    // Asks the engine for one output by the identifier it has in the linked data, not the
    // package's. The result is read right after the start call, so the callback must have run by
    // then; m_Computed keeps older results, hence the last entry is taken.
    std::vector<uint8_t> Compute(const ProceduralMaterialData& record, size_t output = 0)
    {
        texkit::EngineHandle* engine = record.linkedData->engine;
        const uint32_t id = record.outputs[output].linkedOutputIdentifier;
        EXPECT_EQ(texkit::EngineHandlePushOutputs(engine, texkit::kOutputsByIdentifier, &id, 1, 0), 0);
        EXPECT_EQ(texkit::EngineHandleStart(engine, 0), 0);
        return m_Computed.empty() ? std::vector<uint8_t>() : m_Computed.back().pixels;
    }

    texkit::EngineContext* m_Engine = nullptr;
    SubstancePackageData* m_Package = nullptr;
    std::vector<std::unique_ptr<ProceduralMaterialData>> m_Records;
    std::vector<Computed> m_Computed;
};
} // namespace

// One push of the package can serve Checks and Grain together, but a second Checks needs its own
// copy of the graph and so another push.
TEST_F(SubstanceLinking, APackagePushesOnceForItsPrototypesAndAgainForAPrototypeMetTwice)
{
    ProceduralMaterialData& checks = Record(1, "Checks", {Output(10)});
    ProceduralMaterialData& grain = Record(2, "Grain", {Output(30)});
    ProceduralMaterialData& again = Record(3, "Checks", {Output(10)});
    Pack();
    for (ProceduralMaterialData* record : {&checks, &grain, &again})
    {
        ASSERT_TRUE(record->Has(kProceduralLinked)) << record->owner;
        EXPECT_FALSE(record->Has(kProceduralBroken)) << record->owner;
    }
    // The second push of the package renumbered what the third record shows.
    EXPECT_EQ(checks.outputs[0].sourceIdentifier, 10u);
    EXPECT_EQ(grain.outputs[0].sourceIdentifier, 30u);
    EXPECT_NE(again.outputs[0].sourceIdentifier, 10u);
    EXPECT_EQ(checks.linkedData, again.linkedData);
    // The records share one linked data, the repeated prototype included, and each counts as a
    // user.
    EXPECT_EQ(checks.linkedData->GetUserCount(), 3);
    EXPECT_FALSE(m_Package->pushed) << "a pass forgets its pushes";
    // The two outputs differ in identifier but come from the same graph with the same inputs, so
    // their pixels agree.
    EXPECT_EQ(Compute(checks), Compute(again));
}

// The tint 0.2 0.4 0.6 0.8 becomes the bytes 51 102 153 204, distinct values that show where a
// channel went. ARGB moves alpha to the front, and inversion turns 204 into 255 - 204 = 51. Usage
// 4 inverts green, 255 - 102 = 153; usage 3 also puts red, 51, into alpha.
TEST_F(SubstanceLinking, ChannelsReachTheirSlotsByFormatAndUsage)
{
    struct Case
    {
        const char* what;
        int32_t generationFormat;
        int32_t usage;
        bool inverted;
        std::vector<uint8_t> pixel;
    };
    const Case cases[] = {
        {"RGBA", kTexFormatRGBA32, 0, false, {51, 102, 153, 204}},
        {"ARGB", kTexFormatARGB32, 0, false, {204, 51, 102, 153}},
        {"inverted alpha", kTexFormatRGBA32, 0, true, {51, 102, 153, 51}},
        {"normal map", kTexFormatRGBA32, 4, false, {51, 153, 153, 204}},
        {"swizzled normal map", kTexFormatRGBA32, 3, false, {153, 153, 153, 51}},
    };
    for (const Case& c : cases)
    {
        // Drops the previous case's record, so that the pass links the current one alone.
        m_Records.clear();
        SubstanceTextureOutput output = Output(10, c.generationFormat);
        output.usage = c.usage;
        // Alpha has to come from the output's own alpha, 204, or the inverted case would start
        // from red instead.
        output.alphaSourceIsGrayscale = false;
        output.alphaSourceIsInverted = c.inverted;
        ProceduralMaterialData& record = Record(1, "Checks", {output});
        Pack();
        ASSERT_TRUE(record.Has(kProceduralLinked)) << c.what;
        EXPECT_EQ(Compute(record), c.pixel) << c.what;
    }
}

// The learner's inputs start with identifier 0 and a position in the graph: position 2 is tint,
// identifier 3, and position 1 is $randomseed, identifier 2. The fixed record has no $randomseed
// input at all and must link nevertheless.
TEST_F(SubstanceLinking, InputsLearnTheirIdentifiersAndIndicesAndAFixedSeedNeedsNone)
{
    ProceduralMaterialData& learner =
        Record(1, "Checks", {Output(10)},
               {Input("tint", 0, kSubstanceFloat4), Input("$randomseed", 0, kSubstanceInteger1)});
    learner.inputs[0].internalIndex = 2;
    learner.inputs[1].internalIndex = 1;
    ProceduralMaterialData& fixed =
        Record(2, "Grain", {Output(30)}, {Input("$outputsize", 21, kSubstanceInteger2, 0)});
    fixed.flags |= kProceduralFixedSizeAndSeed;
    Pack();
    EXPECT_EQ(learner.inputs[0].internalIdentifier, 3u);
    EXPECT_EQ(learner.inputs[1].internalIdentifier, 2u);
    ASSERT_TRUE(learner.Has(kProceduralLinked));
    EXPECT_TRUE(fixed.Has(kProceduralLinked));
    EXPECT_EQ(fixed.inputs[0].internalIndex, UINT32_MAX) << "fixed: no longer an input";
    // The package gives Grain the size 1 1, powers of two that mean 2 x 2 or 16 bytes. The
    // record's 0 is built in by linking, which leaves one RGBA pixel.
    EXPECT_EQ(Compute(fixed, 0).size(), 4u) << "fixed at 1 x 1";
    // The learnt indices are those of the linked data.
    texkit::InputDescription description;
    // Linking may move an input to another index, so the engine is asked what lies at the new one
    // instead of comparing it with 2.
    ASSERT_EQ(texkit::EngineHandleGetInputDesc(learner.linkedData->engine, learner.inputs[0].internalIndex,
                                               &description),
              0);
    EXPECT_EQ(description.identifier, 3u);
}

// Output 99 and input 77 do not exist in their graphs, so each of these records fails at a
// different step and logs its own message. The good record in the same pass must still link.
TEST_F(SubstanceLinking, ARecordThatCannotLinkBreaksAloneWithItsMessage)
{
    LogCapture log;
    ProceduralMaterialData& good = Record(1, "Checks", {Output(10)});
    ProceduralMaterialData& badOutput = Record(2, "Checks", {Output(99)});
    ProceduralMaterialData& badInput =
        Record(3, "Grain", {Output(30)}, {Input("gone", 77, kSubstanceFloat1)});
    ProceduralMaterialData& baked = Record(4, "Grain", {Output(30)});
    baked.loadingBehavior = kProceduralLoadBaked;
    Pack();
    EXPECT_TRUE(good.Has(kProceduralLinked));
    EXPECT_TRUE(badOutput.Has(kProceduralBroken));
    EXPECT_TRUE(badInput.Has(kProceduralBroken));
    EXPECT_FALSE(baked.Has(kProceduralBroken | kProceduralLinked)) << "baked materials are never linked";
    // The records that failed do not count as users of the linked data.
    EXPECT_EQ(good.linkedData->GetUserCount(), 1);
    EXPECT_EQ(badInput.linkedData, nullptr);
    EXPECT_THAT(log.TakeMessages(), ElementsAre("Failed to pack substance (ShuffleOutputs, 3)",
                                                "Failed to pack substances (SubstanceInputDesc)"));
}

// With kProceduralKeepLinkedData set, the bytes linked for a lone record are stored in the package
// under the prototype's name and the record points into them.
TEST_F(SubstanceLinking, ALoneRecordKeepsItsLinkedDataInThePackageAndTheNextUsesIt)
{
    ProceduralMaterialData& first = Record(1, "Checks", {Output(10)});
    first.flags |= kProceduralKeepLinkedData;
    Pack();
    ASSERT_TRUE(first.Has(kProceduralLinked));
    ASSERT_EQ(m_Package->savedLinkedData.count("Checks"), 1u);
    EXPECT_TRUE(first.linkedData->BytesBelongToPackage());
    EXPECT_EQ(first.linkedData->GetBytes(), m_Package->savedLinkedData["Checks"].data());

    // Destroys the first record, so the saved bytes must be kept alive by the package and not by
    // their first user.
    m_Records.clear();
    ProceduralMaterialData& second = Record(2, "Checks", {Output(10)});
    second.flags |= kProceduralKeepLinkedData;
    Pack();
    ASSERT_TRUE(second.Has(kProceduralLinked));
    // Equal addresses, not just equal contents, show that the second record runs on the saved
    // bytes.
    EXPECT_EQ(second.linkedData->GetBytes(), m_Package->savedLinkedData["Checks"].data())
        << "not linked again";
    EXPECT_EQ(Compute(second), (std::vector<uint8_t>{51, 102, 153, 51})) << "alpha from red, as grey";
}
