// The part of applying a language that the labels and the title screen see:
// the font group, its label values and the language picture.

#include "game/data/LocalizationService.h"

#include "game/common/LanguageNames.h"
#include "game/services/GameplayQueries.h"
#include "platform/brisol/Boxing.h"
#include "platform/brisol/Format.h"
#include "platform/brisol/Invoke.h"
#include "platform/brisol/StringFunctions.h"
#include "platform/brisol/Type.h"
#include "scriptapi/Resources.h"
#include "scriptapi/Texture2D.h"

#include <string>

namespace Game
{
namespace
{
// The screens are found by class name and called by method name, so these strings have to match
// the names registered there; the compiler does not check them.
constexpr char kUIManagerClass[] = "UIManager";
constexpr char kLowResolutionQuery[] = "IsSmallScreen";
constexpr char kPictureScreenClass[] = "ShaderFxScreen";
constexpr char kShowPicture[] = "ShowLanguagePicture";

bool Exists(const OrvexEngine::Object* object)
{
    return OrvexEngine::Object::op_Implicit(
        Ref<OrvexEngine::Object>(const_cast<OrvexEngine::Object*>(object)));
}

// Font groups and pictures are looked up by lower-case name, so the case of the current language
// does not matter. A null text gives an empty string.
std::string LowerCase(const Ref<brisol::String>& text)
{
    Ref<brisol::String> lower = brisol::ToLowerInvariant(text.Get());
    return lower.IsNull() ? std::string() : lower->ToUTF8();
}

// A name of the group's run; none where the scene gave fewer.
Ref<brisol::String> NameAt(const LocalizationService::FontNames& names, size_t group)
{
    if (names.IsNull() || group >= names->GetLength())
        return nullptr;
    return Ref<brisol::String>::FromObject(names->GetObject(group).Get());
}

// A missing or too short run gives 0 instead of an access beyond its end.
int32_t ValueAt(const LocalizationService::LabelValues& values, size_t group)
{
    return values.IsNull() || group >= values->GetLength() ? 0 : values->At<int32_t>(group);
}

LocalizationService::Font LoadFont(const Ref<brisol::String>& name)
{
    if (name.IsNull() || name->GetLength() == 0)
        return nullptr;
    Ref<OrvexEngine::Object> loaded =
        OrvexEngine::Resources::Load(name, brisol::Type::Of(brisol::ClassOf<Toolkit::UIBitmapFont>()));
    return brisol::RefCast<Toolkit::UIBitmapFont>(loaded);
}

// A null font is passed on as well and takes away the former replacement, as happens with font B
// in a group that can do without it.
void PointAt(const LocalizationService::Font& reference, const LocalizationService::Font& font)
{
    if (Exists(reference.Get()))
        reference->set_replacement(font);
}

// The screen-size rule belongs to the screens; without them, full size.
bool IsLowResolution()
{
    Ref<OrvexEngine::MonoBehaviour> screens = GameplayQueries::FindComponent(kUIManagerClass);
    return screens && GameplayQueries::Bool(screens, kLowResolutionQuery);
}
} // namespace

// Boxed because the toolkit reads the value by name as a plain object; it is the first value of
// the pair chosen in LoadFonts.
Ref<brisol::Object> LocalizationService::get_languageDataA()
{
    return brisol::Box(currentValueA);
}

Ref<brisol::Object> LocalizationService::get_languageDataB()
{
    return brisol::Box(currentValueB);
}

// The last step of applying a language. It works from the member language, and only when it gets
// past the font check do loadedLanguage and isReady change.
bool LocalizationService::LoadFonts()
{
    const bool lowResolution = IsLowResolution();
    const size_t group = FontGroupOf(LowerCase(language));
    // Font A stands for the whole group: while it is loaded, neither font is fetched again and the
    // pair of values stays.
    if (!Exists(loadedFontsA[group].Get()))
    {
        loadedFontsA[group] = LoadFont(NameAt(lowResolution ? lowResolutionFontsA : fontsA, group));
        loadedFontsB[group] = LoadFont(NameAt(lowResolution ? lowResolutionFontsB : fontsB, group));
        currentValueA = ValueAt(labelValuesA, group);
        currentValueB = ValueAt(labelValuesB, group);
    }
    // Leaves before the references are moved, so the labels keep the fonts they had while the
    // caller falls back to the default language.
    if (FontGroupNeedsBothFonts(group) &&
        (!Exists(loadedFontsA[group].Get()) || !Exists(loadedFontsB[group].Get())))
        return false;
    PointAt(fontReferenceA, loadedFontsA[group]);
    PointAt(fontReferenceB, loadedFontsB[group]);
    // Has to follow PointAt, because the release reads the replacement of reference A to learn
    // which font to keep.
    ReleaseOtherFontGroups();
    // From here on set_currentLanguage treats a request for this name as already done.
    loadedLanguage = language;
    // Comes before isReady is set, so an exception raised by the picture screen leaves readiness
    // as it was.
    ShowLanguagePicture();
    isReady = true;
    return true;
}

void LocalizationService::ReleaseOtherFontGroups()
{
    const Toolkit::UIBitmapFont* current =
        Exists(fontReferenceA.Get()) ? fontReferenceA->get_replacement().Get() : nullptr;
    for (size_t group : kFontReleaseOrder)
    {
        // Judged by font A alone: a group that shares its A font with the current one is kept, and
        // a released group gives up both fonts.
        if (!Exists(loadedFontsA[group].Get()) || loadedFontsA[group].Get() == current)
            continue;
        loadedFontsA[group] = nullptr;
        loadedFontsB[group] = nullptr;
    }
    // Called after the references are dropped, since an asset still referenced counts as used.
    OrvexEngine::Resources::UnloadUnusedAssets();
}

void LocalizationService::ShowLanguagePicture()
{
    const char* name = LanguagePictureOf(LowerCase(language));
    // A language without a picture leaves the screen as it is.
    if (name == nullptr)
        return;
    const std::string path = std::string(kLanguagePicturePrefix) + name;
    Ref<OrvexEngine::Object> texture = OrvexEngine::Resources::Load(
        brisol::NewStringFromUTF8(path.c_str()), brisol::Type::Of(brisol::ClassOf<OrvexEngine::Texture2D>()));
    Ref<OrvexEngine::MonoBehaviour> screen = GameplayQueries::FindComponent(kPictureScreenClass);
    // Without the title screen, or with no texture under that path, there is nothing to show and
    // the language still counts as applied.
    if (!Exists(texture.Get()) || !screen)
        return;
    const Ref<brisol::Object> arguments[] = {Ref<brisol::Object>(texture.Get())};
    Ref<brisol::Exception> raised;
    brisol::InvokeByName(screen.Get(), kShowPicture, arguments, 1, &raised);
    if (raised)
        brisol::Raise(raised);
}

Ref<brisol::String> LocalizationService::FormatNumber(double value, Ref<brisol::String> pattern)
{
    const Ref<brisol::Object> arguments[] = {brisol::Box(value)};
    // The number is first written with invariant separators, and the culture's are put in
    // afterwards. With the pattern {0:N1}, 1234.5 becomes 1,234.5 and, for a culture with a
    // decimal comma and grouping dots, 1.234,5.
    Ref<brisol::String> invariant = brisol::FormatComposite(pattern.Get(), arguments, 1);
    if (m_Culture == nullptr || invariant.IsNull())
        return invariant;
    return brisol::NewStringFromUTF8(brisol::LocalizeNumberText(invariant->ToUTF8(), *m_Culture).c_str());
}
} // namespace Game
