#pragma once

// UIPopup: the base of every popup. It puts a large backdrop behind its
// content and, while enabled, narrows the UI camera's touches to the popup
// layer and stands in the manager's blocker list.

#include "game/data/GameLogger.h"
#include "platform/brisol/ClassStatics.h"
#include "scriptapi/GameObject.h"
#include "scriptapi/MonoBehaviour.h"

#include <memory>

namespace Game
{
class UIPopup : public OrvexEngine::MonoBehaviour
{
    BRISOL_CLASS(UIPopup, OrvexEngine::MonoBehaviour)

public:
    static constexpr float kBackdropDepth = 3.0f;
    static constexpr float kBackdropSize = 5000.0f;

    virtual void Awake();
    void Start();
    virtual void OnEnable();
    virtual void OnDisable();
    void EnsureLogger();

    // One logger for all popups, named after the first that wakes.
    static inline brisol::ClassStatic<std::shared_ptr<GameLogger>> Logger;

    brisol::Ref<OrvexEngine::GameObject> backdrop;
};
} // namespace Game
