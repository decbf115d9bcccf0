/*
 * Feeds damaged archives to the reader and reads whatever it still accepts. Six valid seeds cover
 * the current and legacy layouts; each is copied 150 times, edited one to four times, written to a
 * file and opened by a new reader. The data stream and then the nodes are read into one shared
 * buffer. The random state starts from a constant, so a failing round comes back on the next run.
 */
#include "ArchiveFileTestFixture.h"

#include "tests/support/LogCapture.h"

namespace
{
using namespace archive_fixture;
using ArchiveReaderFuzzTest = ArchiveFileTest;

// Flips, overwrites, truncates and splices bytes of valid archives of every
// layout, then mounts and reads each result in full. Any outcome but a crash,
// a sanitizer report or a hang is fine.
TEST_F(ArchiveReaderFuzzTest, MutatedArchivesNeverCrashTheReader)
{
    LogCapture quiet;
    const Bytes data = MakeData(20000, 31);
    const std::vector<Node> nodes = {{0, 5000, 0, "a"}, {5000, 15000, 4, "b/c"}};
    CurrentOptions compressedInfo;
    compressedInfo.blocksInfoCompression = kLz4;
    CurrentOptions atEnd;
    atEnd.blocksInfoAtEnd = true;
    const Bytes seeds[] = {
        CurrentArchive(Chunk(data, 4096, kLz4), nodes),
        CurrentArchive(Chunk(data, 8192, kLzma), nodes, compressedInfo),
        CurrentArchive(Chunk(data, data.size(), kLzma | kStreamed), nodes, atEnd),
        LegacyStreamArchive(LegacyStreamData({{"x", Bytes(data.begin(), data.begin() + 3000)}}), true, 3),
        LegacyStreamArchive(LegacyStreamData({{"x.assets", Bytes(data.begin(), data.begin() + 3000)}}), false,
                            4),
        LegacyBlockArchive(Chunk(data, 4096, kLz4), nodes),
    };
    uint32_t state = 12345;
    // Drops the low eight bits, which repeat with short periods in this kind of generator and
    // would make the small remainders below predictable.
    auto next = [&state] { return state = state * 1664525u + 1013904223u, state >> 8; };
    Bytes out(data.size() + 64);
    for (const Bytes& seed : seeds)
    {
        for (int round = 0; round < 150; ++round)
        {
            Bytes mutated = seed;
            const uint32_t edits = 1 + next() % 4;
            // A truncation at 0 empties the archive, and the remainder by its size would then
            // divide by zero.
            for (uint32_t e = 0; e < edits && !mutated.empty(); ++e)
            {
                const size_t at = next() % mutated.size();
                switch (next() % 4)
                {
                case 0:
                    mutated[at] ^= uint8_t(1u << (next() % 8));
                    break;
                case 1:
                    mutated[at] = uint8_t(next() % 3 == 0 ? 0xFF : next());
                    break;
                case 2:
                    mutated.resize(at);
                    break;
                default:
                    // Forge a big-endian count or size.
                    for (size_t i = at; i < std::min(mutated.size(), at + 4); ++i)
                        mutated[i] = 0x7F;
                    break;
                }
            }
            ArchiveStorageReader* reader = NewReader();
            // Refusing a damaged archive is a valid outcome, so the round simply ends.
            if (reader->InitializeFromPath(WriteFile("fuzz", mutated).c_str(), 0) != 0)
                continue;
            const uint64_t size = reader->GetDataStreamSize();
            for (uint64_t position = 0; position < size; position += out.size())
            {
                uint64_t got = 0;
                // A forged size can be enormous; stopping at the first failed or empty read keeps
                // the loop short.
                if (!reader->Read(position, out.size(), out.data(), &got) || got == 0)
                    break;
            }
            for (const ArchiveNode& node : reader->GetNodes())
            {
                uint64_t got = 0;
                // The node's size may be forged too, so the request is capped at the buffer. The
                // result is ignored on purpose.
                reader->Read(node.offset, std::min<uint64_t>(node.size, out.size()), out.data(), &got);
            }
            reader->CloseFile();
        }
    }
}
} // namespace
