/*
 * Checks how a shader variant is chosen for a set of requested keywords, from the bare scoring up
 * to a whole pass. Program::SelectSubProgramIndex ranks the keyword sets, Program::GetSubProgram
 * builds the winner on the device and remembers failures, and SubProgramCache maps requested sets
 * to variants. The pass tests run all of this through SelectSubPrograms, which retries after a
 * failure, falls back to the error pass and queues the shader for later handling. ShaderTestDevice
 * decides by source text which programs fail.
 */
#include "Runtime/Shaders/GlobalShaderState.h"
#include "Runtime/Shaders/Shaderform/ErrorShaderFallback.h"
#include "Runtime/Shaders/Shaderform/SubProgramCache.h"
#include "tests/Runtime/Shaders/ShaderformFixture.h"

#include <gtest/gtest.h>

using namespace Shaderform;
using namespace shaderform_test;

namespace
{
constexpr int A = 40, B = 41, C = 42;

// Keeps the order of the list, so an expected index in a SelectionCase is a position in the list
// as written.
dynamic_array<ShaderKeywordSet> Sets(std::initializer_list<ShaderKeywordSet> sets)
{
    dynamic_array<ShaderKeywordSet> result;
    for (const ShaderKeywordSet& set : sets)
        result.push_back(set);
    return result;
}

struct SelectionCase
{
    const char* description;
    ShaderKeywordSet requested;
    dynamic_array<ShaderKeywordSet> variants;
    dynamic_array<ShaderKeywordSet> failed;
    // Index into variants, or -1 when no candidate is left.
    int expected;
};
} // namespace

TEST(VariantSelection, BestPartialMatchWins)
{
    // The expected results fit a score of one point per wanted keyword and minus 16 per unwanted
    // one. In the first case {A} scores 1, {A, B, C} scores 2 - 16 = -14 and the empty set 0, so
    // index 0 wins. A score of -16 must still beat having no candidate, or the case with a single
    // unwanted keyword would give -1.
    const SelectionCase cases[] = {
        {"extra keywords cost 16 each", Keywords({A, B}),
         Sets({Keywords({A}), Keywords({A, B, C}), Keywords({})}), Sets({}), 0},
        {"nothing requested prefers none", Keywords({}), Sets({Keywords({A}), Keywords({})}), Sets({}), 1},
        {"ties go to the earlier", Keywords({A, B}), Sets({Keywords({A}), Keywords({B})}), Sets({}), 0},
        {"a failed set never wins", Keywords({A, B}), Sets({Keywords({A}), Keywords({B})}),
         Sets({Keywords({A})}), 1},
        {"an unwanted keyword still beats nothing", Keywords({}), Sets({Keywords({A})}), Sets({}), 0},
        {"no variants", Keywords({A}), Sets({}), Sets({}), -1},
        {"all failed", Keywords({A}), Sets({Keywords({A})}), Sets({Keywords({A})}), -1},
        {"keywords above 64 count", Keywords({100}), Sets({Keywords({}), Keywords({100})}), Sets({}), 1},
    };
    for (const SelectionCase& test : cases)
        EXPECT_EQ(Program::SelectSubProgramIndex(test.requested, test.variants, test.failed), test.expected)
            << test.description;
}

TEST(VariantSelection, AProgramWithoutVariantsYieldsNothing)
{
    ShaderTestDevice device;
    auto* program = NewShaderObject<Program>(0, kVertexStage);
    ShaderKeywordSet chosen;
    // Starts at a value other than kStatusFine, so the check below proves that the call writes it.
    int status = -1;
    EXPECT_EQ(program->GetSubProgram(Keywords({A}), chosen, status), nullptr);
    EXPECT_EQ(status, Program::kStatusFine);
    EXPECT_FALSE(program->HasSubPrograms());
    program->Release(kMemShader);
}

