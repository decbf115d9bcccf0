/*
 * Registers the fields of the bone struct with the class system under their C++ names; there is no
 * behaviour beyond that.
 */
#include "scriptapi/SkeletonBone.h"

namespace OrvexEngine
{

BRISOL_REGISTER(SkeletonBone, "OrvexEngine", "OrvexEngine")
void SkeletonBone::Bind(brisol::ClassBuilder<SkeletonBone>& c)
{
    c.Field("name", &SkeletonBone::name);
    c.Field("position", &SkeletonBone::position);
    c.Field("rotation", &SkeletonBone::rotation);
    c.Field("scale", &SkeletonBone::scale);
    c.Field("transformModified", &SkeletonBone::transformModified);
}

} // namespace OrvexEngine
