#include "Runtime/Mono/DebugLogInternalCalls.h"
#include "Runtime/Mono/ScriptingObjectBridge.h"
#include "platform/brisol/Boxing.h"
#include "scriptapi/Debug.h"
#include "scriptapi/ScriptAPIClasses.h"
#include "tests/support/ScriptedSceneFixture.h"

#include <gtest/gtest.h>

namespace
{

class ScriptDebugTest : public ScriptedSceneTest
{
protected:
    void SetUp() override
    {
        OrvexEngine::RegisterScriptAPIClasses();
        ScriptedSceneTest::SetUp();
    }
};

TEST_F(ScriptDebugTest, LogWritesTheMessagesTextAsAPlainMessage)
{
    GameObject& gameObject = MakeObject("Speaker", Listener::kNone);
    LogCapture log;
    OrvexEngine::Debug::Log(brisol::Box(int32_t{5}));
    OrvexEngine::Debug::Log(nullptr);
    OrvexEngine::Debug::Log(ScriptingWrapperFor(&gameObject));
    EXPECT_EQ(log.Take(), (std::vector<LogCapture::Entry>{{"5", kLogTypeLog},
                                                          {"Null", kLogTypeLog},
                                                          {"Speaker (OrvexEngine.GameObject)", kLogTypeLog}}));
}

TEST(ScriptLogModes, EachLogTypeHasItsMode)
{
    const int32_t expected[] = {0x4100, 0x204000, 0x4200, 0x4400, 0x24000, 0x204000};
    for (int32_t logType = 0; logType < 6; ++logType)
        EXPECT_EQ(DebugLogInternalCalls::LogModeForScriptLogType(logType), expected[logType]) << logType;
}

} // namespace
