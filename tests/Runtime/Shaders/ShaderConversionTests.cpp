/*
 * Runs ShaderLab source through parsing and conversion, then checks the resulting runtime shader,
 * the recorded errors and the console text. Some tests work on Shader assets, which refer to each
 * other by registered name; others call Convert, which goes straight from text to a RuntimeShader
 * that the test frees with DeleteShaderObject. Problems surface in two places: the ShaderErrorList
 * handed to Convert and the log held by m_Log. A shader named by UsePass or Fallback has to be
 * registered before the text naming it is converted, or the lookup fails.
 */
#include "Runtime/Serialize/FastPropertyName.h"
#include "Runtime/Serialize/ObjectMemoryCopy.h"
#include "Runtime/Shaders/GlobalShaderState.h"
#include "Runtime/Shaders/ShaderPropertySheet.h"
#include "Runtime/Shaders/Shaderform/Pass.h"
#include "Runtime/Shaders/Shaderform/ShaderConversion.h"
#include "Runtime/Shaders/Shaderform/ShaderObjectMemory.h"
#include "Runtime/Shaders/Shaderform/SubShader.h"
#include "tests/Runtime/Shaders/ShaderAssetFixture.h"

#include <gmock/gmock.h>

using namespace Shaderform;
using ::testing::HasSubstr;

namespace
{
// Values expected in state.lightMode for the tags ForwardBase and Vertex. They are not positions
// in pathSubShader, which has its own numbering.
constexpr int kForwardBase = 4;
constexpr int kVertexLit = 1;

// The pass is written "Shared" but has to be referenced as SHARED, since names are stored
// upper-cased. The second pass shows that UsePass takes the one named pass and not the whole
// SubShader.
const std::string kOtherShader = "Shader \"Test/Other\" { SubShader {"
                                 " Pass { Name \"Shared\" Tags { \"LightMode\" = \"ForwardBase\" } " +
                                 Programs("other") + "} Pass { Name \"Unused\" " + Programs("unused") +
                                 "} } }";
// Its Vertex light mode repeats that of the main shader's second SubShader, so two SubShaders
// compete for the same entry in pathSubShader.
const std::string kFallbackShader = "Shader \"Test/Fallback\" { SubShader { Pass { Tags { \"LightMode\" = "
                                    "\"Vertex\" } " +
                                    Programs("fallback") + "} } }";
// Blend takes its source factor from _SrcBlend, so the blend state depends on property values: 5
// by default, or whatever a property sheet supplies.
const std::string kMainShader = "Shader \"Test/Main\" {\n"
                                "Properties { _SrcBlend (\"Source\", Float) = 5 }\n"
                                "SubShader {\n"
                                "  Tags { \"Queue\" = \"Transparent+1\" }\n"
                                "  GrabPass { \"_GrabTex\" }\n"
                                "  Pass { Name \"Base\" Tags { \"LightMode\" = \"ForwardBase\" }\n"
                                "    Blend [_SrcBlend] One " +
                                Programs("main") +
                                "}\n"
                                "  UsePass \"Test/Other/SHARED\"\n"
                                "}\n"
                                "SubShader { Pass { Tags { \"LightMode\" = \"Vertex\" } " +
                                Programs("second") +
                                "} }\n"
                                "Fallback \"Test/Fallback\"\n"
                                "}\n";

class ShaderConversionTest : public ShaderAssetTest
{
protected:
    std::string Messages(const ShaderErrorList& errors) const
    {
        std::string all;
        for (const ShaderErrorList::Record& record : errors.GetRecords())
            all +=
                std::to_string(record.line) + (record.warning ? " warning: " : ": ") + record.message + "\n";
        return all;
    }

    // Parses and converts without a shader asset, as a baked-less load does.
    RuntimeShader* Convert(const std::string& text, ShaderErrorList& errors)
    {
        std::unique_ptr<ParserShader> tree;
        // The parse tree is destroyed on return, so callers work with the runtime shader alone.
        // The result is null when parsing fails or no SubShader is usable.
        return ParseShader(text.data(), text.size(), {&m_Dependencies, false}, tree, errors, 11, nullptr);
    }

