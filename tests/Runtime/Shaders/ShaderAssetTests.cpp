/*
 * Takes shaders made from source text through loading, drawing, failing, writing and lookup, and
 * judges them by the device's recorded calls and by the channel sets that drawing returns. A
 * failure met while drawing is only queued, and Shader::ProcessPendingShaderChanges later replaces
 * the shader's runtime form, so tests that expect such a change draw first and process afterwards.
 * Tests that compare against the default shader install an error shader beforehand.
 */
#include "Runtime/Serialize/ObjectMemoryCopy.h"
#include "Runtime/Shaders/GlobalShaderState.h"
#include "Runtime/Shaders/ImmediateModeSetPassRecord.h"
#include "Runtime/Shaders/ShaderKeywords.h"
#include "Runtime/Shaders/ShaderLookup.h"
#include "Runtime/Shaders/Shaderform/ErrorShaderFallback.h"
#include "Runtime/Shaders/Shaderform/Pass.h"
#include "Runtime/Shaders/Shaderform/Program.h"
#include "Runtime/Shaders/Shaderform/SubProgram.h"
#include "Runtime/Shaders/Shaderform/SubShader.h"
#include "tests/Runtime/Shaders/ShaderAssetFixture.h"

#include <gmock/gmock.h>

#include <cstring>

using namespace Shaderform;
using ::testing::HasSubstr;

namespace
{
const std::string kErrorShader =
    "Shader \"Hidden/Error\" { SubShader { Pass { " + Programs("error") + "} } }";

// The body goes into the single pass of a single subshader, so Draw reaches it with its default
// subshader index.
std::string OnePassShader(const std::string& name, const std::string& passBody)
{
    return "Shader \"" + name + "\" { SubShader { Pass { " + passBody + "} } }";
}

// A vertex program with variants for none, {A, B, C} and {A}: none is made at
// load, the others on first use.
std::string KeywordVariants(const std::string& prefix)
{
    // The prefix goes in front of every program source, so a recorded call such as
    // CreateGpuProgram(vA) tells both the shader and the variant.
    return "Program \"vp\" { SubProgram \"gles3 \" { \"" + prefix +
           "none\" } SubProgram \"gles3 \" { Keywords { \"A\" \"B\" \"C\" } \"" + prefix +
           "ABC\" } SubProgram \"gles3 \" { Keywords { \"A\" } \"" + prefix +
           "A\" } } Program \"fp\" { SubProgram \"gles3 \" { \"" + prefix + "f\" } } ";
}

class ShaderTest : public ShaderAssetTest
{
protected:
    // Applies the first pass of a subshader with the keywords in m_Requested and returns the
    // channels it is drawn with, or null when the pass draws nothing.
    const BindingSlotSet* Draw(Shader& shader, int subShader = 0)
    {
        GlobalShaderState& global = GetGlobalShaderState();
        global.keywords = m_Requested;
        // The pass is looked up again on each call because reparsing or processing pending changes
        // can replace the runtime form. A pass kept from before would belong to the old one.
        Pass& pass = *shader.GetRuntimeShader()->subShaders[subShader]->passes[0];
        return pass.ApplyPass(0, nullptr, global, &shader);
    }
    // Drawing with the error shader is recognised by pointer identity: the channel set of its
    // first vertex variant is the one ApplyPass returns. The default runtime shader must already
    // be loaded.
    const BindingSlotSet* ErrorShaderChannels() const
    {
        return &GetDefaultRuntimeShaderPass().state.programs[kVertexStage]->subPrograms[0]->channels;
    }
    static Pass& GetDefaultRuntimeShaderPass()
    {
        return *Shader::GetDefaultRuntimeShader()->subShaders[0]->passes[0];
    }

    std::vector<std::string> TakeCalls()
    {
        // Swapping empties the device's log, so the next check sees only calls made after this
        // one. Tests also call this just to drop what loading recorded.
        std::vector<std::string> calls;
        calls.swap(m_Device.calls);
        return calls;
    }

