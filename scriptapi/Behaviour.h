#pragma once

#include "scriptapi/Component.h"

namespace OrvexEngine
{

// A component that can be enabled and disabled; the base of script components.
class Behaviour : public Component
{
    BRISOL_CLASS(Behaviour, Component)

public:
    bool get_enabled();
    void set_enabled(bool value);
};

} // namespace OrvexEngine
