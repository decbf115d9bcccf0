/*
 * Follows the native record behind a script Gradient from construction to release. The constructor
 * fills m_NativeHandle, and Cleanup sets it back to null, so a repeated call finds no record and
 * raises.
 */
#include "Runtime/Math/Gradient.h"
#include "Runtime/Shaders/GradientInternalCalls.h"
#include "platform/brisol/Exception.h"
#include "scriptapi/Gradient.h"
#include "tests/scriptapi/Materials/MaterialSceneFixture.h"
#include "tests/scriptapi/RaisedScriptException.h"

#include <gtest/gtest.h>

namespace
{

using GradientFromScripts = MaterialSceneTest;

TEST_F(GradientFromScripts, ANewGradientHoldsTwoWhiteKeysOfEachKind)
{
    auto gradient = brisol::New<OrvexEngine::Gradient>();
    const auto* record = static_cast<const ::Gradient*>(gradient->m_NativeHandle);
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->m_NumColorKeys, 2);
    EXPECT_EQ(record->m_NumAlphaKeys, 2);
    // Both colour keys are white and both alpha keys opaque, so blending them gives opaque white.
    EXPECT_EQ(record->Evaluate(32768), ColorRGBA32(255, 255, 255, 255));
    // The test releases the record by hand, since it made the gradient itself.
    GradientInternalCalls::Cleanup(gradient.Get());
}

TEST_F(GradientFromScripts, ASecondCleanupRaisesInsteadOfFreeingAgain)
{
    auto gradient = brisol::New<OrvexEngine::Gradient>();
    GradientInternalCalls::Cleanup(gradient.Get());
    EXPECT_EQ(gradient->m_NativeHandle, nullptr);
    const RaisedScriptException raised = CatchRaised([&] { GradientInternalCalls::Cleanup(gradient.Get()); });
    EXPECT_EQ(raised.exceptionClass, brisol::ClassOf<brisol::NullReferenceException>());
    EXPECT_EQ(raised.message, "GetRef");
    // A null gradient raises the same message as one whose record is already gone.
    EXPECT_EQ(CatchRaised([] { GradientInternalCalls::Cleanup(nullptr); }).message, "GetRef");
}

} // namespace