    // Starts with no keywords enabled, so tests that leave it alone ask for the plain variant.
    ShaderKeywordSet m_Requested;
};

TEST_F(ShaderTest, RequestedKeywordsPickTheClosestVariantAndAFailedOneIsNotChosenAgain)
{
    InstallErrorShader(kErrorShader);
    // With A and B requested, {A} matches one keyword and brings nothing extra, {A, B, C} would
    // bring in C, which was not asked for, and the variant without keywords matches none.
    m_Requested.Enable(ShaderKeywords::GetIndex("A"));
    m_Requested.Enable(ShaderKeywords::GetIndex("B"));
    Shader* shader = MakeShader(OnePassShader("Variants", KeywordVariants("v")));
    ASSERT_TRUE(shader->IsSupported());
    TakeCalls();
    Draw(*shader);
    EXPECT_THAT(TakeCalls(), ::testing::Contains("CreateGpuProgram(vA)")) << "{A} over {A, B, C} and none";

    m_Device.unsupportedSources = {"wA"};
    Shader* failing = MakeShader(OnePassShader("Failing", KeywordVariants("w")));
    TakeCalls();
    EXPECT_NE(Draw(*failing), ErrorShaderChannels()) << "the next best variant draws";
    const Program& vertex =
        *failing->GetRuntimeShader()->subShaders[0]->passes[0]->state.programs[kVertexStage];
    // Three variants were loaded, and removing the failed one leaves two. The later draw therefore
    // cannot pick it and does not try to create it again.
    EXPECT_EQ(vertex.subPrograms.size(), 2u) << "the failed variant is gone";
    TakeCalls();
    Draw(*failing);
    EXPECT_THAT(TakeCalls(), ::testing::Not(::testing::Contains("CreateGpuProgram(wA)")));
}

TEST_F(ShaderTest, AShaderWhoseEveryVariantFailsMovesToTheErrorShaderOnce)
{
    InstallErrorShader(kErrorShader);
    // No program at all: the variant stays until drawing finds it failing.
    m_Device.failingSources = {"only-vp"};
    Shader* shader = MakeShader(OnePassShader("Failing", Programs("only")));
    // The first subshader shares the failing vertex source "only-vp", while the second one works,
    // so this shader has something to fall back on.
    Shader* kept = MakeShader("Shader \"Kept\" { SubShader { Pass { " + Programs("only") +
                              "} } SubShader { Pass { " + Programs("good") + "} } }");
    ASSERT_NE(shader->GetRuntimeShader(), Shader::GetDefaultRuntimeShader()) << m_Log.TakeConsoleText();

    EXPECT_EQ(Draw(*shader), ErrorShaderChannels()) << "drawn with the error shader's programs";
    // The first draw found the failure and used the error shader's programs. Until the queue is
    // processed, the same pass returns null.
    EXPECT_EQ(Draw(*shader), nullptr) << "the broken pass draws nothing until the change is made";
    EXPECT_EQ(Draw(*kept), ErrorShaderChannels());
    EXPECT_NE(shader->GetRuntimeShader(), Shader::GetDefaultRuntimeShader())
        << "nothing changes while drawing";

    Shader::ProcessPendingShaderChanges();
    EXPECT_EQ(shader->GetRuntimeShader(), Shader::GetDefaultRuntimeShader());
    EXPECT_FALSE(shader->IsSupported());
    ASSERT_TRUE(kept->IsSupported()) << "a further subshader still runs";
    // The broken subshader is removed, so the working one moves from index 1 to index 0 and
    // becomes the active one. The draw below reaches it with the default index.
    ASSERT_EQ(kept->GetRuntimeShader()->subShaders.size(), 1u);
    EXPECT_EQ(kept->GetRuntimeShader()->activeSubShader, 0);
    EXPECT_NE(Draw(*kept), ErrorShaderChannels());

    // Queued again (twice): already on the error shader, nothing happens.
    QueueErrorShaderSwitch(shader);
    QueueErrorShaderSwitch(shader);
    Shader::ProcessPendingShaderChanges();
    EXPECT_EQ(shader->GetRuntimeShader(), Shader::GetDefaultRuntimeShader());
}

TEST_F(ShaderTest, AShaderGoingAwayLeavesThePendingLists)
{
    InstallErrorShader(kErrorShader);
    Shader* shader = MakeShader(OnePassShader("Gone", Programs("gone")));
    // The shader is put on both pending lists before it is deleted. There is nothing to compare
    // afterwards: the test passes if processing the lists does not touch the deleted object.
    QueueErrorShaderSwitch(shader);
    QueueSubShaderRecheck(shader);
    DeleteSingleObject(shader);
    Shader::ProcessPendingShaderChanges();
}

TEST_F(ShaderTest, UnsupportedSourceFallsToTheDefaultShaderUntilAValidOne)
{
    InstallErrorShader(kErrorShader);
    // Drops whatever installing the error shader logged, so that the exact comparison below sees
    // just the one warning.
    m_Log.TakeConsoleText();
    Shader* shader = Make<Shader>();
    // The unknown cull mode makes the source fail, but the name has been read by then and appears
    // in the warning.
    EXPECT_FALSE(shader->SetScriptText("Shader \"Bad\" { SubShader { Pass { Cull Nowhere } } }"));
    EXPECT_EQ(m_Log.TakeConsoleText(), "WARNING: Shader Unsupported: 'Bad' - Setting to default shader.\n");
    EXPECT_FALSE(shader->IsSupported());
    EXPECT_EQ(shader->GetRuntimeShader(), Shader::GetDefaultRuntimeShader());
    // Landing on the default shader is not final: a valid source set later gives the shader its
    // own form and name.
    EXPECT_TRUE(shader->SetScriptText(OnePassShader("Good", Programs("good"))));
    EXPECT_STREQ(shader->GetName(), "Good");
}

// Shaders loaded before the device exists (the graphics settings' come with
// the first global managers) have nothing to compile for: they are neither
// reported unsupported nor left on the default shader, but parsed at their
// first use once there is a device.
TEST_F(ShaderTest, AShaderLoadedBeforeTheDeviceIsParsedAtItsFirstUseAfter)
{
    InstallErrorShader(kErrorShader);
    m_Log.TakeConsoleText();
    // Without a device, setting the source leaves the shader marked as needing a parse and logs
    // nothing.
    SetGfxDevice(nullptr);
    Shader* shader = Make<Shader>();
    shader->SetScriptText(OnePassShader("Early", Programs("early")));
    EXPECT_EQ(m_Log.TakeConsoleText(), "");
    EXPECT_TRUE(shader->NeedsParse());
    // The device has to be back before ParseIfNeeded, which does the parse that was put off.
    SetGfxDevice(&m_Device);
    ASSERT_NE(shader->ParseIfNeeded(), nullptr);
    EXPECT_FALSE(shader->NeedsParse());
    EXPECT_TRUE(shader->IsSupported());
    EXPECT_EQ(shader->GetNameString(), "Early");
    EXPECT_EQ(m_Log.TakeConsoleText(), "");
}

TEST_F(ShaderTest, AWrittenShaderReadsBackBakedWithoutCompiledVariants)
{
    Shader* shader = MakeShader(OnePassShader("Written", Programs("w")));
    Shader* other = Make<Shader>();
    // The dependency is an otherwise empty shader, since what is compared after reading is the
    // reference to it.
    shader->GetDependencies().push_back(PPtr<Shader>(other));
    dynamic_array<uint8_t> bytes;
    WriteObjectToVector(*shader, bytes);
    Shader* copy = Make<Shader>();
    ReadObjectFromVector(*copy, bytes);
    EXPECT_TRUE(copy->IsDerivedFrom(ClassID::TextAsset));
    // The object that was read counts as baked although it has no compiled variants, and its
    // source text is still there.
    EXPECT_TRUE(copy->IsBaked());
    EXPECT_TRUE(copy->GetSubProgramBlob().empty());
    EXPECT_EQ(copy->GetScriptText(), shader->GetScriptText());
    EXPECT_THAT(copy->GetDependencies(), ::testing::ElementsAre(PPtr<Shader>(other)));
}

TEST_F(ShaderTest, StoredSizesBeyondTheBytesPresentLeaveTheBlobEmpty)
{
    Shader* shader = Make<Shader>();
    shader->SetScriptText("abc");
    dynamic_array<uint8_t> bytes;
    WriteObjectToVector(*shader, bytes);
    // Name, source and path: three padded strings; then the blob's sizes.
    const size_t sizes = 4 + 8 + 4;
    auto put = [&](size_t at, uint32_t value) { std::memcpy(bytes.data() + at, &value, sizeof(value)); };
    struct Case
    {
        uint32_t decompressedSize;
        uint32_t storedCount;
    };
    // The cases are a huge decompressed size with no stored bytes, a stored count far beyond the
    // data, and both at once. In each of them reading has to finish with an empty blob.
    for (const Case& c : {Case{0xFFFFFFF0u, 0}, Case{100, 0x7FFFFFFFu}, Case{0xFFFFFFF0u, 0xFFFFFFF0u}})
    {
        put(sizes, c.decompressedSize);
        put(sizes + 4, c.storedCount);
        Shader* copy = Make<Shader>();
        ReadObjectFromVector(*copy, bytes);
        EXPECT_TRUE(copy->GetSubProgramBlob().empty()) << c.decompressedSize << " " << c.storedCount;
        // What follows the altered sizes may be read from a shifted position, so the dependency
        // count is only bounded, not fixed.
        EXPECT_LT(copy->GetDependencies().size(), 2u);
    }
}

TEST_F(ShaderTest, ShadowCasterPassComesFromTheSubShaderOrAcrossTheShader)
{
    Shader* shader = MakeShader("Shader \"Shadows\" {"
                                " SubShader { Pass { " +
                                Programs("a") +
                                "} }"
                                " SubShader { Pass { " +
                                Programs("b") + "} Pass { Tags { \"LightMode\" = \"ShadowCaster\" } " +
                                Programs("c") + "} } }");
    int index = -1;
    const Pass* first = shader->GetShadowCasterPass(0, index);
    const Pass* own = shader->GetRuntimeShader()->subShaders[1]->passes[1];
    EXPECT_EQ(first, own) << "found across all subshaders";
    // The index is not the pass's place among all three passes of the shader, which would be 2.
    EXPECT_EQ(index, 1);
    EXPECT_EQ(shader->GetShadowCasterPass(1, index), own);
    // Turning shadows off for a subshader also stops the search in the others, so the pass found a
    // moment ago is no longer returned.
    shader->GetRuntimeShader()->subShaders[0]->castsShadows = false;
    EXPECT_EQ(shader->GetShadowCasterPass(0, index), nullptr);
}

TEST_F(ShaderTest, BakedShaderFindsOnlyItsRecordedDependencies)
{
    Shader* legacy = MakeShader(OnePassShader("Legacy Shaders/Diffuse", Programs("legacy")));
    Shader* listed = MakeShader(OnePassShader("Listed", Programs("listed")));
    std::vector<PPtr<Shader>> dependencies{PPtr<Shader>(listed), PPtr<Shader>(legacy)};
    // With the flag set, the dependency list is all that is searched. The next lookups show that
    // old names are still translated and that the list does not grow.
    const ShaderLookup baked{&dependencies, true};
    EXPECT_EQ(FindShaderByName("Listed", baked), listed);
    EXPECT_EQ(FindShaderByName("Diffuse", baked), legacy) << "old built-in names are understood";
    MakeShader(OnePassShader("Unlisted", Programs("unlisted")));
    EXPECT_EQ(FindShaderByName("Unlisted", baked), nullptr) << "even when the mapper knows it";
    EXPECT_EQ(dependencies.size(), 2u);

    std::vector<PPtr<Shader>> recorded;
    // With the flag clear, the search goes through the mapper and adds what it finds to the list.
    // A second lookup of the same name adds no duplicate.
    const ShaderLookup global{&recorded, false};
    EXPECT_EQ(FindShaderByName("Listed", global), listed);
    EXPECT_EQ(FindShaderByName("Listed", global), listed);
    EXPECT_THAT(recorded, ::testing::ElementsAre(PPtr<Shader>(listed))) << "recorded once";
}
} // namespace

