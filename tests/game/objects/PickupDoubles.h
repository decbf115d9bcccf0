#pragma once

// The run as pickups, hazards and drop targets see it: a runner answering the
// power-up members the pickups call by name (recording each call in order),
// with a pickup target and a current piece the test sets; a UI manager whose
// run HUD records the HUD calls, with a world and a HUD camera, a coin
// particle system and the real HUD counters.

#include "game/gameplay/RunController.h"
#include "game/gameplay/RunnerState.h"
#include "game/objects/HudCounters.h"
#include "game/screens/UIManager.h"
#include "game/track/TrackPiece.h"
#include "platform/brisol/ClassLibrary.h"
#include "platform/brisol/Exception.h"
#include "platform/brisol/New.h"
#include "scriptapi/Camera.h"
#include "scriptapi/GameObject.h"
#include "scriptapi/ParticleSystem.h"

#include <sstream>
#include <string>
#include <vector>

namespace PickupDoubles
{
using brisol::Ref;

class RewardRunner : public Game::PlayerCharacter
{
    BRISOL_CLASS(RewardRunner, Game::PlayerCharacter)

public:
    bool IsPowerUpActive(int32_t state) { return state == 3 && magnet; }
    void StartMagnet(float seconds) { Record("StartMagnet", seconds); }
    void StartBoost(float length) { Record("StartBoost", length); }
    void StartHitShield(float seconds) { Record("StartHitShield", seconds); }
    void EndHitShield()
    {
        HasHitShield = false;
        calls.push_back("EndHitShield");
    }
    void AddGems(int32_t count)
    {
        RunGems += count;
        Record("AddGems", static_cast<float>(count));
    }
    void ChargePowerMeter(float amount) { Record("ChargePowerMeter", amount); }
    Ref<OrvexEngine::GameObject> get_PickupTarget() { return pickupTarget; }
    Ref<Game::TrackPiece> get_CurrentPiece() { return currentPiece; }

    void Record(const char* call, float value)
    {
        if (failCalls)
            brisol::Raise<brisol::InvalidOperationException>("The runner refuses the call.");
        std::ostringstream text;
        text << call << ' ' << value;
        calls.push_back(text.str());
    }

    bool magnet = false;
    // Every recorded call raises instead, as a runner failing mid-reward.
    bool failCalls = false;
    Ref<OrvexEngine::GameObject> pickupTarget;
    Ref<Game::TrackPiece> currentPiece;
    std::vector<std::string> calls;
};

// The run controller with the device tier the test sets.
class TierController : public Game::GameController
{
    BRISOL_CLASS(TierController, Game::GameController)

public:
    int32_t GetDeviceTier() override { return tier; }

    int32_t tier = 4;
};

class RecordingRunHud : public OrvexEngine::MonoBehaviour
{
    BRISOL_CLASS(RecordingRunHud, OrvexEngine::MonoBehaviour)

public:
    Ref<OrvexEngine::Camera> get_HudCamera() { return hudCamera; }
    Ref<OrvexEngine::ParticleSystem> get_CoinParticles() { return coinParticles; }
    Ref<Game::HudCounters> get_Counters() { return counters; }
    bool get_IsNoticeOpen() { return noticeOpen; }
    void EmitCoinParticle() { ++emitted; }
    void BeginHide() { calls.push_back("BeginHide"); }
    void EndHide() { calls.push_back("EndHide"); }

    Ref<OrvexEngine::Camera> hudCamera;
    Ref<OrvexEngine::ParticleSystem> coinParticles;
    Ref<Game::HudCounters> counters;
    bool noticeOpen = false;
    int emitted = 0;
    std::vector<std::string> calls;
};

class RecordingUIManager : public Game::UIManager
{
    BRISOL_CLASS(RecordingUIManager, Game::UIManager)

public:
    Ref<RecordingRunHud> get_RunHud() { return runHud; }
    Ref<OrvexEngine::Camera> get_WorldCamera() { return worldCamera; }
    void ShowTrackHint(Ref<brisol::String> text) { hints.push_back(text.IsNull() ? "" : text->ToUTF8()); }

    Ref<RecordingRunHud> runHud;
    Ref<OrvexEngine::Camera> worldCamera;
    std::vector<std::string> hints;
};

void RegisterPickupDoubles();
} // namespace PickupDoubles
