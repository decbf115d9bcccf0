#include "Runtime/SceneManagement/SceneLoadHooks.h"

SceneLoadHooks& GetSceneLoadHooks()
{
    static SceneLoadHooks hooks;
    return hooks;
}
