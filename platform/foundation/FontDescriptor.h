#pragma once
// Stands in for CoreText's font descriptors: a descriptor made of a family
// name and symbolic traits, matched against the installed fonts with the
// family name as the one mandatory attribute, and the attributes of the match.
// Built on fontconfig, so the installed fonts are the machine's.

#include <cstdint>
#include <optional>
#include <string>

namespace foundation
{
// The platform's symbolic trait bits.
enum FontSymbolicTraits : uint32_t
{
    kFontTraitItalic = 1u << 0,
    kFontTraitBold = 1u << 1,
};

// What a matched descriptor tells; a missing attribute is empty.
struct FontDescriptorAttributes
{
    std::optional<std::string> filePath; // the file-system form of its URL
    std::optional<std::string> familyName;
    std::optional<std::string> fontName;
    std::optional<std::string> styleName;
    std::optional<uint32_t> symbolicTraits;
};

// The installed font of the family (compared without case) closest to the
// traits; none when no installed font has that family. Safe from any thread.
std::optional<FontDescriptorAttributes> MatchFontDescriptor(const std::string& familyName, uint32_t traits);
} // namespace foundation
