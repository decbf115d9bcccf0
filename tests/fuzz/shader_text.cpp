// Shader text and sub-program blobs from arbitrary bytes. The first byte picks
// the input: even, the rest is a shader's text parsed as an OpenGL ES 3 device
// does; odd, the rest is a sub-program blob whose records are all decoded.
#include "FuzzSupport.h"

#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "Runtime/Shaders/ShaderKeywords.h"
#include "Runtime/Shaders/Shaderform/ParseShaderText.h"
#include "Runtime/Shaders/Shaderform/SubProgramRecord.h"

#include <span>

int fuzz::TestOneInput(const uint8_t* data, size_t size)
{
    fuzz::SetUpProcess(false);
    static const bool ready = []
    {
        ShaderKeywords::Create();
        GLESCaps& gles = GetGraphicsCaps().gles;
        gles.rendererTags[0] = "gles3 ";
        gles.rendererTagCount = 1;
        return true;
    }();
    (void)ready;
    if (size == 0)
        return 0;
    std::span<const uint8_t> rest(data + 1, size - 1);
    if ((data[0] & 1) == 0)
    {
        Shaderform::ShaderErrorList errors;
        Shaderform::ParseShaderText(reinterpret_cast<const char*>(rest.data()), rest.size(), 11, errors);
        return 0;
    }
    // A blob claiming millions of records is walked only as far as it has table entries.
    for (uint32_t index = 0; 4 + 8 * static_cast<size_t>(index) + 8 <= rest.size(); ++index)
    {
        if (auto record = Shaderform::GetSubProgramData(rest, index))
        {
            Shaderform::PeekSubProgramType(*record);
            Shaderform::DecodeSubProgramRecord(*record);
        }
    }
    Shaderform::DecodeSubProgramRecord(rest);
    return 0;
}
