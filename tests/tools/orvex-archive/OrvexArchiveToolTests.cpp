/*
 * Tests the archive tool from outside, by running its program and judging exit status, output and
 * memory use. One test packs a generated tree with several option sets and compares list, cat and
 * verify with the source files. Another feeds it wrong command lines and damaged files. The last
 * hands it small crafted archives with huge claims and compares its peak memory with that of a run
 * on a tiny valid archive.
 */
#include "tests/Runtime/Archive/ArchiveFixtureBuilder.h"
#include "tests/support/LzmaTestEncoder.h"
#include "tests/support/TemporaryHome.h"
#include "tests/support/ToolRun.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <algorithm>
#include <cstdio>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <map>
#include <random>
#include <sstream>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace
{
using Result = ToolRun;

// Standard error goes to the test log.
Result RunTool(const std::vector<std::string>& arguments)
{
    return RunToolProgram(ORVEX_ARCHIVE_TOOL, arguments);
}

struct MeasuredRun
{
    // The tool's exit code, 127 if the child could not redirect its output or start the tool, or
    // -1 if the fork failed or a signal ended the process.
    int status;
    std::string errors;
    // Peak resident memory of the tool's process.
    long peakKiB;
};

// Runs the tool as a child of its own and reports its peak memory. A forked
// child starts its peak afresh from what this process holds at the moment of
// the fork (a spawn sharing this process's memory would inherit this process's
// peak). Standard output is dropped, standard error collected in `errorsPath`.
MeasuredRun RunToolMeasured(const std::vector<std::string>& arguments, const std::string& errorsPath)
{
    std::vector<std::string> words = {ORVEX_ARCHIVE_TOOL};
    words.insert(words.end(), arguments.begin(), arguments.end());
    // The pointers lead into the strings of `words`, which must stay unchanged until the exec.
    // Building the list before the fork leaves the child little more than opening, redirecting and
    // executing. execv needs the closing null.
    std::vector<char*> argv;
    for (std::string& word : words)
        argv.push_back(word.data());
    argv.push_back(nullptr);
    const pid_t child = fork();
    if (child == 0)
    {
        const int output = open("/dev/null", O_WRONLY);
        const int errors = open(errorsPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (output < 0 || errors < 0 || dup2(output, 1) < 0 || dup2(errors, 2) < 0)
            _exit(127);
        execv(argv[0], argv.data());
        // Reached when execv fails, as it does not return otherwise. _exit skips the exit handlers
        // and stream buffers copied from the test process, which would otherwise run or be written
        // twice.
        _exit(127);
    }
    if (child < 0)
        return {-1, "", 0};
    int status = 0;
    rusage usage = {};
    // wait4 reports the usage of this one child. getrusage for children would give the largest
    // peak among all those waited for, so an earlier big run would hide a later small one. Linux
    // counts ru_maxrss in KiB.
    wait4(child, &status, 0, &usage);
    std::ifstream errors(errorsPath);
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1,
            std::string(std::istreambuf_iterator<char>(errors), std::istreambuf_iterator<char>()),
            usage.ru_maxrss};
}

// Missing parent folders are created and an existing file is replaced, so tests can reuse a path.
void WriteFile(const std::string& path, const std::string& content)
{
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    std::ofstream(path, std::ios::binary) << content;
}

// One line of the tool's list output. The offset counts from the start of the unpacked data
// stream, and bit 1 of the flags marks a folder.
struct ListedNode
{
    std::string path;
    uint64_t offset;
    uint64_t size;
    uint32_t flags;
};

std::vector<ListedNode> ParseList(const std::string& text)
{
    std::vector<ListedNode> nodes;
    std::istringstream lines(text);
    std::string line;
    while (std::getline(lines, line))
    {
        ListedNode node;
        std::istringstream fields(line);
        // The path ends at the tab and may therefore hold blanks; the three numbers after it are
        // split at white space.
        std::getline(fields, node.path, '\t');
        fields >> node.offset >> node.size >> node.flags;
        nodes.push_back(node);
    }
    return nodes;
}

// Takes the eight hex digits after "crc32 ", which is six characters long. Output without that
// word gives 0, which the comparison with the computed sum then exposes.
uint32_t PrintedCrc(const std::string& output)
{
    const size_t at = output.find("crc32 ");
    return at == std::string::npos ? 0 : uint32_t(std::stoul(output.substr(at + 6, 8), nullptr, 16));
}

class OrvexArchiveToolTest : public ::testing::Test
{
protected:
    // Nested folders, empty files and one 50 MiB file.
    std::map<std::string, std::string> MakeTree()
    {
        std::map<std::string, std::string> files;
        // The fixed seed gives the same content on each run, so a failure can be repeated.
        std::mt19937 random(42);
        std::string big(50u << 20, '\0');
        // The content changes every 4096 bytes: chunks 0, 3, 6 and so on are random, the others
        // cycle through the 23 letters from 'a' to 'w'. Compression thus meets both data it can
        // shrink and data it cannot.
        for (size_t i = 0; i < big.size(); ++i)
            big[i] = (i >> 12) % 3 == 0 ? char(random()) : char('a' + (i % 23));
        files["assets/level/big.bin"] = std::move(big);
        files["assets/level/empty"] = "";
        files["assets/empty.txt"] = "";
        files["assets/deep/er/still/notes.txt"] = "deep inside";
        files["readme"] = "a small text\n";
        // The keys are relative to the packed folder, the same form in which the tool lists its
        // nodes, so the map serves as the lookup table for the checks.
        for (const auto& [path, content] : files)
            WriteFile(m_Folder / ("tree/" + path), content);
        return files;
    }

    TemporaryFolder m_Folder;
};
} // namespace

