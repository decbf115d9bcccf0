#include "platform/foundation/FontDescriptor.h"

#include <fontconfig/fontconfig.h>

#include <memory>
#include <mutex>
#include <strings.h>

namespace foundation
{
namespace
{
struct PatternDeleter
{
    void operator()(FcPattern* pattern) const { FcPatternDestroy(pattern); }
};
using Pattern = std::unique_ptr<FcPattern, PatternDeleter>;

// fontconfig's own configuration is loaded once; its calls that only read
// the configuration are safe on any thread, the loading is not.
bool EnsureFontconfig()
{
    static std::once_flag once;
    static bool ready = false;
    std::call_once(once, [] { ready = FcInit() == FcTrue; });
    return ready;
}

std::optional<std::string> StringAttribute(FcPattern* pattern, const char* object)
{
    FcChar8* value = nullptr;
    if (FcPatternGetString(pattern, object, 0, &value) != FcResultMatch || value == nullptr)
        return std::nullopt;
    return std::string(reinterpret_cast<const char*>(value));
}

bool HasFamily(FcPattern* pattern, const std::string& familyName)
{
    FcChar8* value = nullptr;
    for (int index = 0; FcPatternGetString(pattern, FC_FAMILY, index, &value) == FcResultMatch; ++index)
    {
        if (value != nullptr && strcasecmp(reinterpret_cast<const char*>(value), familyName.c_str()) == 0)
            return true;
    }
    return false;
}

std::optional<uint32_t> Traits(FcPattern* pattern)
{
    int weight = 0;
    int slant = 0;
    const bool hasWeight = FcPatternGetInteger(pattern, FC_WEIGHT, 0, &weight) == FcResultMatch;
    const bool hasSlant = FcPatternGetInteger(pattern, FC_SLANT, 0, &slant) == FcResultMatch;
    if (!hasWeight && !hasSlant)
        return std::nullopt;
    uint32_t traits = 0;
    if (hasWeight && weight >= FC_WEIGHT_BOLD)
        traits |= kFontTraitBold;
    if (hasSlant && slant != FC_SLANT_ROMAN)
        traits |= kFontTraitItalic;
    return traits;
}
} // namespace

std::optional<FontDescriptorAttributes> MatchFontDescriptor(const std::string& familyName, uint32_t traits)
{
    if (familyName.empty() || !EnsureFontconfig())
        return std::nullopt;
    Pattern request(FcPatternCreate());
    if (!request)
        return std::nullopt;
    FcPatternAddString(request.get(), FC_FAMILY, reinterpret_cast<const FcChar8*>(familyName.c_str()));
    FcPatternAddInteger(request.get(), FC_WEIGHT,
                        (traits & kFontTraitBold) != 0 ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
    FcPatternAddInteger(request.get(), FC_SLANT,
                        (traits & kFontTraitItalic) != 0 ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
    FcResult result = FcResultNoMatch;
    Pattern match;
    {
        // fontconfig makes the locks of its shared caches on first use, with
        // atomics of its own that the thread checker cannot see; look-ups are
        // rare, so one lock of ours around each keeps their order plain.
        static std::mutex s_MatchLock;
        const std::lock_guard<std::mutex> hold(s_MatchLock);
        FcConfigSubstitute(nullptr, request.get(), FcMatchPattern);
        FcDefaultSubstitute(request.get());
        match.reset(FcFontMatch(nullptr, request.get(), &result));
    }
    // fontconfig always answers with some font; only one of the family counts.
    if (!match || result != FcResultMatch || !HasFamily(match.get(), familyName))
        return std::nullopt;

    FontDescriptorAttributes attributes;
    attributes.filePath = StringAttribute(match.get(), FC_FILE);
    attributes.familyName = StringAttribute(match.get(), FC_FAMILY);
    attributes.fontName = StringAttribute(match.get(), FC_POSTSCRIPT_NAME);
    attributes.styleName = StringAttribute(match.get(), FC_STYLE);
    attributes.symbolicTraits = Traits(match.get());
    return attributes;
}
} // namespace foundation
