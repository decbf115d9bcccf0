#pragma once

// A console command line taken apart: the trimmed line split on the space
// character alone, with its words read by position, and numbers read the
// same way on every machine (no locale, no white space, the whole word).

#include "platform/brisol/Array.h"
#include "platform/brisol/String.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

namespace Game
{
class DebugConsoleLine
{
public:
    explicit DebugConsoleLine(const brisol::String* line);

    size_t Count() const { return m_Parts->GetLength(); }
    // Word `index` (0 is the command's name); null past the end.
    brisol::Ref<brisol::String> Word(size_t index) const;
    // The name in lower case by the invariant rules.
    brisol::Ref<brisol::String> Name() const;

    static std::optional<int32_t> ParseInt(const brisol::String* word);
    static std::optional<float> ParseFloat(const brisol::String* word);
    // UTF-8 for the configuration's keys.
    static std::string Utf8(const brisol::String* word);

private:
    brisol::Ref<brisol::Array> m_Parts;
};
} // namespace Game
