#pragma once

#include "platform/brisol/Registration.h"

namespace OrvexEngine
{

// OrvexEngine.Quaternion: crosses to internal calls by address, x y z w in order.
struct Quaternion
{
    BRISOL_CLASS(Quaternion, void)

public:
    float x;
    float y;
    float z;
    float w;
};

} // namespace OrvexEngine
