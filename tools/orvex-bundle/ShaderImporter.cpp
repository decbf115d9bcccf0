/*
 * Turns a shader source file into the contents of a Shader object while the bundle is built. The
 * registered function checks the object's type, reads the whole file, bakes the text and fills the
 * object from the result.
 */
#include "Importers.h"

#include "Runtime/BaseClasses/Object.h"
#include "Runtime/Shaders/Shader.h"
#include "tools/orvex-shader/BakedShaderFile.h"

#include <fstream>
#include <iterator>

namespace
{
// Shader text baked for the device, the way the shader tool bakes it.
bool ImportShader(const std::string& path, Object& object, std::ostream& messages)
{
    // This test is what makes the static_cast below valid.
    if (!object.IsDerivedFrom(ClassID::Shader))
    {
        messages << path << ":0: shader text imports only into a Shader, not a " << object.GetClassName() << "\n";
        return false;
    }
    std::ifstream stream(path, std::ios::binary);
    if (!stream)
    {
        messages << path << ":0: cannot read the file\n";
        return false;
    }
    const std::string source((std::istreambuf_iterator<char>(stream)), std::istreambuf_iterator<char>());
    BakedShader baked;
    // The && keeps the order: the object is filled only from a bake that succeeded.
    return BakeShaderSource(path, source, baked, messages) &&
           FillBakedShader(baked, static_cast<Shader&>(object), path, messages);
}
} // namespace

void RegisterShaderImporter()
{
    RegisterImporter(".shader", &ImportShader);
}
