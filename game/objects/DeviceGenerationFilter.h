#pragma once

// DeviceGenerationFilter: keeps its object only on the device generations
// the scene lists, for details that belong to some devices alone.

#include "platform/brisol/Array.h"
#include "scriptapi/MonoBehaviour.h"

namespace Game
{
using brisol::Ref;

class DeviceGenerationFilter : public OrvexEngine::MonoBehaviour
{
    BRISOL_CLASS(DeviceGenerationFilter, OrvexEngine::MonoBehaviour)

public:
    void ctor() {}
    void Start();
    // Whether the generation is one of the listed ones.
    bool Keeps(int32_t generation) const;

    brisol::Ref<brisol::ArrayOf<int32_t>> Generations;
};
} // namespace Game
