#include "Runtime/Shaders/Shaderform/Pass.h"

#include "Runtime/Logging/LogAssert.h"
#include "Runtime/Shaders/ShaderTags.h"
#include "Runtime/Shaders/Shaderform/ShaderObjectMemory.h"

#include <strings.h>

namespace Shaderform
{
Pass::Pass(int passKind) : kind(passKind) {}

void Pass::Release()
{
    if (--refCount == 0)
        DeleteShaderObject(this);
}

void Pass::ResolveLightMode()
{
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
        const std::string value = UpperAscii(GetShaderTagName(options->second));
        needsSoftVegetation = value.find("SOFTVEGETATION") != std::string::npos ? 1 : 0;
    }
    state.lightMode = lightMode;
}

const BindingSlotSet* Pass::ApplyPass(int stateKey, const ShaderPropertySheet* local,
                                      const GlobalShaderState& global, Shader* shader)
{
    return kind == kNormal ? state.Apply(stateKey, local, global, shader) : nullptr;
}
} // namespace Shaderform
