/*
 * Covers what a pass does outside the normal drawing path: destruction by reference count, reading
 * tags into drawing state, grabbing the target, and hashing what a draw reads. ResolveLightMode
 * works from `tags`, so it must run after they are filled. The hash asks each stage's program for
 * its variant under the given keywords and appends that variant's parameter values.
 */
#include "Runtime/Shaders/Shaderform/Pass.h"

#include "Runtime/Logging/LogAssert.h"
#include "Runtime/Shaders/ShaderTags.h"
#include "Runtime/Shaders/Shaderform/GrabPass.h"
#include "Runtime/Shaders/Shaderform/ParameterValues.h"
#include "Runtime/Shaders/Shaderform/Program.h"
#include "Runtime/Shaders/Shaderform/ShaderObjectMemory.h"
#include "Runtime/Shaders/Shaderform/SubProgram.h"
#include "Runtime/Utilities/MurmurHash.h"

#include <cstring>
#include <strings.h>

namespace Shaderform
{
namespace
{
constexpr uint32_t kParametersHashSeed = 0x9747B28Cu;
}

Pass::Pass(int passKind) : kind(passKind) {}

void Pass::Release()
{
    // The count starts at 1 for the creator. The pass may be gone after this statement, so no
    // member may be touched below it.
    if (--refCount == 0)
        DeleteShaderObject(this);
}

void Pass::ResolveLightMode()
{
    // Mode 0 stands both for a missing LightMode tag and for an unknown name, which is also logged
    // as an error.
    int lightMode = 0;
    const auto mode = tags.find(kTagLightMode);
    if (mode != tags.end())
    {
        const std::string value = GetShaderTagName(mode->second);
        int found = -1;
        for (int index = 0; index < kLightModeCount && found < 0; ++index)
            if (strcasecmp(value.c_str(), GetLightModeName(index)) == 0)
                found = index;
        if (found < 0)
            ReportLogMessage(("Invalid lightMode: " + value).c_str(), 0, "", 298, kLogModeError);
        lightMode = found < 0 ? 0 : found;
    }
    const auto options = tags.find(kTagRequireOptions);
    if (options != tags.end())
    {
        // Upper-casing makes the substring search ignore case. Without the tag,
        // `needsSoftVegetation` keeps its earlier value.
        const std::string value = UpperAscii(GetShaderTagName(options->second));
        needsSoftVegetation = value.find("SOFTVEGETATION") != std::string::npos ? 1 : 0;
    }
    state.lightMode = lightMode;
}

void Pass::ApplySpecialPass(const GlobalShaderState& global)
{
    if (kind == kGrab)
        ApplyGrabPass(*this, global);
}

int Pass::ComputeParametersHash(const ShaderKeywordSet& keywords, const ShaderPropertySheet* local,
                                const ShaderPropertySheet* global)
{
    dynamic_array<uint8_t> bytes(kMemTempAlloc);
    bytes.reserve(20);
    const Pass* self = this;
    // The pass's address leads the bytes, so two passes with equal values still hash different
    // input.
    bytes.resize_with_value(sizeof(self) + sizeof(keywords.words));
    memcpy(bytes.data(), &self, sizeof(self));
    memcpy(bytes.data() + sizeof(self), keywords.words, sizeof(keywords.words));
    for (Program* program : state.programs)
    {
        if (program == nullptr)
            continue;
        ShaderKeywordSet chosen;
        int status = Program::kStatusFine;
        // A stage without a variant adds no bytes. Passing the variant's own source cache lets
        // repeated hashes avoid name lookups while the sheet layouts stay the same.
        if (SubProgram* variant = program->GetSubProgram(keywords, chosen, status))
            AppendParameterValues(variant->parameters, local, global, variant->parameterSources, bytes);
    }
    return static_cast<int>(MurmurHash2A(bytes.data(), bytes.size(), kParametersHashSeed));
}
} // namespace Shaderform
