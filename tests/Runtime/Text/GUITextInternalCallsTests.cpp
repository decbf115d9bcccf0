/*
 * Checks which material a GUI text element hands out when none was assigned to it, and that the
 * script-facing getter rejects a null element. The fixture registers the shader, texture, mesh,
 * GUI and text classes, and MakeText adds the element to a fresh game object through AddComponent.
 * A material has to be registered with the built-in resource manager before the fallback can find
 * it, and TearDown unloads that manager before the scene goes.
 */
#include "Runtime/BaseClasses/AddComponent.h"
#include "Runtime/GUI/GUIClassList.h"
#include "Runtime/Meshes/MeshClassList.h"
#include "Runtime/Serialize/BuiltinResourceManager.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Shaders/ShaderClassList.h"
#include "Runtime/Text/GUIText.h"
#include "Runtime/Text/GUITextInternalCalls.h"
#include "Runtime/Text/TextClassList.h"
#include "Runtime/Textures/TextureClasses.h"
#include "tests/support/LogCapture.h"
#include "tests/support/ScriptedSceneFixture.h"

#include <gtest/gtest.h>

namespace
{
class GUITextInternalCallsTest : public ScriptedSceneTest
{
protected:
    void RegisterScriptedSceneClasses() override
    {
        RegisterShaderClasses();
        RegisterTextureClasses();
        RegisterMeshClasses();
        RegisterGUIClasses();
        RegisterTextClasses();
    }
    void TearDown() override
    {
        GetBuiltinResourceManager().UnloadAll();
        ScriptedSceneTest::TearDown();
    }

    GUIText& MakeText()
    {
        GameObject& gameObject = MakeObject("text", Listener::kNone);
        return *static_cast<GUIText*>(AddComponent(gameObject, ClassID::GUIText));
    }
};

TEST_F(GUITextInternalCallsTest, WithoutAnyMaterialTheElementGetsItsOwnInstanceOfFontMat)
{
    Material& fontMat = Produce<Material>();
    fontMat.Reset();
    fontMat.SetName("Font.mat");
    GetBuiltinResourceManager().SetAllowLoadingAll(true);
    // The fallback finds the material by this class and name, so both must match what it asks for.
    GetBuiltinResourceManager().RegisterResource(ClassID::Material, "Font.mat", fontMat.GetInstanceID());
    GUIText& text = MakeText();
    LogCapture log; // the default font is missing: logged, then Font.mat

    Material* instance = text.GetInstantiatedMaterial();
    ASSERT_NE(instance, nullptr);
    // A separate instance keeps changes made through one element out of the shared Font.mat.
    EXPECT_NE(instance, &fontMat);
    EXPECT_STREQ(instance->GetName(), "Font.mat (Instance)");
    // Asked again, the element already owns the instance, even without a
    // default font to draw with.
    EXPECT_EQ(text.GetInstantiatedMaterial(), instance);
}

TEST_F(GUITextInternalCallsTest, ANullElementRaisesNullReference)
{
    EXPECT_THROW(TextInternalCalls::GUIText_get_material(nullptr), brisol::ScriptException);
}
} // namespace
