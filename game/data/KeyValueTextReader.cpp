/*
 * Copies the asset's bytes, then cuts them into lines with a position that only moves forward.
 * ReadAll consumes what is left, so a second call gives an empty table.
 */
#include "game/data/KeyValueTextReader.h"

#include "platform/brisol/Array.h"
#include "platform/brisol/StringFunctions.h"

namespace Game
{
namespace
{
bool IsControlByte(char byte)
{
    // Where char is signed, UTF-8 bytes from 128 up are negative and would pass as control bytes
    // without the cast.
    return static_cast<unsigned char>(byte) < 32;
}
} // namespace

KeyValueTextReader::KeyValueTextReader(OrvexEngine::TextAsset& asset)
{
    brisol::Ref<brisol::Array> bytes = asset.get_bytes();
    if (!bytes.IsNull())
        m_Bytes.assign(bytes->GetData(), bytes->GetLength());
}

brisol::Ref<brisol::String> KeyValueTextReader::Decode(const std::string& bytes, size_t start, size_t count)
{
    return brisol::NewStringFromUTF8(bytes.data() + start, count);
}

brisol::Ref<brisol::String> KeyValueTextReader::ReadLine()
{
    // Also swallows blank lines and the LF left over from a CR LF pair.
    while (m_Position < m_Bytes.size() && IsControlByte(m_Bytes[m_Position]))
        ++m_Position;
    if (m_Position == m_Bytes.size())
        return nullptr;
    const size_t end = m_Bytes.find_first_of("\r\n", m_Position);
    const size_t lineEnd = end == std::string::npos ? m_Bytes.size() : end;
    brisol::Ref<brisol::String> line = Decode(m_Bytes, m_Position, lineEnd - m_Position);
    m_Position = end == std::string::npos ? m_Bytes.size() : end + 1;
    return line;
}

brisol::Ref<KeyValueTextReader::Table> KeyValueTextReader::ReadAll()
{
    brisol::Ref<Table> table = brisol::New<Table>();
    while (HasMore())
    {
        brisol::Ref<brisol::String> line = ReadLine();
        // HasMore is still true when only control bytes remain, so the null line must be tested
        // too.
        if (line.IsNull())
            break;
        const int32_t equals = brisol::IndexOf(line.Get(), u'=');
        // Drops lines without "=", with nothing before it ("=x") or nothing after it ("a=").
        if (equals <= 0 || equals + 1 >= line->GetLength())
            continue;
        table->set_Item(brisol::Trim(brisol::Substring(line.Get(), 0, equals).Get()),
                        brisol::Trim(brisol::Substring(line.Get(), equals + 1).Get()));
    }
    return table;
}
} // namespace Game
