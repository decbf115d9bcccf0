// LineRenderer's and Projector's script classes without their native rows
// (the lines and lighting libraries register them): every call raises
// MissingMethodException naming the full internal call it binds by.
#include "platform/brisol/Exception.h"
#include "platform/brisol/New.h"
#include "scriptapi/LineRenderer.h"
#include "scriptapi/Projector.h"
#include "scriptapi/ScriptAPIClasses.h"
#include "tests/scriptapi/RaisedScriptException.h"

#include <gtest/gtest.h>

#include <functional>

namespace
{

using OrvexEngine::Color;
using OrvexEngine::LineRenderer;
using OrvexEngine::Vector3;

// Each row makes one call on a script object and compares the message with the complete signature,
// so a wrong method name or parameter type in a wrapper fails. The test holds only while none of
// these names is registered in the process.
TEST(LineRendererProjectorTest, EachCallRaisesMissingMethodWithItsFullNameUntilItsRowExists)
{
    // There is no fixture here, so the script classes are registered before New makes instances of
    // them.
    OrvexEngine::RegisterScriptAPIClasses();
    brisol::Ref<LineRenderer> line = brisol::New<LineRenderer>();
    brisol::Ref<OrvexEngine::Projector> projector = brisol::New<OrvexEngine::Projector>();
    // The INTERNAL_CALL_ names list the target object as their first parameter, while the plain
    // property names leave it out. Colours and vectors appear with an ampersand because they
    // travel by address.
    const struct
    {
        // The lambdas capture line and projector by reference, so both are declared before the
        // table and outlive it.
        std::function<void()> call;
        const char* name;
    } cases[] = {
        {[&] { line->SetWidth(1.0f, 2.0f); },
         "OrvexEngine.LineRenderer::INTERNAL_CALL_SetWidth(OrvexEngine.LineRenderer,System.Single,System.Single)"},
        {[&] { line->SetColors(Color(1, 0, 0), Color(0, 0, 1)); },
         "OrvexEngine.LineRenderer::INTERNAL_CALL_SetColors(OrvexEngine.LineRenderer,OrvexEngine.Color&,"
         "OrvexEngine.Color&)"},
        {[&] { line->SetVertexCount(2); },
         "OrvexEngine.LineRenderer::INTERNAL_CALL_SetVertexCount(OrvexEngine.LineRenderer,System.Int32)"},
        {[&] { line->SetPosition(0, Vector3(1, 2, 3)); },
         "OrvexEngine.LineRenderer::INTERNAL_CALL_SetPosition(OrvexEngine.LineRenderer,System.Int32,"
         "OrvexEngine.Vector3&)"},
        {[&] { line->set_useWorldSpace(true); }, "OrvexEngine.LineRenderer::set_useWorldSpace(System.Boolean)"},
        {[&] { projector->get_material(); }, "OrvexEngine.Projector::get_material()"},
    };
    for (const auto& c : cases)
    {
        const RaisedScriptException raised = CatchRaised(c.call);
        EXPECT_EQ(raised.exceptionClass, brisol::MissingMethodException::StaticClass()) << c.name;
        EXPECT_EQ(raised.message, c.name);
    }
}

} // namespace
