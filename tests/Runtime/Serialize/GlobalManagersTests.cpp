/*
 * Checks the two steps that fill the global manager table from files. The first step loads six
 * managers in a fixed order and stops with a message at the first one that is missing or of the
 * wrong class. The second takes a mask of managers, loads the assets file and finally raises the
 * floor for new instance ids. Both report through an error string that is empty on success, and
 * both work on one shared table. The helpers build small files in which the manager for slot n is
 * stored at local id n + 1.
 */
#include "Runtime/BaseClasses/GameManager.h"
#include "Runtime/BaseClasses/ManagerTable.h"
#include "Runtime/BaseClasses/TagManager.h"
#include "Runtime/Serialize/GlobalManagers.h"
#include "Runtime/Serialize/PreloadData.h"
#include "tests/Runtime/Serialize/PersistentManagerFixture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
// Stand-ins for the first step's managers, under their class names and ids.
#define STAND_IN_MANAGER(Name, id)                                                                           \
    class Name : public GlobalGameManager                                                                    \
    {                                                                                                        \
        ORVEX_DECLARE_CLASS(Name, GlobalGameManager, id, false)                                              \
    public:                                                                                                  \
        Name(MemLabelId label, ObjectCreationMode mode) : GlobalGameManager(label, mode) {}                  \
    };
// These ids must agree with the class ids that ManagersFile stores, since a loaded object gets its
// class from the stored id.
STAND_IN_MANAGER(PlayerSettings, 129)
STAND_IN_MANAGER(InputManager, 13)
STAND_IN_MANAGER(BuildSettings, 141)
STAND_IN_MANAGER(GraphicsSettings, 30)
STAND_IN_MANAGER(QualitySettings, 47)
STAND_IN_MANAGER(RuntimeInitializeOnLoadManager, 300)
#undef STAND_IN_MANAGER

const std::string kMessageTail =
    " (internal index #%d).\r\nMost likely data file is corrupted, or built with mismatching\r\neditor and "
    "platform support versions.";

// Builds the exact text the first step should report; for InputManager and 1 it begins "Failed to
// load InputManager (internal index #1)."
std::string FailedToLoad(const char* name, int index)
{
    char tail[256];
    std::snprintf(tail, sizeof(tail), kMessageTail.c_str(), index);
    return std::string("Failed to load ") + name + tail;
}

StoredAsset Manager(int32_t index, int32_t classID)
{
    // Slots count from 0 and local ids from 1, so BuildSettings in slot 10 is stored at local id
    // 11.
    return StoredAsset{index + 1, 0, {}, classID};
}

// Every first-step manager, and the TagManager unless left out.
LinkedAssetFile ManagersFile(bool withTagManager = true)
{
    LinkedAssetFile file{{Manager(kPlayerSettings, 129), Manager(kInputManager, 13), Manager(kBuildSettings, 141),
                          Manager(kGraphicsSettings, 30), Manager(kQualitySettings, 47),
                          Manager(kRuntimeInitializeOnLoadManager, 300)}};
    if (withTagManager)
        file.objects.push_back(Manager(kTagManager, ClassID::TagManager));
    // Puts the objects in ascending local id order, wherever the TagManager was appended.
    std::sort(file.objects.begin(), file.objects.end(),
              [](const StoredAsset& a, const StoredAsset& b) { return a.localID < b.localID; });
    return file;
}

// Preload data at local id 1 listing local ids 2 and 3; a third asset only
// the whole-file load reaches.
LinkedAssetFile AssetsFile()
{
    FileBytes preload;
    // After the leading zero comes the count 2, then two references, each a 32-bit file index and
    // a 64-bit local id. File index 0 means this same file, so they name local ids 2 and 3. The
    // whole record takes 32 bytes.
    preload.I32(0).I32(2).I32(0).I64(2).I32(0).I64(3);
    return LinkedAssetFile{{StoredAsset{1, 0, {}, ClassID::PreloadData, preload},
                            StoredAsset{2, 20, {}},
                            StoredAsset{3, 30, {{0, 2}}},
                            StoredAsset{4, 40, {}}}};
}

