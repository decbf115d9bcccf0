#pragma once

// A script component that builds a unit quad on its own game object from
// script arrays (a new mesh, a mesh filter, a mesh renderer with a material of
// the "Bilm/Unlit" shader found by name, its texture left to the shader's
// white default) and steps its renderer's own material through `tints`, one
// every `framesPerTint` frames, starting with the first. Other renderers of
// that material keep it as it was.

#include "platform/brisol/Array.h"
#include "scriptapi/Color.h"
#include "scriptapi/MonoBehaviour.h"

#include <cstdint>

namespace Game
{

class TintCycler : public OrvexEngine::MonoBehaviour
{
    BRISOL_CLASS(TintCycler, OrvexEngine::MonoBehaviour)

public:
    void ctor();
    void Start();
    void Update();

    brisol::Ref<brisol::ArrayOf<OrvexEngine::Color>> tints;
    int32_t framesPerTint;

private:
    int32_t m_Frame;
};

} // namespace Game
