/*
 * Round-trips text through the compressor and checks the format against independent tools: zlib's
 * gzip file writer and the base64, tail and gzip commands. Hand-made inputs are built in layers,
 * StandardGzip for the body, Prefixed for the four length bytes in front of it and Encoded for the
 * Base64 text, so a test can falsify one layer and leave the others intact. The malformed cases
 * check the raised class and also how far two allocator peaks rise, because a forged length has to
 * be refused before memory is requested for it.
 */
#include "Runtime/Allocator/MemoryManager.h"
#include "platform/brisol/ClassOf.h"
#include "platform/brisol/File.h"
#include "scriptapi/ScriptAPIClasses.h"
#include "scriptlibs/compression/Base64.h"
#include "scriptlibs/compression/StringCompressor.h"
#include "tests/scriptapi/RaisedScriptException.h"
#include "tests/support/ScriptedSceneFixture.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace
{
using brisol::Ref;
using ScriptLibs::StringCompressor;
using Bytes = std::vector<uint8_t>;

class StringCompressorTest : public ScriptedSceneTest
{
protected:
    void SetUp() override
    {
        // Both class sets are registered before the base SetUp runs, an order the other fixtures
        // here keep too.
        OrvexEngine::RegisterScriptAPIClasses();
        ScriptLibs::RegisterCompressionClasses();
        ScriptedSceneTest::SetUp();
    }

    static Ref<brisol::String> Text(const std::u16string& text) { return brisol::NewString(text); }
    // The length is passed explicitly because the text may hold U+0000 units, as the padding test
    // expects; a copy up to the first terminator would lose them.
    static std::u16string Units(const Ref<brisol::String>& text)
    {
        return {text->GetChars(), static_cast<size_t>(text->GetLength())};
    }
    static Ref<brisol::String> Encoded(const Bytes& bytes)
    {
        return brisol::NewStringFromUTF8(ScriptLibs::EncodeBase64(bytes).c_str());
    }
    // Puts the length in front of the body, lowest byte first, and does not compare the two, so a
    // test can record a false length. 11 becomes 0B 00 00 00; 0xffffffff becomes four FF bytes,
    // which read as -1 in a signed 32-bit number.
    static Bytes Prefixed(uint32_t length, const Bytes& body)
    {
        Bytes buffer = {static_cast<uint8_t>(length), static_cast<uint8_t>(length >> 8),
                        static_cast<uint8_t>(length >> 16), static_cast<uint8_t>(length >> 24)};
        buffer.insert(buffer.end(), body.begin(), body.end());
        return buffer;
    }
    // What a standard GZip writer makes of the bytes: zlib's own gzip file
    // writer, not the compressor under test. The file is the process's own:
    // the suite's tests run as parallel processes sharing the temporary folder.
    static Bytes StandardGzip(const std::string& content)
    {
        const std::string path = testing::TempDir() + "/standard-" + std::to_string(getpid()) + ".gz";
        gzFile file = gzopen(path.c_str(), "wb6");
        gzwrite(file, content.data(), static_cast<unsigned>(content.size()));
        // Closing writes out what zlib still buffers and the gzip trailer, so the file must be
        // closed before it is read back.
        gzclose(file);
        std::ifstream in(path, std::ios::binary);
        // The empty braces make a default iterator, which stands for the end of the stream.
        Bytes bytes(std::istreambuf_iterator<char>(in), {});
        std::remove(path.c_str());
        return bytes;
    }
    // Reads a high-water mark: the difference between two readings tells how far the peak rose,
    // not how much was allocated in between.
    static size_t PeakBytes(MemLabelId label)
    {
        return GetMemoryLabelManager().AllocatorForLabel(label)->PeakAllocatedBytes();
    }
};

// "Grüße, 世界 €" with one character outside the basic plane.
const std::u16string kNonAscii = u"Gr\u00fc\u00dfe, \u4e16\u754c \u20ac \U0001F600";
// The literal is split before the "e" because a hex escape takes in every hex digit that follows,
// and "\x9fe" would be one escape. The text is 24 bytes here but 14 UTF-16 units above, so a
// prefix that counted units would not match.
const std::string kNonAsciiUtf8 = "Gr\xc3\xbc\xc3\x9f"
                                  "e, \xe4\xb8\x96\xe7\x95\x8c \xe2\x82\xac \xf0\x9f\x98\x80";

// The compressed form read by the standard tools: Base64, the 4-byte prefix
// dropped, GZip. The prefix holds the UTF-8 byte count, little-endian.
TEST_F(StringCompressorTest, CompressedFormIsBase64OfTheUtf8CountAndAStandardGzipStream)
{
    const std::string compressed =
        brisol::StringToUTF8(StringCompressor::CompressString(Text(kNonAscii)).Get());
    const std::string path = testing::TempDir() + "/compressed.b64";
    // The stream is a temporary that ends with this statement, so the file is flushed and closed
    // before the shell opens it.
    std::ofstream(path) << compressed;
    // "tail -c +5" starts its output at the fifth byte, which drops exactly the four prefix bytes.
    const std::string command = "base64 -d " + path + " | tail -c +5 | gzip -d";
    FILE* pipe = popen(command.c_str(), "r");
    ASSERT_NE(pipe, nullptr);
    std::string content;
    char chunk[256];
    for (size_t got; (got = fread(chunk, 1, sizeof(chunk), pipe)) > 0;)
        content.append(chunk, got);
    // The status is that of the last command in the pipeline, gzip, which also fails when the
    // checksum or length in the trailer does not match.
    EXPECT_EQ(pclose(pipe), 0);
    EXPECT_EQ(content, kNonAsciiUtf8);

    const Bytes buffer = *ScriptLibs::DecodeBase64(Units(brisol::NewStringFromUTF8(compressed.c_str())));
    // An assertion that ends the test, since the slice below needs four bytes to exist.
    ASSERT_GE(buffer.size(), 4u);
    EXPECT_EQ(Bytes(buffer.begin(), buffer.begin() + 4), Prefixed(kNonAsciiUtf8.size(), {}));
    EXPECT_EQ(Units(StringCompressor::DecompressString(brisol::NewStringFromUTF8(compressed.c_str()))),
              kNonAscii);
}

// A lone surrogate has no UTF-8 form: it is written as U+FFFD (EF BF BD).
TEST_F(StringCompressorTest, ALoneSurrogateCompressesAsTheReplacementCharacter)
{
    const Ref<brisol::String> compressed =
        StringCompressor::CompressString(Text(std::u16string(u"a") + char16_t(0xD800)));
    const Bytes buffer = *ScriptLibs::DecodeBase64(Units(compressed));
    // "a" takes one byte and the replacement character three, which gives 4. The surrogate itself
    // is not recovered: the text comes back with U+FFFD in its place.
    EXPECT_EQ(Bytes(buffer.begin(), buffer.begin() + 4), Prefixed(4, {}));
    EXPECT_EQ(Units(StringCompressor::DecompressString(compressed)), u"a\ufffd");
}

TEST_F(StringCompressorTest, StandardGzipBehindACorrectPrefixDecompresses)
{
    const Bytes body = StandardGzip(kNonAsciiUtf8);
    EXPECT_EQ(Units(StringCompressor::DecompressString(Encoded(Prefixed(kNonAsciiUtf8.size(), body)))),
              kNonAscii);
}

// A count of zero does not mean that the stream may be absent: a bare zero prefix is among the
// malformed inputs below, as "no body".
TEST_F(StringCompressorTest, EmptyTextIsFourZeroBytesAndAnEmptyStream)
{
    const Ref<brisol::String> compressed = StringCompressor::CompressString(Text(u""));
    const Bytes buffer = *ScriptLibs::DecodeBase64(Units(compressed));
    EXPECT_EQ(Bytes(buffer.begin(), buffer.begin() + 4), Bytes(4, 0));
    EXPECT_EQ(StringCompressor::DecompressString(compressed)->GetLength(), 0);
}

// A recorded length that differs from the content pads with U+0000 or cuts.
TEST_F(StringCompressorTest, RecordedLengthPadsOrCutsTheText)
{
    const Bytes body = StandardGzip("abcdefgh");
    // The body decodes to 8 bytes. A recorded 11 adds three U+0000 units behind them and a
    // recorded 5 keeps the first five; neither raises.
    EXPECT_EQ(Units(StringCompressor::DecompressString(Encoded(Prefixed(11, body)))),
              std::u16string(u"abcdefgh") + std::u16string(3, u'\0'));
    EXPECT_EQ(Units(StringCompressor::DecompressString(Encoded(Prefixed(5, body)))), u"abcde");
}

// Every failure raises, and none allocates for a length it never reaches.
TEST_F(StringCompressorTest, MalformedInputRaisesWithoutLargeAllocations)
{
    const Bytes body = StandardGzip("content");
    const Bytes zlibStream = []
    {
        Bytes out(64);
        // On entry the size is the room in the buffer, on return the bytes written, hence the
        // resize. The result is deflate data in a zlib wrapper, without the gzip header.
        uLongf size = out.size();
        compress2(out.data(), &size, reinterpret_cast<const Bytef*>("content"), 7, 6);
        out.resize(size);
        return out;
    }();
    Bytes truncated = body;
    // The gzip trailer is 8 bytes long, so removing 6 leaves the deflate data whole and cuts only
    // the trailer. The decoder has to notice the missing end even though all the content was
    // there.
    truncated.resize(body.size() - 6);
    struct Case
    {
        const char* what;
        Ref<brisol::String> input;
        // Compared by pointer, so the raised class must be exactly this one; a class derived from
        // it does not pass.
        const brisol::Class* raised;
    };
    // The expected class follows the layer that is broken: Base64 faults come first, then a prefix
    // that is too short or out of range, then bodies that are no complete gzip stream.
    const Case cases[] = {
        {"a character outside the alphabet", brisol::NewStringFromUTF8("AAA*"),
         brisol::ClassOf<brisol::FormatException>()},
        {"a length not a multiple of 4", brisol::NewStringFromUTF8("AAAAA"),
         brisol::ClassOf<brisol::FormatException>()},
        {"padding inside", brisol::NewStringFromUTF8("AA==AAAA"), brisol::ClassOf<brisol::FormatException>()},
        {"an outer blank", brisol::NewStringFromUTF8(" AAAA"), brisol::ClassOf<brisol::FormatException>()},
        {"a line break", brisol::NewStringFromUTF8("AAAA\nAAAA"), brisol::ClassOf<brisol::FormatException>()},
        {"three bytes", Encoded({1, 0, 0}), brisol::ClassOf<brisol::ArgumentException>()},
        {"a negative length", Encoded(Prefixed(0xffffffffu, body)),
         brisol::ClassOf<brisol::OverflowException>()},
        {"a forged 2 GiB length", Encoded(Prefixed(0x7fffffffu, body)),
         brisol::ClassOf<brisol::ArgumentOutOfRangeException>()},
        {"one byte above the limit", Encoded(Prefixed(ScriptLibs::kMaxDecompressedBytes + 1u, body)),
         brisol::ClassOf<brisol::ArgumentOutOfRangeException>()},
        {"a plain-text body", Encoded(Prefixed(7, Bytes{'c', 'o', 'n', 't', 'e', 'n', 't'})),
         brisol::ClassOf<brisol::IOException>()},
        {"a zlib stream", Encoded(Prefixed(7, zlibStream)), brisol::ClassOf<brisol::IOException>()},
        {"a truncated stream", Encoded(Prefixed(7, truncated)), brisol::ClassOf<brisol::IOException>()},
        {"no body", Encoded(Prefixed(0, {})), brisol::ClassOf<brisol::IOException>()},
    };
    for (const Case& test : cases)
    {
        // Both peaks are read again for each case, so a rise is charged to the input that caused
        // it.
        const size_t nativeBefore = PeakBytes(kMemNewDelete);
        const size_t scriptBefore = PeakBytes(kMemMono);
        const RaisedScriptException raised =
            CatchRaised([&] { StringCompressor::DecompressString(test.input); });
        EXPECT_EQ(raised.exceptionClass, test.raised) << test.what << ": " << raised.message;
        // The allowance is 1 MiB, far below what the forged 2 GiB length would need if it were
        // allocated before being checked.
        EXPECT_LT(PeakBytes(kMemNewDelete) - nativeBefore, size_t(1) << 20) << test.what;
        EXPECT_LT(PeakBytes(kMemMono) - scriptBefore, size_t(1) << 20) << test.what;
    }
}

// A length at the limit is allocated and decodes: the limit refuses only
// what lies above it.
TEST_F(StringCompressorTest, LengthAtTheLimitStillDecompresses)
{
    // One byte of content under the largest accepted length makes everything after the first unit
    // padding. Checking the first and last units covers both ends without building an expected
    // text of that size.
    const Ref<brisol::String> text = StringCompressor::DecompressString(
        Encoded(Prefixed(ScriptLibs::kMaxDecompressedBytes, StandardGzip("x"))));
    ASSERT_EQ(text->GetLength(), ScriptLibs::kMaxDecompressedBytes);
    EXPECT_EQ(text->GetChars()[0], u'x');
    EXPECT_EQ(text->GetChars()[text->GetLength() - 1], u'\0');
}

} // namespace
