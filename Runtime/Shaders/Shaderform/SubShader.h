#pragma once

#include "Runtime/Utilities/dynamic_array.h"

#include <map>
#include <string>

namespace Shaderform
{
class Pass;

// One alternative implementation of a shader: its passes and tags.
class SubShader
{
public:
    SubShader() = default;
    // The fallback copy: the same passes (one more reference each), tags,
    // LOD and shadow-caster data; the derived values start over.
    SubShader(const SubShader& other);
    SubShader& operator=(const SubShader&) = delete;
    ~SubShader();

    // Takes over the caller's reference.
    void AddPass(Pass* pass);
    // Drops the subshader's reference to the pass at the index.
    void RemovePass(int index);

    // Drops the passes the device cannot draw, with the rest of their render
    // path group. False when the subshader cannot be used at all.
    bool RemoveUnsupportedPasses();
    int FindShadowCasterPass() const;
    // Recomputes the render paths, shadow and queue values from the passes and tags.
    void PostLoad();
    // Appends, with one more reference each, the passes of `source` named `name`.
    void AddPassesNamed(const SubShader& source, const std::string& name);

    dynamic_array<Pass*> passes;
    int passCount = 0;
    std::map<int, int> tags;
    int lod = 0;
    int renderPathMask = 0;
    bool hasForwardAdd = false;
    bool forwardAddShadows = false;
    bool hasLitPaths = false;
    bool castsShadows = true;
    int shadowCasterPass = -1;
    int queue = -1;
};
} // namespace Shaderform
