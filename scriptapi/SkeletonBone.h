#pragma once

// OrvexEngine.SkeletonBone: one bone of a model's skeleton in its reference
// pose, as an avatar description lists them. Only carried: nothing in the
// engine builds avatars from scripts.

#include "platform/brisol/Registration.h"
#include "platform/brisol/String.h"
#include "scriptapi/Quaternion.h"
#include "scriptapi/Vector3.h"

#include <cstdint>

namespace OrvexEngine
{

struct SkeletonBone
{
    BRISOL_CLASS(SkeletonBone, void)

public:
    brisol::Ref<brisol::String> name;
    Vector3 position{};
    Quaternion rotation{};
    Vector3 scale{};
    int32_t transformModified = 0;
};

} // namespace OrvexEngine
