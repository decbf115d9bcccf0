#pragma once

// The engine's string formatting entry, used by the value types' text forms.

#include "platform/brisol/Array.h"
#include "platform/brisol/String.h"

namespace OrvexEngine
{

// Composite formatting ("{0:F1}") of the object array's elements; a null
// array formats no arguments.
brisol::Ref<brisol::String> FormatString(brisol::Ref<brisol::String> format,
                                         brisol::Ref<brisol::Array> arguments);

} // namespace OrvexEngine
