#pragma once

// OrvexEngine.SceneManagement.SceneManager: switching scenes by name.

#include "platform/brisol/Registration.h"
#include "platform/brisol/String.h"

namespace OrvexEngine::SceneManagement
{

// Load modes: 0 replaces the loaded scenes, 1 adds to them.
constexpr int32_t kLoadSceneModeSingle = 0;
constexpr int32_t kLoadSceneModeAdditive = 1;

class SceneManager : public brisol::Object
{
    BRISOL_CLASS(SceneManager, brisol::Object)

public:
    // Loaded to completion at the next integration; an unknown scene logs an
    // error and loads nothing.
    static void LoadScene(brisol::Ref<brisol::String> sceneName, int32_t mode);
};

} // namespace OrvexEngine::SceneManagement
