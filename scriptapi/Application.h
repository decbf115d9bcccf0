#pragma once

// OrvexEngine.Application: the running application (quitting, paths, frame
// rate, platform facts, screenshots) and the two events through which
// scripts hear every message of the engine's log.

#include "platform/brisol/Delegate.h"
#include "platform/brisol/Registration.h"
#include "platform/brisol/String.h"

#include <cstdint>

namespace OrvexEngine
{

// (message, stack trace, log type).
class LogCallback
    : public brisol::DelegateType<void, brisol::Ref<brisol::String>, brisol::Ref<brisol::String>, int32_t>
{
    BRISOL_CLASS(LogCallback, brisol::MulticastDelegate)
};

class Application : public brisol::Object
{
    BRISOL_CLASS(Application, brisol::Object)

public:
    static void Quit();
    static bool get_isPlaying();
    static bool get_isEditor();
    static int32_t get_platform();
    static void CaptureScreenshot(brisol::Ref<brisol::String> fileName);
    // Size factor 2 to 16 captures that many times the screen's size.
    static void CaptureScreenshot(brisol::Ref<brisol::String> fileName, int32_t superSize);
    static brisol::Ref<brisol::String> get_dataPath();
    static brisol::Ref<brisol::String> get_streamingAssetsPath();
    static brisol::Ref<brisol::String> get_persistentDataPath();
    static void OpenURL(brisol::Ref<brisol::String> url);
    static int32_t get_targetFrameRate();
    static void set_targetFrameRate(int32_t rate);
    static int32_t get_systemLanguage();
    static int32_t get_internetReachability();

    // Handlers of messages logged on the main thread.
    static void add_logMessageReceived(brisol::Ref<LogCallback> handler);
    static void remove_logMessageReceived(brisol::Ref<LogCallback> handler);
    // Handlers of every message, called on the thread that logged it.
    static void add_logMessageReceivedThreaded(brisol::Ref<LogCallback> handler);
    static void remove_logMessageReceivedThreaded(brisol::Ref<LogCallback> handler);
    // One handler at a time: registering drops the one registered before
    // from both events; null registers nothing.
    static void RegisterLogCallback(brisol::Ref<LogCallback> handler);
    static void RegisterLogCallback(brisol::Ref<LogCallback> handler, bool threaded);

    // The engine's delivery of one log message: main-thread handlers first
    // (only for a message from the main thread), then the threaded ones.
    static void CallLogCallback(brisol::Ref<brisol::String> message, brisol::Ref<brisol::String> stackTrace,
                                int32_t logType, bool invokedOnMainThread);

private:
    static void SetLogCallbackDefined(bool defined);
};

} // namespace OrvexEngine
