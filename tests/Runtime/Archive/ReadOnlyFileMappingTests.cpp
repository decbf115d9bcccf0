/*
 * Checks the view that ReadOnlyFileMapping gives of a file: which files can be mapped, which
 * ranges count as inside, and when the view is released. Small files are written to a temporary
 * folder and mapped from there. What the class says about itself is compared with what the kernel
 * lists for the process, so a view left behind shows even when the object reports that it has
 * none.
 */
#include "ProcessFileProbe.h"

#include "Runtime/Archive/ReadOnlyFileMapping.h"
#include "tests/support/TemporaryHome.h"

#include <cstdint>
#include <cstdio>
#include <fstream>
#include <gtest/gtest.h>
#include <string>

namespace
{
class ReadOnlyFileMappingTest : public ::testing::Test
{
protected:
    std::string Write(const std::string& name, const std::string& text) const
    {
        const std::string path = m_Folder / name;
        // The stream is a temporary that closes at the end of the statement, so the text has
        // reached the file before its path is returned for mapping.
        std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
        return path;
    }

    TemporaryFolder m_Folder;
};

TEST_F(ReadOnlyFileMappingTest, MapsTheWholeFileAndUnmapsIt)
{
    const std::string path = Write("file", "0123456789");
    ReadOnlyFileMapping mapping;
    ASSERT_TRUE(mapping.Map(path.c_str()));
    ASSERT_EQ(mapping.Size(), 10u);
    // The length is given because the view is plain file content with no terminating NUL of its
    // own.
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(mapping.Data()), 10), "0123456789");
    EXPECT_TRUE(process_file_probe::IsMapped(path));
    // The view needs no descriptor of its own.
    EXPECT_FALSE(process_file_probe::HasOpenDescriptor(path));

    mapping.Unmap();
    EXPECT_FALSE(mapping.IsMapped());
    EXPECT_FALSE(mapping.Covers(0, 0));
    EXPECT_FALSE(process_file_probe::IsMapped(path));
}

TEST_F(ReadOnlyFileMappingTest, MappingAgainReleasesTheEarlierView)
{
    const std::string first = Write("first", "one");
    const std::string second = Write("second", "two!");
    ReadOnlyFileMapping mapping;
    ASSERT_TRUE(mapping.Map(first.c_str()));
    // There is no Unmap in between: the second Map has to let go of the first view itself.
    ASSERT_TRUE(mapping.Map(second.c_str()));
    EXPECT_FALSE(process_file_probe::IsMapped(first));
    EXPECT_EQ(mapping.Size(), 4u);
    // A failed map leaves nothing behind either.
    EXPECT_FALSE(mapping.Map((m_Folder / "missing").c_str()));
    EXPECT_FALSE(mapping.IsMapped());
    EXPECT_FALSE(process_file_probe::IsMapped(second));
}

TEST_F(ReadOnlyFileMappingTest, OnlyRegularNonEmptyFilesAreMapped)
{
    const std::string empty = Write("empty", "");
    const std::string missing = m_Folder / "missing";
    // An empty file, a missing one, a folder, a device and a null path must all be refused, and
    // leave the object unmapped with size 0.
    for (const char* path : {empty.c_str(), missing.c_str(), m_Folder.Path().c_str(), "/dev/zero",
                             static_cast<const char*>(nullptr)})
    {
        SCOPED_TRACE(path != nullptr ? path : "null");
        ReadOnlyFileMapping mapping;
        EXPECT_FALSE(mapping.Map(path));
        EXPECT_FALSE(mapping.IsMapped());
        EXPECT_EQ(mapping.Size(), 0u);
    }
}

TEST_F(ReadOnlyFileMappingTest, CoversOnlyRangesInsideTheView)
{
    const std::string path = Write("file", std::string(100, 'x'));
    ReadOnlyFileMapping mapping;
    ASSERT_TRUE(mapping.Map(path.c_str()));
    struct Case
    {
        uint64_t position;
        uint64_t length;
        bool covered;
    };
    // With 100 bytes mapped, a range is inside when it ends at 100 or before: 99+1 ends at 100 and
    // 99+2 at 101. An empty range may sit at 100 but not at 101. In 64 bits, 2 + UINT64_MAX wraps
    // round to 1.
    const Case cases[] = {
        {0, 100, true},
        {100, 0, true},
        {99, 1, true},
        {99, 2, false},
        {101, 0, false},
        {1, 100, false},
        {0, 101, false},
        // Sums that wrap around must not pass for small ranges.
        {UINT64_MAX, 2, false},
        {2, UINT64_MAX, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.position << "+" << c.length);
        EXPECT_EQ(mapping.Covers(c.position, c.length), c.covered);
    }
}

TEST_F(ReadOnlyFileMappingTest, AFileReplacedByRenameKeepsItsOldContentsInTheView)
{
    const std::string path = Write("file", "old contents");
    ReadOnlyFileMapping mapping;
    ASSERT_TRUE(mapping.Map(path.c_str()));
    const std::string replacement = Write("replacement", "new");
    // The rename gives the path to another file, while the mapping keeps the old one alive. The
    // view still has its 12 bytes, although the path now leads to 3.
    ASSERT_EQ(std::rename(replacement.c_str(), path.c_str()), 0);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(mapping.Data()), mapping.Size()), "old contents");
}
} // namespace
