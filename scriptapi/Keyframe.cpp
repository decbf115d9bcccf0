/*
 * Registers the curve key with the script runtime, exposing its four floats as fields in their
 * memory order.
 */
#include "scriptapi/Keyframe.h"

namespace OrvexEngine
{

BRISOL_REGISTER(Keyframe, "OrvexEngine", "OrvexEngine")
void Keyframe::Bind(brisol::ClassBuilder<Keyframe>& c)
{
    c.Field("time", &Keyframe::time);
    c.Field("value", &Keyframe::value);
    c.Field("inSlope", &Keyframe::inSlope);
    c.Field("outSlope", &Keyframe::outSlope);
}

} // namespace OrvexEngine
