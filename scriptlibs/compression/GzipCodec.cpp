/*
 * Compresses and decompresses whole buffers through zlib with the GZip wrapper. Compression writes
 * into one buffer sized in advance; decompression works through a fixed chunk and keeps no more
 * than the requested length, however far the member expands.
 */
#include "scriptlibs/compression/GzipCodec.h"

#include <zlib.h>

#include <algorithm>
#include <array>
#include <limits>
#include <new>

namespace ScriptLibs
{
namespace
{
// 15 window bits plus 16: a GZip wrapper only. 47 would accept zlib streams too.
constexpr int kGzipWindowBits = 15 + 16;
constexpr int kCompressionLevel = 6;
constexpr int kMemoryLevel = 8;

// zlib counts buffer bytes in uInt, which can be narrower than size_t. GzipDecompress offers what
// is left over in its next round.
uInt SliceOf(size_t remaining)
{
    return static_cast<uInt>(std::min<size_t>(remaining, std::numeric_limits<uInt>::max()));
}

// Ends the zlib state on every way out of GzipDecompress, including an exception while the output
// grows.
class Inflater
{
public:
    Inflater() : m_Ready(inflateInit2(&m_Stream, kGzipWindowBits) == Z_OK) {}
    ~Inflater()
    {
        if (m_Ready)
            inflateEnd(&m_Stream);
    }
    // A copy would end the same zlib state twice.
    Inflater(const Inflater&) = delete;
    Inflater& operator=(const Inflater&) = delete;

    bool IsReady() const { return m_Ready; }
    z_stream& Stream() { return m_Stream; }

private:
    // Must stay declared before m_Ready, whose initialiser already passes this stream to zlib.
    z_stream m_Stream{};
    bool m_Ready;
};
} // namespace

std::vector<uint8_t> GzipCompress(std::span<const uint8_t> bytes)
{
    z_stream stream{};
    if (deflateInit2(&stream, kCompressionLevel, Z_DEFLATED, kGzipWindowBits, kMemoryLevel,
                     Z_DEFAULT_STRATEGY) != Z_OK)
        throw std::bad_alloc();
    // Asked for after deflateInit2, because the bound depends on the stream's settings.
    std::vector<uint8_t> out(deflateBound(&stream, static_cast<uLong>(bytes.size())));
    stream.next_in = const_cast<Bytef*>(bytes.data());
    stream.avail_in = SliceOf(bytes.size());
    stream.next_out = out.data();
    stream.avail_out = SliceOf(out.size());
    // The bound holds the whole stream, so one call finishes it.
    deflate(&stream, Z_FINISH);
    out.resize(stream.total_out);
    deflateEnd(&stream);
    return out;
}

bool GzipDecompress(std::span<const uint8_t> stream, size_t length, std::vector<uint8_t>& out)
{
    // When the result is false, the output may still hold the part decoded so far.
    out.clear();
    Inflater inflater;
    if (!inflater.IsReady())
        return false;
    z_stream& z = inflater.Stream();
    std::array<uint8_t, 16 * 1024> chunk;
    size_t inputUsed = 0;
    for (;;)
    {
        z.next_in = const_cast<Bytef*>(stream.data() + inputUsed);
        z.avail_in = SliceOf(stream.size() - inputUsed);
        const uInt inputGiven = z.avail_in;
        z.next_out = chunk.data();
        z.avail_out = static_cast<uInt>(chunk.size());
        const int result = inflate(&z, Z_NO_FLUSH);
        // What inflate left unread is offered again in the next round.
        inputUsed += inputGiven - z.avail_in;
        const size_t produced = chunk.size() - z.avail_out;
        // Cannot wrap below zero, since the output never exceeds the length. With length 5 and 8
        // bytes decoded, 5 are kept and later rounds keep 0 while still reading on.
        const size_t kept = std::min(produced, length - out.size());
        out.insert(out.end(), chunk.begin(), chunk.begin() + static_cast<ptrdiff_t>(kept));
        if (result == Z_STREAM_END)
        {
            out.resize(length, 0);
            return true;
        }
        // Z_BUF_ERROR: the input ended inside the member.
        if (result != Z_OK)
            return false;
    }
}

} // namespace ScriptLibs
