#pragma once

// RevivePrompt: the run HUD's second chance after a death. A bar drains
// over 5 seconds while the player may pay the revive in gems (or take a
// rewarded video); a revive places the runner on the next piece fit for it,
// doubles the next revive's base cost and resumes the run through the
// HUD's pause and resume. The bar's end ends the run.

#include "game/data/GameLogger.h"
#include "platform/brisol/ClassStatics.h"
#include "scriptapi/MonoBehaviour.h"
#include "scriptapi/Transform.h"
#include "toolkit/TweenSlider.h"
#include "toolkit/UITextLabel.h"

#include <memory>

namespace Game
{
class RunHud;

class RevivePrompt : public OrvexEngine::MonoBehaviour
{
    BRISOL_CLASS(RevivePrompt, OrvexEngine::MonoBehaviour)

public:
    static constexpr float kBarSeconds = 5.0f;
    static constexpr float kReopenValue = 3.0f;

    void ctor() {}
    void Awake();
    void Open(float value);
    void Reopen();
    void HidePanel();
    void OnReviveButton();
    void OnVideoButton();
    void OnVideoClosed(bool success);
    void OnVideoRewarded();
    void Setup();
    void ShowParts(bool on);
    void ShowVideoOption(bool on);
    void LayoutVideoOption();
    void Revive();

    static inline brisol::ClassStatic<std::shared_ptr<GameLogger>> Logger;

    brisol::Ref<RunHud> runHud;
    brisol::Ref<OrvexEngine::Transform> panel;
    brisol::Ref<OrvexEngine::Component> countdown;
    brisol::Ref<Toolkit::UITextLabel> costLabel;
    bool closing = false;
    bool freeRevive = false;

private:
    brisol::Ref<Toolkit::TweenSlider> Bar();
    bool IsUp();
    void SetBarRunning(bool running);
    brisol::Ref<OrvexEngine::GameObject> Child(const char* path);
};
} // namespace Game
