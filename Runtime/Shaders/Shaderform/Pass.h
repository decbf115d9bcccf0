#pragma once

#include "Runtime/Shaders/Shaderform/PassState.h"

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace Shaderform
{
// One pass of a subshader. Shared by the subshaders that list it (UsePass,
// fallback copies), each holding one reference; allocated under "Shader".
class Pass
{
public:
    enum Kind : int
    {
        kNormal = 0,
        kUsePass = 1, // a placeholder, never applied
        kGrab = 2,
    };

    explicit Pass(int kind);
    Pass(const Pass&) = delete;
    Pass& operator=(const Pass&) = delete;

    void AddRef() { ++refCount; }
    // Destroys the pass with the last reference.
    void Release();

    // Draws with the pass: binds its programs and state (normal pass) or
    // grabs the current target (grab pass); nothing for a use-pass placeholder.
    // The vertex variant's channels, or null.
    // Inline: every draw comes through here.
    const BindingSlotSet* ApplyPass(int stateKey, const ShaderPropertySheet* local,
                                    const GlobalShaderState& global, Shader* shader)
    {
        if (kind == kNormal)
            return state.Apply(stateKey, local, global, shader);
        ApplySpecialPass(global);
        return nullptr;
    }

    // A hash of what drawing the pass with these keywords reads: the pass,
    // the keywords and the parameter values of each stage's variant, taken
    // from the sheets. Equal hashes draw alike (within one process).
    int ComputeParametersHash(const ShaderKeywordSet& keywords, const ShaderPropertySheet* local,
                              const ShaderPropertySheet* global);

    // Whether the device can draw the pass; explains a missing stage.
    bool IsSupported() const;
    // Reads the LightMode and RequireOptions tags into the state.
    void ResolveLightMode();

    PassState state;
    std::string name;
    int kind;
    int refCount = 1;
    int needsSoftVegetation = 0;
    std::map<int, int> tags;
    int grabTextureName = -1;
    // Sorted, distinct property ids the pass's programs read.
    std::vector<int32_t> usedProperties;
    // Only Release destroys a pass.
    ~Pass() = default;

private:
    // Grabs the target for a grab pass; nothing for a use-pass placeholder.
    void ApplySpecialPass(const GlobalShaderState& global);
};
} // namespace Shaderform
