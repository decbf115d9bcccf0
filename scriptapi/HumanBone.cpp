#include "scriptapi/HumanBone.h"

namespace OrvexEngine
{

BRISOL_REGISTER(HumanBoneLimit, "OrvexEngine", "OrvexEngine")
void HumanBoneLimit::Bind(brisol::ClassBuilder<HumanBoneLimit>& c)
{
    c.Field("minimum", &HumanBoneLimit::minimum);
    c.Field("maximum", &HumanBoneLimit::maximum);
    c.Field("centre", &HumanBoneLimit::centre);
    c.Field("axisLength", &HumanBoneLimit::axisLength);
    c.Field("usesDefaultLimits", &HumanBoneLimit::usesDefaultLimits);
}

BRISOL_REGISTER(HumanBone, "OrvexEngine", "OrvexEngine")
void HumanBone::Bind(brisol::ClassBuilder<HumanBone>& c)
{
    c.Field("boneName", &HumanBone::boneName, brisol::kFieldPrivate);
    c.Field("humanName", &HumanBone::humanName, brisol::kFieldPrivate);
    c.Field("limit", &HumanBone::limit);
    c.Method<&HumanBone::get_boneName>("get_boneName");
    c.Method<&HumanBone::set_boneName>("set_boneName");
    c.Method<&HumanBone::get_humanName>("get_humanName");
    c.Method<&HumanBone::set_humanName>("set_humanName");
}

namespace
{

Vector3f ToNative(const Vector3& v)
{
    return Vector3f(v.x, v.y, v.z);
}

Vector3 FromNative(const Vector3f& v)
{
    return Vector3(v.x, v.y, v.z);
}

} // namespace

NativeHumanBone HumanBoneToNative(const HumanBone& bone)
{
    NativeHumanBone native;
    native.boneName = brisol::StringToUTF8(bone.boneName.Get());
    native.humanName = brisol::StringToUTF8(bone.humanName.Get());
    native.limit.minimum = ToNative(bone.limit.minimum);
    native.limit.maximum = ToNative(bone.limit.maximum);
    native.limit.centre = ToNative(bone.limit.centre);
    native.limit.axisLength = bone.limit.axisLength;
    native.limit.usesDefaultLimits = bone.limit.usesDefaultLimits;
    return native;
}

HumanBone HumanBoneFromNative(const NativeHumanBone& bone)
{
    HumanBone script;
    script.boneName = brisol::NewStringFromUTF8(bone.boneName.data(), bone.boneName.size());
    script.humanName = brisol::NewStringFromUTF8(bone.humanName.data(), bone.humanName.size());
    script.limit.minimum = FromNative(bone.limit.minimum);
    script.limit.maximum = FromNative(bone.limit.maximum);
    script.limit.centre = FromNative(bone.limit.centre);
    script.limit.axisLength = bone.limit.axisLength;
    script.limit.usesDefaultLimits = bone.limit.usesDefaultLimits;
    return script;
}

} // namespace OrvexEngine
