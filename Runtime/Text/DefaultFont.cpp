#include "Runtime/Text/DefaultFont.h"

#include "Runtime/BaseClasses/ClassIDs.h"
#include "Runtime/Logging/LogAssert.h"
#include "Runtime/Serialize/BuiltinResourceManager.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Text/Font.h"

namespace
{
Font* g_DefaultFont = nullptr;

template <class T>
T* BuiltinResource(int32_t classID, const char* name)
{
    Object* object = GetBuiltinResourceManager().GetResource(classID, name);
    return object != nullptr && object->IsDerivedFrom(T::kClassID) ? static_cast<T*>(object) : nullptr;
}
} // namespace

Font* GetDefaultFont()
{
    if (g_DefaultFont == nullptr)
        g_DefaultFont = BuiltinResource<Font>(ClassID::Font, "Arial.ttf");
    return g_DefaultFont;
}

Material* GetDefaultFontMaterial()
{
    return BuiltinResource<Material>(ClassID::Material, "Font.mat");
}

FontAndMaterial GetFontAndMaterial(PPtr<Font> font, PPtr<Material> material)
{
    FontAndMaterial result;
    result.font = font.Dereference();
    result.material = material.Dereference();
    if (result.material == nullptr && result.font != nullptr)
        result.material = result.font->GetMaterial().Dereference();
    if (result.font != nullptr && result.material != nullptr)
        return result;

    if (g_DefaultFont == nullptr)
    {
        Font* fetched = GetDefaultFont();
        if (fetched == nullptr)
        {
            ReportLogMessage("Couldn't load default font!", 0, "", 0, kLogModeLog);
            return {};
        }
        if (fetched->GetMaterial().Dereference() == nullptr)
        {
            g_DefaultFont = nullptr;
            ReportLogMessage("Couldn't load default font material!", 0, "", 0, kLogModeLog);
            return {};
        }
    }
    if (result.font == nullptr)
        result.font = g_DefaultFont;
    if (result.material == nullptr)
        result.material = g_DefaultFont->GetMaterial().Dereference();
    return result;
}
