/*
 * Sums the frame's key and touch input into one sideways distance, then moves the object and logs
 * the new x if that distance is not zero. Start separately raises a run counter kept in the player
 * preferences.
 */
#include "game/demo/QuadMover.h"

#include "scriptapi/Debug.h"
#include "scriptapi/Input.h"
#include "scriptapi/PlayerPrefs.h"
#include "scriptapi/Time.h"
#include "scriptapi/Transform.h"

#include <charconv>
#include <string>

namespace Game
{

namespace
{

constexpr const char* kRunCountKey = "QuadMoverRuns";

std::string FormatNumber(float value)
{
    // Shortest-form float text fits easily in 32 characters. std::to_chars writes no terminating
    // zero, so the string is built from the start and end pointers.
    char text[32];
    const auto written = std::to_chars(text, text + sizeof(text), value);
    return std::string(text, written.ptr);
}

void Log(const std::string& line)
{
    OrvexEngine::Debug::Log(brisol::NewStringFromUTF8(line.c_str()));
}

} // namespace

BRISOL_REGISTER(QuadMover, "Bilm", "Game")
void QuadMover::Bind(brisol::ClassBuilder<QuadMover>& c)
{
    c.Field("speed", &QuadMover::speed);
    c.Field("unitsPerSwipePixel", &QuadMover::unitsPerSwipePixel);
}

void QuadMover::ctor()
{
    speed = 1.0f;
    unitsPerSwipePixel = 0.01f;
}

void QuadMover::Start()
{
    brisol::Ref<brisol::String> key = brisol::NewStringFromUTF8(kRunCountKey);
    // A stored count at the top of the range wraps, as a script integer does.
    const int32_t runs = static_cast<int32_t>(static_cast<uint32_t>(OrvexEngine::PlayerPrefs::GetInt(key, 0)) + 1u);
    OrvexEngine::PlayerPrefs::SetInt(key, runs);
    OrvexEngine::PlayerPrefs::Save();
    Log("QuadMover run " + std::to_string(runs));
}

void QuadMover::Update()
{
    const float travel = FrameTravel();
    // Both arrows held add and subtract the same amount, which gives exactly zero: no move and no
    // log line.
    if (travel == 0.0f)
        return;
    brisol::Ref<OrvexEngine::Transform> moved = get_transform();
    moved->Translate(OrvexEngine::Vector3(travel, 0.0f, 0.0f), OrvexEngine::Space::World);
    Log("QuadMover moved to x " + FormatNumber(moved->get_position().x));
}

float QuadMover::FrameTravel()
{
    using OrvexEngine::Input;
    using OrvexEngine::KeyCode;
    float travel = 0.0f;
    // Key travel is scaled by the frame time, so the speed does not depend on the frame rate: at
    // speed 1 and a 0.5 second frame it is 0.5 units.
    if (Input::GetKey(KeyCode::RightArrow))
        travel += speed * OrvexEngine::Time::get_deltaTime();
    if (Input::GetKey(KeyCode::LeftArrow))
        travel -= speed * OrvexEngine::Time::get_deltaTime();
    const int32_t touchCount = Input::get_touchCount();
    for (int32_t index = 0; index < touchCount; ++index)
    {
        // A finger lifted in the frame it last moved reports that move with
        // its end: a quick flick is all travel.
        const OrvexEngine::Touch touch = Input::GetTouch(index);
        const OrvexEngine::TouchPhase phase = touch.get_phase();
        // A swipe delta is already a distance, so it takes no frame time: 50 pixels at 0.01 give
        // 0.5 units. Several fingers add up.
        if (phase == OrvexEngine::TouchPhase::Moved || phase == OrvexEngine::TouchPhase::Ended)
            travel += touch.get_positionDelta().x * unitsPerSwipePixel;
    }
    return travel;
}

} // namespace Game
