#pragma once
// Linking a batch of procedural materials into one kit data set: each
// material's package pushed, a shuffled output per texture, the outputs
// selected, linked, and one engine handle opened that the batch then shares.
// One pass at a time (the renumbering callback works on the record it pushes).

#include "Runtime/Textures/Procedural/ProceduralMaterialData.h"

#include <vector>

namespace texkit
{
struct EngineContext;
struct LinkerHandle;
} // namespace texkit

// Failures are reported and mark the records concerned broken.
void PackSubstances(const std::vector<ProceduralMaterialData*>& records,
                    texkit::EngineContext* engineContext);

// The shuffled output of every texture of one material; 0 or the kit's code.
int ShuffleOutputs(texkit::LinkerHandle* linker, std::vector<SubstanceTextureOutput>& outputs,
                   std::vector<SubstanceInput>& inputs);
