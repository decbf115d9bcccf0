/*
 * Reads or writes a run of values on a bit stream, either in plain form or as differences from a
 * previous state record. In delta form a value's old copy is taken from that record, one bit tells
 * whether it changed, and the value follows only if it did; a bool is its own bit, and raw bytes
 * bypass the records. Current values are appended to the new record in the same layout. Nothing on
 * the wire names a field, so reader and writer must make the same calls in the same order. m_Ok
 * gathers read failures, and m_Changed notes that a write had something to send.
 */
#include "Runtime/Networking/StatePacker.h"

#include "platform/netkit/StringCodec.h"

#include <bit>
#include <cmath>
#include <cstring>
#include <limits>
#include <type_traits>

namespace
{
// Integers and floats travel as their bits, highest byte first.
template <class T>
uint64_t WireBits(T value)
{
    // Going through the unsigned type of the same width stops sign extension into the upper bits:
    // an int16_t of -2 becomes 0xFFFE, not a 64-bit value full of ones.
    if constexpr (std::is_same_v<T, float>)
        return std::bit_cast<uint32_t>(value);
    else
        return static_cast<std::make_unsigned_t<T>>(value);
}

template <class T>
T FromWireBits(uint64_t bits)
{
    if constexpr (std::is_same_v<T, float>)
        return std::bit_cast<float>(static_cast<uint32_t>(bits));
    else
        return static_cast<T>(static_cast<std::make_unsigned_t<T>>(bits));
}

template <class T>
bool WriteValue(netkit::BitStream& stream, T value)
{
    stream.WriteBits(WireBits(value), sizeof(T) * 8);
    return true;
}

// When the stream runs short, the value is left as it was.
template <class T>
bool ReadValue(netkit::BitStream& stream, T& value)
{
    uint64_t bits = 0;
    if (!stream.ReadBits(bits, sizeof(T) * 8))
        return false;
    value = FromWireBits<T>(bits);
    return true;
}

// Stops at the largest size instead of wrapping, so a read position past the end can never come
// round to valid bytes again.
size_t SaturatingAdd(size_t a, size_t b)
{
    return a > std::numeric_limits<size_t>::max() - b ? std::numeric_limits<size_t>::max() : a + b;
}

// The three words of a view id in the state record.
constexpr size_t kViewIDStateBytes = 12;
} // namespace

StatePacker::StatePacker(netkit::BitStream& stream, bool reading) : m_Stream(stream), m_Reading(reading) {}

// A null previous state forces its size to 0, so previous values read as zeros and the pointer is
// not followed.
StatePacker::StatePacker(netkit::BitStream& stream, const uint8_t* previousState, size_t previousSize,
                         std::vector<uint8_t>* newState, bool reading)
    : m_Stream(stream), m_PreviousState(previousState), m_PreviousSize(previousState ? previousSize : 0),
      m_NewState(newState), m_Reading(reading)
{
}

// The first test keeps the subtraction from wrapping. A value is never taken in part: with 10
// bytes of state and the position at 8, a 4-byte read yields zeros and moves the position to 12,
// so later reads yield zeros too.
void StatePacker::ReadPreviousBytes(void* out, size_t byteCount)
{
    if (m_ReadPosition <= m_PreviousSize && byteCount <= m_PreviousSize - m_ReadPosition)
        std::memcpy(out, m_PreviousState + m_ReadPosition, byteCount);
    else
        std::memset(out, 0, byteCount);
    m_ReadPosition = SaturatingAdd(m_ReadPosition, byteCount);
}

void StatePacker::AppendNewBytes(const void* data, size_t byteCount)
{
    const size_t at = m_NewState->size();
    m_NewState->resize(at + byteCount);
    // An empty vector's data() may be null, which memcpy must not be given even for zero bytes.
    if (byteCount != 0)
        std::memcpy(m_NewState->data() + at, data, byteCount);
}

// Follows the bounds rule of ReadPreviousBytes: a value not wholly inside the record comes back as
// zero, and the position still advances.
template <class T>
T StatePacker::ReadPrevious()
{
    // Fixed sizes, so the copies compile to plain loads.
    T value{};
    if (m_ReadPosition <= m_PreviousSize && sizeof(T) <= m_PreviousSize - m_ReadPosition)
        std::memcpy(&value, m_PreviousState + m_ReadPosition, sizeof(T));
    m_ReadPosition = SaturatingAdd(m_ReadPosition, sizeof(T));
    return value;
}

template <class T>
void StatePacker::AppendNew(const T& value)
{
    uint8_t bytes[sizeof(T)];
    std::memcpy(bytes, &value, sizeof(T));
    m_NewState->insert(m_NewState->end(), bytes, bytes + sizeof(T));
}

