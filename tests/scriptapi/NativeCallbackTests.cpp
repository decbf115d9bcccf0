/*
 * Wraps native functions in script delegates: a log callback receives its strings as UTF-8 text,
 * while a callback taking a camera is refused as soon as the delegate is requested, without being
 * invoked.
 */
#include "platform/brisol/NativeFunctionDelegate.h"
#include "scriptapi/Application.h"
#include "scriptapi/Camera.h"
#include "tests/scriptapi/RaisedScriptException.h"

#include <gtest/gtest.h>

#include <string>

namespace
{

// NativeLog is passed as a plain function pointer and has no context argument, so it leaves its
// result here for the test.
std::string g_Logged;

void NativeLog(const char* message, const char* stackTrace, int32_t type)
{
    g_Logged = std::string(message) + "/" + stackTrace + "/" + std::to_string(type);
}

void NativeCameraHook(void*) {}

TEST(NativeCallbacks, ALogCallbackStandsForANativeFunctionButACameraCallbackCannot)
{
    brisol::Ref<OrvexEngine::LogCallback> log =
        brisol::DelegateForNativeFunction<OrvexEngine::LogCallback>(&NativeLog);
    log->Invoke(brisol::NewStringFromUTF8("loaded"), brisol::NewStringFromUTF8("Game.Loader:Start()"), 3);
    EXPECT_EQ(g_Logged, "loaded/Game.Loader:Start()/3");

    const RaisedScriptException raised = CatchRaised(
        [] { brisol::DelegateForNativeFunction<OrvexEngine::Camera::CameraCallback>(&NativeCameraHook); });
    EXPECT_EQ(raised.exceptionClass, brisol::NotSupportedException::StaticClass());
    EXPECT_EQ(raised.message, "Cannot marshal type 'OrvexEngine.Camera'.");
}

} // namespace
