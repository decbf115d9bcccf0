/*
 * Checks File's whole-file text calls, existence test and deletion in a temporary folder, using
 * standard streams to see or plant the raw bytes. One test follows a path from absent to written
 * to deleted, and the other matches each failure with its exception class.
 */
#include "platform/brisol/File.h"
#include "tests/support/TemporaryHome.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

namespace
{
using brisol::File;
using brisol::NewStringFromUTF8;

const brisol::Class* ClassRaisedBy(const std::function<void()>& call)
{
    try
    {
        call();
    }
    catch (const brisol::ScriptException& raised)
    {
        return raised.GetException()->GetClass();
    }
    return nullptr;
}

TEST(File, TextIsWrittenAsUtf8WithoutAMarkAndReadBackSkippingOne)
{
    TemporaryFolder folder;
    const auto path = NewStringFromUTF8((folder / "text.json").c_str());
    EXPECT_FALSE(File::Exists(path));
    File::WriteAllText(path, NewStringFromUTF8("caf\xC3\xA9"));
    EXPECT_TRUE(File::Exists(path));
    // Read as raw bytes so that a byte order mark would show; the accented letter takes two bytes,
    // five in all.
    std::ifstream raw(folder / "text.json", std::ios::binary);
    std::ostringstream bytes;
    bytes << raw.rdbuf();
    EXPECT_EQ(bytes.str(), "caf\xC3\xA9");
    std::ofstream(folder / "marked.txt", std::ios::binary) << "\xEF\xBB\xBFmarked";
    EXPECT_EQ(File::ReadAllText(NewStringFromUTF8((folder / "marked.txt").c_str()))->ToUTF8(), "marked");
    File::Delete(path);
    EXPECT_FALSE(File::Exists(path));
    // Deleting a file that is already gone raises nothing.
    File::Delete(path);
    // Exists answers for files only: a folder gives false, and so does null, without raising.
    EXPECT_FALSE(File::Exists(NewStringFromUTF8(folder.Path().c_str())));
    EXPECT_FALSE(File::Exists(nullptr));
    EXPECT_EQ(brisol::Path::get_DirectorySeparatorChar(), u'/');
}

TEST(File, FailuresRaiseTheFileExceptions)
{
    TemporaryFolder folder;
    EXPECT_EQ(ClassRaisedBy([&] { File::ReadAllText(NewStringFromUTF8((folder / "absent").c_str())); }),
              brisol::FileNotFoundException::StaticClass());
    // The null text does not cause an argument exception here; the missing folder decides the
    // class.
    EXPECT_EQ(
        ClassRaisedBy([&] { File::WriteAllText(NewStringFromUTF8((folder / "no/dir/x").c_str()), nullptr); }),
        brisol::FileNotFoundException::StaticClass());
    EXPECT_EQ(ClassRaisedBy([&] { File::ReadAllText(NewStringFromUTF8(folder.Path().c_str())); }),
              brisol::IOException::StaticClass());
    EXPECT_EQ(ClassRaisedBy([] { File::ReadAllText(nullptr); }),
              brisol::ArgumentNullException::StaticClass());
    EXPECT_EQ(ClassRaisedBy([] { File::Delete(NewStringFromUTF8("")); }),
              brisol::ArgumentException::StaticClass());
}
} // namespace
