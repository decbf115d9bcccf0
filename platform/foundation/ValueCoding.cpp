/*
 * Turns a tree of values into a flat run of bytes and back. EncodeValue writes a short header,
 * then Encode walks the tree recursively and appends through the Put helpers; DecodeValue checks
 * the header and lets Decode recurse over a Reader, which holds the position and the first problem
 * met. Failure travels up as false from the innermost call, and the public functions hand out a
 * result only once the whole tree has succeeded. Encode and Decode must agree on tags, field
 * widths and the depth limit, so a change to one needs the same change in the other.
 */
#include "platform/foundation/ValueCoding.h"

#include <cstring>
#include <limits>

namespace foundation
{
namespace
{
constexpr char kMagic[] = "OVAL";
// Given apart because the array also holds a terminating zero, which must not reach the file.
constexpr size_t kMagicLength = 4;
constexpr uint8_t kVersion = 1;

// These numbers are stored in files, so renumbering one would make existing files read as
// something else.
enum Tag : uint8_t
{
    kTagNull = 0,
    kTagNumber = 1,
    kTagString = 2,
    kTagData = 3,
    kTagDate = 4,
    kTagArray = 5,
    kTagDictionary = 6,
};

void PutUInt64(std::string& out, uint64_t value)
{
    // Shifting fixes the byte order whatever the host uses: 0x0102 goes out as 02 01 and six zero
    // bytes.
    for (int i = 0; i < 8; ++i)
        out.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
}

void PutUInt32(std::string& out, uint32_t value)
{
    for (int i = 0; i < 4; ++i)
        out.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
}

void PutDouble(std::string& out, double value)
{
    uint64_t bits;
    // Copies the bit pattern, so negative zero and NaN keep their exact form.
    std::memcpy(&bits, &value, sizeof(bits));
    PutUInt64(out, bits);
}

bool PutSize(std::string& out, size_t size)
{
    // Checked before the cast below, which would otherwise cut a larger size down to its low 32
    // bits.
    if (size > std::numeric_limits<uint32_t>::max())
        return false;
    PutUInt32(out, static_cast<uint32_t>(size));
    return true;
}

bool PutBytes(std::string& out, const void* bytes, size_t size)
{
    if (!PutSize(out, size))
        return false;
    out.append(static_cast<const char*>(bytes), size);
    return true;
}

bool Encode(const Value& value, std::string& out, int depth)
{
    // The top value has depth 0, so depth 64 still passes and 65 is refused. This also bounds the
    // recursion.
    if (depth > kMaxValueDepth)
        return false;
    if (value.IsNull())
    {
        out.push_back(static_cast<char>(kTagNull));
        return true;
    }
    if (const Number* number = value.As<Number>())
    {
        out.push_back(static_cast<char>(kTagNumber));
        // The type is kept, but the payload takes 8 bytes even for an SInt8. An SInt64 of 5
        // becomes 01 04 05 and seven zero bytes, 10 in all.
        out.push_back(static_cast<char>(number->type));
        if (IsFloatingNumberType(number->type))
            PutDouble(out, number->real);
        else
            PutUInt64(out, static_cast<uint64_t>(number->integer));
        return true;
    }
    if (const std::string* text = value.As<std::string>())
    {
        out.push_back(static_cast<char>(kTagString));
        return PutBytes(out, text->data(), text->size());
    }
    if (const Data* data = value.As<Data>())
    {
        out.push_back(static_cast<char>(kTagData));
        return PutBytes(out, data->data(), data->size());
    }
    if (const Date* date = value.As<Date>())
    {
        out.push_back(static_cast<char>(kTagDate));
        PutDouble(out, date->secondsSince1970);
        return true;
    }
    if (const Array* array = value.As<Array>())
    {
        out.push_back(static_cast<char>(kTagArray));
        if (!PutSize(out, array->size()))
            return false;
        for (const Value& element : *array)
        {
            // What was appended so far stays in out on failure; EncodeValue drops it by working on
            // a string of its own.
            if (!Encode(element, out, depth + 1))
                return false;
        }
        return true;
    }
    // The other alternatives of the variant have returned above, so this pointer cannot be null.
    const Dictionary& dictionary = *value.As<Dictionary>();
    out.push_back(static_cast<char>(kTagDictionary));
    if (!PutSize(out, dictionary.size()))
        return false;
    // The map iterates in key order, so the order of insertion does not show in the bytes.
    for (const auto& [key, element] : dictionary)
    {
        if (!PutBytes(out, key.data(), key.size()) || !Encode(element, out, depth + 1))
            return false;
    }
    return true;
}

class Reader
{
public:
    explicit Reader(const std::string& bytes) : m_Bytes(bytes) {}

    bool Failed() const { return !m_Problem.empty(); }
    const std::string& Problem() const { return m_Problem; }
    bool AtEnd() const { return m_Position == m_Bytes.size(); }
    size_t Position() const { return m_Position; }

    bool Fail(const std::string& problem)
    {
        // Keeps the first problem, which lies nearest the cause. The result is false in either
        // case, so callers can return it directly.
        if (m_Problem.empty())
            m_Problem = problem + " at byte " + std::to_string(m_Position);
        return false;
    }

    bool Take(size_t count, const char*& bytes)
    {
        // Comparing with the bytes left avoids adding count to the position, which could wrap for
        // a huge count. The position never passes the size, so the subtraction cannot wrap either.
        if (m_Bytes.size() - m_Position < count)
            return Fail("unexpected end");
        bytes = m_Bytes.data() + m_Position;
        m_Position += count;
        return true;
    }

