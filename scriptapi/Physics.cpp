/*
 * Sends ray queries from scripts to the engine. Each query keeps a function-local static
 * InternalCall, built from its signature text on the first call and reused afterwards. Vectors go
 * over by address and the trigger enum as a plain int32_t, so the template arguments and the
 * signature text have to change together.
 */
#include "scriptapi/Physics.h"

#include "scriptapi/InternalCall.h"

namespace OrvexEngine
{

BRISOL_REGISTER(Physics, "OrvexEngine", "OrvexEngine")
void Physics::Bind(brisol::ClassBuilder<Physics>&) {}

bool Physics::Raycast(Vector3 origin, Vector3 direction, RaycastHit& hit, float maxDistance, int32_t layerMask,
                      QueryTriggerInteraction queryTriggerInteraction)
{
    static InternalCall<int32_t(const Vector3*, const Vector3*, RaycastHit*, float, int32_t, int32_t)> icall{
        "OrvexEngine.Physics::INTERNAL_CALL_Internal_Raycast(OrvexEngine.Vector3&,OrvexEngine.Vector3&,"
        "OrvexEngine.RaycastHit&,System.Single,System.Int32,OrvexEngine.QueryTriggerInteraction)"};
    // The engine answers with an int32_t; anything but 0 counts as a hit.
    return icall(&origin, &direction, &hit, maxDistance, layerMask, static_cast<int32_t>(queryTriggerInteraction)) !=
           0;
}

brisol::Ref<brisol::ArrayOf<RaycastHit>> Physics::RaycastAll(Vector3 origin, Vector3 direction, float maxDistance,
                                                             int32_t layerMask,
                                                             QueryTriggerInteraction queryTriggerInteraction)
{
    static InternalCall<brisol::Ref<brisol::Array>(const Vector3*, const Vector3*, float, int32_t, int32_t)> icall{
        "OrvexEngine.Physics::INTERNAL_CALL_RaycastAll(OrvexEngine.Vector3&,OrvexEngine.Vector3&,System.Single,"
        "System.Int32,OrvexEngine.QueryTriggerInteraction)"};
    // The untyped array from the engine becomes the typed RaycastHit array in the return
    // conversion.
    return icall(&origin, &direction, maxDistance, layerMask, static_cast<int32_t>(queryTriggerInteraction));
}

} // namespace OrvexEngine
