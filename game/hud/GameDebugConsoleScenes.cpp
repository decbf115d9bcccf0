#include "game/hud/GameDebugConsole.h"
#include "scriptapi/Application.h"
#include "scriptapi/ILogHandler.h"
#include "scriptapi/SceneManager.h"

namespace Game
{
// The loader reports a scene it cannot find only through the log, so the
// console listens to the log while it asks for the scene. The change
// itself waits for the loader's point in the frame: the host drawing the
// command is not destroyed inside its own GUI pass.
void GameDebugConsole::LoadSceneReporting(const char* sceneName)
{
    const brisol::Ref<OrvexEngine::LogCallback> listener =
        brisol::MakeStaticDelegate<OrvexEngine::LogCallback, &GameDebugConsole::OnSceneLoadMessage>(
            StaticClass());
    OrvexEngine::Application::add_logMessageReceived(listener);
    struct Unsubscribe
    {
        const brisol::Ref<OrvexEngine::LogCallback>& listener;
        ~Unsubscribe() { OrvexEngine::Application::remove_logMessageReceived(listener); }
    } const unsubscribe{listener};
    OrvexEngine::SceneManagement::SceneManager::LoadScene(brisol::NewStringFromUTF8(sceneName),
                                                          OrvexEngine::SceneManagement::kLoadSceneModeSingle);
}

void GameDebugConsole::OnSceneLoadMessage(brisol::Ref<brisol::String> message, brisol::Ref<brisol::String>,
                                          int32_t type)
{
    if (type == OrvexEngine::kScriptLogError)
        SetText(message);
}
} // namespace Game