TEST_F(OrvexArchiveToolTest, PackedTreesListAndCatBackTheSameBytes)
{
    const std::map<std::string, std::string> files = MakeTree();
    const std::vector<std::vector<std::string>> variants = {
        {"--compression", "lz4"},
        {"--compression", "none"},
        {"--compression", "lz4", "--blocks-info-at-end", "--web-signature"},
        {"--compression", "none", "--blocks-info-at-end"},
    };
    for (const std::vector<std::string>& options : variants)
    {
        std::string name;
        for (const std::string& option : options)
            name += option + " ";
        SCOPED_TRACE(name);
        // Each variant writes to the same path and so replaces the archive of the one before.
        const std::string archive = m_Folder / "tree.orvex";
        std::vector<std::string> pack = {"pack", m_Folder / "tree", archive};
        pack.insert(pack.end(), options.begin(), options.end());
        const Result packed = RunTool(pack);
        ASSERT_EQ(packed.status, 0);

        const Result listed = RunTool({"list", archive});
        ASSERT_EQ(listed.status, 0);
        std::vector<ListedNode> nodes = ParseList(listed.output);
        size_t fileNodes = 0;
        for (const ListedNode& node : nodes)
        {
            // Folder nodes have no content to cat or compare. They are left out of the count as
            // well, so it can be held against the number of source files.
            if (node.flags & 1)
                continue;
            ++fileNodes;
            ASSERT_TRUE(files.count(node.path)) << node.path;
            const Result cat = RunTool({"cat", archive, node.path});
            ASSERT_EQ(cat.status, 0) << node.path;
            EXPECT_EQ(node.size, files.at(node.path).size()) << node.path;
            // Compared inside EXPECT_TRUE because EXPECT_EQ would print both strings on a
            // mismatch, up to 50 MiB each.
            EXPECT_TRUE(cat.output == files.at(node.path)) << node.path;
        }
        EXPECT_EQ(fileNodes, files.size());
        EXPECT_TRUE(std::any_of(nodes.begin(), nodes.end(),
                                [](const ListedNode& n)
                                { return n.path == "assets/deep/er" && (n.flags & 1); }));

        // The data stream is the file nodes in offset order; its zlib CRC-32
        // is what pack printed, and what verify computes reading it back.
        std::sort(nodes.begin(), nodes.end(),
                  [](const ListedNode& a, const ListedNode& b)
                  { return a.offset != b.offset ? a.offset < b.offset : a.size < b.size; });
        uLong crc = crc32(0, nullptr, 0);
        uint64_t expectedOffset = 0;
        // An empty file shares its offset with the node that follows it. Sorting equal offsets by
        // size puts it first; the other way round, the expected offset would already have moved
        // past it.
        for (const ListedNode& node : nodes)
        {
            if (node.flags & 1)
                continue;
            EXPECT_EQ(node.offset, expectedOffset) << node.path;
            const std::string& content = files.at(node.path);
            crc = crc32(crc, reinterpret_cast<const Bytef*>(content.data()), uInt(content.size()));
            expectedOffset += content.size();
        }
        EXPECT_EQ(PrintedCrc(packed.output), uint32_t(crc));
        const Result verified = RunTool({"verify", archive});
        ASSERT_EQ(verified.status, 0);
        EXPECT_EQ(PrintedCrc(verified.output), uint32_t(crc));
    }
}

