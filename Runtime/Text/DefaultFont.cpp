/*
 * Chooses the font and material that a text element draws with, putting built-in resources in
 * place of missing ones. GetFontAndMaterial uses the caller's font and material first, and turns
 * to GetDefaultFont only while g_DefaultFont refers to no live object. That cached id is the one
 * piece of state kept between calls.
 */
#include "Runtime/Text/DefaultFont.h"

#include "Runtime/BaseClasses/ClassIDs.h"
#include "Runtime/Logging/LogAssert.h"
#include "Runtime/Serialize/BuiltinResourceManager.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Text/Font.h"

namespace
{
// Held by instance id: the built-in objects go when the engine shuts down,
// and a later start-up fetches them again.
PPtr<Font> g_DefaultFont;

// The class check comes before the static_cast, so a resource of another type under the same name
// gives null.
template <class T>
T* BuiltinResource(int32_t classID, const char* name)
{
    Object* object = GetBuiltinResourceManager().GetResource(classID, name);
    return object != nullptr && object->IsDerivedFrom(T::kClassID) ? static_cast<T*>(object) : nullptr;
}
} // namespace

Font* GetDefaultFont()
{
    if (Font* font = g_DefaultFont.Dereference())
        return font;
    g_DefaultFont = BuiltinResource<Font>(ClassID::Font, "Arial.ttf");
    return g_DefaultFont.Dereference();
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
    // A live font without an explicit material draws with its own material before the default one
    // is considered.
    if (result.material == nullptr && result.font != nullptr)
        result.material = result.font->GetMaterial().Dereference();
    if (result.font != nullptr && result.material != nullptr)
        return result;

    Font* defaultFont = g_DefaultFont.Dereference();
    if (defaultFont == nullptr)
    {
        defaultFont = GetDefaultFont();
        if (defaultFont == nullptr)
        {
            ReportLogMessage("Couldn't load default font!", 0, "", 0, kLogModeLog);
            return {};
        }
        if (defaultFont->GetMaterial().Dereference() == nullptr)
        {
            // Forgetting the id sends the next call through this branch again, so the material is
            // checked once more.
            g_DefaultFont = PPtr<Font>();
            ReportLogMessage("Couldn't load default font material!", 0, "", 0, kLogModeLog);
            return {};
        }
    }
    if (result.font == nullptr)
        result.font = defaultFont;
    if (result.material == nullptr)
        result.material = defaultFont->GetMaterial().Dereference();
    return result;
}
