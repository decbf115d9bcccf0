// Sub-program blobs from arbitrary bytes, loaded as an OpenGL ES 3 device with
// eight storage-buffer binding points and 16 KB uniform blocks loads a
// shader's variants: every record the blob's table names is decoded into a
// runtime variant with its parameters, or falls back to the variant's own
// (empty) text form.
#include "FuzzSupport.h"

#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "Runtime/Shaders/ShaderKeywords.h"
#include "Runtime/Shaders/Shaderform/SubProgram.h"
#include "Runtime/Shaders/Shaderform/SubProgramLoading.h"
#include "tests/support/ShaderTestDevice.h"

#include <span>
#include <vector>

int fuzz::TestOneInput(const uint8_t* data, size_t size)
{
    fuzz::SetUpProcess(false);
    static ShaderTestDevice* const device = []
    {
        ShaderKeywords::Create();
        auto* made = new ShaderTestDevice;
        GetGraphicsCaps().gles.maxStorageBufferBindings = 8;
        GetGraphicsCaps().gles.maxUniformBlockSize = 16384;
        return made;
    }();
    const std::span<const uint8_t> blob(data, size);
    const Shaderform::SubProgramSource source{blob, "Fuzz", 0};
    std::vector<int32_t> usedProperties;
    // Only as many records as the blob has table entries for.
    for (size_t index = 0; 4 + 8 * index + 8 <= size; ++index)
    {
        Shaderform::ParserSubProgram variant;
        variant.blobIndex = static_cast<int>(index);
        variant.gpuProgramType = 5;
        if (Shaderform::SubProgram* subProgram = Shaderform::LoadSubProgram(variant, &usedProperties, source))
            device->DestroySubProgram(subProgram);
    }
    device->calls.clear();
    return 0;
}
