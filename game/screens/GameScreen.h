#pragma once

// GameScreen: the base of every full screen. A screen is shown while its
// game object is active; its logger is named after its runtime class and
// its UI camera is the manager's.

#include "game/data/GameLogger.h"
#include "scriptapi/Camera.h"
#include "scriptapi/GameObject.h"
#include "scriptapi/MonoBehaviour.h"

#include <memory>

namespace Game
{
class GameScreen : public OrvexEngine::MonoBehaviour
{
    BRISOL_CLASS(GameScreen, OrvexEngine::MonoBehaviour)

public:
    virtual void Awake();
    // Answers the screen's enable message, so a list it builds is there
    // before the first showing reads it.
    virtual void OnStartHook();
    void EnsureLogger();
    static void HideObject(brisol::Ref<OrvexEngine::GameObject> gameObject);
    static void ShowObject(brisol::Ref<OrvexEngine::GameObject> gameObject);
    virtual void Show();
    virtual void Hide();

    std::shared_ptr<GameLogger> logger;
    brisol::Ref<OrvexEngine::Camera> uiCamera;
};
} // namespace Game
