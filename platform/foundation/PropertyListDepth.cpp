#include "platform/foundation/PropertyListDepth.h"

#include <algorithm>
#include <cstring>
#include <optional>
#include <utility>
#include <vector>

namespace foundation
{
namespace
{
constexpr size_t kTrailerLength = 32;
constexpr size_t kHeaderLength = 8;
// More objects than a list of this library's size ever holds: past it a list
// that shares objects would expand without bound when read.
constexpr uint64_t kPropertyListObjectLimit = 1u << 20;
// The same for the bytes of texts and data, which the reader copies once per
// reference: a few megabytes referred to a million times would be terabytes.
constexpr uint64_t kPropertyListContentByteLimit = 64u << 20;

uint64_t ReadBigEndian(const uint8_t* bytes, size_t width)
{
    uint64_t value = 0;
    for (size_t i = 0; i < width; ++i)
        value = (value << 8) | bytes[i];
    return value;
}

// The object table of a binary list, read as far as nesting needs.
class BinaryObjects
{
public:
    BinaryObjects(const uint8_t* bytes, size_t length) : m_Bytes(bytes), m_Length(length) {}

    bool ReadTrailer()
    {
        if (m_Length < kHeaderLength + kTrailerLength)
            return false;
        const uint8_t* trailer = m_Bytes + m_Length - kTrailerLength;
        m_OffsetWidth = trailer[6];
        m_ReferenceWidth = trailer[7];
        const uint64_t count = ReadBigEndian(trailer + 8, 8);
        m_Top = ReadBigEndian(trailer + 16, 8);
        const uint64_t tableOffset = ReadBigEndian(trailer + 24, 8);
        if (m_OffsetWidth < 1 || m_OffsetWidth > 8 || m_ReferenceWidth < 1 || m_ReferenceWidth > 8 || count == 0 ||
            m_Top >= count || tableOffset >= m_Length || count > (m_Length - tableOffset) / m_OffsetWidth)
            return false;
        m_Count = count;
        m_Table = m_Bytes + tableOffset;
        return true;
    }

    uint64_t Count() const { return m_Count; }
    uint64_t Top() const { return m_Top; }

    // An object's kind (the marker's high half), its count and where its
    // contents start; false when unreadable.
    bool Header(uint64_t object, uint8_t& kind, uint64_t& count, uint64_t& position) const
    {
        const uint64_t offset = ReadBigEndian(m_Table + object * m_OffsetWidth, m_OffsetWidth);
        if (offset < kHeaderLength || offset >= m_Length - kTrailerLength)
            return false;
        const uint8_t marker = m_Bytes[offset];
        kind = marker >> 4;
        position = offset + 1;
        count = marker & 0x0F;
        if (count != 0x0F || kind == 0x0 || kind == 0x1 || kind == 0x2 || kind == 0x3)
            return true;
        if (position >= m_Length)
            return false;
        const uint8_t countMarker = m_Bytes[position];
        const size_t width = size_t{1} << (countMarker & 0x0F);
        if ((countMarker >> 4) != 0x1 || width > 8 || position + 1 + width > m_Length)
            return false;
        count = ReadBigEndian(m_Bytes + position + 1, width);
        position += 1 + width;
        return true;
    }

    // The bytes of an object's own contents that a read copies: those of a
    // data (0x4), ASCII text (0x5) or UTF-16 text (0x6); none for the rest.
    // A count past the list's end is unreadable and counts as the whole list.
    uint64_t ContentBytes(uint64_t object) const
    {
        uint8_t kind = 0;
        uint64_t count = 0;
        uint64_t position = 0;
        if (!Header(object, kind, count, position))
            return 0;
        count = std::min<uint64_t>(count, m_Length);
        return kind == 0x4 || kind == 0x5 ? count : kind == 0x6 ? 2 * count : 0;
    }

    // False for a text (ASCII 0x5, UTF-16 0x6) that is unreadable or holds a
    // zero character: the library keeps texts zero-terminated and stops the
    // process on one whose length disagrees.
    bool TextIsSafe(uint64_t object) const
    {
        uint8_t kind = 0;
        uint64_t count = 0;
        uint64_t position = 0;
        if (!Header(object, kind, count, position))
            return false;
        if (kind != 0x5 && kind != 0x6)
            return true;
        const uint64_t width = kind == 0x6 ? 2 : 1;
        if (count > (m_Length - position) / width)
            return false;
        for (uint64_t i = 0; i < count; ++i)
        {
            const uint8_t* unit = m_Bytes + position + i * width;
            if (unit[0] == 0 && (width == 1 || unit[1] == 0))
                return false;
        }
        return true;
    }

