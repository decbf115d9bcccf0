#pragma once

#include "Runtime/BaseClasses/PPtr.h"
#include "Runtime/Shaders/ShaderKeywordSet.h"

#include <vector>

class Shader;

// Draws one invisible triangle with every variant of every loaded shader, so
// that each GPU program is created now rather than at its first real draw.
// Passes and programs shared by several shaders are warmed once. Prints
// "Shader warmup: <shaders> shaders <combinations> combinations <seconds>s".
void WarmupAllShaders();

// A variant a collection asks to warm: keywords and a light-mode index
// (0..11; larger ones are skipped).
struct ShaderVariantRecord
{
    ShaderKeywordSet keywords;
    int passType = 0;
};

// What a shader-variant collection holds for its warmup: the variants per
// shader and whether it was warmed already.
struct ShaderVariantList
{
    struct ShaderVariants
    {
        PPtr<Shader> shader;
        std::vector<ShaderVariantRecord> variants;
    };
    std::vector<ShaderVariants> shaders;
    bool warmedUp = false;
};

// Draws each listed variant with the first pass of its light mode in the
// first subshader within the LOD limit that has one; only the first call
// on a list does anything.
void WarmupShaderVariants(ShaderVariantList& list);
