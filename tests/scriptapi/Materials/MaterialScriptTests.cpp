/*
 * Runs the script Material and Shader classes against their native objects, covering lookup,
 * property ids, globals, construction, property access, render queue and passes. Most tests build
 * a material from one small shader text, change it through the script wrapper and read the native
 * material behind it, or the other way round. Some state is shared beyond a single material: the
 * global property sheet, the record of the last pass set and the callback that can refuse passes.
 */
#include "Runtime/Mono/ScriptingObjectBridge.h"
#include "Runtime/Shaders/ImmediateModeSetPassRecord.h"
#include "Runtime/Shaders/Material.h"
#include "platform/brisol/Exception.h"
#include "scriptapi/Material.h"
#include "scriptapi/Shader.h"
#include "tests/scriptapi/Materials/MaterialSceneFixture.h"
#include "tests/scriptapi/RaisedScriptException.h"

#include <gtest/gtest.h>

#include <array>
#include <functional>

namespace
{
using brisol::Ref;

// Tests depend on these details: _Cutoff defaults to 0.25, _MainTex has a default texture, the
// queue is Transparent, and the only subshader has a single pass. Changing one changes the
// expected values below.
const std::string kTintShader = "Shader \"Test/Tint\" {\n"
                                "Properties {\n"
                                "  _Color (\"Color\", Color) = (1, 1, 1, 1)\n"
                                "  _Cutoff (\"Cutoff\", Float) = 0.25\n"
                                "  _MainTex (\"Albedo\", 2D) = \"white\" {}\n"
                                "}\n"
                                "SubShader { Tags { \"Queue\" = \"Transparent\" }\n"
                                "  Pass { " +
                                TestPrograms("tint") + "} }\n}\n";

Ref<brisol::String> Text(const char* text)
{
    return brisol::NewStringFromUTF8(text);
}

::Material& NativeOf(const Ref<OrvexEngine::Material>& material)
{
    // The pointer is not checked, so this is for materials whose native object exists.
    return *static_cast<::Material*>(ScriptingObjectGetNativePtr(material.Get()));
}

class MaterialFromScripts : public MaterialSceneTest
{
protected:
    // Each call makes another native shader and lists it under the same name, then returns the
    // script object found by that name.
    Ref<OrvexEngine::Shader> FindTint()
    {
        MakeShader(kTintShader);
        return OrvexEngine::Shader::Find(Text("Test/Tint"));
    }
};

TEST_F(MaterialFromScripts, FindAnswersTheMappedShaderAndNullForAnUnknownName)
{
    Shader& tint = MakeShader(kTintShader);
    Ref<OrvexEngine::Shader> found = OrvexEngine::Shader::Find(Text("Test/Tint"));
    ASSERT_NE(found.Get(), nullptr);
    // The script object must lead to the very shader that was listed, not to a copy.
    EXPECT_EQ(ScriptingObjectGetNativePtr(found.Get()), &tint);
    EXPECT_EQ(OrvexEngine::Shader::Find(Text("Test/Missing")).Get(), nullptr);
    // A null name is answered like an unknown one, with null and no exception.
    EXPECT_EQ(OrvexEngine::Shader::Find(nullptr).Get(), nullptr);
}

TEST_F(MaterialFromScripts, PropertyIdsAreStableAndNullHasNone)
{
    // -1 stands for no property, so a real name must never receive it.
    EXPECT_EQ(OrvexEngine::Shader::PropertyToID(nullptr), -1);
    const int32_t first = OrvexEngine::Shader::PropertyToID(Text("_Glow"));
    EXPECT_NE(first, -1);
    EXPECT_EQ(OrvexEngine::Shader::PropertyToID(Text("_Glow")), first);
    EXPECT_NE(OrvexEngine::Shader::PropertyToID(Text("_Other")), first);
}

TEST_F(MaterialFromScripts, SetGlobalFloatByNameAndByIdSetOneGlobal)
{
    const int32_t id = OrvexEngine::Shader::PropertyToID(Text("_Fade"));
    // A property name is only its id here, which lets the test search the native sheet with the
    // number the script received.
    FastPropertyName name;
    name.index = id;
    const ShaderPropertySheet& globals = *GetGlobalShaderState().properties;
    OrvexEngine::Shader::SetGlobalFloat(Text("_Fade"), 0.25f);
    // Searched after the first set, because that call is what puts the value in the sheet.
    const int index = globals.FindPropertyIndex(name, ShaderPropertySheet::kFloat);
    ASSERT_GE(index, 0);
    EXPECT_EQ(globals.GetFloatAt(index), 0.25f);
    OrvexEngine::Shader::SetGlobalFloat(id, 0.75f);
    // An unchanged index shows that setting by id overwrote the entry made by name and did not add
    // a second one.
    EXPECT_EQ(globals.FindPropertyIndex(name, ShaderPropertySheet::kFloat), index) << "the same entry";
    EXPECT_EQ(globals.GetFloatAt(index), 0.75f);
}

TEST_F(MaterialFromScripts, AMaterialOfAShaderIsBoundBeforeTheConstructorReturns)
{
    Ref<OrvexEngine::Shader> tint = FindTint();
    auto material = brisol::New<OrvexEngine::Material>(tint);
    ::Material& native = NativeOf(material);
    EXPECT_EQ(native.GetHideFlags(), 0u);
    // The link has to work both ways: NativeOf went from script to native, and this goes back to
    // the same script object.
    EXPECT_EQ(ScriptingWrapperFor(&native).Get(), material.Get()) << "the native side knows its script object";
    EXPECT_EQ(material->get_shader().Get(), tint.Get());

    // An empty shader reference raises from the constructor, so the script gets no half-built
    // material.
    const RaisedScriptException raised =
        CatchRaised([] { brisol::New<OrvexEngine::Material>(Ref<OrvexEngine::Shader>()); });
    EXPECT_EQ(raised.exceptionClass, brisol::ClassOf<brisol::NullReferenceException>());
    EXPECT_EQ(raised.message, "");
}

TEST_F(MaterialFromScripts, ColorAndTheMainColourNameReachOneProperty)
{
    auto material = brisol::New<OrvexEngine::Material>(FindTint());
    material->set_color(OrvexEngine::Color(0.5f, 0.25f, 0.0f, 1.0f));
    // set_color takes no property name, so this shows that it writes _Color.
    EXPECT_EQ(NativeOf(material).GetColor(FastPropertyName("_Color")), ColorRGBAf(0.5f, 0.25f, 0.0f, 1.0f));
    material->SetColor(Text("_Color"), OrvexEngine::Color(0.0f, 1.0f, 0.0f, 0.5f));
    const OrvexEngine::Color read = material->get_color();
    EXPECT_EQ(read.g, 1.0f);
    EXPECT_EQ(read.a, 0.5f);

    // A vector is a colour the script side leaves unclamped.
    material->SetVector(Text("_Color"), OrvexEngine::Vector4(1.0f, 2.0f, 3.0f, 4.0f));
    // The components 2, 3 and 4 come back unchanged, although a colour usually stays within 0 to
    // 1.
    const OrvexEngine::Color vector = material->GetColor(Text("_Color"));
    EXPECT_EQ((std::array{vector.r, vector.g, vector.b, vector.a}), (std::array{1.0f, 2.0f, 3.0f, 4.0f}));
}

TEST_F(MaterialFromScripts, FloatsTexturesAndPropertyTests)
{
    auto material = brisol::New<OrvexEngine::Material>(FindTint());
    EXPECT_EQ(material->GetFloat(Text("_Cutoff")), 0.25f) << "the shader's default";
    material->SetFloat(Text("_Cutoff"), 0.5f);
    // Written by name and read by id, so both overloads must reach the same value.
    EXPECT_EQ(material->GetFloat(OrvexEngine::Shader::PropertyToID(Text("_Cutoff"))), 0.5f);
    // A missing float reads as zero and raises nothing, so HasProperty is the way to tell it from
    // a stored zero.
    EXPECT_EQ(material->GetFloat(Text("_Missing")), 0.0f);
    EXPECT_TRUE(material->HasProperty(Text("_MainTex")));
    EXPECT_FALSE(material->HasProperty(Text("_Missing")));
    // The shader's white default is not reported to scripts; only an assigned texture would be.
    EXPECT_EQ(material->get_mainTexture().Get(), nullptr) << "nothing assigned";
}

TEST_F(MaterialFromScripts, AnOffsetOnAPropertyTheMaterialLacksKeepsUnitScale)
{
    auto material = brisol::New<OrvexEngine::Material>(FindTint());
    ::Material& native = NativeOf(material);
    // The shader declares no _Detail. Scale is stored in the first two components and offset in
    // the last two, so setting only the offset has to give (1, 1, 0.5, 0.25) and not a scale of
    // zero.
    material->SetTextureOffset(Text("_Detail"), OrvexEngine::Vector2(0.5f, 0.25f));
    EXPECT_EQ(native.GetTextureScaleAndOffset(FastPropertyName("_Detail")), Vector4f(1, 1, 0.5f, 0.25f));

    // Each setter replaces its own half of the shared vector: after both calls it is (2, 3, 0.125,
    // 0), and the later scale of 1 keeps the 0.125.
    material->set_mainTextureScale(OrvexEngine::Vector2(2.0f, 3.0f));
    material->set_mainTextureOffset(OrvexEngine::Vector2(0.125f, 0.0f));
    EXPECT_EQ(native.GetTextureScaleAndOffset(FastPropertyName("_MainTex")), Vector4f(2, 3, 0.125f, 0));
    material->SetTextureScale(Text("_MainTex"), OrvexEngine::Vector2(1.0f, 1.0f));
    EXPECT_EQ(native.GetTextureScaleAndOffset(FastPropertyName("_MainTex")), Vector4f(1, 1, 0.125f, 0))
        << "the offset stays";
}

TEST_F(MaterialFromScripts, ANullPropertyNameNamesNoTextureToPlaceOrScale)
{
    // As Shader.PropertyToID(null) answers no property, the material changes
    // nothing: no texture property under an empty name appears.
    auto material = brisol::New<OrvexEngine::Material>(FindTint());
    ::Material& native = NativeOf(material);
    // Taken before the null calls, to show that they do not fall back to the main texture.
    const Vector4f mainTexture = native.GetTextureScaleAndOffset(FastPropertyName("_MainTex"));
    material->SetTextureOffset(nullptr, OrvexEngine::Vector2(0.5f, 0.25f));
    material->SetTextureScale(nullptr, OrvexEngine::Vector2(2.0f, 4.0f));
    EXPECT_FALSE(native.HasProperty(FastPropertyName("")));
    EXPECT_EQ(native.GetTextureScaleAndOffset(FastPropertyName("_MainTex")), mainTexture);
}

TEST_F(MaterialFromScripts, ANegativeRenderQueueReadsTheShadersQueue)
{
    auto material = brisol::New<OrvexEngine::Material>(FindTint());
    // A queue of zero or more overrides the shader's, so 2450 is read back as set.
    material->set_renderQueue(2450);
    EXPECT_EQ(material->get_renderQueue(), 2450);
    material->set_renderQueue(-1);
    // The shader's tag names the Transparent queue, which is 3000.
    EXPECT_EQ(material->get_renderQueue(), 3000);
}

TEST_F(MaterialFromScripts, SetPassOutsideTheShadersPassesLogsAndAnswersFalse)
{
    auto material = brisol::New<OrvexEngine::Material>(FindTint());
    // Drops whatever was logged while the material was made, so each attempt below must add
    // exactly one entry.
    m_Log.Take();
    // The only valid pass is 0, so these are its neighbours on both sides.
    for (const int32_t pass : {-1, 1})
    {
        EXPECT_FALSE(material->SetPass(pass));
        const std::vector<LogCapture::Entry> logged = m_Log.Take();
        ASSERT_EQ(logged.size(), 1u);
        EXPECT_EQ(logged[0].type, kLogTypeError);
        EXPECT_EQ(logged[0].message, "Trying to access pass " + std::to_string(pass) +
                                         ", but material 'Test/Tint' subshader (0) has only 1 valid passes.");
    }
}

// Given to RegisterShaderInternalCalls as the check that decides whether a pass may be set; it
// ignores its arguments and refuses.
bool RefuseEveryPass(int, const Shader&)
{
    return false;
}

TEST_F(MaterialFromScripts, SetPassRecordsTheShaderForImmediateDrawingUnlessTheQualityLevelRefuses)
{
    auto material = brisol::New<OrvexEngine::Material>(FindTint());
    const int32_t shaderID = NativeOf(material).GetShader()->GetInstanceID();
    // The record is shared by the whole process. Clearing it first makes an id of 0 mean that the
    // refused call wrote nothing.
    GetImmediateModeSetPassRecord() = {};
    RegisterShaderInternalCalls(&RefuseEveryPass);
    EXPECT_FALSE(material->SetPass(0));
    EXPECT_EQ(GetImmediateModeSetPassRecord().shaderInstanceID, 0) << "nothing was set";
    // Registering again with null removes the refusing check, so the next SetPass can reach the
    // record.
    RegisterShaderInternalCalls(nullptr);
    material->SetPass(0);
    EXPECT_EQ(GetImmediateModeSetPassRecord().shaderInstanceID, shaderID);
    // Cleared again so that no later test finds this shader's id.
    GetImmediateModeSetPassRecord() = {};
}

TEST_F(MaterialFromScripts, AMaterialFromShaderTextOwnsANewShaderBothWithoutHideFlags)
{
    // A string argument selects the constructor that parses shader source, so no shader has to be
    // listed in the mapper first.
    auto material = brisol::New<OrvexEngine::Material>(Text(kTintShader.c_str()));
    ::Material& native = NativeOf(material);
    EXPECT_EQ(ScriptingWrapperFor(&native).Get(), material.Get());
    EXPECT_EQ(native.GetHideFlags(), 0u);
    ::Shader* shader = native.GetShaderReference().Dereference();
    // The shader is reached through the material's stored reference, so this must hold before its
    // flags and name are read.
    ASSERT_NE(shader, nullptr);
    EXPECT_EQ(shader->GetHideFlags(), 0u);
    EXPECT_EQ(std::string(shader->GetName()), "Test/Tint");
    EXPECT_TRUE(material->HasProperty(Text("_Cutoff"))) << "the material was built from the parsed shader";
}

TEST_F(MaterialFromScripts, ACopyTakesTheSourcesValuesAndKeepsItsOwn)
{
    auto source = brisol::New<OrvexEngine::Material>(FindTint());
    source->SetFloat(Text("_Cutoff"), 0.5f);
    auto copy = brisol::New<OrvexEngine::Material>(source);
    ASSERT_NE(copy.Get(), source.Get());
    // 0.5 differs from the shader's default of 0.25, so the value must have come from the source
    // material.
    EXPECT_EQ(copy->GetFloat(Text("_Cutoff")), 0.5f);
    copy->SetFloat(Text("_Cutoff"), 0.75f);
    // Writing 0.75 to the copy leaves 0.5 here, so the two materials do not share their property
    // values.
    EXPECT_EQ(source->GetFloat(Text("_Cutoff")), 0.5f);
    EXPECT_EQ(NativeOf(copy).GetHideFlags(), 0u);
}

} // namespace
