#pragma once

// MaterialPair: two materials that go together, one for a prop's ordinary
// renderers and one for its named ones (the proximity switch's two groups).
// A scene writes it inline in the component that holds it.

#include "platform/brisol/Object.h"
#include "scriptapi/Material.h"

namespace Game
{
using brisol::Ref;

class MaterialPair : public brisol::Object
{
    BRISOL_CLASS(MaterialPair, brisol::Object)

public:
    Ref<OrvexEngine::Material> Ordinary;
    Ref<OrvexEngine::Material> Named;
};
} // namespace Game
