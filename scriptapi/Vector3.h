#pragma once

#include "platform/brisol/Registration.h"

namespace OrvexEngine
{

// OrvexEngine.Vector3: crosses to internal calls by address, x y z in order.
struct Vector3
{
    BRISOL_CLASS(Vector3, void)

public:
    float x;
    float y;
    float z;
};

} // namespace OrvexEngine
