#pragma once

// OrvexEngine.Transform: the script object of a transform. Its members join
// as the transform's script API is built; the class itself is what component
// lookups and `transform` answer.

#include "scriptapi/Component.h"

namespace OrvexEngine
{

class Transform : public Component
{
    BRISOL_CLASS(Transform, Component)
};

} // namespace OrvexEngine
