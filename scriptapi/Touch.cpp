/*
 * Describes the touch record and its phase enum to the script runtime. The enum values and the
 * private fields are registered by name, while scripts read a contact through four getters that
 * return stored words. Nothing is computed or fetched here.
 */
#include "scriptapi/Touch.h"

BRISOL_REGISTER_ENUM(OrvexEngine::TouchPhase, "OrvexEngine", "OrvexEngine", "TouchPhase")
{
    c.Value("Began", OrvexEngine::TouchPhase::Began);
    c.Value("Moved", OrvexEngine::TouchPhase::Moved);
    c.Value("Stationary", OrvexEngine::TouchPhase::Stationary);
    c.Value("Ended", OrvexEngine::TouchPhase::Ended);
    c.Value("Canceled", OrvexEngine::TouchPhase::Canceled);
}

namespace OrvexEngine
{

BRISOL_REGISTER(Touch, "OrvexEngine", "OrvexEngine")
void Touch::Bind(brisol::ClassBuilder<Touch>& c)
{
    // Registration follows the order of the struct's members, whose layout the header pins with
    // static asserts.
    c.Field("m_TouchId", &Touch::m_TouchId, brisol::kFieldPrivate);
    c.Field("m_Position", &Touch::m_Position, brisol::kFieldPrivate);
    c.Field("m_RawPosition", &Touch::m_RawPosition, brisol::kFieldPrivate);
    c.Field("m_PositionDelta", &Touch::m_PositionDelta, brisol::kFieldPrivate);
    c.Field("m_TimeDelta", &Touch::m_TimeDelta, brisol::kFieldPrivate);
    c.Field("m_TapCount", &Touch::m_TapCount, brisol::kFieldPrivate);
    // One word of id, three two-word vectors, a time and a tap count come first, so the phase is
    // word 1 + 6 + 2 = 9, byte 36.
    c.Field("m_Phase", &Touch::m_Phase, brisol::kFieldPrivate);
    c.Field("m_Type", &Touch::m_Type, brisol::kFieldPrivate);
    c.Field("m_Pressure", &Touch::m_Pressure, brisol::kFieldPrivate);
    c.Field("m_MaximumPossiblePressure", &Touch::m_MaximumPossiblePressure, brisol::kFieldPrivate);
    c.Field("m_Radius", &Touch::m_Radius, brisol::kFieldPrivate);
    c.Field("m_RadiusVariance", &Touch::m_RadiusVariance, brisol::kFieldPrivate);
    c.Field("m_AltitudeAngle", &Touch::m_AltitudeAngle, brisol::kFieldPrivate);
    c.Field("m_AzimuthAngle", &Touch::m_AzimuthAngle, brisol::kFieldPrivate);
    c.Method<&Touch::get_touchId>("get_touchId");
    c.Method<&Touch::get_position>("get_position");
    c.Method<&Touch::get_positionDelta>("get_positionDelta");
    c.Method<&Touch::get_phase>("get_phase");
}

} // namespace OrvexEngine
