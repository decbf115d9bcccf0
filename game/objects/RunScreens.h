#pragma once

// What the run's objects ask of the screens (the UI manager, its run HUD,
// the pickup notice panel, the in-run overlay menu), which the screen code
// provides: found by class name and asked by member name. An absent screen
// or member answers nothing and the step that needed it is skipped.

#include "game/objects/HudCounters.h"
#include "scriptapi/Camera.h"
#include "scriptapi/MonoBehaviour.h"
#include "scriptapi/ParticleSystem.h"
#include "scriptapi/Vector3.h"

#include <string>

namespace Game::RunScreens
{
brisol::Ref<OrvexEngine::MonoBehaviour> Manager();
brisol::Ref<brisol::Object> RunHud();
brisol::Ref<OrvexEngine::Camera> WorldCamera();
brisol::Ref<OrvexEngine::Camera> HudCamera();
brisol::Ref<OrvexEngine::ParticleSystem> CoinParticles();
void EmitCoinParticle();
brisol::Ref<HudCounters> Counters();
bool IsNoticeOpen();
void BeginHudHide();
void EndHudHide();
bool IsOverlayOpen();
// The track hint about 30 units ahead of the runner.
void ShowTrackHint(const std::string& text);
// The pickup notice panel's notice of that name ("Magnet", "Gem", ...) at
// the HUD point over a world position.
void ShowPickupNotice(const char* notice, OrvexEngine::Vector3 worldPosition);
} // namespace Game::RunScreens