    // Filled through the pointer that Convert passes on. Each test starts with an empty list, but
    // several Convert calls within one test share it.
    std::vector<PPtr<Shader>> m_Dependencies;
};

TEST_F(ShaderConversionTest, FixtureShaderBuildsItsTree)
{
    // The two referenced shaders come first because main looks them up by name while it is being
    // converted.
    Shader* other = MakeShader(kOtherShader);
    Shader* fallback = MakeShader(kFallbackShader);
    Shader* main = MakeShader(kMainShader);
    ASSERT_TRUE(main->IsSupported()) << m_Log.TakeConsoleText();
    EXPECT_EQ(main->GetNameString(), "Test/Main");
    const RuntimeShader& runtime = *main->GetRuntimeShader();

    ASSERT_EQ(runtime.subShaders.size(), 3u) << "two of its own, then the fallback's";
    // The Transparent queue is 3000 in ShaderLab, so "Transparent+1" gives 3001.
    EXPECT_EQ(runtime.queue, 3001);
    const SubShader& first = *runtime.subShaders[0];
    // Passes keep their source order: the GrabPass, then "Base", then the one brought in by
    // UsePass.
    ASSERT_EQ(first.passCount, 3);
    EXPECT_EQ(first.passes[0]->kind, Pass::kGrab);
    EXPECT_EQ(first.passes[0]->grabTextureName, FastPropertyName("_GrabTex").index);
    EXPECT_EQ(first.passes[1]->name, "BASE");
    EXPECT_EQ(first.passes[1]->state.lightMode, kForwardBase);
    EXPECT_EQ(runtime.subShaders[1]->passes[0]->state.lightMode, kVertexLit);
    // Each entry is the index of the SubShader chosen for that path, or -1 for none. Entry 0 holds
    // 1, the Vertex SubShader of main itself, although the fallback's SubShader at index 2 has the
    // same light mode: the earlier one wins. Entry 2 holds 0, the ForwardBase SubShader.
    const int expectedPaths[] = {1, -1, 0, -1, -1};
    EXPECT_THAT(runtime.pathSubShader, ::testing::ElementsAreArray(expectedPaths));

    Pass* shared = first.passes[2];
    EXPECT_EQ(shared, other->GetRuntimeShader()->subShaders[0]->passes[0]) << "UsePass shares the pass";
    EXPECT_EQ(shared->refCount, 2);
    // Fallback SubShaders are appended after the shader's own, and their passes are shared by
    // pointer, not copied.
    EXPECT_EQ(runtime.subShaders[2]->passes[0], fallback->GetRuntimeShader()->subShaders[0]->passes[0]);
    // Both kinds of reference are recorded, the UsePass shader ahead of the fallback.
    EXPECT_THAT(main->GetDependencies(), ::testing::ElementsAre(PPtr<Shader>(other), PPtr<Shader>(fallback)));

    // Deleting the shader that defined the pass drops one of its two references. The reads below
    // go through the same pointer, so they depend on main still holding the other.
    DeleteSingleObject(other);
    EXPECT_EQ(shared->refCount, 1) << "the user of the pass keeps it";
    EXPECT_EQ(shared->name, "SHARED");
    EXPECT_EQ(shared->state.lightMode, kForwardBase);

    // The blend factor follows the property the material gives it.
    const Pass& base = *first.passes[1];
    ShaderPropertySheet local(kMemShader);
    local.SetFloat(FastPropertyName("_SrcBlend"), 2.0f);
    const ShaderPropertySheet& global = *GetGlobalShaderState().properties;
    // Only properties that feed render state are listed here; they are the ones whose values go
    // into the state key.
    ASSERT_THAT(runtime.stateProperties, ::testing::ElementsAre(FastPropertyName("_SrcBlend").index));
    const int key = PassState::ComputeStateKey(runtime.stateProperties, &local, &global);
    // State objects are created per key, so this has to run before FindStateObjects can return
    // anything for that key.
    main->GetRuntimeShader()->CreateStateObjects(key, &local, &global);
    ASSERT_NE(base.state.FindStateObjects(key), nullptr);
    EXPECT_EQ(base.state.FindStateObjects(key)->blendValues.srcBlend, 2);
    // With the shader's defaults in place of the local sheet, _SrcBlend is 5 instead of 2. That
    // gives a different key, so both sets of state objects exist side by side in the same pass.
    const int defaultsKey =
        PassState::ComputeStateKey(runtime.stateProperties, runtime.defaultProperties, &global);
    main->GetRuntimeShader()->CreateStateObjects(defaultsKey, runtime.defaultProperties, &global);
    EXPECT_EQ(base.state.FindStateObjects(defaultsKey)->blendValues.srcBlend, 5);
}

TEST_F(ShaderConversionTest, SyntaxErrorGivesNullWithItsLine)
{
    const std::string text = "Shader \"Broken\" {\n"
                             "SubShader {\n"
                             "  Pass {\n"
                             "    Cull Back\n"
                             "  }\n"
                             "}\n"
                             "  Cull Cull Cull\n"
                             "}\n";
    ShaderErrorList errors;
    EXPECT_EQ(Convert(text, errors), nullptr);
    ASSERT_TRUE(errors.HasErrors());
    const ShaderErrorList::Record& record = *errors.GetRecords().begin();
    EXPECT_EQ(record.line, 7);
    EXPECT_THAT(record.message, ::testing::StartsWith("Parse error: syntax error"));
}

// The comparison with the shader's own name is case-sensitive. "Self" is dropped with a warning in
// the error list, while "SELF" counts as another shader: its name is kept, the lookup fails, and
// that failure goes to the console log instead.
TEST_F(ShaderConversionTest, FallbackToItsOwnNameIsRefused)
{
    struct Case
    {
        const char* fallback;
        bool kept;
    };
    for (const Case& c : {Case{"Self", false}, Case{"SELF", true}})
    {
        ShaderErrorList errors;
        const std::string text = "Shader \"Self\" { SubShader { Pass { " + Programs("self") +
                                 "} } Fallback \"" + c.fallback + "\" }";
        RuntimeShader* runtime = Convert(text, errors);
        ASSERT_NE(runtime, nullptr) << Messages(errors);
        EXPECT_EQ(runtime->fallbackName, c.kept ? c.fallback : "") << c.fallback;
        EXPECT_EQ(Messages(errors),
                  c.kept ? "" : "0 warning: can't fallback to the same shader name 'Self'\n");
        DeleteShaderObject(runtime);
    }
    EXPECT_THAT(m_Log.TakeConsoleText(), HasSubstr("Shader 'Self': fallback shader 'SELF' not found\n"));
}

// A UsePass that can't be resolved costs only the SubShader holding it, so the second SubShader
// survives and conversion still succeeds.
TEST_F(ShaderConversionTest, UnresolvableUsePassDropsItsSubShader)
{
    MakeShader(kOtherShader);
    const std::string longName(256, 'n');
    struct Case
    {
        std::string reference;
        bool separationError;
    };
    // The first three can't be split into a usable shader and pass name: no slash, an empty shader
    // part, and a shader part of 256 characters. The other three split properly but name a missing
    // shader or pass, which adds nothing to the error list.
    const Case cases[] = {
        {"NoSlash", true},
        {"/SHARED", true},
        {longName + "/SHARED", true},
        {"Test/Missing/SHARED", false},
        {"Test/Other/Shared", false}, // pass names are stored upper-cased
        {"Test/Other/NOPE", false},
    };
    for (const Case& c : cases)
    {
        ShaderErrorList errors;
        const std::string text = "Shader \"User\" { SubShader { UsePass \"" + c.reference +
                                 "\" } SubShader { Pass { " + Programs("kept") + "} } }";
        RuntimeShader* runtime = Convert(text, errors);
        ASSERT_NE(runtime, nullptr) << c.reference;
        EXPECT_EQ(runtime->subShaders.size(), 1u) << c.reference;
        const std::string expected =
            c.separationError
                ? "-1: UsePass: unable to separate shader/passname part in '" + c.reference + "'\n"
                : "";
        EXPECT_EQ(Messages(errors), expected);
        DeleteShaderObject(runtime);
    }
}

TEST_F(ShaderConversionTest, UsePassSplitsAtTheLastSlash)
{
    MakeShader(kOtherShader);
    ShaderErrorList errors;
    // Shader names may contain slashes themselves. The last slash yields "Test/Other" and
    // "SHARED"; splitting at the first would look for a shader called "Test".
    const std::string text = "Shader \"User\" { SubShader { UsePass \"Test/Other/SHARED\" } }";
    RuntimeShader* runtime = Convert(text, errors);
    ASSERT_NE(runtime, nullptr) << Messages(errors);
    EXPECT_EQ(runtime->subShaders[0]->passes[0]->name, "SHARED");
    EXPECT_EQ(m_Dependencies.size(), 1u) << "the shader found is recorded";
    DeleteShaderObject(runtime);
}

// A Pass without programs leaves nothing usable, so the result is null either way. "Fallback Off"
// states that this is acceptable and silences the warning.
TEST_F(ShaderConversionTest, NothingSupportedWarnsUnlessFallbackIsOff)
{
    for (const char* ending : {"", "Fallback Off"})
    {
        ShaderErrorList errors;
        const std::string text = std::string("Shader \"Empty\" { SubShader { Pass { } } ") + ending + " }";
        EXPECT_EQ(Convert(text, errors), nullptr);
        EXPECT_EQ(Messages(errors), *ending ? ""
                                            : "-1 warning: Shader is not supported on this GPU (none of "
                                              "subshaders/fallbacks are suitable)\n");
    }
}

TEST_F(ShaderConversionTest, FallbackCycleEndsWithoutParsingAgain)
{
    // Both assets are registered before either gets its text, so each can find the other by name
    // and the cycle really closes.
    Shader* a = Make<Shader>();
    Shader* b = Make<Shader>();
    m_Mapper->GetShaders().Add(PPtr<Shader>(a), "A");
    m_Mapper->GetShaders().Add(PPtr<Shader>(b), "B");
    b->SetScriptText("Shader \"B\" { SubShader { Pass { " + Programs("b") + "} } Fallback \"A\" }");
    a->SetScriptText("Shader \"A\" { SubShader { Pass { " + Programs("a") + "} } Fallback \"B\" }");
    ASSERT_TRUE(a->IsSupported());
    // A's parse reparsed B (its source changed), whose fallback led back to A mid-parse.
    EXPECT_EQ(a->GetRuntimeShader()->subShaders.size(), 2u);
    EXPECT_THAT(m_Log.TakeConsoleText(), HasSubstr("Shader 'B': failed to set fallback shader 'A'\n"));

    // The asset is registered as "Alias" while its text says "Loop", so comparing names doesn't
    // reveal the self-reference. It has to be caught when the lookup returns the shader being
    // parsed.
    Shader* self = Make<Shader>();
    m_Mapper->GetShaders().Add(PPtr<Shader>(self), "Alias");
    self->SetScriptText("Shader \"Loop\" { SubShader { Pass { " + Programs("loop") +
                        "} } Fallback \"Alias\" }");
    ASSERT_TRUE(self->IsSupported());
    EXPECT_EQ(self->GetRuntimeShader()->subShaders.size(), 1u) << "a shader never falls back onto itself";
}

TEST_F(ShaderConversionTest, LongFallbackChainIsCutInsteadOfOverflowing)
{
    // Shaders read from bytes wait for their parse, so parsing the head of
    // the chain parses every later shader inside the earlier one's parse.
    constexpr int kChain = 1000;
    std::vector<Shader*> chain;
    for (int index = 0; index < kChain; ++index)
    {
        Shader* source = Make<Shader>();
        source->SetScriptText("Shader \"S" + std::to_string(index) + "\" { SubShader { Pass { " +
                              Programs("s") + "} } Fallback \"S" + std::to_string(index + 1) + "\" }");
        // Writing the source out and reading it into a new Shader gives one that is still waiting
        // for its parse. The source is deleted, so only the unparsed copies form the chain.
        dynamic_array<uint8_t> bytes;
        WriteObjectToVector(*source, bytes);
        DeleteSingleObject(source);
        Shader* shader = Make<Shader>();
        ReadObjectFromVector(*shader, bytes);
        shader->SetBaked(false);
        chain.push_back(shader);
    }
    // Registered only once all links exist. The last one names "S1000", which is never registered,
    // so the chain has a definite end.
    for (int index = 0; index < kChain; ++index)
        m_Mapper->GetShaders().Add(PPtr<Shader>(chain[index]), "S" + std::to_string(index));
    // Discards text logged while the chain was built, leaving only what the parse below writes.
    m_Log.TakeConsoleText();

    ASSERT_NE(chain[0]->ParseIfNeeded(), nullptr);
    // Each shader contributes one SubShader, so the count equals the number of links parsed. With
    // a count of 40, chain[0] to chain[39] took part and chain[40] was the first one refused.
    const size_t depth = chain[0]->GetRuntimeShader()->subShaders.size();
    EXPECT_GT(depth, 32u);
    EXPECT_LT(depth, 100u);
    EXPECT_THAT(m_Log.TakeConsoleText(), HasSubstr("nest too deep"));
    // The shader where the chain was cut parses on its next use.
    EXPECT_TRUE(chain[depth]->NeedsParse());
    // Parsing from here starts a new nesting, so being refused deep inside another parse leaves no
    // lasting failure on the shader.
    EXPECT_NE(chain[depth]->ParseIfNeeded(), nullptr);
}
} // namespace

namespace
{
// The names _P0 to _P99999 are all distinct, so the count at the end shows that no property was
// lost or merged. Parsing and conversion both have to cope with a list this long.
TEST_F(ShaderConversionTest, AHundredThousandPropertiesConvert)
{
    std::string text = "Shader \"Many\" { Properties {\n";
    for (int index = 0; index < 100000; ++index)
        text += "_P" + std::to_string(index) + " (\"p\", Float) = 1\n";
    text += "} SubShader { Pass { " + Programs("many") + "} } }";
    ShaderErrorList errors;
    RuntimeShader* runtime = Convert(text, errors);
    ASSERT_NE(runtime, nullptr) << Messages(errors);
    EXPECT_EQ(runtime->defaultProperties->GetPropertyCount(), 100000);
    DeleteShaderObject(runtime);
}
} // namespace
