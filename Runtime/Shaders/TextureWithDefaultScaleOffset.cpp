/*
 * Describes the texture as a property source and stores it in the sheet together with an identity
 * scale and offset.
 */
#include "Runtime/Shaders/TextureWithDefaultScaleOffset.h"

#include "Runtime/Shaders/SavedProperties.h"
#include "Runtime/Shaders/ShaderPropertySheet.h"
#include "Runtime/Textures/Texture.h"

void SetTexturePropertyWithDefaultScaleOffset(ShaderPropertySheet& sheet, FastPropertyName name,
                                              const Texture* texture)
{
    const float scale[2] = {1.0f, 1.0f};
    const float offset[2] = {0.0f, 0.0f};
    const TexturePropertySource source =
        texture != nullptr ? MakeTexturePropertySource(*texture) : TexturePropertySource{};
    // A null texture is passed on as a null source, not as the empty one built above.
    sheet.SetTextureWithScaleOffset(name, texture != nullptr ? &source : nullptr, scale, offset, false);
}
