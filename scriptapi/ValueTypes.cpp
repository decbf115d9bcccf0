/*
 * Binds the components of Vector3 and Quaternion as fields under their script names, x, y and z in
 * order, with w last for the quaternion.
 */
#include "scriptapi/Quaternion.h"
#include "scriptapi/Vector3.h"

namespace OrvexEngine
{

BRISOL_REGISTER(Vector3, "OrvexEngine", "OrvexEngine")
void Vector3::Bind(brisol::ClassBuilder<Vector3>& c)
{
    c.Field("x", &Vector3::x);
    c.Field("y", &Vector3::y);
    c.Field("z", &Vector3::z);
}

BRISOL_REGISTER(Quaternion, "OrvexEngine", "OrvexEngine")
void Quaternion::Bind(brisol::ClassBuilder<Quaternion>& c)
{
    c.Field("x", &Quaternion::x);
    c.Field("y", &Quaternion::y);
    c.Field("z", &Quaternion::z);
    c.Field("w", &Quaternion::w);
}

} // namespace OrvexEngine
