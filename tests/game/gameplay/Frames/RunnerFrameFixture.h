/*
 * Builds the scene the runner tests share and drives it frame by frame. A test sets the fields of
 * the run double, places the runner with StartOn, advances time with Step and then reads the
 * runner's state or the recorded calls. The runner holds a plain pointer to the double, so both
 * live in the fixture.
 */
#pragma once

// The runner (and, when asked, the camera rig) on the stepped player over a
// fixture track, with a run controller double that records the calls the
// runner makes back.

#include "tests/game/data/Frames/GameFrameFixture.h"
#include "tests/game/gameplay/Frames/FixtureTrack.h"

#include "Runtime/Lighting/LightingClassList.h"
#include "Runtime/Lighting/LightingInternalCallList.h"
#include "game/gameplay/CameraRig.h"
#include "game/gameplay/RunnerRunLink.h"
#include "game/gameplay/RunnerState.h"
#include "scriptapi/Transform.h"

#include <string>
#include <vector>

class RecordingRunLink : public Game::RunnerRunLink
{
public:
    bool get_paused() override { return paused; }
    bool get_tutorial() override { return tutorial; }
    Game::RunnerTrackPiece* get_startPiece() override { return startPiece; }
    int get_detailCountA() override { return 1000; }
    int get_detailCountB() override { return 1000; }
    int GetDeviceTier() override { return tier; }
    float get_distance() override { return distance; }
    float get_runTime() override { return runTime; }
    bool get_cameraFollow() override { return true; }
    brisol::Ref<OrvexEngine::Transform> get_startAreaParent() override { return startAreaParent; }
    void EndPowerUp() override { calls.push_back("EndPowerUp"); }
    void AddStumble() override { calls.push_back("AddStumble"); }
    void ResetChaserGap() override { calls.push_back("ResetChaserGap"); }
    void HideControls() override { calls.push_back("HideControls"); }
    // The cause becomes part of the entry, so a death by falling is found as "SetRunOverCause 0".
    void SetRunOverCause(int cause) override { calls.push_back("SetRunOverCause " + std::to_string(cause)); }
    void MarkTutorialBoostUsed() override { calls.push_back("MarkTutorialBoostUsed"); }
    void ReadyPowerUp() override { calls.push_back("ReadyPowerUp"); }
    void FinishAfterTutorialHint() override { calls.push_back("FinishAfterTutorialHint"); }

    bool paused = false;
    bool tutorial = false;
    int tier = 0;
    float distance = 0.0f;
    float runTime = 0.0f;
    Game::RunnerTrackPiece* startPiece = nullptr;
    brisol::Ref<OrvexEngine::Transform> startAreaParent;
    // Entries stay in call order and are not cleared between steps; each test starts empty because
    // gtest builds a new fixture for it.
    std::vector<std::string> calls;
};

class RunnerFrameTest : public GameFrameTest
{
protected:
    using Vector3 = OrvexEngine::Vector3;

    void SetUp() override
    {
        // The runner drives the scene's fog.
        RegisterLightingClasses();
        GameFrameTest::SetUp();
        RegisterLightingInternalCalls();
        runner = Make("Runner")->AddComponent<Game::PlayerCharacter>();
        runner->run = &run;
    }

    // A run that starts on the track's first piece at `speed`, heading +z.
    void StartOn(FixturePiece* first, float speed)
    {
        run.startPiece = first;
        runner->Setup();
        runner->IsWaitingToStart = false;
        runner->PlaceOnTrackStart();
        // SetSpeed raises anything below minimumSpeed, so a test that wants a slow start, such as
        // 5, lowers that minimum before calling StartOn.
        runner->SetSpeed(speed);
    }

    void Step(int frames = 1)
    {
        // Sixty frames make one second: Step(30) at speed 12 moves the runner about 6 units.
        for (int i = 0; i < frames; ++i)
            Frame(1.0 / 60.0);
    }

    RecordingRunLink run;
    // A derived fixture that puts another runner here must set its run pointer again.
    brisol::Ref<Game::PlayerCharacter> runner;
};
