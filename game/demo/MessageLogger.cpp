/*
 * Funnels the engine callbacks, and a clip event, into LogMessage, which writes one log line per
 * call. The handlers keep no state, so the order of lines in the log is the order of the calls.
 * The same source also registers the whole set of demo components with the scripting runtime
 * through RegisterDemoClasses.
 */
#include "game/demo/MessageLogger.h"

#include "game/demo/BundleQuad.h"
#include "game/demo/DemoDirectorPlayer.h"
#include "game/demo/GUIDemoPanel.h"
#include "game/demo/LabelOnClick.h"
#include "game/demo/NotificationLogger.h"
#include "game/demo/PingPongMarker.h"
#include "game/demo/PlayableDemo.h"
#include "game/demo/QuadMover.h"
#include "game/demo/TintCycler.h"
#include "platform/brisol/ClassLibrary.h"
#include "scriptapi/Debug.h"

#include <string>

namespace Game
{
BRISOL_REGISTER(MessageLogger, "Bilm", "Game")
void MessageLogger::Bind(brisol::ClassBuilder<MessageLogger>& c)
{
    c.Field("text", &MessageLogger::text);
    // The one handler bound here by name, which is how the clip event's call can find it.
    c.Method<&MessageLogger::OnSpinTurn>("OnSpinTurn");
}

void RegisterDemoClasses()
{
    // A new demo component joins this list, and its header the includes above.
    brisol::RegisterClasses<BundleQuad, MessageLogger, PingPongMarker, QuadMover, TintCycler, LabelOnClick,
                            GUIDemoPanel, PlayableDemo, DemoDirectorPlayer, NotificationLogger>();
}

void MessageLogger::LogMessage(const char* message)
{
    // With text "cube", Awake logs "Awake: cube"; a null text leaves nothing after the colon. The
    // field is read at each call, so a change shows from the next message on.
    const std::string line = std::string(message) + ": " + (text.IsNull() ? std::string() : text->ToUTF8());
    OrvexEngine::Debug::Log(brisol::NewStringFromUTF8(line.c_str()));
}

void MessageLogger::Awake()
{
    LogMessage("Awake");
}

void MessageLogger::OnEnable()
{
    LogMessage("OnEnable");
}

void MessageLogger::Start()
{
    LogMessage("Start");
}

void MessageLogger::FixedUpdate()
{
    LogMessage("FixedUpdate");
}

void MessageLogger::Update()
{
    LogMessage("Update");
}

void MessageLogger::LateUpdate()
{
    LogMessage("LateUpdate");
}

void MessageLogger::OnDisable()
{
    LogMessage("OnDisable");
}

void MessageLogger::OnDestroy()
{
    LogMessage("OnDestroy");
}

void MessageLogger::OnLevelWasLoaded(int32_t level)
{
    // The temporary string lives until the whole call ends, so the pointer from c_str() stays
    // valid inside LogMessage.
    LogMessage(("OnLevelWasLoaded " + std::to_string(level)).c_str());
}

void MessageLogger::OnApplicationPause(bool paused)
{
    LogMessage(paused ? "OnApplicationPause true" : "OnApplicationPause false");
}

void MessageLogger::OnApplicationFocus(bool focused)
{
    LogMessage(focused ? "OnApplicationFocus true" : "OnApplicationFocus false");
}

void MessageLogger::OnApplicationQuit()
{
    LogMessage("OnApplicationQuit");
}

void MessageLogger::OnTriggerEnter(Ref<OrvexEngine::Collider>)
{
    LogMessage("OnTriggerEnter");
}

void MessageLogger::OnTriggerExit(Ref<OrvexEngine::Collider>)
{
    LogMessage("OnTriggerExit");
}

void MessageLogger::OnCollisionEnter(Ref<OrvexEngine::Collision>)
{
    LogMessage("OnCollisionEnter");
}

void MessageLogger::OnSpinTurn(Ref<brisol::String> parameter)
{
    // A null event parameter counts as empty, so the turn itself is still logged.
    const std::string message = "OnSpinTurn " + (parameter.IsNull() ? std::string() : parameter->ToUTF8());
    LogMessage(message.c_str());
}

} // namespace Game