// Status 2 stands for a command line the tool cannot accept, such as a missing argument or an
// unknown compression, and status 1 for a valid command whose work fails.
TEST_F(OrvexArchiveToolTest, BadInputIsAClearErrorWithNonZeroStatus)
{
    WriteFile(m_Folder / "tree/one.txt", "one");
    const std::string archive = m_Folder / "one.orvex";
    ASSERT_EQ(RunTool({"pack", m_Folder / "tree", archive}).status, 0);
    std::string bytes;
    {
        std::ifstream in(archive, std::ios::binary);
        bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    // Half of a real archive starts out like a valid file and then ends early, unlike the plain
    // text below, which is wrong from its first byte.
    WriteFile(m_Folder / "cut.orvex", bytes.substr(0, bytes.size() / 2));
    WriteFile(m_Folder / "text.orvex", "not an archive at all");

    struct Case
    {
        std::vector<std::string> arguments;
        int status;
    };
    const Case cases[] = {
        {{}, 2},
        {{"explode"}, 2},
        {{"pack", m_Folder / "tree"}, 2},
        {{"pack", m_Folder / "tree", archive, "--compression", "zip"}, 2},
        {{"pack", m_Folder / "missing", archive}, 1},
        {{"pack", m_Folder / "tree", m_Folder / "no/folder/out.orvex"}, 1},
        {{"list", m_Folder / "text.orvex"}, 1},
        {{"list", m_Folder / "cut.orvex"}, 1},
        {{"verify", m_Folder / "missing.orvex"}, 1},
        {{"cat", archive, "two.txt"}, 1},
        {{"cat", archive}, 2},
    };
    for (const Case& c : cases)
    {
        std::string name;
        for (const std::string& argument : c.arguments)
            name += argument + " ";
        EXPECT_EQ(RunTool(c.arguments).status, c.status) << name;
    }
    // Failing packs above named this archive as their output, so reading it here also shows that
    // they left it intact.
    EXPECT_EQ(RunTool({"cat", archive, "one.txt"}).output, "one");
}

namespace
{
using archive_fixture::Bytes;

// A current-format header and 32 KiB of LZMA blocks info that claims
// 0x7FFFFFFF decoded bytes; the stored bytes decode to 8 MiB of zeros and stop.
Bytes LzmaBlocksInfoBomb()
{
    Bytes stored = LzmaTestEncoder::Encode(Bytes(8u << 20, 0), true);
    // Brings the compressed data to exactly 32 KiB, the size the header states for it.
    stored.resize(32768, 0);
    archive_fixture::Writer header;
    header.Text("OrvexFS");
    header.U32(6);
    header.Text("5.x.x");
    header.Text("5.3.5d1");
    // The total file size: what is written so far, 8 bytes for this field, 4 for each of the three
    // 32-bit fields after it, and the stored data.
    header.U64(header.bytes.size() + 8 + 4 + 4 + 4 + stored.size());
    header.U32(uint32_t(stored.size()));
    header.U32(0x7FFFFFFF);
    header.U32(archive_fixture::kLzma | 0x40);
    header.Put(stored);
    return header.bytes;
}

// A legacy "OrvexWeb" file of a few kilobytes whose LZMA stream holds 128 MiB:
// a directory that claims 0x7FFFFFFF entries, then zeros.
Bytes LegacyDirectoryBomb()
{
    Bytes stream(128u << 20, 0);
    // The count is stored with its highest byte first. The zeros behind it compress to almost
    // nothing, which keeps the file small.
    stream[0] = 0x7F, stream[1] = stream[2] = stream[3] = 0xFF;
    return archive_fixture::LegacyStreamArchive(stream, true, 3);
}
} // namespace

// Some 32 KiB must not make the tool allocate what their headers claim:
// memory follows what the bytes actually decode to, and the claims that the
// bytes cannot meet fail with a message.
TEST_F(OrvexArchiveToolTest, HostileArchivesFailWithAMessageInLittleMemory)
{
    // The archives are built before the baseline is measured, so the baseline child and the later
    // ones fork from a test process that already holds them.
    const struct
    {
        const char* name;
        Bytes bytes;
    } cases[] = {
        {"lzma blocks info bomb", LzmaBlocksInfoBomb()},
        {"legacy directory bomb", LegacyDirectoryBomb()},
    };
    // What the tool takes for itself, measured on a valid archive of a few bytes.
    const std::string small = m_Folder / "small.orvex";
    WriteFile(m_Folder / "one/readme", "a small text\n");
    ASSERT_EQ(RunTool({"pack", m_Folder / "one", small}).status, 0);
    const MeasuredRun baseline = RunToolMeasured({"verify", small}, m_Folder / "errors.txt");
    ASSERT_EQ(baseline.status, 0) << baseline.errors;
    for (const auto& test : cases)
    {
        SCOPED_TRACE(test.name);
        const std::string archive = m_Folder / "hostile.orvex";
        WriteFile(archive, std::string(test.bytes.begin(), test.bytes.end()));
        for (const char* command : {"list", "verify"})
        {
            SCOPED_TRACE(command);
            const MeasuredRun run = RunToolMeasured({command, archive}, m_Folder / "errors.txt");
            EXPECT_NE(run.status, 0);
            // The status alone would also accept a crash, which is reported as -1. Asking for the
            // message shows that the tool itself refused the file.
            EXPECT_NE(run.errors.find("cannot read the archive"), std::string::npos) << run.errors;
            // The limit is 64 MiB in KiB. It leaves room for the 8 MiB the first archive decodes
            // to, but not for the full 128 MiB stream of the second or for either claimed size.
            EXPECT_LT(run.peakKiB - baseline.peakKiB, 64 * 1024)
                << "beyond the " << baseline.peakKiB << " KiB of a small archive";
        }
    }
}
