/*
 * Checks that the script-facing font call turns a null font into a script exception; the fixture
 * registers just the text classes for it.
 */
#include "Runtime/Text/TextClassList.h"
#include "Runtime/Text/TextInternalCalls.h"
#include "tests/support/LogCapture.h"
#include "tests/support/ScriptedSceneFixture.h"

#include <gtest/gtest.h>

namespace
{
class TextInternalCallsTest : public ScriptedSceneTest
{
protected:
    void RegisterScriptedSceneClasses() override { RegisterTextClasses(); }
};

TEST_F(TextInternalCallsTest, AskingANullFontRaisesNullReference)
{
    EXPECT_THROW(TextInternalCalls::Font_HasCharacter(nullptr, u'a'), brisol::ScriptException);
}
} // namespace
