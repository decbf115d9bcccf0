// Builds bundles with the orvex-bundle program and reads every written object
// back with the engine's serialized-file reader: each described field must
// hold the described value, references resolved to the file's own externals.
#include "tests/support/ContentBundle.h"

#include "Runtime/Animation/AnimationClassList.h"
#include "Runtime/Audio/AudioClassList.h"
#include "Runtime/BaseClasses/EngineClassList.h"
#include "Runtime/BaseClasses/Object.h"
#include "Runtime/Camera/CameraClassList.h"
#include "Runtime/Lighting/LightingClassList.h"
#include "Runtime/GUI/GUIClassList.h"
#include "Runtime/Lines/LinesClassList.h"
#include "Runtime/Particles/ParticlesClassList.h"
#include "Runtime/Meshes/MeshClassList.h"
#include "Runtime/Files/AsyncReadManager.h"
#include "Runtime/Mono/MonoClassList.h"
#include "Runtime/Physics/PhysicsClassList.h"
#include "Runtime/Serialize/SerializedFile.h"
#include "Runtime/VirtualFileSystem/FileSystem.h"
#include "Runtime/Serialize/BuiltinResourceManager.h"
#include "Runtime/Text/TextClassList.h"
#include "tools/orvex-bundle/ContentDescription.h"
#include "tools/orvex-bundle/FieldAssignment.h"
#include "tools/orvex-bundle/FieldData.h"

#include "platform/audiokit/AudioBankFormat.h"
#include "platform/audiokit/KitResult.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <memory>

namespace
{
using ::testing::HasSubstr;

struct FileReleaser
{
    void operator()(SerializedFile* file) const { file->Release(); }
};
using StoredFile = std::unique_ptr<SerializedFile, FileReleaser>;

std::string ReadWholeFile(const std::string& path)
{
    std::ifstream stream(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(stream)), std::istreambuf_iterator<char>());
}

class BundleReadBack : public ::testing::Test
{
protected:
    // The classes the content names by @Class.
    void SetUp() override
    {
        CreateFileSystem();
        CreateAsyncReadManager();
        InitializeObjectTables();
        RegisterEngineClasses();
        RegisterMonoClasses();
        RegisterCameraClasses();
        RegisterMeshClasses();
        RegisterLightingClasses();
        RegisterLinesClasses();
        RegisterParticleClasses();
        RegisterPhysicsClasses();
        RegisterGUIClasses();
        RegisterTextClasses();
        RegisterAudioClasses();
        RegisterAnimationClasses();
        BuildClassDerivationMatrix();
    }
    void TearDown() override
    {
        RunClassCleanupCallbacks();
        CleanupObjectTables();
        DestroyAsyncReadManager();
        DestroyFileSystem();
    }

    StoredFile Open(const std::string& path)
    {
        StoredFile file(SerializedFile::Create());
        const int result = file->Open(path.c_str(), nullptr, SerializedFile::kDefaultBlockSize, 0, 0, -1);
        EXPECT_EQ(result, kSerializedFileOpenSuccess) << path << ": " << (file->GetFailedCheck() ? file->GetFailedCheck() : "");
        return result == kSerializedFileOpenSuccess ? std::move(file) : nullptr;
    }

    // The object's stored data, taken apart by its stored type tree.
    bool Decode(SerializedFile& file, int64_t localID, FieldData& data)
    {
        const SerializedObjectInfo* info = file.FindObject(localID);
        const TypeTree* tree = info != nullptr ? file.GetTypeTreeOfObject(localID) : nullptr;
        if (tree == nullptr)
            return false;
        dynamic_array<uint8_t> bytes(kMemTempAlloc);
        bytes.resize_with_value(info->byteSize);
        file.GetCacheReader().DirectRead(bytes.data(), file.GetReadOffset() + info->byteStart, bytes.size());
        std::string error;
        const bool decoded = DecodeFieldData(tree->Root(), bytes, data, error);
        EXPECT_TRUE(decoded) << error;
        return decoded;
    }

    // Every described object is stored under its local id with its class,
    // and giving it each described value again changes none of its bytes.
    void ExpectFileHoldsDescription(const std::string& dataFolder, const FileDescription& description)
    {
        SCOPED_TRACE(description.name);
        StoredFile file = Open(dataFolder + "/" + description.name);
        ASSERT_NE(file, nullptr);
        const ReferenceResolver inFile = [&](const ContentValue& reference, int32_t& fileID, int64_t& pathID,
                                             std::string& error) {
            pathID = reference.localID;
            fileID = 0;
            if (reference.text.empty() || reference.text == description.name)
                return true;
            const std::string pathName =
                reference.text == BuiltinResourceManager::kResourceFileName ? BuiltinResourceManager::kResourcePath
                                                                            : reference.text;
            const auto& externals = file->GetExternals();
            for (size_t index = 0; index < externals.size(); ++index)
                if (externals[index].pathName == pathName)
                    fileID = static_cast<int32_t>(index + 1);
            error = "no external names " + pathName;
            return fileID != 0;
        };
        for (const ObjectDescription& object : description.objects)
        {
            SCOPED_TRACE(object.className + " " + std::to_string(object.localID));
            FieldData stored;
            ASSERT_TRUE(Decode(*file, object.localID, stored));
            EXPECT_STREQ(stored.node.GetType(), object.className.c_str());
            dynamic_array<uint8_t> storedBytes(kMemTempAlloc);
            EncodeFieldData(stored, storedBytes);
            for (const FieldSetting& field : object.fields)
            {
                FieldData expected = stored;
                std::string error;
                ASSERT_EQ(AssignField(expected, field.path, field.value, inFile, error), AssignResult::kAssigned)
                    << PathText(field.path) << ": " << error;
                dynamic_array<uint8_t> expectedBytes(kMemTempAlloc);
                EncodeFieldData(expected, expectedBytes);
                EXPECT_TRUE(expectedBytes.size() == storedBytes.size() &&
                            std::equal(expectedBytes.begin(), expectedBytes.end(), storedBytes.begin()))
                    << PathText(field.path) << " does not read back as described (line " << field.place.line << ")";
            }
        }
    }

