/*
 * Builds a texture property's initial value from its declaration and records later assignments,
 * logging an error when the dimensions disagree.
 */
#include "Runtime/Shaders/ShaderTextureProperty.h"

#include "Runtime/GfxDevice/TextureDimension.h"
#include "Runtime/Logging/LogAssert.h"
#include "Runtime/Utilities/FormatString.h"

TextureValue MakeTextureValue(const TexturePropertyDeclaration& declaration)
{
    FastPropertyName defaultName;
    if (!declaration.defaultTextureName.empty())
        defaultName.Init(declaration.defaultTextureName.c_str());
    return TextureValue{0, 0, declaration.dimension, defaultName.index};
}

void ShaderTextureProperty::Assign(TextureValue& value, TextureID texture, int32_t dimension,
                                   FastPropertyName property)
{
    value.textureID = texture;
    value.dimension = dimension;
    // Id 0 with dimension 0 clears the property and is exempt from the check; otherwise a specific
    // declared dimension must equal the new one. The fields are already written by now, so a
    // mismatch is only reported.
    if ((texture != 0 || dimension != 0) && value.declaredDimension != kTexDimAny &&
        value.declaredDimension != dimension)
    {
        const std::string message =
            FormatString("Error assigning %s texture to %s texture property '%s': Dimensions must match",
                         TextureDimensionName(dimension), TextureDimensionName(value.declaredDimension),
                         property.GetName());
        ReportLogMessage(message.c_str(), 0, "", 0, kLogModeError);
    }
}
