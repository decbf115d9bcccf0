#pragma once

// Reads the game's key = value tables (the language tables) from a text
// asset's bytes: one entry per line, any of CR, LF or CR LF ending a line,
// control bytes before a line skipped, the key before the first "=", the
// value everything after it, both trimmed; a later key replaces an earlier.

#include "platform/brisol/Dictionary.h"
#include "platform/brisol/Ref.h"
#include "platform/brisol/String.h"
#include "scriptapi/TextAsset.h"

#include <cstddef>
#include <string>

namespace Game
{
class KeyValueTextReader
{
public:
    using Table = brisol::Dictionary<brisol::Ref<brisol::String>, brisol::Ref<brisol::String>>;

    explicit KeyValueTextReader(OrvexEngine::TextAsset& asset);
    explicit KeyValueTextReader(std::string bytes) : m_Bytes(std::move(bytes)) {}

    // Every line that holds a non-empty text on both sides of its first "=".
    brisol::Ref<Table> ReadAll();
    // The next line without its end, or null once only control bytes remain.
    brisol::Ref<brisol::String> ReadLine();
    bool HasMore() const { return m_Position < m_Bytes.size(); }

    static brisol::Ref<brisol::String> Decode(const std::string& bytes, size_t start, size_t count);

private:
    std::string m_Bytes;
    size_t m_Position = 0;
};
} // namespace Game