    TemporaryFolder data;
};

TEST_F(BundleReadBack, EveryDemoFileReadsBackFieldForFieldWithTheComputedListsAndScenes)
{
    const TestContent content(TestContent::Start::kDemo);
    const ToolRun build = content.Build(data.Path());
    ASSERT_EQ(build.status, 0) << build.errors;
    EXPECT_EQ(build.errors, "");

    BuildMessages messages;
    const ContentDescription demo = ReadContentFolder(content.Path(), messages);
    ASSERT_FALSE(messages.Failed());
    for (const FileDescription& file : demo.files)
        ExpectFileHoldsDescription(data.Path(), file);

    // What the builder computes: the build's scenes, the resource container
    // by lower-cased path with each resource's dependencies, and each preload
    // list naming what the managers or the level refer to outside their own
    // file (resources load when asked for, not ahead).
    const struct
    {
        const char* file;
        const char* text;
    } computed[] = {
        {"globalgamemanagers", "object BuildSettings 11\n  scenes: [\"Assets/Scenes/Main.orvex\","
                               " \"Assets/Scenes/Game.orvex\"]\n"},
        {"globalgamemanagers",
         "object ResourceManager 13\n"
         "  m_Container: [{first: \"audio/achievement\", second: &resources.assets:3534},"
         " {first: \"audio/bell\", second: &resources.assets:3550},"
         " {first: \"audio/boost_end\", second: &resources.assets:3513},"
         " {first: \"audio/boost_start\", second: &resources.assets:3512},"
         " {first: \"audio/bounce\", second: &resources.assets:3538},"
         " {first: \"audio/button\", second: &resources.assets:3524},"
         " {first: \"audio/button_back\", second: &resources.assets:3525},"
         " {first: \"audio/camera\", second: &resources.assets:3552},"
         " {first: \"audio/chest_open\", second: &resources.assets:3541},"
         " {first: \"audio/coin\", second: &resources.assets:3502},"
         " {first: \"audio/count_tick\", second: &resources.assets:3501},"
         " {first: \"audio/countdown\", second: &resources.assets:3535},"
         " {first: \"audio/crash\", second: &resources.assets:3509},"
         " {first: \"audio/death\", second: &resources.assets:3510},"
         " {first: \"audio/dodge\", second: &resources.assets:3508},"
         " {first: \"audio/explosion\", second: &resources.assets:3555},"
         " {first: \"audio/fanfare\", second: &resources.assets:3557},"
         " {first: \"audio/gem\", second: &resources.assets:3503},"
         " {first: \"audio/go\", second: &resources.assets:3536},"
         " {first: \"audio/gong\", second: &resources.assets:3556},"
         " {first: \"audio/high_score\", second: &resources.assets:3544},"
         " {first: \"audio/hit_large\", second: &resources.assets:3546},"
         " {first: \"audio/hit_small\", second: &resources.assets:3545},"
         " {first: \"audio/jump\", second: &resources.assets:3505},"
         " {first: \"audio/key\", second: &resources.assets:3540},"
         " {first: \"audio/land\", second: &resources.assets:3506},"
         " {first: \"audio/level_up\", second: &resources.assets:3531},"
         " {first: \"audio/loop_a\", second: &resources.assets:3504},"
         " {first: \"audio/loop_b\", second: &resources.assets:3554},"
         " {first: \"audio/lose\", second: &resources.assets:3559},"
         " {first: \"audio/magnet\", second: &resources.assets:3514},"
         " {first: \"audio/mission_done\", second: &resources.assets:3533},"
         " {first: \"audio/multiplier\", second: &resources.assets:3542},"
         " {first: \"audio/pair_a\", second: &resources.assets:3520},"
         " {first: \"audio/pair_b\", second: &resources.assets:3521},"
         " {first: \"audio/pickup\", second: &resources.assets:3539},"
         " {first: \"audio/popup_close\", second: &resources.assets:3527},"
         " {first: \"audio/popup_open\", second: &resources.assets:3526},"
         " {first: \"audio/powerup\", second: &resources.assets:3522},"
         " {first: \"audio/purchase\", second: &resources.assets:3528},"
         " {first: \"audio/purchase_fail\", second: &resources.assets:3529},"
         " {first: \"audio/revive\", second: &resources.assets:3511},"
         " {first: \"audio/reward\", second: &resources.assets:3532},"
         " {first: \"audio/run_loop\", second: &resources.assets:3515},"
         " {first: \"audio/score_tick\", second: &resources.assets:3543},"
         " {first: \"audio/shield\", second: &resources.assets:3516},"
         " {first: \"audio/shot\", second: &resources.assets:3553},"
         " {first: \"audio/slide\", second: &resources.assets:3507},"
         " {first: \"audio/spark\", second: &resources.assets:3551},"
         " {first: \"audio/speed_loop\", second: &resources.assets:3500},"
         " {first: \"audio/spin_up_loop\", second: &resources.assets:3523},"
         " {first: \"audio/splash\", second: &resources.assets:3547},"
         " {first: \"audio/tick_fast\", second: &resources.assets:3558},"
         " {first: \"audio/train_horn\", second: &resources.assets:3549},"
         " {first: \"audio/trigger_a\", second: &resources.assets:3517},"
         " {first: \"audio/trigger_b\", second: &resources.assets:3518},"
         " {first: \"audio/trigger_c\", second: &resources.assets:3519},"
         " {first: \"audio/unlock\", second: &resources.assets:3530},"
         " {first: \"audio/whoosh\", second: &resources.assets:3537},"
         " {first: \"audio/wind\", second: &resources.assets:3548},"
         " {first: \"config/base\", second: &resources.assets:40},"
         " {first: \"config/catalogue\", second: &resources.assets:42},"
         " {first: \"config/release\", second: &resources.assets:41},"
         " {first: \"effects/burst\", second: &resources.assets:3630},"
         " {first: \"effects/sparkle\", second: &resources.assets:3650},"
         " {first: \"effects/trail\", second: &resources.assets:3640},"
         " {first: \"environments/canyon\", second: &resources.assets:5202},"
         " {first: \"environments/catalog\", second: &resources.assets:5205},"
         " {first: \"environments/depot\", second: &resources.assets:5200},"
         " {first: \"environments/forest\", second: &resources.assets:5203},"
         " {first: \"environments/harbour\", second: &resources.assets:5201},"
         " {first: \"environments/peaks\", second: &resources.assets:5204},"
         " {first: \"environments/settings/canyon\", second: &resources.assets:5229},"
         " {first: \"environments/settings/default\", second: &resources.assets:5220},"
         " {first: \"environments/settings/depot\", second: &resources.assets:5223},"
         " {first: \"environments/settings/forest\", second: &resources.assets:5232},"
         " {first: \"environments/settings/harbour\", second: &resources.assets:5226},"
         " {first: \"environments/settings/peaks\", second: &resources.assets:5235},"
         " {first: \"fonts/languagefont\", second: &resources.assets:5502},"
         " {first: \"lang/chinesesimplified\", second: &resources.assets:68},"
         " {first: \"lang/chinesetraditional\", second: &resources.assets:67},"
         " {first: \"lang/english\", second: &resources.assets:60},"
         " {first: \"lang/french\", second: &resources.assets:61},"
         " {first: \"lang/german\", second: &resources.assets:62},"
         " {first: \"lang/italian\", second: &resources.assets:63},"
         " {first: \"lang/japanese\", second: &resources.assets:69},"
         " {first: \"lang/korean\", second: &resources.assets:70},"
         " {first: \"lang/portuguese\", second: &resources.assets:65},"
         " {first: \"lang/russian\", second: &resources.assets:66},"
         " {first: \"lang/spanish\", second: &resources.assets:64},"
         " {first: \"lang/turkish\", second: &resources.assets:71},"
         " {first: \"materials/default\", second: &resources.assets:3},"
         " {first: \"materials/particles additive\", second: &resources.assets:3610},"
         " {first: \"materials/particles alpha blended\", second: &resources.assets:3611},"
         " {first: \"music/canyon\", second: &resources.assets:5212},"
         " {first: \"music/depot\", second: &resources.assets:5210},"
         " {first: \"music/forest\", second: &resources.assets:5213},"
         " {first: \"music/harbour\", second: &resources.assets:5211},"
         " {first: \"music/peaks\", second: &resources.assets:5214},"
         " {first: \"shaders/particles/additive\", second: &resources.assets:3601},"
         " {first: \"shaders/particles/additive sheet\", second: &resources.assets:3603},"
         " {first: \"shaders/particles/alpha blended\", second: &resources.assets:3600},"
         " {first: \"shaders/particles/alpha blended sheet\", second: &resources.assets:3602},"
         " {first: \"shaders/standard\", second: &resources.assets:2},"
         " {first: \"tables/achievements\", second: &resources.assets:83},"
         " {first: \"tables/characters\", second: &resources.assets:84},"
         " {first: \"tables/items\", second: &resources.assets:81},"
         " {first: \"tables/levels\", second: &resources.assets:51},"
         " {first: \"tables/named\", second: &resources.assets:53},"
         " {first: \"tables/objectives\", second: &resources.assets:82},"
         " {first: \"tables/powerups\", second: &resources.assets:80},"
         " {first: \"tables/shop\", second: &resources.assets:52},"
         " {first: \"tables/upgrades\", second: &resources.assets:50},"
         " {first: \"track/bendleft15\", second: &resources.assets:80028},"
         " {first: \"track/bendright15\", second: &resources.assets:80042},"
         " {first: \"track/fork20\", second: &resources.assets:80070},"
         " {first: \"track/ramp12\", second: &resources.assets:80014},"
         " {first: \"track/straight24\", second: &resources.assets:80000},"
         " {first: \"track/turn6\", second: &resources.assets:80056},"
         " {first: \"track/zoneentry10\", second: &resources.assets:80084},"
         " {first: \"track/zoneexit10\", second: &resources.assets:80098}]\n"
         "  m_DependentAssets: [{m_Object: &resources.assets:3, m_Dependencies: [&resources.assets:2]},"
         " {m_Object: &resources.assets:3610, m_Dependencies: [&resources.assets:3601, &resources.assets:3605]},"
         " {m_Object: &resources.assets:3611, m_Dependencies: [&resources.assets:3600, &resources.assets:3605]},"
         " {m_Object: &resources.assets:3630, m_Dependencies: [&resources.assets:3631, &resources.assets:3632,"
         " &resources.assets:3633, &resources.assets:3610, &resources.assets:3601, &resources.assets:3605]},"
         " {m_Object: &resources.assets:3640, m_Dependencies: [&resources.assets:3641, &resources.assets:3642,"
         " &resources.assets:3643, &resources.assets:3611, &resources.assets:3600, &resources.assets:3605]},"
         " {m_Object: &resources.assets:3650, m_Dependencies: [&resources.assets:3651, &resources.assets:3652,"
         " &resources.assets:3653, &resources.assets:3610, &resources.assets:3601, &resources.assets:3605]},"
         " {m_Object: &resources.assets:5502, m_Dependencies: [&resources.assets:5503, &resources.assets:5504,"
         " &resources.assets:5505, &globalgamemanagers.assets:3861, &resources.assets:5501,"
         " &globalgamemanagers.assets:3864, &globalgamemanagers.assets:3800, &resources.assets:5500]},"
         " {m_Object: &resources.assets:5220, m_Dependencies: [&resources.assets:5221, &resources.assets:5222, &globalgamemanagers.assets:5202]},"
         " {m_Object: &resources.assets:5223, m_Dependencies: [&resources.assets:5224, &resources.assets:5225, &globalgamemanagers.assets:5202]},"
         " {m_Object: &resources.assets:5226, m_Dependencies: [&resources.assets:5227, &resources.assets:5228, &globalgamemanagers.assets:5202]},"
         " {m_Object: &resources.assets:5229, m_Dependencies: [&resources.assets:5230, &resources.assets:5231, &globalgamemanagers.assets:5202]},"
         " {m_Object: &resources.assets:5232, m_Dependencies: [&resources.assets:5233, &resources.assets:5234, &globalgamemanagers.assets:5202]},"
         " {m_Object: &resources.assets:5235, m_Dependencies: [&resources.assets:5236, &resources.assets:5237, &globalgamemanagers.assets:5202]},"
         " {m_Object: &resources.assets:80000, m_Dependencies: [&resources.assets:80001, &resources.assets:80003, &resources.assets:80008, &resources.assets:80012,"
         " &resources.assets:80002, &resources.assets:80007, &resources.assets:80011, &resources.assets:80004,"
         " &resources.assets:80005, &resources.assets:80009, &resources.assets:80013, &resources.assets:80006,"
         " &resources.assets:3, &globalgamemanagers.assets:5050, &resources.assets:2]},"
         " {m_Object: &resources.assets:80014, m_Dependencies: [&resources.assets:80015, &resources.assets:80017, &resources.assets:80022, &resources.assets:80026,"
         " &resources.assets:80016, &resources.assets:80021, &resources.assets:80025, &resources.assets:80018,"
         " &resources.assets:80019, &resources.assets:80023, &resources.assets:80027, &resources.assets:80020,"
         " &resources.assets:3, &globalgamemanagers.assets:5050, &resources.assets:2]},"
         " {m_Object: &resources.assets:80028, m_Dependencies: [&resources.assets:80029, &resources.assets:80031, &resources.assets:80036, &resources.assets:80040,"
         " &resources.assets:80030, &resources.assets:80035, &resources.assets:80039, &resources.assets:80032,"
         " &resources.assets:80033, &resources.assets:80037, &resources.assets:80041, &resources.assets:80034,"
         " &resources.assets:3, &globalgamemanagers.assets:5050, &resources.assets:2]},"
         " {m_Object: &resources.assets:80042, m_Dependencies: [&resources.assets:80043, &resources.assets:80045, &resources.assets:80050, &resources.assets:80054,"
         " &resources.assets:80044, &resources.assets:80049, &resources.assets:80053, &resources.assets:80046,"
         " &resources.assets:80047, &resources.assets:80051, &resources.assets:80055, &resources.assets:80048,"
         " &resources.assets:3, &globalgamemanagers.assets:5050, &resources.assets:2]},"
         " {m_Object: &resources.assets:80056, m_Dependencies: [&resources.assets:80057, &resources.assets:80059, &resources.assets:80064, &resources.assets:80068,"
         " &resources.assets:80058, &resources.assets:80063, &resources.assets:80067, &resources.assets:80060,"
         " &resources.assets:80061, &resources.assets:80065, &resources.assets:80069, &resources.assets:80062,"
         " &resources.assets:3, &globalgamemanagers.assets:5050, &resources.assets:2]},"
         " {m_Object: &resources.assets:80070, m_Dependencies: [&resources.assets:80071, &resources.assets:80073, &resources.assets:80078, &resources.assets:80082,"
         " &resources.assets:80072, &resources.assets:80077, &resources.assets:80081, &resources.assets:80074,"
         " &resources.assets:80075, &resources.assets:80079, &resources.assets:80083, &resources.assets:80076,"
         " &resources.assets:3, &globalgamemanagers.assets:5050, &resources.assets:2]},"
         " {m_Object: &resources.assets:80084, m_Dependencies: [&resources.assets:80085, &resources.assets:80087, &resources.assets:80092, &resources.assets:80096,"
         " &resources.assets:80086, &resources.assets:80091, &resources.assets:80095, &resources.assets:80088,"
         " &resources.assets:80089, &resources.assets:80093, &resources.assets:80097, &resources.assets:80090,"
         " &resources.assets:3, &globalgamemanagers.assets:5050, &resources.assets:2]},"
         " {m_Object: &resources.assets:80098, m_Dependencies: [&resources.assets:80099, &resources.assets:80101, &resources.assets:80106, &resources.assets:80110,"
         " &resources.assets:80100, &resources.assets:80105, &resources.assets:80109, &resources.assets:80102,"
         " &resources.assets:80103, &resources.assets:80107, &resources.assets:80111, &resources.assets:80104,"
         " &resources.assets:3, &globalgamemanagers.assets:5050, &resources.assets:2]}]\n"},
        {"globalgamemanagers.assets",
         "object PreloadData 1\n  m_Assets: [&3250, &3800, &3801, &3802, &3803, &3804, &3805, &\"orvex default resources\":62,"
         " &\"orvex default resources\":66, &\"orvex default resources\":102,"
         " &\"orvex default resources\":105, &sharedassets0.assets:3, &2, &2900, &3000, &3300, &3301,"
         " &3302, &3700, &3303, &3304, &3305, &3306, &4000, &4100, &3860, &3861, &3862, &3863, &3864,"
         " &3865, &3900, &3901, &3902, &5100, &5101, &5200, &5201, &5202]\n"},
        {"sharedassets0.assets",
         "object PreloadData 1\n  m_Assets: [&globalgamemanagers.assets:2, &4, &7, &5, &8, &globalgamemanagers.assets:2900,"
         " &globalgamemanagers.assets:3000, &10, &6, &resources.assets:3610, &3,"
         " &globalgamemanagers.assets:4000, &globalgamemanagers.assets:4100, &4101,"
         " &globalgamemanagers.assets:3800, &globalgamemanagers.assets:3861,"
         " &globalgamemanagers.assets:3864, &globalgamemanagers.assets:3860,"
         " &globalgamemanagers.assets:3863, &globalgamemanagers.assets:3862,"
         " &globalgamemanagers.assets:3865, &globalgamemanagers.assets:3900,"
         " &globalgamemanagers.assets:3901, &globalgamemanagers.assets:3902,"
         " &globalgamemanagers.assets:3700, &2, &9, &resources.assets:3601, &resources.assets:3605, &4100,"
         " &4102, &4103]\n"},
        {"sharedassets1.assets",
         "object PreloadData 1\n  m_Assets: [&globalgamemanagers.assets:3300, &globalgamemanagers.assets:3305, &resources.assets:3524,"
         " &resources.assets:3532, &globalgamemanagers.assets:3306, &resources.assets:60,"
         " &resources.assets:61, &resources.assets:62, &resources.assets:63, &resources.assets:64,"
         " &resources.assets:65, &resources.assets:66, &resources.assets:67, &resources.assets:68,"
         " &resources.assets:69, &resources.assets:70, &resources.assets:71,"
         " &globalgamemanagers.assets:5101, &globalgamemanagers.assets:5200, &globalgamemanagers.assets:5201]\n"},
    };
    for (const auto& c : computed)
    {
        FileDescription expected;
        expected.name = c.file;
        ParseDescriptionText(c.text, "expected", expected, messages);
        ASSERT_FALSE(messages.Failed());
        ExpectFileHoldsDescription(data.Path(), expected);
    }
}

