#pragma once

// OrvexEngine.Touch: one finger contact as the touch recorder writes it,
// seventeen 32-bit words copied whole. Scripts read the finger, where it is,
// how far it moved since the last frame and its phase.

#include "platform/brisol/Registration.h"
#include "scriptapi/Vector2.h"

#include <cstdint>

namespace OrvexEngine
{

enum class TouchPhase : int32_t
{
    Began = 0,
    Moved = 1,
    Stationary = 2,
    Ended = 3,
    Canceled = 4,
};

struct Touch
{
    BRISOL_CLASS(Touch, void)

public:
    int32_t get_touchId() const { return m_TouchId; }
    Vector2 get_position() const { return m_Position; }
    Vector2 get_positionDelta() const { return m_PositionDelta; }
    TouchPhase get_phase() const { return m_Phase; }

    int32_t m_TouchId;
    Vector2 m_Position;
    // The words below are filled by the recorder; only the delta and the
    // phase are read here.
    Vector2 m_RawPosition;
    Vector2 m_PositionDelta;
    float m_TimeDelta;
    int32_t m_TapCount;
    TouchPhase m_Phase;
    int32_t m_Type;
    float m_Pressure;
    float m_MaximumPossiblePressure;
    float m_Radius;
    float m_RadiusVariance;
    float m_AltitudeAngle;
    float m_AzimuthAngle;
};

static_assert(sizeof(Touch) == 68);
static_assert(offsetof(Touch, m_PositionDelta) == 5 * 4);
static_assert(offsetof(Touch, m_Phase) == 9 * 4);

} // namespace OrvexEngine

BRISOL_ENUM(OrvexEngine::TouchPhase)
