/*
 * Calls the GUI script bindings the way script code would reach them, by name and through a script
 * object tied to a native element. Two small script classes stand in for the managed side and hold
 * the link between the two objects. They are registered before the scene fixture is set up, and
 * the native classes through its hook. One test looks the bindings up by signature; the other
 * calls them directly.
 */
#include "Runtime/GUI/GUIClassList.h"
#include "Runtime/GUI/GUIInternalCallList.h"
#include "Runtime/GUI/GUIInternalCalls.h"
#include "Runtime/GUI/GUITexture.h"
#include "Runtime/Math/ColorRGBAf.h"
#include "Runtime/Mono/EngineScriptObject.h"
#include "Runtime/Mono/InternalCallRegistry.h"
#include "Runtime/Mono/ScriptingAPI.h"
#include "Runtime/Mono/ScriptingObjectBridge.h"
#include "Runtime/Shaders/ShaderClassList.h"
#include "Runtime/Textures/TextureClasses.h"
#include "platform/brisol/ClassLibrary.h"
#include "platform/brisol/Registration.h"
#include "tests/support/ScriptedSceneFixture.h"

#include <gtest/gtest.h>

namespace GUIScripts
{
// OrvexEngine.Object's link words and the GUI texture's script class.
class EngineObject : public EngineScriptObject
{
    BRISOL_CLASS(EngineObject, brisol::Object)
};
class GUITexture : public EngineObject
{
    BRISOL_CLASS(GUITexture, EngineObject)
};

// The script name is given separately because it differs from the C++ class name.
BRISOL_REGISTER_NAMED(EngineObject, "OrvexEngine", "OrvexEngine", "Object")
void EngineObject::Bind(brisol::ClassBuilder<EngineObject>& c)
{
    // These two fields tie a script object to its native one. They are bound on the base, and
    // GUITexture inherits them, which is why its own Bind is empty.
    c.Field("m_InstanceID", &EngineObject::m_InstanceID);
    c.Field("m_NativeObjectPtr", &EngineObject::m_NativeObjectPtr);
}
BRISOL_REGISTER(GUITexture, "OrvexEngine", "OrvexEngine")
void GUITexture::Bind(brisol::ClassBuilder<GUITexture>&) {}
} // namespace GUIScripts

namespace
{
class GUIInternalCallsTest : public ScriptedSceneTest
{
protected:
    void SetUp() override
    {
        // Script classes are registered before the base set-up runs.
        brisol::RegisterClasses<GUIScripts::EngineObject, GUIScripts::GUITexture>();
        ScriptedSceneTest::SetUp();
    }
    void RegisterScriptedSceneClasses() override
    {
        RegisterShaderClasses();
        RegisterTextureClasses();
        RegisterGUIClasses();
    }
};

TEST_F(GUIInternalCallsTest, TheScriptWrappersNamesResolveToTheRows)
{
    RegisterGUIInternalCalls();
    // Names are looked up with their full parameter list, where & marks a parameter passed by
    // reference. A change in a type or a space would be a different name.
    for (const char* name :
         {"OrvexEngine.GUITexture::INTERNAL_get_color(OrvexEngine.Color&)",
          "OrvexEngine.GUITexture::INTERNAL_set_color(OrvexEngine.Color&)",
          "OrvexEngine.GUITexture::set_texture(OrvexEngine.Texture)",
          "OrvexEngine.GUILayer::INTERNAL_CALL_HitTest(OrvexEngine.GUILayer,OrvexEngine.Vector3&)"})
        EXPECT_NE(ResolveInternalCall(name), nullptr) << name;
}

TEST_F(GUIInternalCallsTest, ColourRoundTripsAndANonTextureSetsNone)
{
    ::GUITexture& element = Produce<::GUITexture>();
    // Reset gives the colour its default, 0.5 in red, which the first read below expects.
    element.Reset();
    ScriptingObjectRef script =
        BindScriptingWrapper(ScriptingObjectNew(GUIScripts::GUITexture::StaticClass()), &element);
    // The bindings take and return the colour through a pointer, so the caller owns the storage.
    ColorRGBAf color;
    GUIInternalCalls::GUITexture_INTERNAL_get_color(script.Get(), &color);
    EXPECT_EQ(color.r, 0.5f);
    // Green lies above 1 and blue below 0 on purpose: the 1.5 read back shows that the colour is
    // stored without being clamped.
    const ColorRGBAf set(0.25f, 1.5f, -1.0f, 1.0f);
    GUIInternalCalls::GUITexture_INTERNAL_set_color(script.Get(), &set);
    GUIInternalCalls::GUITexture_INTERNAL_get_color(script.Get(), &color);
    EXPECT_EQ(color.g, 1.5f);

    // The element itself is no texture.
    GUIInternalCalls::GUITexture_set_texture(script.Get(), script.Get());
    EXPECT_EQ(element.GetTexture(), nullptr);
    // A null script object ends in a script exception, which the managed side can catch.
    EXPECT_THROW(GUIInternalCalls::GUITexture_INTERNAL_get_color(nullptr, &color), brisol::ScriptException);
}
} // namespace