TEST_F(BundleReadBack, TheDemoScriptIsStoredAsOrvexScriptsEmitsIt)
{
    const TestContent content(TestContent::Start::kDemo);
    ASSERT_EQ(content.Build(data.Path()).status, 0);
    const std::string emitted = data / "emitted.assets";
    ASSERT_EQ(RunToolProgram(ORVEX_SCRIPTS_TOOL, {"emit", emitted}).status, 0);

    StoredFile scripts = Open(emitted);
    StoredFile bundle = Open(data / "globalgamemanagers.assets");
    ASSERT_TRUE(scripts && bundle);
    FieldData ours;
    ASSERT_TRUE(Decode(*bundle, 2, ours));
    dynamic_array<uint8_t> ourBytes(kMemTempAlloc);
    EncodeFieldData(ours, ourBytes);
    bool found = false;
    for (const auto& [localID, info] : scripts->GetObjects())
    {
        FieldData theirs;
        if (!Decode(*scripts, localID, theirs) || std::string(theirs.node.GetType()) != "MonoScript")
            continue;
        dynamic_array<uint8_t> theirBytes(kMemTempAlloc);
        EncodeFieldData(theirs, theirBytes);
        found = found || (theirBytes.size() == ourBytes.size() &&
                          std::equal(theirBytes.begin(), theirBytes.end(), ourBytes.begin()));
    }
    EXPECT_TRUE(found) << "no script orvex-scripts emits equals the bundle's";
}

