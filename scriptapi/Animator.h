#pragma once

// OrvexEngine.Animator: the script object of the animator component. Scripts
// turn state, parameter and layer names into the ids the controller keys
// them by with StringToHash.

#include "platform/brisol/String.h"
#include "scriptapi/Behaviour.h"

#include <cstdint>

namespace OrvexEngine
{

class Animator : public Behaviour
{
    BRISOL_CLASS(Animator, Behaviour)

public:
    // 0 for a null name.
    static int32_t StringToHash(brisol::Ref<brisol::String> name);
};

} // namespace OrvexEngine
