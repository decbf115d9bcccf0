#pragma once

// The game's components on the stepped player with the input manager and a
// phone of 320 x 568 points at scale 1 (a point is a pixel), driven through
// the platform's touch entry points.

#include "tests/game/data/Frames/GameFrameFixture.h"
#include "tests/game/objects/RecordingSteeringTarget.h"
#include "tests/toolkit/InputDriver.h"

#include "Runtime/Input/InputManager.h"
#include "game/gameplay/SteeringInput.h"
#include "platform/brisol/ClassLibrary.h"
#include "scriptapi/MonoBehaviour.h"

#include <memory>

// Ticks a scheme from its frame update, as the run controller does.
class SchemeTicker : public OrvexEngine::MonoBehaviour
{
    BRISOL_CLASS(SchemeTicker, OrvexEngine::MonoBehaviour)

public:
    void Update()
    {
        if (!scheme.IsNull())
            scheme->GetSteering(intro);
    }

    brisol::Ref<Game::SteeringInput> scheme;
    bool intro = false;
};

class InputFrameTest : public GameFrameTest
{
protected:
    void SetUp() override
    {
        brisol::RegisterClasses<SchemeTicker>();
        GameFrameTest::SetUp();
        ticker = Make("Ticker")->AddComponent<SchemeTicker>();
        InputManager* input = FrameFixture::Make<InputManager>();
        input->Reset();
        SetManagerInTable(kInputManager, input);
        driver = std::make_unique<InputDriver>(320, 568, 1.0f);
    }
    void TearDown() override
    {
        GameFrameTest::TearDown();
        driver.reset();
    }

    // One frame; the input sent since the last one is published first.
    void Step(double seconds = 0.02)
    {
        driver->BeforeFrame();
        Frame(seconds);
    }

    std::unique_ptr<InputDriver> driver;
    brisol::Ref<SchemeTicker> ticker;
    RecordingSteeringTarget run;
};
