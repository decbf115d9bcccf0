#pragma once

// The draws of particle renderers from the chunks their last preparation
// filled: each mesh renderer alone, the quad renderers together, one device
// call per chunk they share.

#include <cstddef>

class ParticleSystemRenderer;
struct BindingSlotSet;

void DrawParticleRenderers(ParticleSystemRenderer* const* renderers, size_t count, const BindingSlotSet& channels);
