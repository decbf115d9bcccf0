#pragma once

// Stands in for the NSError Metal answers (platform/metal): a description and
// a failure reason.

#include <string>

namespace metalkit
{
struct Error
{
    std::string localizedDescription;
    std::string localizedFailureReason;
};
} // namespace metalkit