    // The objects a container refers to (nothing for a leaf), and the count
    // and content bytes of its dictionary keys; false when unreadable or when
    // a text in it is not safe.
    bool References(uint64_t object, std::vector<uint64_t>& references, uint64_t& keyCount, uint64_t& keyBytes) const
    {
        references.clear();
        keyCount = 0;
        keyBytes = 0;
        uint8_t kind = 0;
        uint64_t entries = 0;
        uint64_t position = 0;
        if (!Header(object, kind, entries, position) || !TextIsSafe(object))
            return false;
        // Arrays (0xA), sets (0xC) and dictionaries (0xD) hold references.
        if (kind != 0xA && kind != 0xC && kind != 0xD)
            return true;
        // A dictionary's keys are leaves: only its values nest.
        const uint64_t keys = kind == 0xD ? entries : 0;
        const uint64_t total = kind == 0xD ? entries * 2 : entries;
        if (entries > m_Length || total > (m_Length - position) / m_ReferenceWidth)
            return false;
        keyCount = keys;
        for (uint64_t i = 0; i < total; ++i)
        {
            const uint64_t reference = ReadBigEndian(m_Bytes + position + i * m_ReferenceWidth, m_ReferenceWidth);
            if (reference >= m_Count)
                return false;
            if (i < keys)
            {
                // Past the limit the list is refused: no need to look further.
                keyBytes += ContentBytes(reference);
                if (keyBytes > kPropertyListContentByteLimit || !TextIsSafe(reference))
                    return false;
            }
            else
                references.push_back(reference);
        }
        return true;
    }

private:
    const uint8_t* m_Bytes;
    size_t m_Length;
    const uint8_t* m_Table = nullptr;
    size_t m_OffsetWidth = 0;
    size_t m_ReferenceWidth = 0;
    uint64_t m_Count = 0;
    uint64_t m_Top = 0;
};
} // namespace

bool BinaryPropertyListDepthWithin(const uint8_t* bytes, size_t length, size_t limit)
{
    BinaryObjects objects(bytes, length);
    if (!objects.ReadTrailer())
        return false;
    // Depth-first from the top object with an explicit stack. An object met
    // again while on the stack is a cycle. A list may go `limit` levels below
    // its top, so a path holds at most `limit` + 1 objects. Every object's
    // height (objects on the longest path down from it, itself included) and expanded size (objects a reader
    // that copies shared objects builds, and the content bytes it copies) are
    // worked out once; an object met again elsewhere counts with them, so
    // shared objects cost no second walk.
    enum : uint8_t
    {
        Unseen,
        OnPath,
        Done
    };
    const size_t nodeLimit = limit + 1;
    std::vector<uint8_t> state(objects.Count(), Unseen);
    std::vector<uint32_t> height(objects.Count(), 0);
    std::vector<uint64_t> expanded(objects.Count(), 0);
    std::vector<uint64_t> expandedBytes(objects.Count(), 0);
    struct Frame
    {
        uint64_t object = 0;
        std::vector<uint64_t> references;
        size_t next = 0;
        uint32_t tallestChild = 0;
        uint64_t size = 1;
        uint64_t bytes = 0;
    };
    // False once the frame's object would expand past the limits.
    const auto add = [](Frame& frame, uint64_t size, uint64_t bytes) {
        frame.size += size;
        frame.bytes += bytes;
        return frame.size <= kPropertyListObjectLimit && frame.bytes <= kPropertyListContentByteLimit;
    };
    std::vector<Frame> path;
    const auto enter = [&](uint64_t object) {
        Frame frame;
        frame.object = object;
        uint64_t keyCount = 0;
        uint64_t keyBytes = 0;
        // A dictionary's keys are copied like its values but nest nothing.
        if (!objects.References(object, frame.references, keyCount, keyBytes) ||
            !add(frame, keyCount, objects.ContentBytes(object) + keyBytes))
            return false;
        state[object] = OnPath;
        path.push_back(std::move(frame));
        return path.size() <= nodeLimit;
    };
    if (!enter(objects.Top()))
        return false;
    while (!path.empty())
    {
        Frame& frame = path.back();
        if (frame.next < frame.references.size())
        {
            const uint64_t child = frame.references[frame.next++];
            if (state[child] == OnPath)
                return false;
            if (state[child] == Unseen)
            {
                if (!enter(child))
                    return false;
                continue;
            }
            if (path.size() + height[child] > nodeLimit)
                return false;
            frame.tallestChild = std::max(frame.tallestChild, height[child]);
            if (!add(frame, expanded[child], expandedBytes[child]))
                return false;
            continue;
        }
        const uint64_t object = frame.object;
        height[object] = frame.tallestChild + 1;
        expanded[object] = frame.size;
        expandedBytes[object] = frame.bytes;
        state[object] = Done;
        path.pop_back();
        if (!path.empty())
        {
            Frame& parent = path.back();
            parent.tallestChild = std::max(parent.tallestChild, height[object]);
            if (!add(parent, expanded[object], expandedBytes[object]))
                return false;
        }
    }
    return true;
}

// "&#0;", "&#x00;" and the like at `at`: a character reference to zero.
bool ReferencesZero(const char* text, size_t length, size_t at)
{
    size_t i = at + 2;
    if (i < length && (text[i] == 'x' || text[i] == 'X'))
        ++i;
    const size_t digits = i;
    while (i < length && text[i] == '0')
        ++i;
    return i > digits && i < length && text[i] == ';';
}

bool XmlPropertyListDepthWithin(const uint8_t* bytes, size_t length, size_t limit)
{
    const char* text = reinterpret_cast<const char*>(bytes);
    size_t depth = 0;
    for (size_t i = 0; i < length; ++i)
    {
        // A zero character would cut a text the library keeps zero-terminated.
        if (text[i] == '\0' || (text[i] == '&' && i + 1 < length && text[i + 1] == '#' && ReferencesZero(text, length, i)))
            return false;
        if (text[i] != '<')
            continue;
        const bool closing = i + 1 < length && text[i + 1] == '/';
        const size_t nameStart = i + (closing ? 2 : 1);
        size_t nameLength = 0;
        if (nameStart + 5 <= length && std::memcmp(text + nameStart, "array", 5) == 0)
            nameLength = 5;
        else if (nameStart + 4 <= length && std::memcmp(text + nameStart, "dict", 4) == 0)
            nameLength = 4;
        if (nameLength == 0)
            continue;
        size_t end = nameStart + nameLength;
        while (end < length && text[end] != '>')
            ++end;
        const bool selfClosing = end > nameStart && end < length && text[end - 1] == '/';
        if (closing)
            depth = depth > 0 ? depth - 1 : 0;
        else if (!selfClosing && ++depth > limit)
            return false;
        i = end;
    }
    return true;
}
} // namespace foundation
