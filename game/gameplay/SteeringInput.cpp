/*
 * Keeps a control scheme's short-lived requests and turns its tilt axis into a steering value.
 * GetSteering is the per-frame step: it reads the axis, shapes and clamps the result, lets a
 * stumbling runner's own input override it, then ages the requests. Because the ageing happens
 * there, calling it twice in a frame would make requests expire early, and not calling it would
 * keep them alive. The last unclamped steer is shared by all schemes.
 */
#include "game/gameplay/SteeringInput.h"

#include "game/gameplay/RunnerState.h"
#include "platform/brisol/ClassStatics.h"
#include "scriptapi/Mathf.h"
#include "scriptapi/PlayerPrefs.h"
#include "scriptapi/SystemInfo.h"
#include "scriptapi/Time.h"

#include <cmath>
#include <string>

namespace Game
{
namespace
{
constexpr float kStepRequestLifetime = 1.0f;
constexpr float kUpDownRequestLifetime = 0.5f;
constexpr float kDefaultSensitivity = 0.5f;

brisol::ClassStatic<float> s_LastSteer;
// 1 on an iPad, 0 elsewhere, -1 until the device model is read.
brisol::ClassStatic<int> s_IsPad(+[]() { return -1; });

// Ages one request; a request not taken within its lifetime is dropped.
void Age(bool& request, float& time, float dt, float lifetime)
{
    // A lowered request leaves its time as it was, so whoever raises one again has to restart the
    // time, as StepLeft and StepRight do.
    if (!request)
        return;
    time += dt;
    if (time > lifetime)
    {
        request = false;
        time = 0.0f;
    }
}
} // namespace

BRISOL_REGISTER(SteeringInput, "Bilm", "Game")
void SteeringInput::Bind(brisol::ClassBuilder<SteeringInput>& c)
{
    c.Field("sensitivity", &SteeringInput::sensitivity);
    c.Field("factorB", &SteeringInput::factorB);
    c.Field("tiltFactorPhone", &SteeringInput::tiltFactorPhone);
    c.Field("tiltFactorPad", &SteeringInput::tiltFactorPad);
}

void SteeringInput::ctor()
{
    sensitivity = 0.5f;
    factorB = 1.0f;
    tiltFactorPhone = 20.0f;
    tiltFactorPad = 30.0f;
}

void SteeringInput::Awake()
{
    // The value is static, so a newly woken scheme would otherwise start with the steer of the one
    // before it.
    s_LastSteer = 0.0f;
}

void SteeringInput::Start()
{
    // The preferences are a file on the device: a stored value that is not a
    // number would steer the runner to a position that is none.
    const float stored =
        OrvexEngine::PlayerPrefs::GetFloat(brisol::NewStringFromUTF8(kSensitivityKey), kDefaultSensitivity);
    sensitivity = std::isfinite(stored) ? stored : kDefaultSensitivity;
}

void SteeringInput::set_Sensitivity(float value)
{
    // A value that is not finite changes neither the field nor the stored preference.
    if (!std::isfinite(value))
        return;
    sensitivity = value;
    OrvexEngine::PlayerPrefs::SetFloat(brisol::NewStringFromUTF8(kSensitivityKey), value);
}

float SteeringInput::LastSteer()
{
    return *s_LastSteer;
}

void SteeringInput::ResetRequests()
{
    recentTurn = turnLeftRequest = turnRightRequest = jumpRequest = slideRequest = false;
    turnRequestTime = recentTurnTime = jumpRequestTime = slideRequestTime = 0.0f;
}

// The device never changes while the game runs: its model is read once.
float SteeringInput::TiltFactor() const
{
    // Only the start of the model name is compared, so "iPad8,1" counts as a pad and gets
    // tiltFactorPad.
    if (*s_IsPad < 0)
        s_IsPad = OrvexEngine::SystemInfo::get_deviceModel()->ToUTF8().rfind("iPad", 0) == 0 ? 1 : 0;
    return *s_IsPad == 1 ? tiltFactorPad : tiltFactorPhone;
}

float SteeringInput::GetSteering(bool intro)
{
    float result = 0.0f;
    if (!intro)
    {
        const float axis = ReadAxis();
        // The axis times its own size keeps the sign but softens small tilts. With sensitivity 0.5
        // on a phone, an axis of 0.1 gives -0.2, while 0.3 gives -1.8, which is clamped to -1;
        // LastSteer still reports -1.8.
        const float steer = -(sensitivity + 0.5f) * TiltFactor() * axis * OrvexEngine::Mathf::Abs(axis);
        s_LastSteer = steer;
        result = OrvexEngine::Mathf::Clamp(steer, -1.0f, 1.0f);
        const Ref<PlayerCharacter> runner = PlayerCharacter::get_Instance();
        if (!runner.IsNull() && (runner->IsStumbling || runner->PendingStumble))
            result = runner->LateralInput;
    }
    // Runs during the intro and a stumble too, so requests raised then also expire.
    AgeRequests(OrvexEngine::Time::get_deltaTime());
    return result;
}

void SteeringInput::AgeRequests(float dt)
{
    // Both turn requests share one timer. Age works on this local copy, so an expiry has to be
    // written back to both flags below.
    bool turnPending = turnLeftRequest || turnRightRequest;
    Age(turnPending, turnRequestTime, dt, kStepRequestLifetime);
    if (!turnPending)
        turnLeftRequest = turnRightRequest = false;
    Age(jumpRequest, jumpRequestTime, dt, kUpDownRequestLifetime);
    Age(slideRequest, slideRequestTime, dt, kUpDownRequestLifetime);
}

void SteeringInput::set_TurnLeftRequest(bool value)
{
    turnLeftRequest = value;
    const Ref<PlayerCharacter> runner = PlayerCharacter::get_Instance();
    if (value && !runner.IsNull())
        runner->PlayTurnLeftAnimation();
}

void SteeringInput::set_TurnRightRequest(bool value)
{
    turnRightRequest = value;
    const Ref<PlayerCharacter> runner = PlayerCharacter::get_Instance();
    if (value && !runner.IsNull())
        runner->PlayTurnRightAnimation();
}

void SteeringInput::StepLeft(bool start)
{
    // The request is raised even without a target; only the lane step itself needs one.
    set_TurnLeftRequest(true);
    turnRequestTime = 0.0f;
    if (start && target != nullptr)
        target->StartStep(-1);
}

void SteeringInput::StepRight(bool start)
{
    set_TurnRightRequest(true);
    turnRequestTime = 0.0f;
    if (start && target != nullptr)
        target->StartStep(1);
}
} // namespace Game