class GlobalManagersTest : public PersistentManagerTest
{
protected:
    void RegisterTestClasses() override
    {
        PersistentManagerTest::RegisterTestClasses();
        RegisterEngineClassOf<PlayerSettings>();
        RegisterEngineClassOf<InputManager>();
        RegisterEngineClassOf<BuildSettings>();
        RegisterEngineClassOf<GraphicsSettings>();
        RegisterEngineClassOf<QualitySettings>();
        RegisterEngineClassOf<RuntimeInitializeOnLoadManager>();
    }
    void SetUp() override
    {
        PersistentManagerTest::SetUp();
        // Prepares the table once the base set-up is done and before any test loads into it.
        InitManagerTableClasses();
    }

    std::string LoadFirst()
    {
        // Starts as a non-empty text, so an empty result shows that the loader itself cleared it.
        std::string error = "not run";
        LoadFirstGlobalManagers(error, Path(kGlobalManagersFileName).c_str());
        return error;
    }
    // The default of -1 has all bits set and so selects each manager; 0 selects none.
    std::string LoadRemaining(int32_t mask = -1)
    {
        std::string error = "not run";
        LoadRemainingGlobalManagers(error, Path(kGlobalManagersFileName).c_str(),
                                    Path(kGlobalManagersAssetsFileName).c_str(), mask);
        return error;
    }
    // Looks only among live objects. A lookup that loaded on demand would make the checks for
    // unread objects meaningless.
    bool IsLoaded(const char* file, int64_t localID) { return FindLiveObject(IDOf(file, localID)) != nullptr; }
};

TEST_F(GlobalManagersTest, FirstStepFillsItsSixSlots)
{
    Write(kGlobalManagersFileName, ManagersFile());
    EXPECT_EQ(LoadFirst(), "");
    for (int32_t index : {kPlayerSettings, kInputManager, kBuildSettings, kGraphicsSettings, kQualitySettings,
                          kRuntimeInitializeOnLoadManager})
    {
        SCOPED_TRACE(index);
        ASSERT_NE(GetManagerByIndex(index), nullptr);
        EXPECT_EQ(GetManagerByIndex(index)->GetInstanceID(), IDOf(kGlobalManagersFileName, index + 1));
    }
    EXPECT_EQ(GetManagerByIndex(kTagManager), nullptr) << "the second step's";
    // The TagManager is present in this file, so its absence from memory shows that the first step
    // did not read it.
    EXPECT_FALSE(IsLoaded(kGlobalManagersFileName, kTagManager + 1));
}

