#pragma once

class Material;

// The pass of a material's shader (its active sub-shader) that renders
// albedo and emission for the GI: the last pass whose light mode is META,
// or -1 when there is none.
int FindMetaPass(const Material& material);

// The "Standard" shader's material, made once and kept, that stands in for
// materials without a meta pass; null while that shader cannot be found.
Material* GetDefaultMetaMaterial();