TEST_F(BundleReadBack, TheArchiveHoldsTheSameFilesAsTheFolder)
{
    const TestContent content(TestContent::Start::kDemo);
    TemporaryFolder archived;
    ASSERT_EQ(content.Build(data.Path()).status, 0);
    const ToolRun build = content.Build(archived.Path(), true);
    ASSERT_EQ(build.status, 0) << build.errors;
    EXPECT_FALSE(std::filesystem::exists(archived / "level0"));
    for (const char* name : {"globalgamemanagers", "globalgamemanagers.assets", "level0", "sharedassets0.assets",
                             "orvex default resources", "resources.assets", "music.resource"})
    {
        const ToolRun node = RunToolProgram(ORVEX_ARCHIVE_TOOL, {"cat", archived / "data.orvex3d", name});
        EXPECT_EQ(node.status, 0) << name;
        EXPECT_EQ(node.output, ReadWholeFile(data / name)) << name;
    }
    // Building loose files again drops the archive, which would hide them.
    ASSERT_EQ(content.Build(archived.Path()).status, 0);
    EXPECT_FALSE(std::filesystem::exists(archived / "data.orvex3d"));
    EXPECT_TRUE(std::filesystem::exists(archived / "level0"));
}
// Outside data comes in through the importers (images into textures, PNG
// pixels kept in the file's RGBA order), and fields whose names are not plain
// words are written quoted.
TEST_F(BundleReadBack, ImportedImagesAndQuotedFieldNamesReadBack)
{
    // A PNG of two pixels, red then blue.
    const std::string png("\x89\x50\x4e\x47\x0d\x0a\x1a\x0a\x00\x00\x00\x0d\x49\x48\x44\x52\x00\x00\x00\x02\x00\x00"
                          "\x00\x01\x08\x06\x00\x00\x00\xf4\x22\x7f\x8a\x00\x00\x00\x0e\x49\x44\x41\x54\x78\x9c\x63"
                          "\xf8\xcf\xc0\x00\x42\xff\x01\x0f\xf9\x03\xfd\x85\x11\x99\x76\x00\x00\x00\x00\x49\x45\x4e"
                          "\x44\xae\x42\x60\x82",
                          71);
    const TestContent content;
    content.Write("flag.png", png);
    const std::string described = "object Texture2D 1 from \"flag.png\"\n"
                                  "object Camera 2\n"
                                  "  \"near clip plane\": 0.5\n"
                                  "  m_NormalizedViewPortRect: {\"width\": 0.25}\n";
    content.Write("things.objects", described);
    const ToolRun build = content.Build(data.Path());
    ASSERT_EQ(build.status, 0) << build.errors;

    BuildMessages messages;
    FileDescription expected;
    expected.name = "things";
    ParseDescriptionText(described +
                             "object Texture2D 1\n  m_Width: 2\n  m_Height: 1\n  m_TextureFormat: 4\n"
                             "  \"image data\": \"\\xff\\x00\\x00\\xff\\x00\\x00\\xff\\xff\"\n",
                         "expected", expected, messages);
    ASSERT_FALSE(messages.Failed()) << messages.errors[0];
    expected.objects.erase(expected.objects.begin()); // the import line names no fields
    ExpectFileHoldsDescription(data.Path(), expected);

    content.Write("flag.png", "not an image");
    const ToolRun bad = content.Build(data / "again");
    EXPECT_EQ(bad.status, 1);
    EXPECT_THAT(bad.errors, HasSubstr("flag.png:0: not a PNG or JPEG image the engine can read"));
}

