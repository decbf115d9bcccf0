/*
 * Loading a scene by name goes through the engine's asynchronous load function, and the operation
 * it returns is dropped.
 */
#include "scriptapi/SceneManager.h"

#include "Runtime/Mono/ScriptingAPI.h"
#include "scriptapi/InternalCall.h"

namespace OrvexEngine::SceneManagement
{

BRISOL_REGISTER(SceneManager, "OrvexEngine", "OrvexEngine.SceneManagement")
void SceneManager::Bind(brisol::ClassBuilder<SceneManager>& c)
{
    c.Flags(brisol::kClassSealed);
    c.Method<&SceneManager::LoadScene>("LoadScene");
}

void SceneManager::LoadScene(brisol::Ref<brisol::String> sceneName, int32_t mode)
{
    static OrvexEngine::InternalCall<ScriptingObjectRef(brisol::String*, int32_t, int32_t, int32_t)> icall{
        "OrvexEngine.SceneManagement.SceneManager::LoadSceneAsyncNameIndexInternal(System.String,System."
        "Int32,"
        "System.Boolean,System.Boolean)"};
    // The mode is reduced to a flag: kLoadSceneModeAdditive (1) gives 1, while any other value, 0
    // included, gives 0.
    icall(sceneName.Get(), -1, mode == kLoadSceneModeAdditive ? 1 : 0, 1);
}

} // namespace OrvexEngine::SceneManagement
