#pragma once

// Stands in for looking up Metal's classes by name in its framework bundle
// (platform/metal): the descriptor classes the kit offers answer themselves,
// any other name, or one a test made missing, answers nil.

#include <string_view>

namespace metalkit
{
struct ClassHandle
{
    std::string_view name;
};

const ClassHandle* ClassNamed(std::string_view name);
} // namespace metalkit
