/*
 * Translates key states into the request flags, lane steps and steering value that the base input
 * class works with. GetSteering is the entry point: it takes the base result, lets the run keys
 * replace it outside the intro, then handles the debug keys in either case. Run actions react to
 * the frame a key goes down, while analogue steering follows keys that stay held. Most actions go
 * through `target` and are skipped while it is null.
 */
#include "game/objects/KeyboardControlScheme.h"

#include "game/data/LocalizationService.h"
#include "platform/brisol/ClassStatics.h"
#include "scriptapi/Input.h"
#include "scriptapi/Mathf.h"
#include "scriptapi/Random.h"
#include "scriptapi/Time.h"

#include <string>

namespace Game
{
namespace
{
// The letter codes are the lowercase ASCII values, for instance 97 for 'a'.
enum Key : int32_t
{
    kKeyA = 97,
    kKeyC = 99,
    kKeyD = 100,
    kKeyE = 101,
    kKeyF = 102,
    kKeyG = 103,
    kKeyH = 104,
    kKeyL = 108,
    kKeyP = 112,
    kKeyS = 115,
    kKeyW = 119,
    kKeyX = 120,
    kKeyZ = 122,
    kKeypad1 = 257,
    kKeypad2 = 258,
    kKeypad3 = 259,
    kUpArrow = 273,
    kDownArrow = 274,
    kRightArrow = 275,
    kLeftArrow = 276,
};

constexpr float kStepFollowUpDelay = 0.05f;
constexpr int kDebugGems = 3;
constexpr int kDebugCoins = 200;
constexpr int kDebugPower = 200;
constexpr int kSignRepeats = 15;
constexpr char kSignTestText[] = "Sign ";
constexpr char kMessageTestText[] = "Test message";

// Set in Awake, so the instance that woke last is the one GetCurrent returns.
brisol::ClassStatic<brisol::Ref<KeyboardControlScheme>> s_Current;

bool Pressed(int32_t key)
{
    return OrvexEngine::Input::GetKeyDownInt(key);
}
bool Held(int32_t key)
{
    return OrvexEngine::Input::GetKeyInt(key);
}
} // namespace

BRISOL_REGISTER(KeyboardControlScheme, "Bilm", "Game")
void KeyboardControlScheme::Bind(brisol::ClassBuilder<KeyboardControlScheme>& c)
{
    c.Field("Steering", &KeyboardControlScheme::Steering, brisol::kFieldPrivate);
    c.Field("ReturnSpeed", &KeyboardControlScheme::ReturnSpeed);
    c.Field("SteerSpeed", &KeyboardControlScheme::SteerSpeed);
}

void KeyboardControlScheme::ctor()
{
    ReturnSpeed = 100.0f;
    SteerSpeed = 1.0f;
    SteeringInput::ctor();
}

brisol::Ref<KeyboardControlScheme> KeyboardControlScheme::GetCurrent()
{
    return *s_Current;
}

void KeyboardControlScheme::Awake()
{
    s_Current = brisol::Ref<KeyboardControlScheme>(this);
    // The component switches itself off after publishing itself; its key handling runs from calls
    // to GetSteering, not from a frame callback here.
    set_enabled(false);
}

float KeyboardControlScheme::GetSteering(bool intro)
{
    // The base runs before UpdateSteering, so a ReadAxis call inside it sees the steering value
    // left by the previous call.
    float result = SteeringInput::GetSteering(intro);
    if (!intro)
        result = RunKeys(result);
    DebugKeys();
    return result;
}

float KeyboardControlScheme::RunKeys(float result)
{
    UpdateSteering();
    if (Pressed(kUpArrow) || Pressed(kKeyW))
    {
        jumpRequest = true;
        // Zeroed with each press, so pressing again restarts the request's time.
        jumpRequestTime = 0.0f;
    }
    if (Pressed(kDownArrow) || Pressed(kKeyS))
    {
        slideRequest = true;
        slideRequestTime = 0.0f;
    }
    if (Pressed(kRightArrow) || Pressed(kKeyD))
        result = StepSideways(true, result);
    if (Pressed(kLeftArrow) || Pressed(kKeyA))
        result = StepSideways(false, result);
    if (Pressed(kKeyP) && target != nullptr)
        target->TryActivatePowerUp();
    return result;
}

// Without a target standing on a piece the press is ignored and the incoming result passes
// through. Otherwise the step is always requested, but the result becomes 1 or -1 only if lane
// changes are not blocked, no turn is near and the step timer has passed its interval.
float KeyboardControlScheme::StepSideways(bool right, float result)
{
    if (target == nullptr || !target->HasCurrentPiece())
        return result;
    if (right)
        StepRight(true);
    else
        StepLeft(true);
    sideStepTimer = 0.0f;
    if (!target->IsLaneChangeBlocked() && !target->IsNearNextTurn())
    {
        target->StepFollowUp(kStepFollowUpDelay, true);
        if (target->GetStepTimer() > target->GetStepInterval())
            result = right ? 1.0f : -1.0f;
    }
    return result;
}

void KeyboardControlScheme::UpdateSteering()
{
    const float dt = OrvexEngine::Time::get_deltaTime();
    // The arrows steer only on a steering section; X and Z steer anywhere.
    const bool onSection = target != nullptr && target->IsOnSteeringSection();
    const bool right = Held(kKeyX) || (onSection && Held(kRightArrow));
    const bool left = Held(kKeyZ) || (onSection && Held(kLeftArrow));
    // Right lowers the value and left raises it. At speed 1 a held key needs one second from 0 to
    // the limit.
    if (right)
        Steering = OrvexEngine::Mathf::Max(Steering - dt * SteerSpeed, -1.0f);
    if (left)
        Steering = OrvexEngine::Mathf::Min(Steering + dt * SteerSpeed, 1.0f);
    // At the default return speed of 100, full deflection is gone after 0.01 seconds, which is
    // within one ordinary frame.
    if (!right && !left)
        Steering = OrvexEngine::Mathf::MoveTowards(Steering, 0.0f, dt * ReturnSpeed);
}

void KeyboardControlScheme::DebugKeys()
{
    static constexpr float kTimeScales[] = {1.0f, 2.0f, 3.0f};
    for (int i = 0; i < 3; ++i)
    {
        // Relies on the three keypad codes being consecutive: 257 + 2 is keypad 3, which selects
        // scale 3.
        if (Pressed(kKeypad1 + i))
            OrvexEngine::Time::set_timeScale(kTimeScales[i]);
    }
    if (Pressed(kKeyL))
        LocalizationService::GetOrCreateInstance()->CycleLanguage();
    // Time scale and language work without a target; everything below needs one.
    if (target == nullptr)
        return;
    if (Pressed(kKeyE))
        target->AddGems(kDebugGems);
    if (Pressed(kKeyC))
    {
        target->AddRunCoins(kDebugCoins);
        target->ChargePowerMeter(kDebugPower);
    }
    if (Pressed(kKeyF))
    {
        // The cast drops the fraction: a draw of 0.5 gives 7.5 and so 7 copies, and a draw below
        // 1/15 gives an empty sign.
        const int repeats = static_cast<int>(OrvexEngine::Random::get_value() * kSignRepeats);
        std::string text;
        for (int i = 0; i < repeats; ++i)
            text += kSignTestText;
        target->ShowTrackSign(text.c_str());
    }
    // S is also the slide key in RunKeys, so outside the intro one press does both.
    if (Pressed(kKeyS))
        target->PopIndicator();
    if (Pressed(kKeyH))
        target->ShowMessage(kMessageTestText);
    if (Pressed(kKeyG))
        target->IncrementPickupCounters();
}
} // namespace Game
