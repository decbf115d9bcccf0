/*
 * Both moves pass their target by address to a physics function named by its signature and return
 * nothing to the script.
 */
#include "scriptapi/Rigidbody.h"

#include "scriptapi/InternalCall.h"

namespace OrvexEngine
{

BRISOL_REGISTER(Rigidbody, "OrvexEngine", "OrvexEngine")
void Rigidbody::Bind(brisol::ClassBuilder<Rigidbody>& c)
{
    c.Method<&Rigidbody::MovePosition>("MovePosition");
    c.Method<&Rigidbody::MoveRotation>("MoveRotation");
}

void Rigidbody::MovePosition(Vector3 position)
{
    static InternalCall<void(brisol::Object*, const Vector3*)> icall{
        "OrvexEngine.Rigidbody::INTERNAL_CALL_MovePosition(OrvexEngine.Rigidbody,OrvexEngine.Vector3&)"};
    // The engine signature takes the vector by reference. The address is that of this method's own
    // copy, so it is valid only until the method returns.
    icall(this, &position);
}

void Rigidbody::MoveRotation(Quaternion rotation)
{
    static InternalCall<void(brisol::Object*, const Quaternion*)> icall{
        "OrvexEngine.Rigidbody::INTERNAL_CALL_MoveRotation(OrvexEngine.Rigidbody,OrvexEngine.Quaternion&)"};
    icall(this, &rotation);
}

} // namespace OrvexEngine
