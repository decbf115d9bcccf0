/*
 * Moves material values between maps keyed by property id and a shader's property sheet. Every add
 * path leaves an existing map entry alone, so AddMissingFromSheet and AddMissingFromMaps only fill
 * gaps, while ApplyToSheet overwrites the sheet with what the maps hold. Filling the maps from one
 * sheet and then applying them to another therefore carries values across without losing saved
 * ones. Names absent from the target sheet stay in the maps untouched.
 */
#include "Runtime/Shaders/SavedProperties.h"

#include "Runtime/Shaders/ShaderPropertySheet.h"

namespace
{
// Wraps the sheet's id directly, with no string lookup; PropertyIdLess orders the maps by this
// same id.
FastPropertyName NameAt(const ShaderPropertySheet& sheet, int index)
{
    FastPropertyName name;
    name.index = sheet.GetNameAt(index);
    return name;
}

// The texture's scale and offset, (1, 1, 0, 0) while it has none.
ShaderPropertySheet::Vector ScaleOffsetOf(const ShaderPropertySheet& sheet, int index)
{
    // The texture value itself records where its scale and offset are stored; a negative position
    // means there are none.
    const TexturePropertyValue value = sheet.GetTextureValue(sheet.GetOffsetAt(index));
    if (value.scaleOffsetOffset < 0)
        return {1.0f, 1.0f, 0.0f, 0.0f};
    return sheet.GetStoredVector(value.scaleOffsetOffset);
}
} // namespace

TexturePropertySource MakeTexturePropertySource(const Texture& texture)
{
    TexturePropertySource source{};
    source.textureID = texture.GetTextureID();
    source.bindingID = texture.GetUnscaledTextureID();
    source.dimension = texture.GetDimension();
    source.gpuWidth = texture.GetGLWidth();
    source.gpuHeight = texture.GetGLHeight();
    source.dataWidth = texture.GetDataWidth();
    source.dataHeight = texture.GetDataHeight();
    source.texelWidth = texture.GetTexelSizeX();
    source.texelHeight = texture.GetTexelSizeY();
    source.usageMode = texture.GetUsageMode();
    // Any nonzero color space counts as sRGB here.
    source.storedColorSpaceSRGB = texture.GetStoredColorSpace() != 0;
    return source;
}

bool OrvexPropertySheet::AddMissingFromSheet(const ShaderPropertySheet& sheet)
{
    bool added = false;
    // The emplace stands left of the || so that it runs for every property; with added first, the
    // loop would stop inserting after its first success.
    for (int index = sheet.RangeBegin(ShaderPropertySheet::kFloat);
         index < sheet.RangeEnd(ShaderPropertySheet::kFloat); ++index)
        added = m_Floats.emplace(NameAt(sheet, index), sheet.GetFloatAt(index)).second || added;
    for (int index = sheet.RangeBegin(ShaderPropertySheet::kVector);
         index < sheet.RangeEnd(ShaderPropertySheet::kVector); ++index)
    {
        // Companion vectors never become saved colors.
        if ((sheet.GetFlagsAt(index) & ShaderPropertySheet::kFlagCompanion) != 0)
            continue;
        const ShaderPropertySheet::Vector value = sheet.GetVectorAt(index);
        added = m_Colors.emplace(NameAt(sheet, index), ColorRGBAf(value[0], value[1], value[2], value[3]))
                    .second ||
                added;
    }
    for (int index = sheet.RangeBegin(ShaderPropertySheet::kTexture);
         index < sheet.RangeEnd(ShaderPropertySheet::kTexture); ++index)
    {
        const FastPropertyName name = NameAt(sheet, index);
        if (m_TexEnvs.count(name) != 0)
            continue;
        const ShaderPropertySheet::Vector scaleOffset = ScaleOffsetOf(sheet, index);
        // The vector holds scale in its first two parts and offset in its last two: (2, 3, 0.5, 0)
        // gives scale (2, 3) and offset (0.5, 0). The entry's texture reference keeps its default,
        // as only these numbers are read back.
        OrvexTexEnv entry;
        entry.m_Scale = Vector2f(scaleOffset[0], scaleOffset[1]);
        entry.m_Offset = Vector2f(scaleOffset[2], scaleOffset[3]);
        m_TexEnvs.emplace(name, entry);
        added = true;
    }
    return added;
}

void OrvexPropertySheet::ApplyToSheet(ShaderPropertySheet& sheet) const
{
    // Walked by the sheet's properties, each looked up in the maps, so the
    // time stays in proportion to the sheet and the maps.
    for (int index = sheet.RangeBegin(ShaderPropertySheet::kFloat);
         index < sheet.RangeEnd(ShaderPropertySheet::kFloat); ++index)
    {
        // A property without a saved value keeps what the sheet already holds.
        const auto saved = m_Floats.find(NameAt(sheet, index));
        if (saved != m_Floats.end())
            sheet.StoreFloatAt(index, saved->second);
    }
    for (int index = sheet.RangeBegin(ShaderPropertySheet::kVector);
         index < sheet.RangeEnd(ShaderPropertySheet::kVector); ++index)
    {
        const auto saved = m_Colors.find(NameAt(sheet, index));
        if (saved != m_Colors.end())
            sheet.StoreVectorAt(index, {saved->second.r, saved->second.g, saved->second.b, saved->second.a});
    }
    // Textures are walked from the map instead, because the sheet's setter takes a name; names the
    // sheet lacks as textures are skipped.
    for (const auto& [name, entry] : m_TexEnvs)
    {
        if (sheet.FindPropertyIndex(name, ShaderPropertySheet::kTexture) < 0)
            continue;
        const Texture* texture = entry.m_Texture.Dereference();
        const TexturePropertySource source =
            texture != nullptr ? MakeTexturePropertySource(*texture) : TexturePropertySource{};
        const float scale[2] = {entry.m_Scale.x, entry.m_Scale.y};
        const float offset[2] = {entry.m_Offset.x, entry.m_Offset.y};
        // An unresolved texture is passed as a null source, but the saved scale and offset are
        // still written.
        sheet.SetTextureWithScaleOffset(name, texture != nullptr ? &source : nullptr, scale, offset);
    }
}

void OrvexPropertySheet::AddMissingFromMaps(const OrvexPropertySheet& source)
{
    // A range insert skips keys already present, so this object's own values win.
    m_Floats.insert(source.m_Floats.begin(), source.m_Floats.end());
    m_Colors.insert(source.m_Colors.begin(), source.m_Colors.end());
    m_TexEnvs.insert(source.m_TexEnvs.begin(), source.m_TexEnvs.end());
}

void OrvexPropertySheet::Clear()
{
    m_TexEnvs.clear();
    m_Floats.clear();
    m_Colors.clear();
}