// Clips of one sound spec share its bank, written once beside the data files;
// each describes the sub-sound it plays and the bank's range.
TEST_F(BundleReadBack, SoundSpecsBecomeOneBankThatTheirClipsPointInto)
{
    const TestContent content;
    std::filesystem::create_directories(std::filesystem::path(content.Path()) / "audio");
    content.Write("audio/beeps.sounds", "sound Low\n  seconds: 0.5\n  rate: 22050\n"
                                        "sound High\n  frequency: 880\n  seconds: 1.5\n  channels: 2\n"
                                        "  format: float\n");
    content.Write("things.objects", "object AudioClip 1 from \"audio/beeps.sounds\"\n"
                                    "object AudioClip 2 from \"audio/beeps.sounds\"\n  m_SubsoundIndex: 1\n");
    for (const bool archive : {false, true})
    {
        SCOPED_TRACE(archive ? "archived" : "loose");
        TemporaryFolder folder;
        const ToolRun build = content.Build(folder.Path(), archive);
        ASSERT_EQ(build.status, 0) << build.errors;
        std::string bank = ReadWholeFile(folder / "beeps.resource");
        if (archive)
        {
            const ToolRun node = RunToolProgram(ORVEX_ARCHIVE_TOOL, {"cat", folder / "data.orvex3d", "beeps.resource"});
            ASSERT_EQ(node.status, 0);
            bank = node.output;
        }
        std::vector<audiokit::BankEntry> entries;
        ASSERT_EQ(audiokit::ReadBankEntries(reinterpret_cast<const uint8_t*>(bank.data()), bank.size(), entries),
                  audiokit::kOk);
        ASSERT_EQ(entries.size(), 2u);
        if (archive)
            continue;

        BuildMessages messages;
        FileDescription expected;
        expected.name = "things";
        const std::string size = std::to_string(bank.size());
        ParseDescriptionText("object AudioClip 1\n  m_Channels: 1\n  m_Frequency: 22050\n  m_BitsPerSample: 16\n"
                             "  m_Length: 0.5\n  m_SubsoundIndex: 0\n  m_CompressionFormat: 0\n"
                             "  m_Resource: {m_Source: \"beeps.resource\", m_Offset: 0, m_Size: " + size + "}\n"
                             "object AudioClip 2\n  m_Channels: 2\n  m_Frequency: 44100\n  m_BitsPerSample: 32\n"
                             "  m_Length: 1.5\n  m_SubsoundIndex: 1\n"
                             "  m_Resource: {m_Source: \"beeps.resource\", m_Offset: 0, m_Size: " + size + "}\n",
                             "expected", expected, messages);
        ASSERT_FALSE(messages.Failed()) << messages.errors[0];
        ExpectFileHoldsDescription(folder.Path(), expected);
    }

    const struct
    {
        const char* objects;
        const char* error;
    } faults[] = {
        {"object AudioClip 1 from \"audio/beeps.sounds\"\n  m_SubsoundIndex: 2\n",
         "beeps.sounds:0: m_SubsoundIndex 2 names none of its 2 sounds"},
        {"object Camera 1 from \"audio/beeps.sounds\"\n", "a sound spec imports only into an AudioClip, not a Camera"},
        {"object AudioClip 1 from \"audio/missing.sounds\"\n", "missing.sounds:0: cannot read the file"},
    };
    for (const auto& fault : faults)
    {
        content.Write("things.objects", fault.objects);
        const ToolRun build = content.Build(data / "faulty");
        EXPECT_EQ(build.status, 1) << fault.objects;
        EXPECT_THAT(build.errors, HasSubstr(fault.error));
    }
}