TEST_F(ShaderTest, AScriptSetPassRecordForgetsChannelsWhoseRuntimeFormGoes)
{
    InstallErrorShader(kErrorShader);
    Shader* shader = MakeShader(OnePassShader("Recorded", Programs("rec")));
    Shader* other = MakeShader(OnePassShader("Other", Programs("other")));
    // This is a reference to the shared record, so the checks below see each change as it happens.
    ImmediateModeSetPassRecord& record = GetImmediateModeSetPassRecord();

    // Parsed again: the channels went with the old form, the shader stays.
    RecordScriptSetPass(shader, Draw(*shader));
    ASSERT_NE(record.channels, nullptr);
    other->SetScriptText(OnePassShader("Other", Programs("other2")));
    EXPECT_NE(record.channels, nullptr) << "another shader's change leaves it";
    shader->SetScriptText(OnePassShader("Recorded", Programs("rec2")));
    EXPECT_EQ(record.channels, nullptr);
    // Only the channels are forgotten, because the shader object still exists and its id stays
    // valid.
    EXPECT_EQ(record.shaderInstanceID, shader->GetInstanceID());

    // Its subshaders rechecked, or moved to the error shader: its form
    // changes too.
    RecordScriptSetPass(shader, Draw(*shader));
    QueueSubShaderRecheck(shader);
    Shader::ProcessPendingShaderChanges();
    EXPECT_EQ(record.channels, nullptr);
    // The recheck keeps the shader supported, so it can be drawn and recorded again before the
    // switch to the error shader.
    ASSERT_TRUE(shader->IsSupported());
    RecordScriptSetPass(shader, Draw(*shader));
    QueueErrorShaderSwitch(shader);
    Shader::ProcessPendingShaderChanges();
    EXPECT_EQ(record.channels, nullptr);

    // Gone: the whole record is cleared.
    RecordScriptSetPass(other, Draw(*other));
    // Deletion differs from a changed form: the id is reset to 0 along with the channels, as there
    // is no shader left to refer to.
    DeleteSingleObject(other);
    EXPECT_EQ(record.shaderInstanceID, 0);
    EXPECT_EQ(record.channels, nullptr);
}
