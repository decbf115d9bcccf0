/*
 * Runs the persistent manager over small files in a temporary folder and checks how a path and
 * local id become an instance id, how a load pulls in referenced objects, and what happens when a
 * load fails or runs on a second thread. A typical test writes a file, asks for ids and then
 * dereferences one or calls a read. FindLiveObject serves where the check itself must not cause a
 * load. Threaded reads leave their objects pending until the main thread takes or integrates them.
 * Expected id numbers assume a manager fresh from SetUp, so the order of id requests matters.
 */
#include "Runtime/BaseClasses/CollectReferencedObjects.h"
#include "Runtime/BaseClasses/Object.h"
#include "Runtime/Serialize/SerializedFile.h"
#include "tests/Runtime/Serialize/PersistentManagerFixture.h"
#include "tests/support/LogCapture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <thread>
#include <vector>

using ::testing::ElementsAre;
using ::testing::HasSubstr;

namespace
{
const char* const kRecursionMessage =
    "Recursive Serialization is not supported. You can't dereference a PPtr while loading. (Constructors of C# "
    "classes may not load objects either eg. EditorGUIUtility.TextContent should be moved to OnEnable. See "
    "stacktrace.)";

// Reads the ids out of the links without dereferencing them, so comparing links brings no further
// object in.
std::vector<int32_t> LinkIDs(const LinkedAsset& asset)
{
    std::vector<int32_t> ids;
    for (const PPtr<Object>& link : asset.links)
        ids.push_back(link.GetInstanceID());
    return ids;
}

// No file named "a" is written here: an id is handed out for a path and local id alone, on the
// first request. Asking again under another spelling must return the same id instead of using up
// the next one, 6.
TEST_F(PersistentManagerTest, FileObjectsGetAscendingEvenIdsFromTwo)
{
    EXPECT_EQ(IDOf("a", 1), 2);
    EXPECT_EQ(IDOf("a", 2), 4);
    EXPECT_EQ(IDOf("A", 1), 2) << "path names ignore ASCII case";
    EXPECT_EQ(Manager().PathNameOfFileIndex(Manager().FileIndexForPath(Path("A"), false)), Path("a"));
}

TEST_F(PersistentManagerTest, BothPathNameFormsGiveTheNameAsFirstGiven)
{
    const int32_t index = Manager().FileIndexForPath(Path("Mixed/Case"), true);
    Manager().FileIndexForPath(Path("mixed/case"), true);
    EXPECT_EQ(std::string(Manager().EnginePathNameOfFileIndex(index)), Path("Mixed/Case"));
    EXPECT_EQ(std::string(Manager().EnginePathNameOfFileIndex(index)), Manager().PathNameOfFileIndex(index));
    // index + 1 is out of range only because the second spelling joined the existing entry instead
    // of adding one.
    for (const int32_t outside : {-1, index + 1})
        EXPECT_TRUE(Manager().EnginePathNameOfFileIndex(outside).empty()) << outside;
}

TEST_F(PersistentManagerTest, OneReadObjectLoadsEverythingTheObjectRefersTo)
{
    // File id 0 means the file itself and 1 its first external, so object 1 refers to two
    // neighbours and to object 5 in "shared". Object 3 points back to object 1, and the load has
    // to cope with that cycle.
    Write("main", {{{1, 10, {{0, 2}, {0, 3}, {1, 5}}}, {2, 20, {}}, {3, 30, {{0, 1}}}}, {Path("shared")}});
    Write("shared", {{{5, 50, {}}}});
    const int32_t first = IDOf("main", 1);
    ASSERT_FALSE(Manager().IsFileOpen(Path("shared")));

    LinkedAsset* loaded = PPtr<LinkedAsset>(first).Dereference();
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(loaded->value, 10);
    EXPECT_THAT(LinkIDs(*loaded), ElementsAre(IDOf("main", 2), IDOf("main", 3), IDOf("shared", 5)));
    EXPECT_TRUE(Manager().IsFileOpen(Path("shared")));
    // All four came in with the one call: registered, read and awoken once.
    for (const auto& [name, localID, value] :
         std::vector<std::tuple<const char*, int64_t, int32_t>>{{"main", 1, 10}, {"main", 2, 20}, {"main", 3, 30},
                                                               {"shared", 5, 50}})
    {
        SCOPED_TRACE(std::string(name) + " " + std::to_string(localID));
        // A lookup that does not load: a dereference here would bring in a missing object and hide
        // that the first call had left it out.
        LinkedAsset* asset = static_cast<LinkedAsset*>(FindLiveObject(IDOf(name, localID)));
        ASSERT_NE(asset, nullptr);
        EXPECT_EQ(asset->value, value);
        EXPECT_TRUE(asset->IsPersistent());
        EXPECT_THAT(asset->awakeModes, ElementsAre(kDidLoadFromDisk));
    }
    EXPECT_EQ(Loaded("main", 1), loaded) << "a second dereference finds the same object";
}

TEST_F(PersistentManagerTest, ReadObjectDuringARead_LogsTheRecursionAndGivesNull)
{
    Write("main", {{{1, 10, {}}, {2, 20, {}}}});
    const int32_t other = IDOf("main", 2);
    std::vector<Object*> results;
    // The hook fires at the end of the asset's Transfer, while the outer load is still running.
    // The emptiness test limits it to one nested call, so exactly one null and one message are
    // expected. The vector also proves that the hook ran at all, which a bare null pointer could
    // not.
    LinkedAsset::s_DuringRead = [&]
    {
        if (results.empty())
            results.push_back(Manager().ReadObject(other));
    };
    LogCapture log;
    ASSERT_NE(Loaded("main", 1), nullptr);
    EXPECT_THAT(results, ElementsAre(nullptr));
    EXPECT_THAT(log.TakeMessages(), ElementsAre(kRecursionMessage));
    // The refused request is not queued for later either: the object stays unloaded after the
    // outer read has finished.
    EXPECT_EQ(FindLiveObject(other), nullptr);
}

TEST_F(PersistentManagerTest, ChangedStoredFieldSizeSendsTheTypeThroughTheSafeRead)
{
    // The stored number is 8 bytes wide: only the safe read, which follows
    // the stored tree, reads it without a mismatch.
    TypeTree wide = LinkedAssetTree();
    // Looks the node up by name among the root's children, since the base class may put fields of
    // its own in front. The loop relies on the node being there, which LinkedAsset's Transfer
    // ensures.
    TypeTreeIterator valueNode = wide.Root().FirstChild();
    while (std::string(valueNode.GetName()) != "value")
        valueNode = valueNode.Next();
    wide.GetNode(valueNode.GetIndex()).m_ByteSize = 8;
    LinkedAssetFile changed{{{1, 77, {}}, {2, 78, {}}}};
    changed.tree = wide;
    // Four zero bytes after the 4-byte number make it 8 bytes wide in the data too. In
    // little-endian order 77 followed by zeros is still 77.
    changed.extraBytes = 4;
    Write("changed", changed);
    Write("same", {{{1, 5, {}}}});

    LogCapture log;
    ASSERT_NE(Loaded("changed", 1), nullptr);
    EXPECT_EQ(Loaded("changed", 1)->value, 77);
    EXPECT_EQ(Loaded("changed", 2)->value, 78);
    ASSERT_NE(Loaded("same", 1), nullptr);
    EXPECT_TRUE(log.Take().empty());
    // The same class is different in one file and equal in the other, so the comparison result
    // belongs to a file's type entry and not to the class.
    EXPECT_EQ(Manager().OpenFileForPath(Path("changed"))->FindType(LinkedAsset::kClassID)->layoutState,
              kLayoutDifferent);
    EXPECT_EQ(Manager().OpenFileForPath(Path("same"))->FindType(LinkedAsset::kClassID)->layoutState,
              kLayoutEqual);
}

TEST_F(PersistentManagerTest, StreamReadOfFewerBytesThanStoredReportsBothNumbers)
{
    LinkedAssetFile padded{{{1, 9, {}}}};
    // The stored tree stays as generated, so the layouts match and the plain stream read is used.
    // It takes 4 bytes of link count and 4 of value, while the object's record says 8 + 4 = 12.
    // The value is still right, and the mismatch is only reported.
    padded.extraBytes = 4;
    Write("padded", padded);
    LogCapture log;
    ASSERT_NE(Loaded("padded", 1), nullptr);
    EXPECT_EQ(Loaded("padded", 1)->value, 9);
    EXPECT_THAT(log.TakeMessages(),
                ElementsAre("Mismatched serialization in the builtin class 'LinkedAsset'. (Read 8 bytes but "
                            "expected 12 bytes)"));
}

TEST_F(PersistentManagerTest, IdentifiersResolveAgainstTheFileTheyWereReadFrom)
{
    Write("main", {{{1, 1, {}}}, {Path("first"), Path("second")}});
    ASSERT_NE(Manager().OpenFileForPath(Path("main")), nullptr);
    const int32_t main = Manager().FileIndexForPath(Path("main"), false);
    struct Case
    {
        int32_t fileID;
        int64_t pathID;
        int32_t expected;
    };
    // File id 0 is the file itself and the externals count from 1, so 2 gives "second". Id 7 is
    // past the two externals, -1 is no file, and path id 0 refers to nothing even in a valid file;
    // these three give 0.
    for (const Case& c : {Case{0, 5, IDOf("main", 5)}, Case{2, 5, IDOf("second", 5)}, Case{1, 5, IDOf("first", 5)},
                          Case{7, 5, 0}, Case{0, 0, 0}, Case{-1, 5, 0}})
    {
        SCOPED_TRACE(c.fileID);
        EXPECT_EQ(Manager().PersistentIdentifierToInstanceID(main, c.fileID, c.pathID), c.expected);
    }
    // Outside a read no file is active: only nothing resolves.
    EXPECT_EQ(Manager().PersistentIdentifierToInstanceID(1, 5), 0);
    // Turning a reference into an id needs only the external's path, so the file it names stays
    // closed.
    EXPECT_FALSE(Manager().IsFileOpen(Path("first")));
}

TEST_F(PersistentManagerTest, RaisingTheFloorSeparatesGlobalManagersFromLaterObjects)
{
    for (int64_t localID = 1; localID <= 173; ++localID)
        IDOf("globalgamemanagers", localID);
    // Ids go up in steps of two, so the 173rd is 2 * 173 = 346. The next one would be 348 if the
    // floor were not raised.
    ASSERT_EQ(IDOf("globalgamemanagers", 173), 346);
    Manager().RaiseInstanceIDFloor();
    EXPECT_EQ(IDOf("level0", 1), 10002);
    // Run-time objects get negative ids, and the floor moves them away from zero as well.
    EXPECT_LE(Make<LinkedAsset>()->GetInstanceID(), -10002);
}

TEST_F(PersistentManagerTest, WholeFileLoadReadsAndAwakesEveryObject)
{
    // Objects 1 and 3 refer to each other and nothing refers to 4, so 4 comes in only if the load
    // goes through the file's own object list. The values equal the local ids, which lets the loop
    // below compare the two.
    Write("level", {{{1, 1, {{0, 3}}}, {3, 3, {{0, 1}}}, {4, 4, {}}}});
    EXPECT_EQ(Manager().ReadWholeFile(Path("level")), 0);
    for (int64_t localID : {1, 3, 4})
    {
        LinkedAsset* asset = static_cast<LinkedAsset*>(FindLiveObject(IDOf("level", localID)));
        ASSERT_NE(asset, nullptr);
        EXPECT_EQ(asset->value, localID);
        EXPECT_THAT(asset->awakeModes, ElementsAre(kDidLoadFromDisk));
    }
    // Zero means success here, and a file that is not there gives 1.
    EXPECT_EQ(Manager().ReadWholeFile(Path("missing")), 1);
}

TEST_F(PersistentManagerTest, PreallocatedLoadGivesArithmeticIdsAndLeavesObjectsUnpersistent)
{
    // Takes id 2, so the range for the scene has to start at 4 and not at the very first id.
    IDOf("other", 1);
    Write("scene", {{{0, 0, {}}, {2, 2, {{0, 5}, {0, 0}}}, {5, 5, {}}}});
    std::vector<int64_t> localIDs{0, 2, 5};
    std::vector<int32_t> ids(3, 0);
    ReadProgress progress;
    float reported = 0.0f;
    progress.output = &reported;
    progress.total = 3.0f;
    EXPECT_EQ(Manager().ReadWholeFileThreaded(Path("scene"), localIDs.data(), ids.data(), 3, true, progress), 0);
    // Each id is the range's start plus twice the local id: 4 + 0, 4 + 4 and 4 + 10. The ids in
    // between, such as 6, belong to local ids that the file does not have.
    EXPECT_THAT(ids, ElementsAre(4, 8, 14));
    EXPECT_FLOAT_EQ(reported, 1.0f);
    Manager().IntegratePendingObjects();
    LinkedAsset* second = static_cast<LinkedAsset*>(FindLiveObject(8));
    ASSERT_NE(second, nullptr);
    EXPECT_FALSE(second->IsPersistent());
    // The file does store an object with local id 0, which got id 4. A reference with path id 0
    // still means no object, so the second link is 0 and not 4.
    EXPECT_THAT(LinkIDs(*second), ElementsAre(14, 0)) << "local id 0 names no object";
    // The range is gone: the next file object gets an ordinary id past it.
    EXPECT_EQ(IDOf("other", 2), 16);
}

TEST_F(PersistentManagerTest, PreallocatedLoadWithANegativeLocalIdMapsEachObject)
{
    Write("scene", {{{-1, 1, {}}, {2, 2, {}}}});
    std::vector<int64_t> localIDs{-1, 2};
    std::vector<int32_t> ids(2, 0);
    ReadProgress progress;
    EXPECT_EQ(Manager().ReadWholeFileThreaded(Path("scene"), localIDs.data(), ids.data(), 2, true, progress), 0);
    // The arithmetic rule would give 2 + 2 * -1 = 0 for the first object, and 0 is the id of no
    // object. The ids are therefore handed out one after the other, in the order of the list.
    EXPECT_THAT(ids, ElementsAre(2, 4));
    Manager().IntegratePendingObjects();
    ASSERT_NE(FindLiveObject(2), nullptr);
    EXPECT_EQ(static_cast<LinkedAsset*>(FindLiveObject(2))->value, 1);
}

TEST_F(PersistentManagerTest, ObjectDestroyedInItsFileIsNotLoadedAgain)
{
    Write("assets", {{{1, 1, {}}, {2, 2, {}}}});
    Write("unused", {{{1, 1, {}}}});
    LinkedAsset* asset = Loaded("assets", 1);
    ASSERT_NE(asset, nullptr);
    ASSERT_NE(Loaded("unused", 1), nullptr);
    // Kept in a local because the asset is deleted before the id is used again.
    const int32_t id = asset->GetInstanceID();
    // Has to come before the deletion: this call ties the destruction to the object's place in its
    // file, and the reads below depend on it.
    Manager().MakeObjectUnpersistent(id, 1);
    EXPECT_FALSE(asset->IsPersistent());
    DeleteObjectUnderLock(asset);
    EXPECT_EQ(Manager().ReadObject(id), nullptr);
    EXPECT_EQ(Loaded("assets", 1), nullptr) << "a new id for the same object finds it destroyed";
    EXPECT_FALSE(Manager().IsObjectLoadable(IDOf("assets", 1)));
    EXPECT_TRUE(Manager().IsObjectLoadable(IDOf("assets", 2)));

    LogCapture log;
    // "unused" is closed although its object is still live, so a loaded object does not keep its
    // file open. "assets", in which an object was destroyed, stays.
    Manager().CloseUnusedFiles();
    EXPECT_EQ(log.TakeConsoleText(), "Unloading 1 Unused Serialized files (Serialized files now loaded: 1)\n");
    EXPECT_TRUE(Manager().IsFileOpen(Path("assets")));
    EXPECT_FALSE(Manager().IsFileOpen(Path("unused")));
}

TEST_F(PersistentManagerTest, UnknownIdsAndUnproducibleClassesGiveNull)
{
    // Class 9999 is not registered, so the file holds an empty type tree and no data for the
    // object. The load fails when the object is to be created, not when the file is opened.
    Write("odd", {{{1, 1, {}, 9999}}});
    // No file object was given this id, so there is no path to load from.
    EXPECT_EQ(Manager().ReadObject(12345), nullptr);
    LogCapture log;
    EXPECT_EQ(Loaded("odd", 1), nullptr);
    EXPECT_THAT(log.TakeMessages(), ElementsAre(HasSubstr("Could not produce class with ID 9999.")));
    EXPECT_EQ(Loaded("absent", 1), nullptr);
}

TEST_F(PersistentManagerTest, LoadErrorMessagesNameThePath)
{
    LinkedAssetFile newer({{1, 1, {}}});
    newer.version = 17;
    Write("newer", newer);
    ASSERT_TRUE(WriteBytesToFile("garbage!", 8, Path("garbage").c_str()));
    Write("good", {{{1, 1, {}}}});
    EXPECT_EQ(Manager().GetLoadErrorMessage(Path("newer")),
              "Failed to load '" + Path("newer") +
                  "' because its serialized file version is higher than what this version of Orvex supports.");
    EXPECT_EQ(Manager().GetLoadErrorMessage(Path("garbage")),
              "Unknown error occurred while loading '" + Path("garbage") + "'.");
    EXPECT_EQ(Manager().GetLoadErrorMessage(Path("good")), "");
    // A missing file gives the same answer as a good one, so the message alone does not tell
    // whether a file can be loaded.
    EXPECT_EQ(Manager().GetLoadErrorMessage(Path("missing")), "");
}

TEST_F(PersistentManagerTest, ExplicitOpenIsRefusedTwiceAndUndoneByClose)
{
    Write("bundle", {{{1, 1, {}}}});
    // The name the manager knows the file by differs from its path on disk, and later calls must
    // use that name. The result is 1 for success and 0 for refusal, the reverse of ReadWholeFile.
    EXPECT_EQ(Manager().OpenFileExplicitly("archive:/bundle", Path("bundle"), 0, 0, -1), 1);
    EXPECT_TRUE(Manager().IsFileOpenedExplicitly("archive:/bundle"));
    LogCapture log;
    EXPECT_EQ(Manager().OpenFileExplicitly("archive:/bundle", Path("bundle"), 0, 0, -1), 0);
    EXPECT_THAT(log.TakeMessages(), ElementsAre("Tryng to load a stream which is already loaded."));
    Manager().CloseUnusedFiles();
    EXPECT_TRUE(Manager().IsFileOpen("archive:/bundle")) << "explicit files are kept";
    Manager().CloseFile("archive:/bundle", 0);
    EXPECT_FALSE(Manager().IsFileOpenedExplicitly("archive:/bundle"));
    EXPECT_FALSE(Manager().IsFileOpen("archive:/bundle"));
}

TEST_F(PersistentManagerTest, CompanionFilesFillTheFirstTwoSlotsOnly)
{
    Write("level", {{{1, 1, {}}}});
    ASSERT_TRUE(WriteBytesToFile("g", 1, (Path("level") + ".resG").c_str()));
    ASSERT_TRUE(WriteBytesToFile("s", 1, (Path("level") + ".resS").c_str()));
    SerializedFile* file = Manager().OpenFileForPath(Path("level"));
    ASSERT_NE(file, nullptr);
    EXPECT_NE(file->GetCompanionDataFiles()[0], nullptr);
    EXPECT_EQ(file->GetCompanionDataFiles()[1], nullptr);
    EXPECT_EQ(file->GetCompanionDataFiles()[2], nullptr);
}

TEST_F(PersistentManagerTest, PathRemapKeepsItsFirstTargetUntilRemoved)
{
    Write("real", {{{1, 42, {}}}});
    // The second call names the same path in another case and does not replace the target, so the
    // dereference below still reads from "real".
    Manager().SetPathRemap("Library/Builtin", Path("real"));
    Manager().SetPathRemap("library/builtin", Path("other"));
    EXPECT_EQ(Manager().RemapPath("LIBRARY/BUILTIN"), Path("real"));
    ASSERT_NE(PPtr<LinkedAsset>(Manager().GetInstanceIDFromPathAndLocalID("Library/Builtin", 1)).Dereference(),
              nullptr);
    Manager().SetPathRemap("library/builtin", "");
    EXPECT_NE(Manager().RemapPath("library/builtin"), Path("real"));
}

TEST_F(PersistentManagerTest, ForgettingAFileGivesItsObjectsNewIds)
{
    const int32_t before = IDOf("a", 1);
    // The result tells whether the path was known. Only "a" was, through the id request above.
    EXPECT_FALSE(Manager().ForgetFileInRemapper(Path("never")));
    EXPECT_TRUE(Manager().ForgetFileInRemapper(Path("a")));
    // An id taken before the call no longer stands for the object, so ids kept across it must be
    // asked for again.
    EXPECT_NE(IDOf("a", 1), before);
}
} // namespace

