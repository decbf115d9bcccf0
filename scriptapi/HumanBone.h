#pragma once

#include "Runtime/Math/Vector3.h"
#include "platform/brisol/Registration.h"
#include "platform/brisol/String.h"
#include "scriptapi/Vector3.h"

#include <cstdint>
#include <string>

namespace OrvexEngine
{

// The rotation limits of one humanoid bone: minimum, maximum, centre, the
// axis length, then a flag that selects the default limits instead.
struct HumanBoneLimit
{
    BRISOL_CLASS(HumanBoneLimit, void)

public:
    Vector3 minimum;
    Vector3 maximum;
    Vector3 centre;
    float axisLength;
    int32_t usesDefaultLimits;
};

static_assert(sizeof(HumanBoneLimit) == 44);

// OrvexEngine.HumanBone: maps one bone of a model to a humanoid bone. It
// holds two script strings, so it is copied through its own members and a
// boxed or arrayed one keeps its strings alive.
struct HumanBone
{
    BRISOL_CLASS(HumanBone, void)

public:
    brisol::Ref<brisol::String> boneName;
    brisol::Ref<brisol::String> humanName;
    HumanBoneLimit limit{};

    brisol::Ref<brisol::String> get_boneName() const { return boneName; }
    void set_boneName(brisol::Ref<brisol::String> name) { boneName = std::move(name); }
    brisol::Ref<brisol::String> get_humanName() const { return humanName; }
    void set_humanName(brisol::Ref<brisol::String> name) { humanName = std::move(name); }
};

// A HumanBone as native code takes it: UTF-8 copies of the names, owned by
// the record and freed with it once the call is over.
struct NativeHumanBoneLimit
{
    Vector3f minimum;
    Vector3f maximum;
    Vector3f centre;
    float axisLength = 0.0f;
    int32_t usesDefaultLimits = 0;
};

struct NativeHumanBone
{
    std::string boneName;
    std::string humanName;
    NativeHumanBoneLimit limit;
};

// A null script name crosses as the empty text.
NativeHumanBone HumanBoneToNative(const HumanBone& bone);
HumanBone HumanBoneFromNative(const NativeHumanBone& bone);

} // namespace OrvexEngine
