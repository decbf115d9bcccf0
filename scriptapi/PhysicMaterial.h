#pragma once

#include "scriptapi/Object.h"

namespace OrvexEngine
{

// The friction and bounce of collider surfaces; scripts hand it to colliders.
class PhysicMaterial : public Object
{
    BRISOL_CLASS(PhysicMaterial, Object)
};

} // namespace OrvexEngine