bool StatePacker::ReadChangeFlag(bool& changed)
{
    if (m_Stream.ReadBit(changed))
        return true;
    m_Ok = false;
    return false;
}

template <class T>
void StatePacker::SerializeScalar(T& value)
{
    if (!IsDelta())
    {
        // The read stands left of the && so that it runs even after an earlier failure, while a
        // failure once noted stays noted.
        if (m_Reading)
            m_Ok = ReadValue(m_Stream, value) && m_Ok;
        else
            m_Changed = WriteValue(m_Stream, value);
        return;
    }
    // Taken whether or not the value turns out to have changed, since skipping it would shift
    // every later field of the record.
    const T previous = ReadPrevious<T>();
    if (m_Reading)
    {
        bool changed = false;
        T result = previous;
        // The previous value stands in three cases: the flag is missing, the flag says unchanged,
        // or the new value is cut short.
        if (ReadChangeFlag(changed) && changed && !ReadValue(m_Stream, result))
        {
            result = previous;
            m_Ok = false;
        }
        value = result;
        // Appended after a failed read as well, which keeps the new record's layout complete.
        AppendNew(value);
        return;
    }
    if (value != previous)
    {
        m_Stream.WriteBit(true);
        WriteValue(m_Stream, value);
        AppendNew(value);
        m_Changed = true;
    }
    else
    {
        m_Stream.WriteBit(false);
        AppendNew(previous);
    }
}

void StatePacker::SerializeBool(bool& value)
{
    if (!IsDelta())
    {
        if (m_Reading)
            m_Ok = m_Stream.ReadBit(value) && m_Ok;
        else
        {
            m_Stream.WriteBit(value);
            m_Changed = true;
        }
        return;
    }
    // A bool costs its one bit whether it changed or not.
    const bool previous = ReadPrevious<uint8_t>() != 0;
    if (m_Reading)
    {
        bool bit = previous;
        if (!m_Stream.ReadBit(bit))
        {
            bit = previous;
            m_Ok = false;
        }
        value = bit;
    }
    else
    {
        m_Stream.WriteBit(value);
        if (value != previous)
            m_Changed = true;
    }
    // Stored as one byte of 0 or 1, matching the uint8_t read of the previous value.
    AppendNew<uint8_t>(value ? 1 : 0);
}

void StatePacker::SerializeChar(char& value)
{
    SerializeScalar(value);
}

void StatePacker::SerializeShort(int16_t& value)
{
    SerializeScalar(value);
}

void StatePacker::SerializeInt(int32_t& value)
{
    SerializeScalar(value);
}

void StatePacker::SerializeFloat(float& value, float maxDelta)
{
    // The tolerance matters only to a delta writer; a reader just follows the change flag.
    if (!IsDelta() || m_Reading)
    {
        SerializeScalar(value);
        return;
    }
    const float previous = ReadPrevious<float>();
    // A difference equal to the limit still counts as unchanged.
    if (std::fabs(value - previous) > maxDelta)
    {
        m_Stream.WriteBit(true);
        WriteValue(m_Stream, value);
        AppendNew(value);
        m_Changed = true;
    }
    else
    {
        m_Stream.WriteBit(false);
        // Records the last value sent, not the current one, so slow drift adds up. With a limit of
        // 0.5 and 1.0 recorded, 1.25 is not sent. If this record is the previous state next time,
        // 1.75 differs by 0.75 and is sent; had 1.25 been recorded, the difference would be only
        // 0.5 and the change would be missed.
        AppendNew(previous);
    }
}

// Each component has its own flag and tolerance test. In delta form a vector with only y changed
// costs 3 flags and one 32-bit float, 35 bits.
void StatePacker::SerializeVector3(Vector3f& value, float maxDelta)
{
    for (int i = 0; i < 3; ++i)
        SerializeFloat(value[i], maxDelta);
}

void StatePacker::SerializeQuaternion(Quaternionf& value, float maxDelta)
{
    for (int i = 0; i < 4; ++i)
        SerializeFloat(value[i], maxDelta);
}

// The word order must match AppendNewViewID. Without a previous record all three words are zero.
NetworkViewID StatePacker::ReadPreviousViewID()
{
    uint32_t words[3] = {};
    ReadPreviousBytes(words, kViewIDStateBytes);
    return {words[0], words[1], static_cast<NetworkViewIDType>(words[2])};
}

