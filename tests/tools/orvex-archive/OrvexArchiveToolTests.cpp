#include "tests/support/TemporaryHome.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <random>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <vector>

namespace
{
struct Result
{
    int status;
    std::string output;
};

// Runs the tool with the arguments (each quoted for the shell) and collects
// its standard output; standard error goes to the test log.
Result RunTool(const std::vector<std::string>& arguments)
{
    std::string command = std::string("'") + ORVEX_ARCHIVE_TOOL + "'";
    for (const std::string& argument : arguments)
        command += " '" + argument + "'";
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr)
        return {-1, ""};
    std::string output;
    char buffer[65536];
    size_t got = 0;
    while ((got = std::fread(buffer, 1, sizeof(buffer), pipe)) > 0)
        output.append(buffer, got);
    const int status = pclose(pipe);
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, output};
}

void WriteFile(const std::string& path, const std::string& content)
{
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    std::ofstream(path, std::ios::binary) << content;
}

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
        std::getline(fields, node.path, '\t');
        fields >> node.offset >> node.size >> node.flags;
        nodes.push_back(node);
    }
    return nodes;
}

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
        std::mt19937 random(42);
        std::string big(50u << 20, '\0');
        for (size_t i = 0; i < big.size(); ++i)
            big[i] = (i >> 12) % 3 == 0 ? char(random()) : char('a' + (i % 23));
        files["assets/level/big.bin"] = std::move(big);
        files["assets/level/empty"] = "";
        files["assets/empty.txt"] = "";
        files["assets/deep/er/still/notes.txt"] = "deep inside";
        files["readme"] = "a small text\n";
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
            if (node.flags & 1)
                continue;
            ++fileNodes;
            ASSERT_TRUE(files.count(node.path)) << node.path;
            const Result cat = RunTool({"cat", archive, node.path});
            ASSERT_EQ(cat.status, 0) << node.path;
            EXPECT_EQ(node.size, files.at(node.path).size()) << node.path;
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
    EXPECT_EQ(RunTool({"cat", archive, "one.txt"}).output, "one");
}
