#pragma once

#include "Runtime/Utilities/dynamic_array.h"

#include <string>
#include <utility>
#include <vector>

class ShaderPropertySheet;
struct ShaderLookup;

namespace Shaderform
{
class SubShader;

// The LOD limit of shaders that set none. The first call after start-up (or
// after ResetShaderGlobals) lifts it to the largest int.
void SetMaximumLOD();
int GetGlobalMaximumLOD();
void SetGlobalMaximumLOD(int lod);
// Forgets the limit and the current shader name.
void ResetShaderGlobals();

// The runtime form of one shader: its subshaders in source order (the
// fallback's follow after loading) and what loading derives from them.
class RuntimeShader
{
public:
    static constexpr int kRenderPathCount = 5;

    RuntimeShader();
    ~RuntimeShader();
    RuntimeShader(const RuntimeShader&) = delete;
    RuntimeShader& operator=(const RuntimeShader&) = delete;

    // The value id of the tag in the active subshader only, or in the first
    // subshader having it; -1 when absent.
    int GetTag(int tagId, bool activeOnly) const;
    int GetSubShaderQueue(int index) const;
    // A new sheet (label "Shader") holding the declared defaults.
    ShaderPropertySheet* CreateDefaultPropertiesCopy() const;
    // Makes the state objects for the key in every pass.
    void CreateStateObjects(int key, const ShaderPropertySheet* local, const ShaderPropertySheet* global);

    // Appends copies of the fallback shader's subshaders (sharing its passes).
    void ResolveFallback(const ShaderLookup& lookup);
    // Reports dependencies that cannot be found, drops what the device cannot
    // draw and lists the properties the pass states read.
    void ResolveDependencies(const ShaderLookup& lookup);
    // Destroys the subshaders left without a usable pass.
    void RemoveUnsupportedSubShaders();
    // Recomputes the active subshader, the subshader of each render path,
    // the queue and the flags; may run any number of times.
    void PostLoad();

    SubShader& GetActiveSubShader() const { return *subShaders[activeSubShader]; }

    std::vector<SubShader*> subShaders;
    // Per render path (vertex-lit, lightmapped vertex-lit, forward, light
    // pre-pass, deferred): the subshader serving it, -1 none.
    int pathSubShader[kRenderPathCount] = {-1, -1, -1, -1, -1};
    int activeSubShader = 0;
    int queue = 2000;
    int maximumLOD = -1;
    bool ignoreProjector = false;
    int disableBatching = 0;
    bool hasLitPaths = false;
    dynamic_array<int> stateProperties;
    // One reference held.
    ShaderPropertySheet* defaultProperties = nullptr;
    std::string customEditorName;
    std::string fallbackName;
    // {dependency name, shader name}
    std::vector<std::pair<std::string, std::string>> dependencies;
};
} // namespace Shaderform
