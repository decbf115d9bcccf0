#pragma once
// A source of one extra targeting keyword for ad requests, found by class
// name. The Facebook one reads the attribution id that the Facebook
// application leaves on the named pasteboard "fb_app_attribution".

#include "publisher/AdnexaSDK/Internal/MPClassRegistry.h"

#include <optional>
#include <string>

namespace adnexa
{
class MPKeywordProvider
{
public:
    virtual ~MPKeywordProvider() = default;
    virtual std::optional<std::string> keyword() const = 0;
};

class MPFacebookKeywordProvider : public MPRuntimeObject, public MPKeywordProvider
{
public:
    // "FBATTRID:" and the pasteboard's text; nothing without one.
    std::optional<std::string> keyword() const override;
};
} // namespace adnexa
