/*
 * Calls GUITexture and GUILayer methods that have no native function registered and checks that
 * each raises MissingMethodException with the full signature as its message. The calls sit in a
 * table of lambda and expected name, and one loop runs them all.
 */
#include "platform/brisol/Exception.h"
#include "scriptapi/GUILayer.h"
#include "scriptapi/GUITexture.h"
#include "tests/scriptapi/Materials/MaterialSceneFixture.h"
#include "tests/scriptapi/RaisedScriptException.h"

#include <gtest/gtest.h>

#include <functional>

namespace
{

using GUIElementsFromScripts = MaterialSceneTest;

// Their native rows come with the GUI text library; until then every
// wrapper names the call it could not find.
TEST_F(GUIElementsFromScripts, CallsWithoutNativeRowsRaiseMissingMethodWithTheirFullName)
{
    auto texture = brisol::New<OrvexEngine::GUITexture>();
    auto layer = brisol::New<OrvexEngine::GUILayer>();
    // The signatures show how arguments travel: a colour or vector is passed by address, a texture
    // as an object, and HitTest lists its layer as the first parameter.
    const std::pair<std::function<void()>, const char*> calls[] = {
        {[&] { texture->get_color(); }, "OrvexEngine.GUITexture::INTERNAL_get_color(OrvexEngine.Color&)"},
        {[&] { texture->set_color(OrvexEngine::Color(1.0f, 1.0f, 1.0f)); },
         "OrvexEngine.GUITexture::INTERNAL_set_color(OrvexEngine.Color&)"},
        {[&] { texture->set_texture(nullptr); }, "OrvexEngine.GUITexture::set_texture(OrvexEngine.Texture)"},
        {[&] { layer->HitTest(OrvexEngine::Vector3(1.0f, 2.0f, 0.0f)); },
         "OrvexEngine.GUILayer::INTERNAL_CALL_HitTest(OrvexEngine.GUILayer,OrvexEngine.Vector3&)"},
    };
    for (const auto& [call, name] : calls)
    {
        const RaisedScriptException raised = CatchRaised(call);
        // CatchRaised can leave the class null, so this stops the test before GetName is called on
        // it.
        ASSERT_NE(raised.exceptionClass, nullptr) << name;
        EXPECT_STREQ(raised.exceptionClass->GetName(), "MissingMethodException");
        EXPECT_EQ(raised.message, name);
    }
}

} // namespace