    bool UInt8(uint8_t& value)
    {
        const char* bytes = nullptr;
        if (!Take(1, bytes))
            return false;
        value = static_cast<uint8_t>(bytes[0]);
        return true;
    }

    bool UInt(size_t width, uint64_t& value)
    {
        const char* bytes = nullptr;
        if (!Take(width, bytes))
            return false;
        value = 0;
        // A plain char may be signed: without the inner cast, a byte FF would widen to all ones
        // and overwrite the higher bytes.
        for (size_t i = 0; i < width; ++i)
            value |= static_cast<uint64_t>(static_cast<uint8_t>(bytes[i])) << (8 * i);
        return true;
    }

    bool Double(double& value)
    {
        uint64_t bits;
        if (!UInt(8, bits))
            return false;
        std::memcpy(&value, &bits, sizeof(value));
        return true;
    }

    bool Text(std::string& text)
    {
        uint64_t length;
        const char* bytes = nullptr;
        // The length is read first and then checked by Take, so a false length fails before any
        // memory is allocated for the text.
        if (!UInt(4, length) || !Take(static_cast<size_t>(length), bytes))
            return false;
        text.assign(bytes, static_cast<size_t>(length));
        return true;
    }

    // A count of elements, each of which takes at least one byte.
    bool Count(uint64_t& count)
    {
        if (!UInt(4, count))
            return false;
        // A count of 1000000 with 20 bytes left is refused here, before the caller's loop starts
        // building elements.
        if (count > m_Bytes.size() - m_Position)
            return Fail("count beyond the data");
        return true;
    }

private:
    // A reference, not a copy: the string must outlive the reader.
    const std::string& m_Bytes;
    size_t m_Position = 0;
    std::string m_Problem;
};

bool Decode(Reader& reader, Value& out, int depth)
{
    if (depth > kMaxValueDepth)
        return reader.Fail("nesting too deep");
    uint8_t tag;
    if (!reader.UInt8(tag))
        return false;
    switch (tag)
    {
    case kTagNull:
        out = Value();
        return true;
    case kTagNumber:
    {
        uint8_t code;
        if (!reader.UInt8(code))
            return false;
        // Checked before the cast, so a Number never carries a type code outside the enum.
        if (!IsValidNumberType(code))
            return reader.Fail("unknown number type " + std::to_string(code));
        const NumberType type = static_cast<NumberType>(code);
        if (IsFloatingNumberType(type))
        {
            double real;
            if (!reader.Double(real))
                return false;
            out = Number::Real(real, type);
        }
        else
        {
            uint64_t bits;
            if (!reader.UInt(8, bits))
                return false;
            out = Number::Integer(static_cast<int64_t>(bits), type);
        }
        return true;
    }
    case kTagString:
    {
        std::string text;
        if (!reader.Text(text))
            return false;
        out = std::move(text);
        return true;
    }
    case kTagData:
    {
        // Data has the same layout as a string, a length and then bytes, so Text reads both.
        std::string bytes;
        if (!reader.Text(bytes))
            return false;
        out = Data(bytes.begin(), bytes.end());
        return true;
    }
    case kTagDate:
    {
        double seconds;
        if (!reader.Double(seconds))
            return false;
        out = Date{seconds};
        return true;
    }
    case kTagArray:
    {
        uint64_t count;
        if (!reader.Count(count))
            return false;
        Array array;
        for (uint64_t i = 0; i < count; ++i)
        {
            // The element is added empty and decoded in place. The reference stays valid because
            // the nested call does not touch this array.
            array.emplace_back();
            if (!Decode(reader, array.back(), depth + 1))
                return false;
        }
        out = std::move(array);
        return true;
    }
    case kTagDictionary:
    {
        uint64_t count;
        if (!reader.Count(count))
            return false;
        Dictionary dictionary;
        for (uint64_t i = 0; i < count; ++i)
        {
            std::string key;
            Value element;
            if (!reader.Text(key) || !Decode(reader, element, depth + 1))
                return false;
            // If a key occurs twice in the input, the later entry wins.
            dictionary[key] = std::move(element);
        }
        out = std::move(dictionary);
        return true;
    }
    default:
        return reader.Fail("unknown tag " + std::to_string(tag));
    }
}
} // namespace

bool EncodeValue(const Value& value, std::string& out)
{
    std::string encoded(kMagic, kMagicLength);
    encoded.push_back(static_cast<char>(kVersion));
    if (!Encode(value, encoded, 0))
        return false;
    out = std::move(encoded);
    return true;
}

std::optional<Value> DecodeValue(const std::string& bytes, std::string* problem)
{
    auto failed = [problem](const std::string& why) -> std::optional<Value>
    {
        if (problem != nullptr)
            *problem = why;
        return std::nullopt;
    };
    // At least 5 bytes are required, so the version byte read next exists.
    if (bytes.size() < kMagicLength + 1 || bytes.compare(0, kMagicLength, kMagic) != 0)
        return failed("not a value file");
    if (static_cast<uint8_t>(bytes[kMagicLength]) != kVersion)
        return failed("unknown version " + std::to_string(static_cast<uint8_t>(bytes[kMagicLength])));
    // The reader starts after the header, so positions in its messages do too: byte 0 is the sixth
    // byte of the input.
    const std::string body = bytes.substr(kMagicLength + 1);
    Reader reader(body);
    Value value;
    if (!Decode(reader, value, 0))
        return failed(reader.Problem());
    // A complete value followed by more bytes is refused rather than cut short.
    if (!reader.AtEnd())
        return failed("trailing bytes at byte " + std::to_string(reader.Position()));
    return value;
}
} // namespace foundation
