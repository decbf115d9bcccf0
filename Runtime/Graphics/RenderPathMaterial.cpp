#include "Runtime/Graphics/RenderPathMaterial.h"

#include "Runtime/Logging/LogAssert.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Shaders/Shader.h"
#include "Runtime/Shaders/Shaderform/RuntimeShader.h"
#include "Runtime/Shaders/Shaderform/SubShader.h"
#include "Runtime/Utilities/FormatString.h"

namespace
{
// Hidden, never saved and never unloaded with the scene.
constexpr uint32_t kEngineHideFlags = 61;

// The settings' shaders come with the first global managers, before the
// device: this is their first use, which parses them.
bool HasEnoughPasses(Shader& shader, int minimumPasses)
{
    const Shaderform::RuntimeShader* parsed = shader.ParseIfNeeded();
    return parsed != nullptr && !parsed->subShaders.empty() &&
           static_cast<int>(parsed->GetActiveSubShader().passes.size()) >= minimumPasses;
}
} // namespace

void PrepareRenderPathMaterial(const PPtr<GraphicsSettingsShader>& shaderReference, Material*& cached,
                               int minimumPasses)
{
    Shader* shader = PPtr<Shader>(shaderReference.GetInstanceID()).Dereference();
    if (shader == nullptr)
        return;
    if (!HasEnoughPasses(*shader, minimumPasses))
    {
        const std::string message =
            FormatString("This custom render path shader needs to have at least %i passes.", minimumPasses);
        ReportLogMessage(message.c_str(), 0, "", __LINE__, kLogModeError, shader->GetInstanceID());
        return;
    }
    if (cached == nullptr)
        cached = Material::CreateMaterial(shader, kEngineHideFlags);
    else if (cached->GetShader() != shader)
        cached->SetShader(shader);
}