TEST_F(GlobalManagersTest, FirstStepStopsAtTheFirstMissingOrMistypedManager)
{
    struct Case
    {
        const char* what;
        int64_t replacedLocalID;
        int32_t replacement; // 0: the object is missing
        std::string message;
        // Slots that were filled before the failing manager; they keep their objects although the
        // step as a whole fails.
        std::vector<int32_t> loaded;
    };
    // The load order shows in these lists: a bad BuildSettings leaves PlayerSettings and
    // InputManager in place, while a missing InputManager leaves only PlayerSettings.
    const std::vector<Case> cases = {
        {"BuildSettings is a TagManager", kBuildSettings + 1, ClassID::TagManager,
         FailedToLoad("BuildSettings", 10), {kPlayerSettings, kInputManager}},
        {"no InputManager", kInputManager + 1, 0, FailedToLoad("InputManager", 1), {kPlayerSettings}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        // Gives the cases separate files, managers-11 and managers-2, so objects loaded by the
        // first case do not count in the second.
        const std::string name = std::string("managers-") + std::to_string(c.replacedLocalID);
        LinkedAssetFile file = ManagersFile();
        for (auto it = file.objects.begin(); it != file.objects.end(); ++it)
        {
            if (it->localID != c.replacedLocalID)
                continue;
            if (c.replacement == 0)
                file.objects.erase(it);
            else
                it->classID = c.replacement;
            // Erasing invalidates the iterator, so the loop has to end before it is advanced.
            break;
        }
        Write(name, file);
        std::string error;
        LoadFirstGlobalManagers(error, Path(name).c_str());
        EXPECT_EQ(error, c.message);
        for (int32_t index = 0; index < kManagerCount; ++index)
        {
            const bool expected = std::find(c.loaded.begin(), c.loaded.end(), index) != c.loaded.end();
            EXPECT_EQ(GetManagerByIndex(index) != nullptr, expected) << index;
            // The table outlives the case. Without this, InputManager from the first case would
            // still fill its slot in the second, where it must be empty.
            SetManagerInTable(index, nullptr);
        }
        // Nothing after the failing manager was even read.
        for (int32_t later : {kGraphicsSettings, kQualitySettings, kRuntimeInitializeOnLoadManager})
            EXPECT_FALSE(IsLoaded(name.c_str(), later + 1));
    }
}

TEST_F(GlobalManagersTest, SecondStepStartsWithoutATagManagerAndRaisesTheFloor)
{
    Write(kGlobalManagersFileName, ManagersFile(false));
    Write(kGlobalManagersAssetsFileName, AssetsFile());
    ASSERT_EQ(LoadFirst(), "");
    // Kept to show that the second step, which goes over this slot again, finds the same object
    // instead of creating another.
    Object* playerSettings = GetManagerByIndex(kPlayerSettings);
    EXPECT_EQ(LoadRemaining(), "");
    EXPECT_EQ(GetManagerByIndex(kTagManager), nullptr);
    EXPECT_EQ(GetManagerByIndex(kPlayerSettings), playerSettings) << "loaded managers resolve to themselves";
    for (int64_t localID : {1, 2, 3, 4})
        EXPECT_TRUE(IsLoaded(kGlobalManagersAssetsFileName, localID)) << localID;
    // Objects made at run time get negative ids and objects in files positive ones, so the raised
    // floor is checked on both sides of zero.
    EXPECT_LE(Make<LinkedAsset>()->GetInstanceID(), -10002);
    EXPECT_GE(IDOf("level0", 1), 10002);
}

TEST_F(GlobalManagersTest, SecondStepLeavesASlotEmptyRatherThanHoldingAnotherClass)
{
    LinkedAssetFile managers = ManagersFile();
    for (StoredAsset& object : managers.objects)
    {
        // The object stays at the TagManager's local id but loads as an unrelated class. Unlike
        // the first step, the second reports no error for this and just leaves the slot empty.
        if (object.localID == kTagManager + 1)
            object.classID = LinkedAsset::kClassID;
    }
    Write(kGlobalManagersFileName, managers);
    Write(kGlobalManagersAssetsFileName, AssetsFile());
    // The first step has not run here, so BuildSettings, checked below, must have been loaded by
    // the second.
    EXPECT_EQ(LoadRemaining(), "");
    EXPECT_EQ(GetManagerByIndex(kTagManager), nullptr);
    EXPECT_NE(GetManagerByIndex(kBuildSettings), nullptr);
}

TEST_F(GlobalManagersTest, SecondStepWithAnEmptyMaskStillLoadsTheAssets)
{
    Write(kGlobalManagersFileName, ManagersFile());
    Write(kGlobalManagersAssetsFileName, AssetsFile());
    // The mask affects only the managers. Local id 4 is not listed in the preload data, so finding
    // it loaded shows that the whole assets file was read.
    EXPECT_EQ(LoadRemaining(0), "");
    for (int32_t index = 0; index < kManagerCount; ++index)
        EXPECT_EQ(GetManagerByIndex(index), nullptr) << index;
    EXPECT_TRUE(IsLoaded(kGlobalManagersAssetsFileName, 4));
}

TEST_F(GlobalManagersTest, SecondStepWithoutPreloadDataFails)
{
    Write(kGlobalManagersFileName, ManagersFile());
    LinkedAssetFile assets = AssetsFile();
    // The front object is local id 1, where the preload data belongs. It is still there, but under
    // another class, and that counts as missing.
    assets.objects.front().classID = LinkedAsset::kClassID;
    Write(kGlobalManagersAssetsFileName, assets);
    EXPECT_EQ(LoadRemaining(), "PreloadData is missing. It should always be there.");
    // A first id for a new file that is still below 10000 shows that the failed step returned
    // before raising the floor.
    EXPECT_EQ(IDOf("level0", 1) < 10000, true) << "the floor is raised only after a full second step";
}
} // namespace