namespace
{
TEST_F(PersistentManagerTest, LongReferenceChainLoadsWithoutNesting)
{
    // Each object refers to the next and the last one back to the first. A load that called itself
    // once per link would nest 100000 calls deep and could exhaust the stack; here one dereference
    // of the first object must bring in the last.
    constexpr int64_t kLength = 100000;
    LinkedAssetFile chain;
    chain.objects.reserve(kLength);
    for (int64_t localID = 1; localID <= kLength; ++localID)
        chain.objects.push_back(
            StoredAsset{localID, static_cast<int32_t>(localID), {{0, localID == kLength ? 1 : localID + 1}}});
    Write("chain", chain);
    ASSERT_NE(Loaded("chain", 1), nullptr);
    LinkedAsset* last = static_cast<LinkedAsset*>(FindLiveObject(IDOf("chain", kLength)));
    ASSERT_NE(last, nullptr);
    EXPECT_EQ(last->value, kLength);
    EXPECT_THAT(LinkIDs(*last), ElementsAre(IDOf("chain", 1)));
}

TEST_F(PersistentManagerTest, ThreadedListLoadSkipsLiveObjectsAndLeavesTheRestPending)
{
    LinkedAssetFile file;
    for (int64_t localID = 1; localID <= 10; ++localID)
        file.objects.push_back(StoredAsset{localID, static_cast<int32_t>(localID), {}});
    Write("list", file);
    std::vector<int32_t> ids;
    for (int64_t localID = 1; localID <= 10; ++localID)
        ids.push_back(IDOf("list", localID));
    // Loaded in advance, so these four are live before the threaded read starts.
    for (int64_t localID : {2, 4, 6, 8})
        ASSERT_NE(Loaded("list", localID), nullptr);

    ReadProgress progress;
    float reported = -1.0f;
    progress.output = &reported;
    progress.total = 10.0f;
    std::vector<int32_t> calledFor;
    // The function has no captures and gets its vector through the user pointer, which must stay
    // valid until the read returns.
    progress.callbacks.emplace_back([](Object* object, void* user)
                                    { static_cast<std::vector<int32_t>*>(user)->push_back(object->GetInstanceID()); },
                                    &calledFor);
    EXPECT_EQ(Manager().ReadObjectListThreaded(ids.data(), ids.size(), progress), 0);
    // Skipped objects count as done: six read and four already live make 10 of 10. The callbacks
    // below run only for the six, in list order.
    EXPECT_FLOAT_EQ(progress.done, 10.0f);
    EXPECT_FLOAT_EQ(reported, 1.0f);
    EXPECT_THAT(calledFor, ElementsAre(ids[0], ids[2], ids[4], ids[6], ids[8], ids[9]));
    // Read but not integrated: the main thread takes them one by one.
    EXPECT_EQ(FindLiveObject(ids[0]), nullptr);
    // The pending object is visible to the thread-safe lookup but not to FindLiveObject.
    // ReadObject then takes that object over, makes it live and wakes it once.
    EXPECT_NE(Manager().FindReadObjectThreadSafe(ids[0]), nullptr);
    LinkedAsset* taken = static_cast<LinkedAsset*>(Manager().ReadObject(ids[0]));
    ASSERT_NE(taken, nullptr);
    EXPECT_EQ(FindLiveObject(ids[0]), taken);
    EXPECT_THAT(taken->awakeModes, ElementsAre(kDidLoadFromDisk));
    Manager().IntegratePendingObjects();
    EXPECT_NE(FindLiveObject(ids[9]), nullptr);
}

TEST_F(PersistentManagerTest, ObjectsTheLoadingThreadReadAreRepairedBeforeTheyWakeHoweverTheyAreTaken)
{
    LinkedAssetFile file;
    for (int64_t localID = 1; localID <= 3; ++localID)
        file.objects.push_back(StoredAsset{localID, static_cast<int32_t>(localID), {}});
    Write("list", file);
    std::vector<int32_t> ids;
    for (int64_t localID = 1; localID <= 3; ++localID)
        ids.push_back(IDOf("list", localID));
    ReadProgress progress;
    ASSERT_EQ(Manager().ReadObjectListThreaded(ids.data(), ids.size(), progress), 0);

    // One at a time as a time-sliced integration takes them, through a
    // dereference, and with the rest of the batch.
    ASSERT_TRUE(Manager().TryLockPendingObjects());
    Manager().TakeReadObject(ids[0]);
    Manager().ReadObject(ids[1]);
    Manager().IntegratePendingObjects();
    for (const int32_t id : ids)
    {
        LinkedAsset* object = static_cast<LinkedAsset*>(FindLiveObject(id));
        ASSERT_NE(object, nullptr) << id;
        // The counter goes up only while no awake call is recorded. A value of 1 therefore means
        // that the consistency check ran once, and ran first, whichever way the object was taken.
        EXPECT_EQ(object->checksBeforeAwake, 1) << id;
        EXPECT_THAT(object->awakeModes, ElementsAre(kDidLoadFromDisk)) << id;
    }
}

TEST_F(PersistentManagerTest, LoadingThreadAndMainThreadMeetOnlyThroughThePendingTable)
{
    LinkedAssetFile file;
    // The links form a ring: object 1 refers to 2, and 200 % 200 + 1 leads from the last back to
    // 1. Loading any one object can thus reach all the others, which makes the two threads meet.
    for (int64_t localID = 1; localID <= 200; ++localID)
        file.objects.push_back(StoredAsset{localID, static_cast<int32_t>(localID), {{0, localID % 200 + 1}}});
    Write("shared", file);
    std::vector<int32_t> ids;
    for (int64_t localID = 1; localID <= 200; ++localID)
        ids.push_back(IDOf("shared", localID));

    std::thread loader(
        [&]
        {
            ReadProgress progress;
            Manager().ReadObjectListThreaded(ids.data(), ids.size(), progress);
        });
    // The main thread asks for objects while the loader may hold them: each
    // comes back whole, whoever read it.
    for (size_t i = ids.size(); i-- > 0;)
    {
        // Works from the end of the list while the loader is given it from the start. The loop
        // tests before it decrements, so i runs from 199 down to 0 without the unsigned index
        // wrapping inside the body.
        LinkedAsset* asset = PPtr<LinkedAsset>(ids[i]).Dereference();
        ASSERT_NE(asset, nullptr);
        EXPECT_EQ(asset->value, static_cast<int32_t>(i + 1));
    }
    loader.join();
    // Called after the join, when nothing more can be added, so whatever the loader left pending
    // becomes live here.
    Manager().IntegratePendingObjects();
    for (int32_t id : ids)
        EXPECT_NE(FindLiveObject(id), nullptr);
}

TEST_F(PersistentManagerTest, ThreadSafeLookupAndAThreadedLoadTakeTheLocksInOneOrder)
{
    // The loader holds the load lock while it files objects as pending; a
    // reference resolved on another thread at the same time must not hold
    // the pending lock while it waits for the load lock.
    LinkedAssetFile file;
    for (int64_t localID = 1; localID <= 200; ++localID)
        file.objects.push_back(StoredAsset{localID, static_cast<int32_t>(localID), {}});
    Write("loaded", file);
    // Two files with the same contents keep the objects apart: the threads contend for the
    // manager's locks and never for the same object.
    Write("looked-up", file);
    std::vector<int32_t> loadedIDs;
    std::vector<int32_t> lookedUpIDs;
    for (int64_t localID = 1; localID <= 200; ++localID)
    {
        loadedIDs.push_back(IDOf("loaded", localID));
        lookedUpIDs.push_back(IDOf("looked-up", localID));
    }

    std::thread loader(
        [&]
        {
            ReadProgress progress;
            Manager().ReadObjectListThreaded(loadedIDs.data(), loadedIDs.size(), progress);
        });
    // Results are only collected while the loader runs. A failing ASSERT returns from the test at
    // once, and destroying a thread that has not been joined ends the program, so the checks wait
    // until after the join.
    std::vector<Object*> found;
    for (int32_t id : lookedUpIDs)
        found.push_back(Manager().ObjectForReadThreadSafe(id));
    loader.join();
    for (size_t i = 0; i < found.size(); ++i)
    {
        ASSERT_NE(found[i], nullptr);
        EXPECT_EQ(found[i]->GetInstanceID(), lookedUpIDs[i]);
        EXPECT_EQ(Manager().ObjectForReadThreadSafe(lookedUpIDs[i]), found[i]) << "one object per id";
    }
    Manager().ReadAndIntegrateAllPending();
}

TEST_F(PersistentManagerTest, DefaultResourcesComeOutWithEveryHideFlag)
{
    Write("builtin", {{{1, 1, {}}}});
    Manager().SetPathRemap("library/orvex default resources", Path("builtin"));
    Object* object =
        PPtrDereference(Manager().GetInstanceIDFromPathAndLocalID("Library/Orvex Default Resources", 1));
    ASSERT_NE(object, nullptr);
    // The flags depend on the name the object was loaded through and not on the file's contents.
    // The path is also matched without regard to case, since the remap was set in lower case.
    EXPECT_EQ(object->GetHideFlags(), 0x3Fu);
    ASSERT_NE(Loaded("builtin", 1), nullptr);
    EXPECT_EQ(Loaded("builtin", 1)->GetHideFlags(), 0u) << "the same file under its own name is ordinary";
}

TEST_F(PersistentManagerTest, RereadRestoresTheStoredData)
{
    Write("asset", {{{1, 5, {}}}});
    LinkedAsset* asset = Loaded("asset", 1);
    ASSERT_NE(asset, nullptr);
    // Changed in memory only; the file still holds 5. The reread fills the same object again and
    // wakes it a second time, hence the two recorded modes.
    asset->value = 99;
    EXPECT_TRUE(Manager().RereadFromFile(*asset));
    EXPECT_EQ(asset->value, 5);
    EXPECT_THAT(asset->awakeModes, ElementsAre(kDidLoadFromDisk, kDidLoadFromDisk));

    LinkedAsset* runTime = Make<LinkedAsset>();
    LogCapture log;
    EXPECT_FALSE(Manager().RereadFromFile(*runTime));
    EXPECT_THAT(log.TakeMessages(), ElementsAre("Trying to reload asset from disk that is not stored on disk"));
}

TEST_F(PersistentManagerTest, CollectingFromARunTimeObjectLoadsWhatItReachesInFiles)
{
    // The root reaches 1, which leads to 2, which leads through the first external to 7 in "more".
    // Object 7 refers to itself, so the walk must notice what it has already collected. The link
    // to 99 adds nothing to the set.
    Write("assets", {{{1, 1, {{0, 2}}}, {2, 2, {{1, 7}}}, {3, 3, {}}}, {Path("more")}});
    Write("more", {{{7, 7, {{0, 7}}}}});
    LinkedAsset* root = Make<LinkedAsset>();
    root->links.push_back(PPtr<Object>(IDOf("assets", 1)));
    root->links.push_back(PPtr<Object>(IDOf("assets", 99))); // no such object
    std::set<int32_t> collected;
    CollectReferencedObjects(*root, collected);
    EXPECT_THAT(collected, ::testing::UnorderedElementsAre(root->GetInstanceID(), IDOf("assets", 1),
                                                           IDOf("assets", 2), IDOf("more", 7)));
    EXPECT_EQ(FindLiveObject(IDOf("assets", 3)), nullptr) << "nothing reaches it";
}

TEST_F(PersistentManagerTest, ObjectDataClaimingAHugeCountLoadsWithoutFollowingIt)
{
    // The stored links count says a billion; the bytes hold one link.
    FileBytes lying;
    // The bytes are the count, one link (file 0, path 2) and the value 5, 20 in all, while a
    // billion links would need 12 billion bytes. The asset still loads, but without even the one
    // link that is there.
    lying.I32(1000000000).I32(0).I64(2).I32(5);
    Write("lying", LinkedAssetFile({{1, 0, {}, LinkedAsset::kClassID, lying}, {2, 2, {}}}));
    LogCapture log;
    LinkedAsset* asset = Loaded("lying", 1);
    ASSERT_NE(asset, nullptr);
    EXPECT_TRUE(asset->links.empty());
    EXPECT_FALSE(log.Take().empty()) << "the corrupt count is reported";
}
} // namespace
