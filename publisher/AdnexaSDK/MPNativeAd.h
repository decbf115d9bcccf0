#pragma once
// A loaded native ad: the text-keyed assets the ad server sent ("title",
// "text", "iconimage", "mainimage", "ctatext", ...), which the application
// lays out itself. Main thread only.

#include "platform/foundation/Value.h"

namespace adnexa
{
inline constexpr const char* kAdTitleKey = "title";
inline constexpr const char* kAdTextKey = "text";
inline constexpr const char* kAdIconImageKey = "iconimage";
inline constexpr const char* kAdMainImageKey = "mainimage";
inline constexpr const char* kAdCTATextKey = "ctatext";
inline constexpr const char* kAdStarRatingKey = "starrating";

class MPNativeAd
{
public:
    explicit MPNativeAd(foundation::Dictionary properties) : m_Properties(std::move(properties)) {}
    const foundation::Dictionary& properties() const { return m_Properties; }

private:
    foundation::Dictionary m_Properties;
};
} // namespace adnexa