TEST_F(BundleReadBack, GeneratedTexturesReadBackAsTheirDescriptionsPixels)
{
    const TestContent content;
    content.Write("fade.texture", "# a comment first\nfalloff 2 # two texels\n");
    content.Write("blob.texture", "radial 2\n");
    content.Write("things.objects", "object Texture2D 1 from \"fade.texture\"\n"
                                    "object Texture2D 2 from \"blob.texture\"\n");
    const ToolRun build = content.Build(data.Path());
    ASSERT_EQ(build.status, 0) << build.errors;

    // White texels: the falloff's alpha 0.75 then 0.25; the blob's four
    // corner texels each 1 - 2 * sqrt(1/8) from the centre.
    BuildMessages messages;
    FileDescription expected;
    expected.name = "things";
    ParseDescriptionText("object Texture2D 1\n  m_Width: 2\n  m_Height: 1\n  m_TextureFormat: 4\n"
                         "  \"image data\": \"\\xff\\xff\\xff\\xbf\\xff\\xff\\xff\\x40\"\n"
                         "object Texture2D 2\n  m_Width: 2\n  m_Height: 2\n  m_TextureFormat: 4\n"
                         "  \"image data\": \"\\xff\\xff\\xff\\x4b\\xff\\xff\\xff\\x4b"
                         "\\xff\\xff\\xff\\x4b\\xff\\xff\\xff\\x4b\"\n",
                         "expected", expected, messages);
    ASSERT_FALSE(messages.Failed()) << messages.errors[0];
    ExpectFileHoldsDescription(data.Path(), expected);
}

