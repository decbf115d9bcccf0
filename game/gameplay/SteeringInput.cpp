#include "game/gameplay/SteeringInput.h"

#include "scriptapi/Mathf.h"
#include "scriptapi/SystemInfo.h"
#include "scriptapi/Time.h"

#include <string>

namespace Game
{
namespace
{
constexpr float kStepRequestLifetime = 1.0f;
constexpr float kUpDownRequestLifetime = 0.5f;

// Ages one request; a request not taken within its lifetime is dropped.
void Age(bool& request, float& time, float dt, float lifetime)
{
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

float SteeringInput::TiltFactor() const
{
    const std::string model = OrvexEngine::SystemInfo::get_deviceModel()->ToUTF8();
    return model.rfind("iPad", 0) == 0 ? tiltFactorPad : tiltFactorPhone;
}

float SteeringInput::Tick(bool intro)
{
    float result = 0.0f;
    if (!intro)
    {
        const float axis = GetTilt();
        result = OrvexEngine::Mathf::Clamp(
            -(sensitivity + 0.5f) * TiltFactor() * axis * OrvexEngine::Mathf::Abs(axis), -1.0f, 1.0f);
    }
    AgeRequests(OrvexEngine::Time::get_deltaTime());
    return result;
}

void SteeringInput::AgeRequests(float dt)
{
    bool turnPending = turnLeftRequest || turnRightRequest;
    Age(turnPending, turnRequestTime, dt, kStepRequestLifetime);
    if (!turnPending)
        turnLeftRequest = turnRightRequest = false;
    Age(jumpRequest, jumpRequestTime, dt, kUpDownRequestLifetime);
    Age(slideRequest, slideRequestTime, dt, kUpDownRequestLifetime);
}

void SteeringInput::StepLeft(bool start)
{
    turnLeftRequest = true;
    turnRequestTime = 0.0f;
    if (start && target != nullptr)
        target->StartStep(-1);
}

void SteeringInput::StepRight(bool start)
{
    turnRightRequest = true;
    turnRequestTime = 0.0f;
    if (start && target != nullptr)
        target->StartStep(1);
}
} // namespace Game