TEST(VariantSelection, AFailingVariantIsNotChosenAgainAndTheNextBestIs)
{
    ShaderTestDevice device;
    device.unsupportedSources = {"a"};
    Program* program = MakeProgram(kVertexStage, {{"a", Keywords({A})}, {"none", Keywords({})}});

    ShaderKeywordSet chosen;
    int status = -1;
    // {A} matches one requested keyword and is tried first. The failing call reports the set that
    // failed in chosen and does not move on to the next variant itself; the caller has to ask
    // again.
    program->GetSubProgram(Keywords({A, B}), chosen, status);
    EXPECT_EQ(status, Program::kStatusVariantFailed);
    EXPECT_EQ(chosen, Keywords({A}));

    SubProgram* next = program->GetSubProgram(Keywords({A, B}), chosen, status);
    ASSERT_NE(next, nullptr);
    EXPECT_EQ(status, Program::kStatusFine);
    EXPECT_EQ(next->keywords, Keywords({}));
    // Cached: no further program is made for the same request.
    const int created = device.programsCreated;
    // The cache is keyed by the requested set {A, B}, not by the chosen empty set, so a repeated
    // request returns the same object.
    EXPECT_EQ(program->GetSubProgram(Keywords({A, B}), chosen, status), next);
    EXPECT_EQ(device.programsCreated, created);
    program->Release(kMemShader);
}

TEST(VariantSelection, WithoutARendererNothingIsMarkedFailed)
{
    ShaderTestDevice device;
    device.SetRendererForTest(kGfxRendererNoneSelected);
    device.failingSources = {"a"};
    Program* program = MakeProgram(kVertexStage, {{"a", Keywords({A})}});
    ShaderKeywordSet chosen;
    int status = -1;
    // With no renderer selected, a variant the device is told to fail is still returned and its
    // keyword set stays selectable.
    EXPECT_NE(program->GetSubProgram(Keywords({A}), chosen, status), nullptr);
    EXPECT_EQ(status, Program::kStatusFine);
    EXPECT_TRUE(program->failedKeywordSets.empty());
    program->Release(kMemShader);
}

TEST(VariantSelection, CacheKeepsEveryRequestedSetThroughGrowth)
{
    SubProgramCache cache;
    std::vector<SubProgram*> values;
    for (int i = 0; i < 300; ++i)
    {
        // i = 5 and i = 133 both enable keywords 5 and 35, so without the change to words[3] the
        // later insert would repeat an earlier key. Finding each of them again needs a comparison
        // of the whole set, not just of the hashed part.
        ShaderKeywordSet key = Keywords({i % 128, (i * 7) % 128});
        key.words[3] ^= static_cast<uint32_t>(i) << 8; // distinct beyond the hashed words
        // Made-up, distinct addresses from 16 to 4800. The test compares them but never
        // dereferences them, and none is null, so a hit cannot be confused with the initial value
        // below.
        cache.Insert(key, reinterpret_cast<SubProgram*>(static_cast<uintptr_t>(i + 1) * 16));
    }
    EXPECT_EQ(cache.GetCount(), 300u);
    // 300 entries in more than 600 buckets means the table is kept less than half full.
    EXPECT_GT(cache.GetBucketCount(), 600u);
    for (int i = 0; i < 300; ++i)
    {
        ShaderKeywordSet key = Keywords({i % 128, (i * 7) % 128});
        key.words[3] ^= static_cast<uint32_t>(i) << 8;
        SubProgram* value = nullptr;
        ASSERT_TRUE(cache.Find(key, value)) << i;
        EXPECT_EQ(value, reinterpret_cast<SubProgram*>(static_cast<uintptr_t>(i + 1) * 16));
    }
    // The set that marks empty buckets is never taken for an entry.
    ShaderKeywordSet marker;
    marker.words[0] = marker.words[1] = 0xFFFFFFFFu;
    cache.Insert(marker, nullptr);
    SubProgram* value = nullptr;
    EXPECT_FALSE(cache.Find(marker, value));
    cache.Clear();
    EXPECT_EQ(cache.GetBucketCount(), 32u);
    // Index 0 twice is the key inserted for i = 0, so this lookup would succeed if Clear had left
    // entries behind.
    EXPECT_FALSE(cache.Find(Keywords({0, 0}), value));
}

