/*
 * Fills a GL texture with 8-bit alpha pixels on unit 0, then puts back the active unit, the unpack
 * alignment and the 2D bindings it changed. It needs a current GL context.
 */
#include "platform/gles/AlphaTextureUpload.h"

#include <GLES3/gl3.h>

#include <vector>

namespace gles
{
namespace
{
// The texture units other than 0 that have the texture bound.
std::vector<GLenum> OtherUnitsBinding(GLuint texture)
{
    GLint unitCount = 0;
    glGetIntegerv(GL_MAX_COMBINED_TEXTURE_IMAGE_UNITS, &unitCount);
    std::vector<GLenum> units;
    // Leaves the last unit it visited active, so the caller saves the active unit beforehand. Unit
    // 0 is left out because its binding is saved separately.
    for (GLint unit = 1; unit < unitCount; ++unit)
    {
        glActiveTexture(static_cast<GLenum>(GL_TEXTURE0 + unit));
        GLint bound = 0;
        glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
        if (static_cast<GLuint>(bound) == texture)
            units.push_back(static_cast<GLenum>(GL_TEXTURE0 + unit));
    }
    return units;
}
} // namespace

bool UploadAlphaTexture(uint32_t texture, int width, int height, const uint8_t* pixels)
{
    if (texture == 0 || width < 1 || height < 1 || pixels == nullptr)
        return false;
    GLint activeUnit = GL_TEXTURE0;
    glGetIntegerv(GL_ACTIVE_TEXTURE, &activeUnit);
    // Collected before a possible delete, which would reset these bindings to 0 and lose track of
    // them.
    const std::vector<GLenum> otherUnits = OtherUnitsBinding(texture);
    glActiveTexture(GL_TEXTURE0);
    GLint boundOnUnit0 = 0;
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &boundOnUnit0);
    GLint unpackAlignment = 4;
    glGetIntegerv(GL_UNPACK_ALIGNMENT, &unpackAlignment);

    glBindTexture(GL_TEXTURE_2D, texture);
    // Storage made immutable (the device's swizzled single-channel textures)
    // keeps its size and format for good, so the name gets a fresh texture
    // object instead; deleting unbinds it everywhere, rebound below.
    GLint immutable = 0;
    glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_IMMUTABLE_FORMAT, &immutable);
    if (immutable != 0)
    {
        glDeleteTextures(1, &texture);
        // Binding the freed name creates a new, mutable texture object under it, so the caller's
        // identifier stays valid.
        glBindTexture(GL_TEXTURE_2D, texture);
    }
    // The pixel rows are tightly packed. With an alignment of 4, a width of 5 would be read as 8
    // bytes per row.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_ALPHA, width, height, 0, GL_ALPHA, GL_UNSIGNED_BYTE, pixels);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);

    glPixelStorei(GL_UNPACK_ALIGNMENT, unpackAlignment);
    glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(boundOnUnit0));
    for (GLenum unit : otherUnits)
    {
        glActiveTexture(unit);
        glBindTexture(GL_TEXTURE_2D, texture);
    }
    glActiveTexture(static_cast<GLenum>(activeUnit));
    return true;
}
} // namespace gles
