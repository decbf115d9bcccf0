#pragma once

// OrvexEngine.Projector: projects a material onto what it faces.

#include "scriptapi/Behaviour.h"

namespace OrvexEngine
{

class Material;

class Projector : public Behaviour
{
    BRISOL_CLASS(Projector, Behaviour)

public:
    Ref<Material> get_material();
};

} // namespace OrvexEngine