namespace
{
// The getter registered in SetUp is a plain function without an argument, so it reaches the error
// pass through this global.
Pass* g_ErrorPass = nullptr;
Pass* GetTestErrorPass()
{
    return g_ErrorPass;
}

// Gives each test a device, an empty pass and a registered error pass with one variant per stage.
// The requested keywords start as {A, B}. TearDown releases the error pass, but each test releases
// its own pass.
class PassSelection : public ::testing::Test
{
protected:
    void SetUp() override
    {
        g_ErrorPass = NewShaderObject<Pass>(Pass::kNormal);
        GiveProgram(*g_ErrorPass, kVertexStage, MakeProgram(kVertexStage, {{"error v", Keywords({})}}));
        GiveProgram(*g_ErrorPass, kFragmentStage, MakeProgram(kFragmentStage, {{"error f", Keywords({})}}));
        SetErrorShaderPassGetter(&GetTestErrorPass);
        global.keywords = Keywords({A, B});
    }
    void TearDown() override
    {
        // The getter goes first, so that it can no longer hand out the pass released next.
        SetErrorShaderPassGetter(nullptr);
        g_ErrorPass->Release();
        std::vector<Shader*> rechecks, switches;
        // Empties the pending lists, which outlive the fixture; a shader queued by one test would
        // otherwise turn up in the next.
        TakePendingShaderChanges(rechecks, switches);
    }
    void Select(SubProgram* out[kStageSlotCount]) { pass->state.SelectSubPrograms(shader, out, global); }

    ShaderTestDevice device;
    GlobalShaderState global;
    // Stands for a shader by address alone: the tests compare this pointer with the queued ones
    // and never read a Shader through it.
    Shader* shader = reinterpret_cast<Shader*>(&device);
    Pass* pass = NewShaderObject<Pass>(Pass::kNormal);
};
} // namespace

TEST_F(PassSelection, EachStageGetsItsBestVariant)
{
    GiveProgram(*pass, kVertexStage, MakeProgram(kVertexStage, {{"v", Keywords({})}, {"vA", Keywords({A})}}));
    GiveProgram(*pass, kFragmentStage,
                MakeProgram(kFragmentStage, {{"fB", Keywords({B})}, {"f", Keywords({})}}));
    SubProgram* out[kStageSlotCount];
    Select(out);
    ASSERT_NE(out[kVertexStage], nullptr);
    ASSERT_NE(out[kFragmentStage], nullptr);
    EXPECT_EQ(out[kVertexStage]->keywords, Keywords({A}));
    EXPECT_EQ(out[kFragmentStage]->keywords, Keywords({B}));
    // A slot without a program yields null.
    EXPECT_EQ(out[0], nullptr);
    pass->Release();
}

TEST_F(PassSelection, AVariantPickedBeforeAFailureIsNotUsedAfterItsRemoval)
{
    // The vertex variant for exactly the requested set is picked (and
    // cached) first; the fragment stage then fails, which marks the requested
    // set failed and removes that vertex variant: the pass must not draw with it.
    device.unsupportedSources = {"fA"};
    GiveProgram(*pass, kVertexStage,
                MakeProgram(kVertexStage, {{"vAB", Keywords({A, B})}, {"v", Keywords({})}}));
    GiveProgram(*pass, kFragmentStage,
                MakeProgram(kFragmentStage, {{"fA", Keywords({A})}, {"f", Keywords({})}}));
    SubProgram* out[kStageSlotCount];
    Select(out);
    ASSERT_NE(out[kVertexStage], nullptr);
    ASSERT_NE(out[kFragmentStage], nullptr);
    // First round: the vertex stage scores 2 with {A, B}, then the fragment stage fails on {A}.
    // The vertex stage has to be chosen again, and only its empty set is left.
    EXPECT_EQ(out[kVertexStage]->keywords, Keywords({}));
    EXPECT_EQ(out[kFragmentStage]->keywords, Keywords({}));
    EXPECT_EQ(pass->state.programs[kVertexStage]->subPrograms.size(), 1u);
    EXPECT_FALSE(pass->state.broken);
    pass->Release();
}

