/*
 * Tests a chain that presents several handlers as one, with members added by hand instead of
 * through the file system. Questions about an entry go to the chain, which passes them to its
 * members, while opening a file binds the accessor to the member that can serve it. The fixture
 * still supplies the process-wide file system, which holds the current directory.
 */
#include "FileSystemTestFixture.h"
#include "PrefixHandler.h"

#include "Runtime/VirtualFileSystem/FileAccessor.h"
#include "Runtime/VirtualFileSystem/FileEntryData.h"
#include "Runtime/VirtualFileSystem/HandlerChain.h"
#include "Runtime/VirtualFileSystem/LocalFileSystemPosix.h"

#include <string>

namespace
{
using HandlerChainTest = FileSystemTest;

// Rewrites paths under its prefix into absolute ones, as an archive would.
class RewritingHandler : public PrefixHandler
{
public:
    using PrefixHandler::PrefixHandler;
    // Changes only the paths it claims: pak:x becomes /rewritten/pak:x. Returning another path
    // unchanged tells the chain to ask the next member.
    std::string ToAbsolutePath(const char* path) override
    {
        return CanHandle(path) ? std::string("/rewritten/") + path : std::string(path);
    }
};

TEST_F(HandlerChainTest, EmptyChainAnswersNoAndUnchanged)
{
    HandlerChain chain;
    FileEntryData entry("x");
    EXPECT_FALSE(chain.CanHandle("x"));
    EXPECT_FALSE(chain.Exists(entry));
    EXPECT_EQ(chain.Size(entry), 0u);
    EXPECT_TRUE(chain.GetLastModificationTime(entry).IsZero());
    EXPECT_EQ(chain.ToAbsolutePath("some/path"), "some/path");
    EXPECT_EQ(chain.GetLastPathComponent("a/b"), nullptr);
    EXPECT_TRUE(chain.Close(entry));
    EXPECT_STREQ(chain.GetName(), "Chain");
}

TEST_F(HandlerChainTest, ToAbsolutePathTakesTheFirstMemberThatChangesThePath)
{
    LocalFileSystemPosix local;
    RewritingHandler archive("pak:");
    HandlerChain chain;
    chain.Add(&local);
    chain.Add(&archive);
    GetFileSystem()->SetCurrentDirectory("/cwd");
    // The archive decides here although it was added after the local handler. For rel it changes
    // nothing and the local handler adds the current directory; /abs is changed by neither and
    // comes back as given.
    EXPECT_EQ(chain.ToAbsolutePath("pak:x"), "/rewritten/pak:x");
    EXPECT_EQ(chain.ToAbsolutePath("rel"), "/cwd/rel");
    EXPECT_EQ(chain.ToAbsolutePath("/abs"), "/abs");
}

TEST_F(HandlerChainTest, OpeningBindsTheEntryToTheMemberSoReadsGoStraightThere)
{
    const std::string path = PathOf("through-chain");
    WriteText(path, "chained bytes");
    LocalFileSystemPosix local;
    PrefixHandler archive("/nowhere");
    HandlerChain chain;
    chain.Add(&local);
    chain.Add(&archive);

    FileEntryData entry;
    // Writes the path straight into the entry, because SetPath would bind it to the root of the
    // process-wide file system. InitEntry then binds it to this chain.
    std::snprintf(entry.path, sizeof(entry.path), "%s", path.c_str());
    chain.InitEntry(entry);
    ASSERT_EQ(entry.accessorHandler, &chain);
    EXPECT_TRUE(chain.Exists(entry));
    EXPECT_EQ(chain.Size(entry), 13u);
    EXPECT_FALSE(chain.IsDirectory(entry));

    FileAccessor accessor;
    ASSERT_TRUE(accessor.Open(entry, FileOpenMode::Read));
    EXPECT_EQ(accessor.GetEntry().handler, &local);
    char buffer[32] = {};
    uint64_t count = 0;
    EXPECT_TRUE(accessor.Read(sizeof(buffer), buffer, &count));
    EXPECT_EQ(std::string(buffer, count), "chained bytes");
}

TEST_F(HandlerChainTest, EveryMemberListsIntoTheSameArray)
{
    WriteText(PathOf("only-here"), "x");
    LocalFileSystemPosix first;
    LocalFileSystemPosix second;
    PrefixHandler cannotList("/");
    HandlerChain chain;
    chain.Add(&first);
    chain.Add(&cannotList);
    chain.Add(&second);
    FileEntryData folder(m_Folder.Path().c_str());
    FileEnumerationList found(kMemDynamicArray);
    EXPECT_TRUE(chain.Enumerate(folder, found, false, nullptr, 0));
    // The two local handlers each list the one file, giving 2. The member that cannot list adds
    // nothing and does not spoil the result; the call fails only when, as below, no member can
    // list.
    EXPECT_EQ(found.size(), 2u);

    HandlerChain none;
    none.Add(&cannotList);
    EXPECT_FALSE(none.Enumerate(folder, found, false, nullptr, 0));
}
} // namespace