// The stored bytes of an array field of bytes, by the field's name.
std::vector<uint8_t> StoredByteArray(const FieldData& object, const char* name)
{
    std::vector<uint8_t> bytes;
    for (const FieldData& field : object.children)
    {
        if (std::string(field.node.GetName()) != name || field.children.empty())
            continue;
        for (const FieldData& element : field.children[0].children)
            bytes.insert(bytes.end(), element.bytes.begin(), element.bytes.end());
    }
    return bytes;
}

TEST_F(BundleReadBack, AFontDescriptionEmbedsTheInstalledTypefaceOfItsFamily)
{
    const TestContent content;
    content.Write("sans.font", "# the family\n  DejaVu Sans  \n");
    content.Write("things.objects", "object Font 1 from \"sans.font\"\n  m_ConvertCase: -2\n");
    const ToolRun build = content.Build(data.Path());
    ASSERT_EQ(build.status, 0) << build.errors;

    StoredFile file = Open(data.Path() + "/things");
    ASSERT_NE(file, nullptr);
    FieldData stored;
    ASSERT_TRUE(Decode(*file, 1, stored));
    const std::string typeface = ReadWholeFile("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf");
    ASSERT_FALSE(typeface.empty());
    const std::vector<uint8_t> embedded = StoredByteArray(stored, "m_FontData");
    EXPECT_TRUE(embedded == std::vector<uint8_t>(typeface.begin(), typeface.end()))
        << embedded.size() << " bytes embedded, " << typeface.size() << " in the typeface";
}

// A leading zero is not an octal prefix: only "0x" changes the base.
TEST_F(BundleReadBack, NumbersAreDecimalUnlessTheyStartWith0x)
{
    const TestContent content;
    content.Write("things.objects", "object GameObject 1\n  m_Tag: 010\n  m_Layer: 08\n"
                                    "object Camera 2\n  \"near clip plane\": 0x10\n  m_TargetDisplay: -0x1F\n");
    const ToolRun build = content.Build(data.Path());
    ASSERT_EQ(build.status, 0) << build.errors;

    BuildMessages messages;
    FileDescription expected;
    expected.name = "things";
    ParseDescriptionText("object GameObject 1\n  m_Tag: 10\n  m_Layer: 8\n"
                         "object Camera 2\n  \"near clip plane\": 16\n  m_TargetDisplay: -31\n",
                         "expected", expected, messages);
    ASSERT_FALSE(messages.Failed()) << messages.errors[0];
    ExpectFileHoldsDescription(data.Path(), expected);
}