TEST_F(PassSelection, WhenEveryVariantFailsThePassDrawsWithTheErrorShaderAndTheShaderIsQueued)
{
    device.unsupportedSources = {"v1", "v2"};
    GiveProgram(*pass, kVertexStage,
                MakeProgram(kVertexStage, {{"v1", Keywords({A})}, {"v2", Keywords({})}}));
    SubProgram* out[kStageSlotCount];
    Select(out);
    EXPECT_TRUE(pass->state.broken);
    ASSERT_NE(out[kVertexStage], nullptr);
    EXPECT_EQ(out[kVertexStage], g_ErrorPass->state.programs[kVertexStage]->subPrograms[0]);
    // The pass has no fragment program of its own, yet the error pass supplies both stages, so
    // they match each other.
    EXPECT_EQ(out[kFragmentStage], g_ErrorPass->state.programs[kFragmentStage]->subPrograms[0]);

    std::vector<Shader*> rechecks, switches;
    TakePendingShaderChanges(rechecks, switches);
    // A pass that ran out of variants asks for a recheck of its shader, not for a switch to the
    // error shader.
    EXPECT_EQ(rechecks, std::vector<Shader*>{shader});
    EXPECT_TRUE(switches.empty());
    pass->Release();
}

TEST_F(PassSelection, AGlslFragmentStageWithoutAVertexStageSwitchesTheShaderToTheErrorShader)
{
    GiveProgram(*pass, kFragmentStage, MakeProgram(kFragmentStage, {{"f", Keywords({})}}));
    SubProgram* out[kStageSlotCount];
    Select(out);
    // The second selection hits the same condition, but the shader must be queued once only.
    Select(out);
    EXPECT_EQ(out[kFragmentStage], g_ErrorPass->state.programs[kFragmentStage]->subPrograms[0]);
    std::vector<Shader*> rechecks, switches;
    TakePendingShaderChanges(rechecks, switches);
    EXPECT_TRUE(rechecks.empty());
    EXPECT_EQ(switches, std::vector<Shader*>{shader});
    pass->Release();
}

TEST_F(PassSelection, AProgramWithoutVariantsBreaksThePassInsteadOfBeingStored)
{
    auto* empty = NewShaderObject<Program>(0, kVertexStage);
    // The pass takes no program here, and GiveProgram drops the test's reference, so the test must
    // not use the pointer afterwards.
    GiveProgram(*pass, kVertexStage, empty);
    EXPECT_TRUE(pass->state.broken);
    EXPECT_EQ(pass->state.programs[kVertexStage], nullptr);
    pass->Release();
}

TEST_F(PassSelection, AChoiceMadeBeforeFollowsTheKeywordsAndTheVariantsLeft)
{
    GiveProgram(*pass, kVertexStage, MakeProgram(kVertexStage, {{"v", Keywords({})}, {"vA", Keywords({A})}}));
    GiveProgram(*pass, kFragmentStage, MakeProgram(kFragmentStage, {{"f", Keywords({})}}));
    // Pairs of requested and expected sets, drawn in turn with one pass so that a remembered
    // choice meets both an unchanged and a changed request. For {B} the variant {A} scores -16 and
    // the empty set 0.
    const std::pair<ShaderKeywordSet, ShaderKeywordSet> draws[] = {
        {Keywords({A, B}), Keywords({A})}, {Keywords({A, B}), Keywords({A})}, {Keywords({B}), Keywords({})},
        {Keywords({A}), Keywords({A})},    {Keywords({}), Keywords({})},
    };
    SubProgram* out[kStageSlotCount];
    for (const auto& [requested, chosen] : draws)
    {
        global.keywords = requested;
        Select(out);
        ASSERT_NE(out[kVertexStage], nullptr);
        EXPECT_EQ(out[kVertexStage]->keywords, chosen);
    }

    // The variant chosen last time is removed: the next draw must not use it.
    global.keywords = Keywords({A});
    // Makes {A} the remembered choice. The variant is then removed directly on the program, so the
    // pass has to notice the change by itself.
    Select(out);
    pass->state.programs[kVertexStage]->RemoveVariants(Sets({Keywords({A})}));
    Select(out);
    ASSERT_NE(out[kVertexStage], nullptr);
    EXPECT_EQ(out[kVertexStage]->keywords, Keywords({}));
    EXPECT_EQ(out[kVertexStage], pass->state.programs[kVertexStage]->subPrograms[0]);
    pass->Release();
}
