/*
 * Checks the contract between the engine and the script wait classes: the engine looks them up by
 * name and reads the wait time straight from object memory. Renaming a class or putting another
 * field first in WaitForSeconds breaks that reading without any compile error.
 */
#include "tests/support/FrameFixture.h"

#include "Runtime/Mono/CoreScriptingClasses.h"
#include "platform/brisol/New.h"
#include "scriptapi/Coroutine.h"
#include "scriptapi/ScriptAPIClasses.h"
#include "scriptapi/Time.h"
#include "scriptapi/YieldInstruction.h"

#include <gtest/gtest.h>

#include <cstring>

namespace
{

using WaitInstructions = FrameFixture;

TEST_F(WaitInstructions, TheEngineFindsThemByNameAndReadsTheSecondsFromTheFirstField)
{
    OrvexEngine::RegisterScriptAPIClasses();
    // Created after registration, since the lookups by name need the classes to exist.
    const CoreScriptingClassesReader core;
    EXPECT_EQ(core->waitForSeconds, OrvexEngine::WaitForSeconds::StaticClass());
    EXPECT_EQ(core->waitForFixedUpdate, OrvexEngine::WaitForFixedUpdate::StaticClass());
    EXPECT_EQ(core->waitForEndOfFrame, OrvexEngine::WaitForEndOfFrame::StaticClass());
    EXPECT_EQ(core->coroutine, OrvexEngine::Coroutine::StaticClass());
    EXPECT_EQ(ScriptingClassFromName(core->waitForSeconds->GetImage(), "OrvexEngine", "Time"),
              OrvexEngine::Time::StaticClass());

    brisol::Ref<OrvexEngine::WaitForSeconds> wait = brisol::New<OrvexEngine::WaitForSeconds>(0.5f);
    ScriptingFieldPtr first = ScriptingClassGetField(core->waitForSeconds, 0);
    ASSERT_NE(first, nullptr);
    EXPECT_STREQ(ScriptingFieldGetName(first), "seconds");
    float seconds = 0.0f;
    // The offset counts from the start of the object, so it is added to the object pointer itself.
    std::memcpy(&seconds, reinterpret_cast<const char*>(wait.Get()) + ScriptingFieldGetOffset(first),
                sizeof(float));
    EXPECT_EQ(seconds, 0.5f);
}

} // namespace
