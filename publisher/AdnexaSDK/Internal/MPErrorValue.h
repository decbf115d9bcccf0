#pragma once
// The platform's error object as the ad library passes it around: a domain
// and a code, a description, the error underneath, a failure reason and a
// recovery suggestion. Failures travel as these values; nothing is thrown.

#include <memory>
#include <string>

namespace adnexa
{
struct ErrorValue
{
    std::string domain;
    long code = 0;
    std::string description;
    std::shared_ptr<const ErrorValue> underlyingError;
    std::string failureReason;
    std::string recoverySuggestion;
};

// How log lines show an error: Error Domain=<domain> Code=<code> "<description>".
inline std::string MPErrorDescription(const ErrorValue& error)
{
    return "Error Domain=" + error.domain + " Code=" + std::to_string(error.code) + " \"" + error.description + "\"";
}

// The platform's error for a cancelled operation: Cocoa domain, code 3072.
inline ErrorValue UserCancelledError()
{
    return ErrorValue{"NSCocoaErrorDomain", 3072, "The operation was cancelled.", nullptr, "", ""};
}
} // namespace adnexa