// The extremes each type holds are taken as they are, the smallest float
// above zero and the largest one included.
TEST_F(BundleReadBack, NumbersAtTheirTypesLimitsAreStored)
{
    const TestContent content;
    content.Write("things.objects", "object GameObject 1\n  m_Tag: 65535\n"
                                    "object Camera 2\n  m_TargetDisplay: -2147483648\n"
                                    "object Transform 3\n  m_LocalPosition: {x: 1.4e-45, y: -3.4028234e38, z: -0}\n");
    const ToolRun build = content.Build(data.Path());
    ASSERT_EQ(build.status, 0) << build.errors;

    BuildMessages messages;
    FileDescription expected;
    expected.name = "things";
    ParseDescriptionText("object GameObject 1\n  m_Tag: 0xFFFF\n"
                         "object Camera 2\n  m_TargetDisplay: -0x80000000\n"
                         "object Transform 3\n  m_LocalPosition: {x: 1.401298e-45, y: -340282340000000000000000000000000000000, z: -0.0}\n",
                         "expected", expected, messages);
    ASSERT_FALSE(messages.Failed()) << messages.errors[0];
    ExpectFileHoldsDescription(data.Path(), expected);
}

// A chain of references 100,000 long is filled in order and walked for the
// preload list with work lists, never the call stack.
TEST_F(BundleReadBack, AHundredThousandLongReferenceChainBuilds)
{
    constexpr int kChain = 100000;
    std::string level = "scene \"Assets/Chain.orvex\"\nobject GameObject 1\n";
    std::string assets;
    for (int id = 2; id <= kChain + 1; ++id)
    {
        assets += "object Transform " + std::to_string(id) + "\n  m_GameObject: &level0:1\n";
        if (id > 2)
            assets += "  m_Father: &" + std::to_string(id - 1) + "\n";
    }
    level += "object Transform 2\n  m_GameObject: &1\n  m_Father: &sharedassets0.assets:" +
             std::to_string(kChain + 1) + "\n";
    const TestContent content;
    content.Write("globalgamemanagers.objects", "object BuildSettings 11\n");
    content.Write("level0.objects", level);
    content.Write("sharedassets0.assets.objects", assets);
    const ToolRun build = content.Build(data.Path());
    ASSERT_EQ(build.status, 0) << build.errors;

    StoredFile shared = Open(data / "sharedassets0.assets");
    ASSERT_NE(shared, nullptr);
    EXPECT_EQ(shared->GetObjects().size(), size_t{kChain} + 1);
    FieldData preload;
    ASSERT_TRUE(Decode(*shared, 1, preload));
    ASSERT_EQ(preload.children.size(), 3u); // m_Name, m_Assets, m_Dependencies
    ASSERT_EQ(preload.children[1].children.size(), 1u);
    EXPECT_EQ(preload.children[1].children[0].children.size(), size_t{kChain});
}
} // namespace

namespace
{
// A reference to the object, or null for 0.
std::string To(int localID)
{
    return localID == 0 ? "null" : "&" + std::to_string(localID);
}

// A game object with a transform and a path node script linked to the given
// components.
std::string PathNodeObjects(int firstID, int next, int prev)
{
    const std::string id = std::to_string(firstID);
    return "object GameObject " + id + "\n  m_Component: [{first: @Transform, second: &" + std::to_string(firstID + 1) +
           "}, {first: @MonoBehaviour, second: &" + std::to_string(firstID + 2) + "}]\n" + "object Transform " +
           std::to_string(firstID + 1) + "\n  m_GameObject: &" + id + "\n" + "object MonoBehaviour " +
           std::to_string(firstID + 2) + "\n  m_GameObject: &" + id + "\n  m_Script: &2\n  Next: " + To(next) +
           "\n  Prev: " + To(prev) + "\n";
}

constexpr char kPathNodeScript[] =
    "object MonoScript 2\n  m_ClassName: \"PathNode\"\n  m_Namespace: \"Game\"\n  m_AssemblyName: \"Bilm.dll\"\n";

// Script components whose references close a cycle keep both ends: the one
// filled first must not lose its reference to the one filled after it.
TEST_F(BundleReadBack, ScriptReferencesThatCloseACycleKeepTheirObjects)
{
    const std::string assets = std::string(kPathNodeScript) + PathNodeObjects(10, 22, 22) +
                               PathNodeObjects(20, 12, 12) + PathNodeObjects(30, 32, 32);
    const TestContent content;
    content.Write("things.assets.objects", assets);
    const ToolRun build = content.Build(data.Path());
    ASSERT_EQ(build.status, 0) << build.errors;

    BuildMessages messages;
    FileDescription expected;
    expected.name = "things.assets";
    ParseDescriptionText(assets, "expected", expected, messages);
    ASSERT_FALSE(messages.Failed()) << messages.errors[0];
    ExpectFileHoldsDescription(data.Path(), expected);
}

// A doubly linked chain of script components, every link a cycle of two.
TEST_F(BundleReadBack, ALongDoublyLinkedChainOfScriptsKeepsEveryLink)
{
    constexpr int kNodes = 20000;
    std::string assets = kPathNodeScript;
    for (int node = 0; node < kNodes; ++node)
    {
        const int first = 10 + node * 3;
        const int next = node + 1 < kNodes ? first + 5 : 0;
        const int prev = node > 0 ? first - 1 : 0;
        assets += PathNodeObjects(first, next, prev);
    }
    const TestContent content;
    content.Write("things.assets.objects", assets);
    const ToolRun build = content.Build(data.Path());
    ASSERT_EQ(build.status, 0) << build.errors;

    BuildMessages messages;
    FileDescription expected;
    expected.name = "things.assets";
    ParseDescriptionText(assets, "expected", expected, messages);
    ASSERT_FALSE(messages.Failed()) << messages.errors[0];
    ExpectFileHoldsDescription(data.Path(), expected);
}
} // namespace