void StatePacker::AppendNewViewID(const NetworkViewID& value)
{
    const uint32_t words[3] = {value.levelPrefix, value.id, static_cast<uint32_t>(value.type)};
    AppendNewBytes(words, kViewIDStateBytes);
}

void StatePacker::SerializeViewID(NetworkViewID& value)
{
    if (!IsDelta())
    {
        if (m_Reading)
        {
            NetworkViewID read;
            if (!DecodeViewID(m_Stream, read))
                m_Ok = false;
            value = read;
        }
        else
            m_Changed = EncodeViewID(value, m_Stream) || m_Changed;
        return;
    }
    const NetworkViewID previous = ReadPreviousViewID();
    if (m_Reading)
    {
        bool changed = false;
        NetworkViewID result = previous;
        if (ReadChangeFlag(changed) && changed && !DecodeViewID(m_Stream, result))
        {
            result = previous;
            m_Ok = false;
        }
        value = result;
        AppendNewViewID(value);
        return;
    }
    // An id too large to encode is never sent: the receiver keeps the last one.
    if (value != previous && CanEncodeViewID(value))
    {
        m_Stream.WriteBit(true);
        EncodeViewID(value, m_Stream);
        AppendNewViewID(value);
        m_Changed = true;
    }
    else
    {
        m_Stream.WriteBit(false);
        // Keeps the id the receiver still has, also when the new one was held back as too large.
        AppendNewViewID(previous);
    }
}

std::string StatePacker::ReadPreviousString()
{
    int32_t count = 0;
    ReadPreviousBytes(&count, sizeof(count));
    const size_t at = m_ReadPosition;
    // A count that runs past the record gives an empty string, yet the position still moves by it.
    // With 6 bytes left and a count of 20 it ends beyond the record, so later fields read as zeros
    // rather than as stray text. A zero or negative count moves nothing more.
    if (count <= 0 || at > m_PreviousSize || static_cast<size_t>(count) > m_PreviousSize - at)
    {
        if (count > 0)
            m_ReadPosition = SaturatingAdd(m_ReadPosition, static_cast<size_t>(count));
        return {};
    }
    m_ReadPosition += static_cast<size_t>(count);
    return std::string(reinterpret_cast<const char*>(m_PreviousState + at), static_cast<size_t>(count));
}

// The layout ReadPreviousString expects: a four-byte count, then the bytes with no terminator.
void StatePacker::AppendNewString(const std::string& value)
{
    const int32_t count = static_cast<int32_t>(value.size());
    AppendNew(count);
    AppendNewBytes(value.data(), value.size());
}

void StatePacker::ReadPlainString(std::string& value)
{
    const size_t start = m_Stream.GetReadOffset();
    uint64_t count = 0;
    if (!m_Stream.ReadBits(count, 16))
    {
        m_Ok = false;
        return;
    }
    if (count > netkit::kMaxEncodedStringBytes)
    {
        // More than the codec's limit: the text reads as empty and is skipped.
        value.clear();
        // Skipping counts as a good read and leaves the cursor at the next field; only running out
        // of bits clears m_Ok.
        if (!m_Stream.IgnoreBits(count * 8))
            m_Ok = false;
        return;
    }
    // DecodeString reads the count itself, so the cursor returns to the start of the text.
    m_Stream.SetReadOffset(start);
    if (!netkit::DecodeString(value, m_Stream))
        m_Ok = false;
}

void StatePacker::SerializeString(std::string& value)
{
    if (!IsDelta())
    {
        if (m_Reading)
            ReadPlainString(value);
        else
        {
            netkit::EncodeString(value, m_Stream);
            m_Changed = true;
        }
        return;
    }
    const std::string previous = ReadPreviousString();
    if (m_Reading)
    {
        bool changed = false;
        std::string result = previous;
        if (ReadChangeFlag(changed) && changed && !netkit::DecodeString(result, m_Stream))
            result = previous;
        value = result;
        AppendNewString(value);
        return;
    }
    if (value != previous)
    {
        m_Stream.WriteBit(true);
        netkit::EncodeString(value, m_Stream);
        AppendNewString(value);
        m_Changed = true;
    }
    else
    {
        m_Stream.WriteBit(false);
        AppendNewString(previous);
    }
}

// Sends the bytes whole in both forms, with no change flag and no entry in the state records. The
// length is not written either, so the reader must already know it, as the array decoder does from
// its count.
void StatePacker::SerializeBytes(void* data, size_t byteCount)
{
    if (m_Reading)
        m_Ok = m_Stream.ReadBytes(data, byteCount) && m_Ok;
    else
    {
        m_Stream.WriteBytes(data, byteCount);
        m_Changed = true;
    }
}
