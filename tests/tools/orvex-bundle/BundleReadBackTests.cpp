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
        {"globalgamemanagers", "object BuildSettings 11\n  scenes: [\"Assets/Scenes/Main.orvex\"]\n"},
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
         " {first: \"canyonedge_high\", second: &resources.assets:9045},"
         " {first: \"canyonedge_low\", second: &resources.assets:9043},"
         " {first: \"canyonedge_mid\", second: &resources.assets:9044},"
         " {first: \"canyonfar_high\", second: &resources.assets:9054},"
         " {first: \"canyonfar_low\", second: &resources.assets:9052},"
         " {first: \"canyonfar_mid\", second: &resources.assets:9053},"
         " {first: \"canyonfaredge_high\", second: &resources.assets:9057},"
         " {first: \"canyonfaredge_low\", second: &resources.assets:9055},"
         " {first: \"canyonfaredge_mid\", second: &resources.assets:9056},"
         " {first: \"canyonfarlight_high\", second: &resources.assets:9063},"
         " {first: \"canyonfarlight_low\", second: &resources.assets:9061},"
         " {first: \"canyonfarlight_mid\", second: &resources.assets:9062},"
         " {first: \"canyonfarprop_high\", second: &resources.assets:9060},"
         " {first: \"canyonfarprop_low\", second: &resources.assets:9058},"
         " {first: \"canyonfarprop_mid\", second: &resources.assets:9059},"
         " {first: \"canyonlight_high\", second: &resources.assets:9051},"
         " {first: \"canyonlight_low\", second: &resources.assets:9049},"
         " {first: \"canyonlight_mid\", second: &resources.assets:9050},"
         " {first: \"canyonprop_high\", second: &resources.assets:9048},"
         " {first: \"canyonprop_low\", second: &resources.assets:9046},"
         " {first: \"canyonprop_mid\", second: &resources.assets:9047},"
         " {first: \"canyonroad_high\", second: &resources.assets:9042},"
         " {first: \"canyonroad_low\", second: &resources.assets:9040},"
         " {first: \"canyonroad_mid\", second: &resources.assets:9041},"
         " {first: \"characters/character0\", second: &resources.assets:5202},"
         " {first: \"config/base\", second: &resources.assets:40},"
         " {first: \"config/catalogue\", second: &resources.assets:42},"
         " {first: \"config/release\", second: &resources.assets:41},"
         " {first: \"effects/burst\", second: &resources.assets:3630},"
         " {first: \"effects/sparkle\", second: &resources.assets:3650},"
         " {first: \"effects/trail\", second: &resources.assets:3640},"
         " {first: \"environments/area/canyon\", second: &resources.assets:9118},"
         " {first: \"environments/area/depot\", second: &resources.assets:9102},"
         " {first: \"environments/area/forest\", second: &resources.assets:9126},"
         " {first: \"environments/area/harbour\", second: &resources.assets:9110},"
         " {first: \"environments/area/peaks\", second: &resources.assets:9134},"
         " {first: \"environments/canyon\", second: &resources.assets:5402},"
         " {first: \"environments/catalog\", second: &resources.assets:5405},"
         " {first: \"environments/depot\", second: &resources.assets:5400},"
         " {first: \"environments/forest\", second: &resources.assets:5403},"
         " {first: \"environments/harbour\", second: &resources.assets:5401},"
         " {first: \"environments/peaks\", second: &resources.assets:5404},"
         " {first: \"environments/settings/canyon\", second: &resources.assets:5429},"
         " {first: \"environments/settings/default\", second: &resources.assets:5420},"
         " {first: \"environments/settings/depot\", second: &resources.assets:5423},"
         " {first: \"environments/settings/forest\", second: &resources.assets:5432},"
         " {first: \"environments/settings/harbour\", second: &resources.assets:5426},"
         " {first: \"environments/settings/peaks\", second: &resources.assets:5435},"
         " {first: \"environments/start/canyon\", second: &resources.assets:9116},"
         " {first: \"environments/start/depot\", second: &resources.assets:9100},"
         " {first: \"environments/start/forest\", second: &resources.assets:9124},"
         " {first: \"environments/start/harbour\", second: &resources.assets:9108},"
         " {first: \"environments/start/peaks\", second: &resources.assets:9132},"
         " {first: \"fixedfar\", second: &resources.assets:9006},"
         " {first: \"fixedfaralt\", second: &resources.assets:9007},"
         " {first: \"fixedfaredge\", second: &resources.assets:9009},"
         " {first: \"fixedfarlight\", second: &resources.assets:9011},"
         " {first: \"fixedfarprop\", second: &resources.assets:9010},"
         " {first: \"fixedfarroad\", second: &resources.assets:9008},"
         " {first: \"fixednear\", second: &resources.assets:9000},"
         " {first: \"fixednearalt\", second: &resources.assets:9001},"
         " {first: \"fixednearedge\", second: &resources.assets:9003},"
         " {first: \"fixednearlight\", second: &resources.assets:9005},"
         " {first: \"fixednearprop\", second: &resources.assets:9004},"
         " {first: \"fixednearroad\", second: &resources.assets:9002},"
         " {first: \"fonts/languagefont\", second: &resources.assets:5502},"
         " {first: \"harbouredge_high\", second: &resources.assets:9021},"
         " {first: \"harbouredge_low\", second: &resources.assets:9019},"
         " {first: \"harbouredge_mid\", second: &resources.assets:9020},"
         " {first: \"harbourfar_high\", second: &resources.assets:9030},"
         " {first: \"harbourfar_low\", second: &resources.assets:9028},"
         " {first: \"harbourfar_mid\", second: &resources.assets:9029},"
         " {first: \"harbourfaredge_high\", second: &resources.assets:9033},"
         " {first: \"harbourfaredge_low\", second: &resources.assets:9031},"
         " {first: \"harbourfaredge_mid\", second: &resources.assets:9032},"
         " {first: \"harbourfarlight_high\", second: &resources.assets:9039},"
         " {first: \"harbourfarlight_low\", second: &resources.assets:9037},"
         " {first: \"harbourfarlight_mid\", second: &resources.assets:9038},"
         " {first: \"harbourfarprop_high\", second: &resources.assets:9036},"
         " {first: \"harbourfarprop_low\", second: &resources.assets:9034},"
         " {first: \"harbourfarprop_mid\", second: &resources.assets:9035},"
         " {first: \"harbourlight_high\", second: &resources.assets:9027},"
         " {first: \"harbourlight_low\", second: &resources.assets:9025},"
         " {first: \"harbourlight_mid\", second: &resources.assets:9026},"
         " {first: \"harbourprop_high\", second: &resources.assets:9024},"
         " {first: \"harbourprop_low\", second: &resources.assets:9022},"
         " {first: \"harbourprop_mid\", second: &resources.assets:9023},"
         " {first: \"harbourroad_high\", second: &resources.assets:9018},"
         " {first: \"harbourroad_low\", second: &resources.assets:9016},"
         " {first: \"harbourroad_mid\", second: &resources.assets:9017},"
         " {first: \"hazards/droptarget\", second: &resources.assets:11260},"
         " {first: \"hazards/grabber\", second: &resources.assets:11210},"
         " {first: \"hazards/projectile\", second: &resources.assets:17501},"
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
         " {first: \"music/canyon\", second: &resources.assets:5412},"
         " {first: \"music/depot\", second: &resources.assets:5410},"
         " {first: \"music/forest\", second: &resources.assets:5413},"
         " {first: \"music/harbour\", second: &resources.assets:5411},"
         " {first: \"music/peaks\", second: &resources.assets:5414},"
         " {first: \"pickups/boost\", second: &resources.assets:11037},"
         " {first: \"pickups/coin\", second: &resources.assets:11009},"
         " {first: \"pickups/coinbag\", second: &resources.assets:11051},"
         " {first: \"pickups/coinlarge\", second: &resources.assets:11023},"
         " {first: \"pickups/coinmid\", second: &resources.assets:11016},"
         " {first: \"pickups/gem\", second: &resources.assets:11044},"
         " {first: \"pickups/guard\", second: &resources.assets:11058},"
         " {first: \"pickups/magnet\", second: &resources.assets:11030},"
         " {first: \"pickups/mystery\", second: &resources.assets:11065},"
         " {first: \"pickups/scorebonus\", second: &resources.assets:11072},"
         " {first: \"pickups/token\", second: &resources.assets:11079},"
         " {first: \"shaders/particles/additive\", second: &resources.assets:3601},"
         " {first: \"shaders/particles/additive sheet\", second: &resources.assets:3603},"
         " {first: \"shaders/particles/alpha blended\", second: &resources.assets:3600},"
         " {first: \"shaders/particles/alpha blended sheet\", second: &resources.assets:3602},"
         " {first: \"shaders/standard\", second: &resources.assets:2},"
         " {first: \"specialfar\", second: &resources.assets:9014},"
         " {first: \"specialfaralt\", second: &resources.assets:9015},"
         " {first: \"specialnear\", second: &resources.assets:9012},"
         " {first: \"specialnearalt\", second: &resources.assets:9013},"
         " {first: \"tables/achievements\", second: &resources.assets:83},"
         " {first: \"tables/bundles\", second: &resources.assets:4702},"
         " {first: \"tables/characters\", second: &resources.assets:84},"
         " {first: \"tables/items\", second: &resources.assets:81},"
         " {first: \"tables/levels\", second: &resources.assets:51},"
         " {first: \"tables/named\", second: &resources.assets:53},"
         " {first: \"tables/objectives\", second: &resources.assets:82},"
         " {first: \"tables/powerups\", second: &resources.assets:80},"
         " {first: \"tables/shop\", second: &resources.assets:52},"
         " {first: \"tables/upgrades\", second: &resources.assets:50},"
         " {first: \"textures/shadow_blob\", second: &resources.assets:17509},"
         " {first: \"track/env0/t0_0a\", second: &resources.assets:80034},"
         " {first: \"track/env0/t0_0b\", second: &resources.assets:80034},"
         " {first: \"track/env0/t0_0c\", second: &resources.assets:80034},"
         " {first: \"track/env0/t0_0d\", second: &resources.assets:80034},"
         " {first: \"track/env0/t0_10a\", second: &resources.assets:80034},"
         " {first: \"track/env0/t0_11a\", second: &resources.assets:81021},"
         " {first: \"track/env0/t0_12a\", second: &resources.assets:80034},"
         " {first: \"track/env0/t0_13a\", second: &resources.assets:80034},"
         " {first: \"track/env0/t0_14a\", second: &resources.assets:81089},"
         " {first: \"track/env0/t0_14b\", second: &resources.assets:81089},"
         " {first: \"track/env0/t0_15a\", second: &resources.assets:80140},"
         " {first: \"track/env0/t0_15b\", second: &resources.assets:80140},"
         " {first: \"track/env0/t0_15c\", second: &resources.assets:80140},"
         " {first: \"track/env0/t0_15d\", second: &resources.assets:80140},"
         " {first: \"track/env0/t0_16a\", second: &resources.assets:80140},"
         " {first: \"track/env0/t0_17a\", second: &resources.assets:80246},"
         " {first: \"track/env0/t0_18a\", second: &resources.assets:80246},"
         " {first: \"track/env0/t0_19a\", second: &resources.assets:80352},"
         " {first: \"track/env0/t0_19b\", second: &resources.assets:80352},"
         " {first: \"track/env0/t0_20a\", second: &resources.assets:80423},"
         " {first: \"track/env0/t0_21a\", second: &resources.assets:80529},"
         " {first: \"track/env0/t0_22a\", second: &resources.assets:80034},"
         " {first: \"track/env0/t0_22b\", second: &resources.assets:80034},"
         " {first: \"track/env0/t0_23a\", second: &resources.assets:80034},"
         " {first: \"track/env0/t0_24a\", second: &resources.assets:80423},"
         " {first: \"track/env0/t0_24b\", second: &resources.assets:80423},"
         " {first: \"track/env0/t0_25a\", second: &resources.assets:80423},"
         " {first: \"track/env0/t0_26a\", second: &resources.assets:80529},"
         " {first: \"track/env0/t0_26b\", second: &resources.assets:80529},"
         " {first: \"track/env0/t0_27a\", second: &resources.assets:80529},"
         " {first: \"track/env0/t0_28a\", second: &resources.assets:80741},"
         " {first: \"track/env0/t0_29a\", second: &resources.assets:80034},"
         " {first: \"track/env0/t0_30a\", second: &resources.assets:80034},"
         " {first: \"track/env0/t0_31a\", second: &resources.assets:80034},"
         " {first: \"track/env0/t0_32a\", second: &resources.assets:80034},"
         " {first: \"track/env0/t0_33a\", second: &resources.assets:81089},"
         " {first: \"track/env0/t0_34a\", second: &resources.assets:80246},"
         " {first: \"track/env0/t0_35a\", second: &resources.assets:80847},"
         " {first: \"track/env0/t0_36a\", second: &resources.assets:80423},"
         " {first: \"track/env0/t0_37a\", second: &resources.assets:80529},"
         " {first: \"track/env0/t0_38a\", second: &resources.assets:80423},"
         " {first: \"track/env0/t0_38b\", second: &resources.assets:80423},"
         " {first: \"track/env0/t0_39a\", second: &resources.assets:80423},"
         " {first: \"track/env0/t0_40a\", second: &resources.assets:80529},"
         " {first: \"track/env0/t0_40b\", second: &resources.assets:80529},"
         " {first: \"track/env0/t0_41a\", second: &resources.assets:80529},"
         " {first: \"track/env0/t0_42a\", second: &resources.assets:80741},"
         " {first: \"track/env0/t0_43a\", second: &resources.assets:80034},"
         " {first: \"track/env0/t0_43b\", second: &resources.assets:80034},"
         " {first: \"track/env0/t0_43c\", second: &resources.assets:80034},"
         " {first: \"track/env0/t0_44a\", second: &resources.assets:80953},"
         " {first: \"track/env0/t0_45a\", second: &resources.assets:81021},"
         " {first: \"track/env0/t0_46a\", second: &resources.assets:80246},"
         " {first: \"track/env0/t0_47a\", second: &resources.assets:80352},"
         " {first: \"track/env0/t0_47b\", second: &resources.assets:80352},"
         " {first: \"track/env0/t0_48a\", second: &resources.assets:81089},"
         " {first: \"track/env0/t0_48b\", second: &resources.assets:81089},"
         " {first: \"track/env0/t0_49a\", second: &resources.assets:80140},"
         " {first: \"track/env0/t0_49b\", second: &resources.assets:80140},"
         " {first: \"track/env0/t0_54a\", second: &resources.assets:80847},"
         " {first: \"track/env0/t0_55a\", second: &resources.assets:81157},"
         " {first: \"track/env0/t0_5a\", second: &resources.assets:80034},"
         " {first: \"track/env0/t0_5b\", second: &resources.assets:80034},"
         " {first: \"track/env0/t0_6a\", second: &resources.assets:80034},"
         " {first: \"track/env0/t0_6b\", second: &resources.assets:80034},"
         " {first: \"track/env0/t0_7a\", second: &resources.assets:80953},"
         " {first: \"track/env0/t0_8a\", second: &resources.assets:80635},"
         " {first: \"track/env0/t0_8b\", second: &resources.assets:80635},"
         " {first: \"track/env0/t0_9a\", second: &resources.assets:80034},"
         " {first: \"track/env0/t0_9b\", second: &resources.assets:80034},"
         " {first: \"track/env0/t0_9c\", second: &resources.assets:80034},"
         " {first: \"track/env0/t0_9d\", second: &resources.assets:80034},"
         " {first: \"track/env1/t1_0a\", second: &resources.assets:81300},"
         " {first: \"track/env1/t1_100a\", second: &resources.assets:82219},"
         " {first: \"track/env1/t1_101a\", second: &resources.assets:82287},"
         " {first: \"track/env1/t1_104a\", second: &resources.assets:82484},"
         " {first: \"track/env1/t1_105a\", second: &resources.assets:82525},"
         " {first: \"track/env1/t1_106a\", second: &resources.assets:82484},"
         " {first: \"track/env1/t1_107a\", second: &resources.assets:82525},"
         " {first: \"track/env1/t1_108a\", second: &resources.assets:82484},"
         " {first: \"track/env1/t1_108b\", second: &resources.assets:82484},"
         " {first: \"track/env1/t1_109a\", second: &resources.assets:82525},"
         " {first: \"track/env1/t1_109b\", second: &resources.assets:82525},"
         " {first: \"track/env1/t1_10a\", second: &resources.assets:81300},"
         " {first: \"track/env1/t1_110a\", second: &resources.assets:82484},"
         " {first: \"track/env1/t1_110b\", second: &resources.assets:82484},"
         " {first: \"track/env1/t1_111a\", second: &resources.assets:82525},"
         " {first: \"track/env1/t1_111b\", second: &resources.assets:82525},"
         " {first: \"track/env1/t1_112a\", second: &resources.assets:81901},"
         " {first: \"track/env1/t1_112b\", second: &resources.assets:81901},"
         " {first: \"track/env1/t1_113a\", second: &resources.assets:81901},"
         " {first: \"track/env1/t1_114a\", second: &resources.assets:81901},"
         " {first: \"track/env1/t1_115a\", second: &resources.assets:81901},"
         " {first: \"track/env1/t1_116a\", second: &resources.assets:81901},"
         " {first: \"track/env1/t1_11a\", second: &resources.assets:82287},"
         " {first: \"track/env1/t1_124a\", second: &resources.assets:81795},"
         " {first: \"track/env1/t1_125a\", second: &resources.assets:81901},"
         " {first: \"track/env1/t1_126a\", second: &resources.assets:81512},"
         " {first: \"track/env1/t1_127a\", second: &resources.assets:81689},"
         " {first: \"track/env1/t1_14a\", second: &resources.assets:82355},"
         " {first: \"track/env1/t1_15a\", second: &resources.assets:81901},"
         " {first: \"track/env1/t1_17a\", second: &resources.assets:81795},"
         " {first: \"track/env1/t1_18a\", second: &resources.assets:81406},"
         " {first: \"track/env1/t1_20a\", second: &resources.assets:81689},"
         " {first: \"track/env1/t1_21a\", second: &resources.assets:81795},"
         " {first: \"track/env1/t1_24a\", second: &resources.assets:81689},"
         " {first: \"track/env1/t1_25a\", second: &resources.assets:81689},"
         " {first: \"track/env1/t1_26a\", second: &resources.assets:81795},"
         " {first: \"track/env1/t1_27a\", second: &resources.assets:81795},"
         " {first: \"track/env1/t1_285a\", second: &resources.assets:81300},"
         " {first: \"track/env1/t1_286a\", second: &resources.assets:81300},"
         " {first: \"track/env1/t1_42a\", second: &resources.assets:82007},"
         " {first: \"track/env1/t1_43a\", second: &resources.assets:81300},"
         " {first: \"track/env1/t1_44a\", second: &resources.assets:82219},"
         " {first: \"track/env1/t1_45a\", second: &resources.assets:82287},"
         " {first: \"track/env1/t1_46a\", second: &resources.assets:81406},"
         " {first: \"track/env1/t1_48a\", second: &resources.assets:82355},"
         " {first: \"track/env1/t1_49a\", second: &resources.assets:81406},"
         " {first: \"track/env1/t1_50a\", second: &resources.assets:81512},"
         " {first: \"track/env1/t1_51a\", second: &resources.assets:81618},"
         " {first: \"track/env1/t1_52a\", second: &resources.assets:81901},"
         " {first: \"track/env1/t1_53a\", second: &resources.assets:81795},"
         " {first: \"track/env1/t1_54a\", second: &resources.assets:82113},"
         " {first: \"track/env1/t1_55a\", second: &resources.assets:82423},"
         " {first: \"track/env1/t1_56a\", second: &resources.assets:82007},"
         " {first: \"track/env1/t1_57a\", second: &resources.assets:81300},"
         " {first: \"track/env1/t1_58a\", second: &resources.assets:82219},"
         " {first: \"track/env1/t1_59a\", second: &resources.assets:82287},"
         " {first: \"track/env1/t1_5a\", second: &resources.assets:81300},"
         " {first: \"track/env1/t1_5b\", second: &resources.assets:81300},"
         " {first: \"track/env1/t1_60a\", second: &resources.assets:82355},"
         " {first: \"track/env1/t1_61a\", second: &resources.assets:82113},"
         " {first: \"track/env1/t1_62a\", second: &resources.assets:81618},"
         " {first: \"track/env1/t1_63a\", second: &resources.assets:81901},"
         " {first: \"track/env1/t1_64a\", second: &resources.assets:81901},"
         " {first: \"track/env1/t1_64b\", second: &resources.assets:81901},"
         " {first: \"track/env1/t1_68a\", second: &resources.assets:82355},"
         " {first: \"track/env1/t1_6a\", second: &resources.assets:81300},"
         " {first: \"track/env1/t1_6b\", second: &resources.assets:81300},"
         " {first: \"track/env1/t1_71a\", second: &resources.assets:82113},"
         " {first: \"track/env1/t1_74a\", second: &resources.assets:82113},"
         " {first: \"track/env1/t1_75a\", second: &resources.assets:81300},"
         " {first: \"track/env1/t1_76a\", second: &resources.assets:81300},"
         " {first: \"track/env1/t1_77a\", second: &resources.assets:81300},"
         " {first: \"track/env1/t1_78a\", second: &resources.assets:81300},"
         " {first: \"track/env1/t1_79a\", second: &resources.assets:81300},"
         " {first: \"track/env1/t1_7a\", second: &resources.assets:82219},"
         " {first: \"track/env1/t1_80a\", second: &resources.assets:81300},"
         " {first: \"track/env1/t1_81a\", second: &resources.assets:81300},"
         " {first: \"track/env1/t1_82a\", second: &resources.assets:82484},"
         " {first: \"track/env1/t1_83a\", second: &resources.assets:82525},"
         " {first: \"track/env1/t1_84a\", second: &resources.assets:81512},"
         " {first: \"track/env1/t1_85a\", second: &resources.assets:81512},"
         " {first: \"track/env1/t1_86a\", second: &resources.assets:81689},"
         " {first: \"track/env1/t1_87a\", second: &resources.assets:82219},"
         " {first: \"track/env1/t1_88a\", second: &resources.assets:82287},"
         " {first: \"track/env1/t1_91a\", second: &resources.assets:81901},"
         " {first: \"track/env1/t1_92a\", second: &resources.assets:81901},"
         " {first: \"track/env1/t1_93a\", second: &resources.assets:81406},"
         " {first: \"track/env1/t1_94a\", second: &resources.assets:82219},"
         " {first: \"track/env1/t1_95a\", second: &resources.assets:82287},"
         " {first: \"track/env1/t1_96a\", second: &resources.assets:82484},"
         " {first: \"track/env1/t1_97a\", second: &resources.assets:82525},"
         " {first: \"track/env1/t1_98a\", second: &resources.assets:82219},"
         " {first: \"track/env1/t1_99a\", second: &resources.assets:82287},"
         " {first: \"track/env1/t1_9a\", second: &resources.assets:81300},"
         " {first: \"track/env2/t2_0a\", second: &resources.assets:82566},"
         " {first: \"track/env2/t2_100a\", second: &resources.assets:83485},"
         " {first: \"track/env2/t2_101a\", second: &resources.assets:83553},"
         " {first: \"track/env2/t2_108a\", second: &resources.assets:82672},"
         " {first: \"track/env2/t2_108b\", second: &resources.assets:82672},"
         " {first: \"track/env2/t2_109a\", second: &resources.assets:83061},"
         " {first: \"track/env2/t2_10a\", second: &resources.assets:82566},"
         " {first: \"track/env2/t2_110a\", second: &resources.assets:82672},"
         " {first: \"track/env2/t2_111a\", second: &resources.assets:82672},"
         " {first: \"track/env2/t2_112a\", second: &resources.assets:82778},"
         " {first: \"track/env2/t2_113a\", second: &resources.assets:82778},"
         " {first: \"track/env2/t2_113b\", second: &resources.assets:82778},"
         " {first: \"track/env2/t2_114a\", second: &resources.assets:83167},"
         " {first: \"track/env2/t2_115a\", second: &resources.assets:83167},"
         " {first: \"track/env2/t2_116a\", second: &resources.assets:83167},"
         " {first: \"track/env2/t2_119a\", second: &resources.assets:82884},"
         " {first: \"track/env2/t2_120a\", second: &resources.assets:83167},"
         " {first: \"track/env2/t2_123a\", second: &resources.assets:83167},"
         " {first: \"track/env2/t2_124a\", second: &resources.assets:82778},"
         " {first: \"track/env2/t2_125a\", second: &resources.assets:82884},"
         " {first: \"track/env2/t2_125b\", second: &resources.assets:82884},"
         " {first: \"track/env2/t2_126a\", second: &resources.assets:82955},"
         " {first: \"track/env2/t2_127a\", second: &resources.assets:83167},"
         " {first: \"track/env2/t2_128a\", second: &resources.assets:83167},"
         " {first: \"track/env2/t2_129a\", second: &resources.assets:83167},"
         " {first: \"track/env2/t2_138a\", second: &resources.assets:82566},"
         " {first: \"track/env2/t2_139a\", second: &resources.assets:83061},"
         " {first: \"track/env2/t2_140a\", second: &resources.assets:82672},"
         " {first: \"track/env2/t2_141a\", second: &resources.assets:82566},"
         " {first: \"track/env2/t2_142a\", second: &resources.assets:83750},"
         " {first: \"track/env2/t2_143a\", second: &resources.assets:82884},"
         " {first: \"track/env2/t2_145a\", second: &resources.assets:83167},"
         " {first: \"track/env2/t2_146a\", second: &resources.assets:83167},"
         " {first: \"track/env2/t2_147a\", second: &resources.assets:83485},"
         " {first: \"track/env2/t2_148a\", second: &resources.assets:83553},"
         " {first: \"track/env2/t2_149a\", second: &resources.assets:83621},"
         " {first: \"track/env2/t2_153a\", second: &resources.assets:82778},"
         " {first: \"track/env2/t2_155a\", second: &resources.assets:83273},"
         " {first: \"track/env2/t2_156a\", second: &resources.assets:83379},"
         " {first: \"track/env2/t2_157a\", second: &resources.assets:83167},"
         " {first: \"track/env2/t2_158a\", second: &resources.assets:83167},"
         " {first: \"track/env2/t2_159a\", second: &resources.assets:83167},"
         " {first: \"track/env2/t2_160a\", second: &resources.assets:82566},"
         " {first: \"track/env2/t2_161a\", second: &resources.assets:83485},"
         " {first: \"track/env2/t2_163a\", second: &resources.assets:83553},"
         " {first: \"track/env2/t2_164a\", second: &resources.assets:82955},"
         " {first: \"track/env2/t2_165a\", second: &resources.assets:83621},"
         " {first: \"track/env2/t2_168a\", second: &resources.assets:82566},"
         " {first: \"track/env2/t2_169a\", second: &resources.assets:83167},"
         " {first: \"track/env2/t2_170a\", second: &resources.assets:82778},"
         " {first: \"track/env2/t2_171a\", second: &resources.assets:82955},"
         " {first: \"track/env2/t2_172a\", second: &resources.assets:83061},"
         " {first: \"track/env2/t2_173a\", second: &resources.assets:82672},"
         " {first: \"track/env2/t2_174a\", second: &resources.assets:83485},"
         " {first: \"track/env2/t2_175a\", second: &resources.assets:83553},"
         " {first: \"track/env2/t2_176a\", second: &resources.assets:83621},"
         " {first: \"track/env2/t2_177a\", second: &resources.assets:83750},"
         " {first: \"track/env2/t2_178a\", second: &resources.assets:83791},"
         " {first: \"track/env2/t2_179a\", second: &resources.assets:82672},"
         " {first: \"track/env2/t2_180a\", second: &resources.assets:83273},"
         " {first: \"track/env2/t2_181a\", second: &resources.assets:83379},"
         " {first: \"track/env2/t2_285a\", second: &resources.assets:82566},"
         " {first: \"track/env2/t2_286a\", second: &resources.assets:82566},"
         " {first: \"track/env2/t2_52a\", second: &resources.assets:82672},"
         " {first: \"track/env2/t2_53a\", second: &resources.assets:83167},"
         " {first: \"track/env2/t2_55a\", second: &resources.assets:83689},"
         " {first: \"track/env2/t2_68a\", second: &resources.assets:83621},"
         " {first: \"track/env2/t2_71a\", second: &resources.assets:83379},"
         " {first: \"track/env2/t2_74a\", second: &resources.assets:83379},"
         " {first: \"track/env2/t2_98a\", second: &resources.assets:83485},"
         " {first: \"track/env2/t2_99a\", second: &resources.assets:83553},"
         " {first: \"track/env2/t2_9a\", second: &resources.assets:82566},"
         " {first: \"track/models/canyon_bendleft\", second: &resources.assets:83750},"
         " {first: \"track/models/canyon_bendright\", second: &resources.assets:83791},"
         " {first: \"track/models/canyon_block\", second: &resources.assets:82884},"
         " {first: \"track/models/canyon_entry\", second: &resources.assets:83273},"
         " {first: \"track/models/canyon_exit\", second: &resources.assets:83379},"
         " {first: \"track/models/canyon_fork\", second: &resources.assets:83621},"
         " {first: \"track/models/canyon_jump\", second: &resources.assets:82672},"
         " {first: \"track/models/canyon_leftlane\", second: &resources.assets:82955},"
         " {first: \"track/models/canyon_pillars\", second: &resources.assets:83167},"
         " {first: \"track/models/canyon_plain\", second: &resources.assets:82566},"
         " {first: \"track/models/canyon_rightlane\", second: &resources.assets:83061},"
         " {first: \"track/models/canyon_slide\", second: &resources.assets:82778},"
         " {first: \"track/models/canyon_switch\", second: &resources.assets:83689},"
         " {first: \"track/models/canyon_turnleft\", second: &resources.assets:83485},"
         " {first: \"track/models/canyon_turnright\", second: &resources.assets:83553},"
         " {first: \"track/models/depot_bendleft\", second: &resources.assets:81218},"
         " {first: \"track/models/depot_bendright\", second: &resources.assets:81259},"
         " {first: \"track/models/depot_block\", second: &resources.assets:80352},"
         " {first: \"track/models/depot_entry\", second: &resources.assets:80741},"
         " {first: \"track/models/depot_exit\", second: &resources.assets:80847},"
         " {first: \"track/models/depot_fork\", second: &resources.assets:81089},"
         " {first: \"track/models/depot_jump\", second: &resources.assets:80140},"
         " {first: \"track/models/depot_leftlane\", second: &resources.assets:80423},"
         " {first: \"track/models/depot_pillars\", second: &resources.assets:80635},"
         " {first: \"track/models/depot_plain\", second: &resources.assets:80034},"
         " {first: \"track/models/depot_rightlane\", second: &resources.assets:80529},"
         " {first: \"track/models/depot_slide\", second: &resources.assets:80246},"
         " {first: \"track/models/depot_switch\", second: &resources.assets:81157},"
         " {first: \"track/models/depot_turnleft\", second: &resources.assets:80953},"
         " {first: \"track/models/depot_turnright\", second: &resources.assets:81021},"
         " {first: \"track/models/forest_bendleft\", second: &resources.assets:85016},"
         " {first: \"track/models/forest_bendright\", second: &resources.assets:85057},"
         " {first: \"track/models/forest_block\", second: &resources.assets:84150},"
         " {first: \"track/models/forest_entry\", second: &resources.assets:84539},"
         " {first: \"track/models/forest_exit\", second: &resources.assets:84645},"
         " {first: \"track/models/forest_fork\", second: &resources.assets:84887},"
         " {first: \"track/models/forest_jump\", second: &resources.assets:83938},"
         " {first: \"track/models/forest_leftlane\", second: &resources.assets:84221},"
         " {first: \"track/models/forest_pillars\", second: &resources.assets:84433},"
         " {first: \"track/models/forest_plain\", second: &resources.assets:83832},"
         " {first: \"track/models/forest_rightlane\", second: &resources.assets:84327},"
         " {first: \"track/models/forest_slide\", second: &resources.assets:84044},"
         " {first: \"track/models/forest_switch\", second: &resources.assets:84955},"
         " {first: \"track/models/forest_turnleft\", second: &resources.assets:84751},"
         " {first: \"track/models/forest_turnright\", second: &resources.assets:84819},"
         " {first: \"track/models/harbour_bendleft\", second: &resources.assets:82484},"
         " {first: \"track/models/harbour_bendright\", second: &resources.assets:82525},"
         " {first: \"track/models/harbour_block\", second: &resources.assets:81618},"
         " {first: \"track/models/harbour_entry\", second: &resources.assets:82007},"
         " {first: \"track/models/harbour_exit\", second: &resources.assets:82113},"
         " {first: \"track/models/harbour_fork\", second: &resources.assets:82355},"
         " {first: \"track/models/harbour_jump\", second: &resources.assets:81406},"
         " {first: \"track/models/harbour_leftlane\", second: &resources.assets:81689},"
         " {first: \"track/models/harbour_pillars\", second: &resources.assets:81901},"
         " {first: \"track/models/harbour_plain\", second: &resources.assets:81300},"
         " {first: \"track/models/harbour_rightlane\", second: &resources.assets:81795},"
         " {first: \"track/models/harbour_slide\", second: &resources.assets:81512},"
         " {first: \"track/models/harbour_switch\", second: &resources.assets:82423},"
         " {first: \"track/models/harbour_turnleft\", second: &resources.assets:82219},"
         " {first: \"track/models/harbour_turnright\", second: &resources.assets:82287},"
         " {first: \"track/models/peaks_bendleft\", second: &resources.assets:86282},"
         " {first: \"track/models/peaks_bendright\", second: &resources.assets:86323},"
         " {first: \"track/models/peaks_block\", second: &resources.assets:85416},"
         " {first: \"track/models/peaks_entry\", second: &resources.assets:85805},"
         " {first: \"track/models/peaks_exit\", second: &resources.assets:85911},"
         " {first: \"track/models/peaks_fork\", second: &resources.assets:86153},"
         " {first: \"track/models/peaks_jump\", second: &resources.assets:85204},"
         " {first: \"track/models/peaks_leftlane\", second: &resources.assets:85487},"
         " {first: \"track/models/peaks_pillars\", second: &resources.assets:85699},"
         " {first: \"track/models/peaks_plain\", second: &resources.assets:85098},"
         " {first: \"track/models/peaks_rightlane\", second: &resources.assets:85593},"
         " {first: \"track/models/peaks_slide\", second: &resources.assets:85310},"
         " {first: \"track/models/peaks_switch\", second: &resources.assets:86221},"
         " {first: \"track/models/peaks_turnleft\", second: &resources.assets:86017},"
         " {first: \"track/models/peaks_turnright\", second: &resources.assets:86085},"
         " {first: \"track/models/special_plain\", second: &resources.assets:86364},"
         " {first: \"track/models/special_transition\", second: &resources.assets:86470},"
         " {first: \"track/props/crate\", second: &resources.assets:80027},"
         " {first: \"track/special/ts_281a\", second: &resources.assets:86364},"
         " {first: \"track/special/ts_282a\", second: &resources.assets:86364},"
         " {first: \"track/special/ts_283a\", second: &resources.assets:86470},"
         " {first: \"track/special/ts_284a\", second: &resources.assets:86470},"
         " {first: \"track/special/ts_69a\", second: &resources.assets:86364},"
         " {first: \"track/special/ts_70a\", second: &resources.assets:86364},"
         " {first: \"track/special/ts_72a\", second: &resources.assets:86364},"
         " {first: \"track/special/ts_73a\", second: &resources.assets:86364},"
         " {first: \"track/t3_0a\", second: &resources.assets:83832},"
         " {first: \"track/t3_108a\", second: &resources.assets:84327},"
         " {first: \"track/t3_109a\", second: &resources.assets:83938},"
         " {first: \"track/t3_10a\", second: &resources.assets:83832},"
         " {first: \"track/t3_110a\", second: &resources.assets:83938},"
         " {first: \"track/t3_111a\", second: &resources.assets:84044},"
         " {first: \"track/t3_112a\", second: &resources.assets:84433},"
         " {first: \"track/t3_113a\", second: &resources.assets:84221},"
         " {first: \"track/t3_115a\", second: &resources.assets:83938},"
         " {first: \"track/t3_115b\", second: &resources.assets:83938},"
         " {first: \"track/t3_119a\", second: &resources.assets:84433},"
         " {first: \"track/t3_120a\", second: &resources.assets:84433},"
         " {first: \"track/t3_123a\", second: &resources.assets:84433},"
         " {first: \"track/t3_183a\", second: &resources.assets:83832},"
         " {first: \"track/t3_184a\", second: &resources.assets:84751},"
         " {first: \"track/t3_185a\", second: &resources.assets:84819},"
         " {first: \"track/t3_186a\", second: &resources.assets:84751},"
         " {first: \"track/t3_187a\", second: &resources.assets:84819},"
         " {first: \"track/t3_188a\", second: &resources.assets:83938},"
         " {first: \"track/t3_189a\", second: &resources.assets:84327},"
         " {first: \"track/t3_190a\", second: &resources.assets:84887},"
         " {first: \"track/t3_191a\", second: &resources.assets:84539},"
         " {first: \"track/t3_192a\", second: &resources.assets:84645},"
         " {first: \"track/t3_193a\", second: &resources.assets:85016},"
         " {first: \"track/t3_194a\", second: &resources.assets:85057},"
         " {first: \"track/t3_196a\", second: &resources.assets:85016},"
         " {first: \"track/t3_197a\", second: &resources.assets:85057},"
         " {first: \"track/t3_198a\", second: &resources.assets:85016},"
         " {first: \"track/t3_199a\", second: &resources.assets:85057},"
         " {first: \"track/t3_200a\", second: &resources.assets:84150},"
         " {first: \"track/t3_201a\", second: &resources.assets:83832},"
         " {first: \"track/t3_202a\", second: &resources.assets:85016},"
         " {first: \"track/t3_203a\", second: &resources.assets:83832},"
         " {first: \"track/t3_204a\", second: &resources.assets:85016},"
         " {first: \"track/t3_205a\", second: &resources.assets:85057},"
         " {first: \"track/t3_206a\", second: &resources.assets:85016},"
         " {first: \"track/t3_207a\", second: &resources.assets:85057},"
         " {first: \"track/t3_208a\", second: &resources.assets:85016},"
         " {first: \"track/t3_209a\", second: &resources.assets:85057},"
         " {first: \"track/t3_210a\", second: &resources.assets:85016},"
         " {first: \"track/t3_211a\", second: &resources.assets:85057},"
         " {first: \"track/t3_212a\", second: &resources.assets:85016},"
         " {first: \"track/t3_213a\", second: &resources.assets:85057},"
         " {first: \"track/t3_214a\", second: &resources.assets:85016},"
         " {first: \"track/t3_215a\", second: &resources.assets:85057},"
         " {first: \"track/t3_216a\", second: &resources.assets:84887},"
         " {first: \"track/t3_217a\", second: &resources.assets:84044},"
         " {first: \"track/t3_219a\", second: &resources.assets:83938},"
         " {first: \"track/t3_219b\", second: &resources.assets:83938},"
         " {first: \"track/t3_222a\", second: &resources.assets:85016},"
         " {first: \"track/t3_223a\", second: &resources.assets:85057},"
         " {first: \"track/t3_224a\", second: &resources.assets:85016},"
         " {first: \"track/t3_225a\", second: &resources.assets:85057},"
         " {first: \"track/t3_226a\", second: &resources.assets:85016},"
         " {first: \"track/t3_227a\", second: &resources.assets:85057},"
         " {first: \"track/t3_228a\", second: &resources.assets:84751},"
         " {first: \"track/t3_229a\", second: &resources.assets:84819},"
         " {first: \"track/t3_230a\", second: &resources.assets:84751},"
         " {first: \"track/t3_231a\", second: &resources.assets:84819},"
         " {first: \"track/t3_232a\", second: &resources.assets:84751},"
         " {first: \"track/t3_233a\", second: &resources.assets:84819},"
         " {first: \"track/t3_234a\", second: &resources.assets:84751},"
         " {first: \"track/t3_235a\", second: &resources.assets:84819},"
         " {first: \"track/t3_236a\", second: &resources.assets:85016},"
         " {first: \"track/t3_237a\", second: &resources.assets:85016},"
         " {first: \"track/t3_238a\", second: &resources.assets:84433},"
         " {first: \"track/t3_239a\", second: &resources.assets:84433},"
         " {first: \"track/t3_240a\", second: &resources.assets:84433},"
         " {first: \"track/t3_241a\", second: &resources.assets:84044},"
         " {first: \"track/t3_243a\", second: &resources.assets:83832},"
         " {first: \"track/t3_244a\", second: &resources.assets:83832},"
         " {first: \"track/t3_245a\", second: &resources.assets:84751},"
         " {first: \"track/t3_246a\", second: &resources.assets:84819},"
         " {first: \"track/t3_247a\", second: &resources.assets:84751},"
         " {first: \"track/t3_248a\", second: &resources.assets:84819},"
         " {first: \"track/t3_249a\", second: &resources.assets:84751},"
         " {first: \"track/t3_250a\", second: &resources.assets:84819},"
         " {first: \"track/t3_251a\", second: &resources.assets:84044},"
         " {first: \"track/t3_252a\", second: &resources.assets:84433},"
         " {first: \"track/t3_253a\", second: &resources.assets:84887},"
         " {first: \"track/t3_254a\", second: &resources.assets:84539},"
         " {first: \"track/t3_255a\", second: &resources.assets:84645},"
         " {first: \"track/t3_256a\", second: &resources.assets:85016},"
         " {first: \"track/t3_257a\", second: &resources.assets:84221},"
         " {first: \"track/t3_257b\", second: &resources.assets:84221},"
         " {first: \"track/t3_258a\", second: &resources.assets:84221},"
         " {first: \"track/t3_259a\", second: &resources.assets:85057},"
         " {first: \"track/t3_260a\", second: &resources.assets:84327},"
         " {first: \"track/t3_260b\", second: &resources.assets:84327},"
         " {first: \"track/t3_261a\", second: &resources.assets:84327},"
         " {first: \"track/t3_262a\", second: &resources.assets:85016},"
         " {first: \"track/t3_263a\", second: &resources.assets:85057},"
         " {first: \"track/t3_264a\", second: &resources.assets:85016},"
         " {first: \"track/t3_265a\", second: &resources.assets:85057},"
         " {first: \"track/t3_266a\", second: &resources.assets:85016},"
         " {first: \"track/t3_267a\", second: &resources.assets:85057},"
         " {first: \"track/t3_268a\", second: &resources.assets:85016},"
         " {first: \"track/t3_269a\", second: &resources.assets:84433},"
         " {first: \"track/t3_270a\", second: &resources.assets:84433},"
         " {first: \"track/t3_271a\", second: &resources.assets:84433},"
         " {first: \"track/t3_272a\", second: &resources.assets:85057},"
         " {first: \"track/t3_273a\", second: &resources.assets:85016},"
         " {first: \"track/t3_279a\", second: &resources.assets:84150},"
         " {first: \"track/t3_280a\", second: &resources.assets:84433},"
         " {first: \"track/t3_285a\", second: &resources.assets:83832},"
         " {first: \"track/t3_286a\", second: &resources.assets:83832},"
         " {first: \"track/t3_51a\", second: &resources.assets:85016},"
         " {first: \"track/t3_55a\", second: &resources.assets:84955},"
         " {first: \"track/t3_68a\", second: &resources.assets:84887},"
         " {first: \"track/t3_71a\", second: &resources.assets:84645},"
         " {first: \"track/t3_74a\", second: &resources.assets:84645},"
         " {first: \"track/t4_0a\", second: &resources.assets:85098},"
         " {first: \"track/t4_100a\", second: &resources.assets:86017},"
         " {first: \"track/t4_101a\", second: &resources.assets:86085},"
         " {first: \"track/t4_102a\", second: &resources.assets:86017},"
         " {first: \"track/t4_103a\", second: &resources.assets:86085},"
         " {first: \"track/t4_108a\", second: &resources.assets:85204},"
         " {first: \"track/t4_108b\", second: &resources.assets:85204},"
         " {first: \"track/t4_109a\", second: &resources.assets:85204},"
         " {first: \"track/t4_109b\", second: &resources.assets:85204},"
         " {first: \"track/t4_10a\", second: &resources.assets:85098},"
         " {first: \"track/t4_110a\", second: &resources.assets:85310},"
         " {first: \"track/t4_110b\", second: &resources.assets:85310},"
         " {first: \"track/t4_111a\", second: &resources.assets:85416},"
         " {first: \"track/t4_111b\", second: &resources.assets:85416},"
         " {first: \"track/t4_112a\", second: &resources.assets:85699},"
         " {first: \"track/t4_112b\", second: &resources.assets:85699},"
         " {first: \"track/t4_113a\", second: &resources.assets:85204},"
         " {first: \"track/t4_113b\", second: &resources.assets:85204},"
         " {first: \"track/t4_114a\", second: &resources.assets:85310},"
         " {first: \"track/t4_115a\", second: &resources.assets:85416},"
         " {first: \"track/t4_116a\", second: &resources.assets:85699},"
         " {first: \"track/t4_117a\", second: &resources.assets:85699},"
         " {first: \"track/t4_118a\", second: &resources.assets:85699},"
         " {first: \"track/t4_11a\", second: &resources.assets:86085},"
         " {first: \"track/t4_121a\", second: &resources.assets:85699},"
         " {first: \"track/t4_122a\", second: &resources.assets:85699},"
         " {first: \"track/t4_124a\", second: &resources.assets:85699},"
         " {first: \"track/t4_125a\", second: &resources.assets:85699},"
         " {first: \"track/t4_126a\", second: &resources.assets:85699},"
         " {first: \"track/t4_127a\", second: &resources.assets:85699},"
         " {first: \"track/t4_131a\", second: &resources.assets:85699},"
         " {first: \"track/t4_132a\", second: &resources.assets:85416},"
         " {first: \"track/t4_14a\", second: &resources.assets:86153},"
         " {first: \"track/t4_15a\", second: &resources.assets:85487},"
         " {first: \"track/t4_17a\", second: &resources.assets:85593},"
         " {first: \"track/t4_18a\", second: &resources.assets:85310},"
         " {first: \"track/t4_18b\", second: &resources.assets:85310},"
         " {first: \"track/t4_1a\", second: &resources.assets:85098},"
         " {first: \"track/t4_20a\", second: &resources.assets:85487},"
         " {first: \"track/t4_21a\", second: &resources.assets:85593},"
         " {first: \"track/t4_24a\", second: &resources.assets:85487},"
         " {first: \"track/t4_25a\", second: &resources.assets:85487},"
         " {first: \"track/t4_26a\", second: &resources.assets:85593},"
         " {first: \"track/t4_274a\", second: &resources.assets:86282},"
         " {first: \"track/t4_275a\", second: &resources.assets:86323},"
         " {first: \"track/t4_276a\", second: &resources.assets:85593},"
         " {first: \"track/t4_276b\", second: &resources.assets:85593},"
         " {first: \"track/t4_277a\", second: &resources.assets:86282},"
         " {first: \"track/t4_278a\", second: &resources.assets:86323},"
         " {first: \"track/t4_27a\", second: &resources.assets:85593},"
         " {first: \"track/t4_285a\", second: &resources.assets:85098},"
         " {first: \"track/t4_286a\", second: &resources.assets:85098},"
         " {first: \"track/t4_2a\", second: &resources.assets:85098},"
         " {first: \"track/t4_3a\", second: &resources.assets:85098},"
         " {first: \"track/t4_42a\", second: &resources.assets:85805},"
         " {first: \"track/t4_43a\", second: &resources.assets:85098},"
         " {first: \"track/t4_44a\", second: &resources.assets:86017},"
         " {first: \"track/t4_45a\", second: &resources.assets:86085},"
         " {first: \"track/t4_46a\", second: &resources.assets:85593},"
         " {first: \"track/t4_48a\", second: &resources.assets:86153},"
         " {first: \"track/t4_49a\", second: &resources.assets:85204},"
         " {first: \"track/t4_4a\", second: &resources.assets:85098},"
         " {first: \"track/t4_51a\", second: &resources.assets:85487},"
         " {first: \"track/t4_51b\", second: &resources.assets:85487},"
         " {first: \"track/t4_53a\", second: &resources.assets:85310},"
         " {first: \"track/t4_54a\", second: &resources.assets:85911},"
         " {first: \"track/t4_55a\", second: &resources.assets:86221},"
         " {first: \"track/t4_56a\", second: &resources.assets:85805},"
         " {first: \"track/t4_57a\", second: &resources.assets:85098},"
         " {first: \"track/t4_58a\", second: &resources.assets:86017},"
         " {first: \"track/t4_59a\", second: &resources.assets:86085},"
         " {first: \"track/t4_5a\", second: &resources.assets:85098},"
         " {first: \"track/t4_5b\", second: &resources.assets:85098},"
         " {first: \"track/t4_60a\", second: &resources.assets:86153},"
         " {first: \"track/t4_61a\", second: &resources.assets:85911},"
         " {first: \"track/t4_62a\", second: &resources.assets:85310},"
         " {first: \"track/t4_63a\", second: &resources.assets:85098},"
         " {first: \"track/t4_64a\", second: &resources.assets:85098},"
         " {first: \"track/t4_65a\", second: &resources.assets:85487},"
         " {first: \"track/t4_66a\", second: &resources.assets:85310},"
         " {first: \"track/t4_67a\", second: &resources.assets:85204},"
         " {first: \"track/t4_68a\", second: &resources.assets:86153},"
         " {first: \"track/t4_6a\", second: &resources.assets:85098},"
         " {first: \"track/t4_6b\", second: &resources.assets:85098},"
         " {first: \"track/t4_71a\", second: &resources.assets:85911},"
         " {first: \"track/t4_74a\", second: &resources.assets:85911},"
         " {first: \"track/t4_7a\", second: &resources.assets:86017},"
         " {first: \"track/t4_81a\", second: &resources.assets:85098},"
         " {first: \"track/t4_82a\", second: &resources.assets:85699},"
         " {first: \"track/t4_82b\", second: &resources.assets:85699},"
         " {first: \"track/t4_83a\", second: &resources.assets:85699},"
         " {first: \"track/t4_83b\", second: &resources.assets:85699},"
         " {first: \"track/t4_84a\", second: &resources.assets:85204},"
         " {first: \"track/t4_93a\", second: &resources.assets:85204},"
         " {first: \"track/t4_94a\", second: &resources.assets:85699},"
         " {first: \"track/t4_94b\", second: &resources.assets:85699},"
         " {first: \"track/t4_95a\", second: &resources.assets:85699},"
         " {first: \"track/t4_95b\", second: &resources.assets:85699},"
         " {first: \"track/t4_98a\", second: &resources.assets:86017},"
         " {first: \"track/t4_99a\", second: &resources.assets:86085},"
         " {first: \"track/t4_9a\", second: &resources.assets:85098},"
         " {first: \"track/trackpiece\", second: &resources.assets:80002},"
         " {first: \"ui/atlas-fallback/atlaspack/hud_xhd_large\", second: &resources.assets:11587},"
         " {first: \"ui/atlas-fallback/atlaspack/menu_xhd_large\", second: &resources.assets:11582},"
         " {first: \"ui/atlas-fallback/atlaspack/popup_xhd_large\", second: &resources.assets:11592},"
         " {first: \"ui/atlases/hud_hd\", second: &resources.assets:11547},"
         " {first: \"ui/atlases/hud_hd_wide\", second: &resources.assets:11552},"
         " {first: \"ui/atlases/hud_sd\", second: &resources.assets:11542},"
         " {first: \"ui/atlases/hud_xhd\", second: &resources.assets:11557},"
         " {first: \"ui/atlases/menu_hd\", second: &resources.assets:11527},"
         " {first: \"ui/atlases/menu_hd_wide\", second: &resources.assets:11532},"
         " {first: \"ui/atlases/menu_sd\", second: &resources.assets:11522},"
         " {first: \"ui/atlases/menu_xhd\", second: &resources.assets:11537},"
         " {first: \"ui/atlases/popup_hd\", second: &resources.assets:11567},"
         " {first: \"ui/atlases/popup_hd_wide\", second: &resources.assets:11572},"
         " {first: \"ui/atlases/popup_sd\", second: &resources.assets:11562},"
         " {first: \"ui/atlases/popup_xhd\", second: &resources.assets:11577},"
         " {first: \"ui/backdrop\", second: &resources.assets:6190},"
         " {first: \"ui/cards/consumablecard\", second: &resources.assets:18038},"
         " {first: \"ui/cards/powerupcard\", second: &resources.assets:18000},"
         " {first: \"ui/cards/upgradecard\", second: &resources.assets:18084},"
         " {first: \"ui/parts/atlaspackprompt\", second: &resources.assets:6151},"
         " {first: \"ui/parts/challengescreen\", second: &resources.assets:6121},"
         " {first: \"ui/parts/confirmdialog\", second: &resources.assets:6139},"
         " {first: \"ui/parts/contentlistscreen\", second: &resources.assets:6136},"
         " {first: \"ui/parts/downloadfailedpanel\", second: &resources.assets:6160},"
         " {first: \"ui/parts/environmentdownloadpanel\", second: &resources.assets:6157},"
         " {first: \"ui/parts/environmentpackprompt\", second: &resources.assets:6148},"
         " {first: \"ui/parts/gameoverscreen\", second: &resources.assets:6109},"
         " {first: \"ui/parts/hubscreen\", second: &resources.assets:6103},"
         " {first: \"ui/parts/languagepackprompt\", second: &resources.assets:6154},"
         " {first: \"ui/parts/leaderboardscreen\", second: &resources.assets:6130},"
         " {first: \"ui/parts/messagepopup\", second: &resources.assets:6142},"
         " {first: \"ui/parts/noticepopup\", second: &resources.assets:6145},"
         " {first: \"ui/parts/notifypanel\", second: &resources.assets:6163},"
         " {first: \"ui/parts/optionsscreen\", second: &resources.assets:6124},"
         " {first: \"ui/parts/pausescreen\", second: &resources.assets:6118},"
         " {first: \"ui/parts/prizepickscreen\", second: &resources.assets:6133},"
         " {first: \"ui/parts/runhud\", second: &resources.assets:6112},"
         " {first: \"ui/parts/statsscreen\", second: &resources.assets:6127},"
         " {first: \"ui/parts/statusbar\", second: &resources.assets:6100},"
         " {first: \"ui/parts/storetabscreen\", second: &resources.assets:6115},"
         " {first: \"ui/parts/titlescreen\", second: &resources.assets:6106},"
         " {first: \"ui/resident\", second: &resources.assets:11500},"
         " {first: \"versions/bundles\", second: &resources.assets:4701},"
         " {first: \"versions/content\", second: &resources.assets:4700}]\n"
         "  m_DependentAssets: [{m_Object: &resources.assets:3, m_Dependencies: [&resources.assets:2]},"
         " {m_Object: &resources.assets:3610, m_Dependencies: [&resources.assets:3601, &resources.assets:3605]},"
         " {m_Object: &resources.assets:3611, m_Dependencies: [&resources.assets:3600, &resources.assets:3605]},"
         " {m_Object: &resources.assets:3630, m_Dependencies: [&resources.assets:3631, &resources.assets:3632, &resources.assets:3633, &resources.assets:3610, &resources.assets:3601, &resources.assets:3605]},"
         " {m_Object: &resources.assets:3640, m_Dependencies: [&resources.assets:3641, &resources.assets:3642, &resources.assets:3643, &resources.assets:3611, &resources.assets:3600, &resources.assets:3605]},"
         " {m_Object: &resources.assets:3650, m_Dependencies: [&resources.assets:3651, &resources.assets:3652, &resources.assets:3653, &resources.assets:3610, &resources.assets:3601, &resources.assets:3605]},"
         " {m_Object: &resources.assets:5502, m_Dependencies: [&resources.assets:5503, &resources.assets:5504, &resources.assets:5505, &globalgamemanagers.assets:3861, &resources.assets:5501, &globalgamemanagers.assets:3864, &globalgamemanagers.assets:3800, &resources.assets:5500]},"
         " {m_Object: &resources.assets:5202, m_Dependencies: [&resources.assets:5203, &resources.assets:5204, &resources.assets:5205, &resources.assets:5241, &resources.assets:5246, &resources.assets:5261, &resources.assets:5271, &resources.assets:5281, &resources.assets:5291, &resources.assets:9501, &resources.assets:5210, &resources.assets:5211, &resources.assets:5212, &resources.assets:5213, &resources.assets:5214, &resources.assets:5215, &resources.assets:5216, &resources.assets:5217, &resources.assets:5218, &resources.assets:5219, &resources.assets:5220, &resources.assets:5221, &resources.assets:5222, &resources.assets:5223, &resources.assets:5224, &resources.assets:5225, &resources.assets:5226, &resources.assets:5227, &resources.assets:5228, &resources.assets:5229, &resources.assets:5230, &resources.assets:5231, &resources.assets:5232, &resources.assets:5233, &resources.assets:5234, &resources.assets:5235, &resources.assets:5236, &resources.assets:5237, &resources.assets:5238, &resources.assets:11300, &globalgamemanagers.assets:5132, &resources.assets:9502, &resources.assets:5240, &resources.assets:5245, &resources.assets:5260, &resources.assets:5263, &resources.assets:5270, &resources.assets:5273, &resources.assets:5280, &resources.assets:5283, &resources.assets:5290, &resources.assets:5293, &resources.assets:9500, &resources.assets:5201, &resources.assets:5242, &resources.assets:5243, &resources.assets:5247, &resources.assets:5248, &resources.assets:5262, &resources.assets:5272, &resources.assets:5282, &resources.assets:5292, &resources.assets:80000, &resources.assets:5200, &resources.assets:5264, &resources.assets:5265, &resources.assets:5274, &resources.assets:5275, &resources.assets:5284, &resources.assets:5285, &resources.assets:5294, &resources.assets:5295]},"
         " {m_Object: &resources.assets:5420, m_Dependencies: [&resources.assets:5421, &resources.assets:5422, &globalgamemanagers.assets:5202]},"
         " {m_Object: &resources.assets:5423, m_Dependencies: [&resources.assets:5424, &resources.assets:5425, &globalgamemanagers.assets:5202]},"
         " {m_Object: &resources.assets:5426, m_Dependencies: [&resources.assets:5427, &resources.assets:5428, &globalgamemanagers.assets:5202]},"
         " {m_Object: &resources.assets:5429, m_Dependencies: [&resources.assets:5430, &resources.assets:5431, &globalgamemanagers.assets:5202]},"
         " {m_Object: &resources.assets:5432, m_Dependencies: [&resources.assets:5433, &resources.assets:5434, &globalgamemanagers.assets:5202]},"
         " {m_Object: &resources.assets:5435, m_Dependencies: [&resources.assets:5436, &resources.assets:5437, &globalgamemanagers.assets:5202]},"
         " {m_Object: &resources.assets:6100, m_Dependencies: [&resources.assets:6101, &resources.assets:6102, &globalgamemanagers.assets:6001]},"
         " {m_Object: &resources.assets:6103, m_Dependencies: [&resources.assets:6104, &resources.assets:6105, &resources.assets:8011, &resources.assets:8016, &resources.assets:8021, &resources.assets:8026, &resources.assets:8031, &resources.assets:8036, &globalgamemanagers.assets:6002, &resources.assets:8010, &resources.assets:8015, &resources.assets:8020, &resources.assets:8025, &resources.assets:8030, &resources.assets:8035, &resources.assets:8012, &resources.assets:8013, &resources.assets:8014, &resources.assets:8017, &resources.assets:8018, &resources.assets:8019, &resources.assets:8022, &resources.assets:8023, &resources.assets:8024, &resources.assets:8027, &resources.assets:8028, &resources.assets:8029, &resources.assets:8032, &resources.assets:8033, &resources.assets:8034, &resources.assets:8037, &resources.assets:8038, &resources.assets:8039, &globalgamemanagers.assets:3862, &resources.assets:5504, &globalgamemanagers.assets:7518, &resources.assets:5502, &globalgamemanagers.assets:3861, &resources.assets:5501, &resources.assets:5503, &resources.assets:5505, &globalgamemanagers.assets:3800, &resources.assets:5500, &globalgamemanagers.assets:3864]},"
         " {m_Object: &resources.assets:6106, m_Dependencies: [&resources.assets:6107, &resources.assets:6108, &resources.assets:8001, &resources.assets:8006, &globalgamemanagers.assets:6003, &resources.assets:8000, &resources.assets:8005, &resources.assets:8002, &resources.assets:8003, &resources.assets:8004, &resources.assets:8007, &resources.assets:8008, &resources.assets:8009, &globalgamemanagers.assets:3862, &resources.assets:5504, &globalgamemanagers.assets:7518, &resources.assets:5502, &globalgamemanagers.assets:3861, &resources.assets:5501, &resources.assets:5503, &resources.assets:5505, &globalgamemanagers.assets:3800, &resources.assets:5500, &globalgamemanagers.assets:3864]},"
         " {m_Object: &resources.assets:6109, m_Dependencies: [&resources.assets:6110, &resources.assets:6111, &resources.assets:8501, &resources.assets:8503, &resources.assets:8506, &resources.assets:8509, &resources.assets:8513, &resources.assets:8518, &resources.assets:8522, &globalgamemanagers.assets:6004, &resources.assets:8500, &resources.assets:8502, &resources.assets:8505, &resources.assets:8508, &resources.assets:8521, &resources.assets:8512, &resources.assets:8517, &resources.assets:8511, &resources.assets:8504, &resources.assets:8507, &resources.assets:8514, &resources.assets:8515, &resources.assets:8519, &resources.assets:8520, &resources.assets:14510, &resources.assets:8510, &globalgamemanagers.assets:7512, &globalgamemanagers.assets:8500, &globalgamemanagers.assets:7518, &globalgamemanagers.assets:3862, &resources.assets:5504, &resources.assets:5502, &globalgamemanagers.assets:3861, &resources.assets:5501, &resources.assets:5503, &resources.assets:5505, &globalgamemanagers.assets:3800, &resources.assets:5500, &globalgamemanagers.assets:3864]},"
         " {m_Object: &resources.assets:6112, m_Dependencies: [&resources.assets:6113, &resources.assets:6114, &resources.assets:7501, &resources.assets:7504, &resources.assets:7507, &resources.assets:7512, &resources.assets:7533, &resources.assets:7611, &resources.assets:11101, &resources.assets:14001, &resources.assets:14041, &resources.assets:14045, &resources.assets:14054, &resources.assets:14064, &resources.assets:14307, &resources.assets:14315, &globalgamemanagers.assets:6005, &resources.assets:7505, &resources.assets:7502, &resources.assets:7506, &resources.assets:7531, &resources.assets:11103, &resources.assets:7605, &resources.assets:7648, &resources.assets:14002, &resources.assets:14046, &resources.assets:14047, &resources.assets:14052, &resources.assets:14314, &resources.assets:14317, &resources.assets:14321, &resources.assets:14408, &resources.assets:14418, &resources.assets:14428, &resources.assets:14438, &resources.assets:14309, &resources.assets:14448, &resources.assets:14458, &resources.assets:14468, &resources.assets:14478, &resources.assets:14488, &resources.assets:14084, &resources.assets:14090, &resources.assets:14093, &resources.assets:14302, &resources.assets:14303, &resources.assets:14305, &resources.assets:14327, &resources.assets:14324, &resources.assets:14313, &resources.assets:14055, &resources.assets:14066, &resources.assets:14072, &resources.assets:14078, &resources.assets:14081, &resources.assets:14042, &resources.assets:7500, &resources.assets:7503, &resources.assets:7511, &resources.assets:7514, &resources.assets:7517, &resources.assets:7520, &resources.assets:7523, &resources.assets:7529, &resources.assets:7532, &resources.assets:7535, &resources.assets:7538, &resources.assets:7586, &resources.assets:7591, &resources.assets:7596, &resources.assets:7601, &resources.assets:7610, &resources.assets:7613, &resources.assets:11100, &resources.assets:11111, &resources.assets:11121, &resources.assets:11131, &resources.assets:11141, &resources.assets:11161, &resources.assets:11181, &resources.assets:14000, &resources.assets:14005, &resources.assets:14008, &resources.assets:14021, &resources.assets:14025, &resources.assets:14027, &resources.assets:14031, &resources.assets:14035, &resources.assets:14351, &resources.assets:14359, &resources.assets:14367, &resources.assets:14375, &resources.assets:14383, &resources.assets:14391, &resources.assets:14399, &resources.assets:14040, &resources.assets:14044, &resources.assets:14048, &resources.assets:14051, &resources.assets:14053, &resources.assets:14057, &resources.assets:14060, &resources.assets:14063, &resources.assets:14306, &resources.assets:14407, &resources.assets:14417, &resources.assets:14427, &resources.assets:14437, &resources.assets:14447, &resources.assets:14457, &resources.assets:14467, &resources.assets:14477, &resources.assets:14487, &resources.assets:14312, &resources.assets:14083, &resources.assets:14323, &resources.assets:14320, &globalgamemanagers.assets:3865, &resources.assets:5505, &resources.assets:7508, &resources.assets:7509, &resources.assets:7510, &globalgamemanagers.assets:7500, &resources.assets:7522, &resources.assets:7518, &resources.assets:7521, &resources.assets:7515, &globalgamemanagers.assets:11002, &resources.assets:11112, &resources.assets:11132, &resources.assets:11172, &resources.assets:11151, &globalgamemanagers.assets:7502, &resources.assets:7534, &resources.assets:7584, &resources.assets:7585, &resources.assets:7590, &resources.assets:7595, &resources.assets:7600, &globalgamemanagers.assets:7505, &resources.assets:7644, &resources.assets:7647, &globalgamemanagers.assets:7506, &resources.assets:14100, &resources.assets:14112, &resources.assets:14124, &resources.assets:14136, &resources.assets:14148, &resources.assets:14160, &resources.assets:14172, &resources.assets:14184, &resources.assets:14196, &resources.assets:14208, &resources.assets:14010, &resources.assets:14350, &resources.assets:14358, &resources.assets:14366, &resources.assets:14374, &resources.assets:14382, &resources.assets:14390, &resources.assets:14398, &resources.assets:14029, &resources.assets:14033, &resources.assets:14036, &globalgamemanagers.assets:7517, &resources.assets:14049, &resources.assets:14050, &resources.assets:14316, &resources.assets:14319, &resources.assets:14406, &resources.assets:14416, &resources.assets:14426, &resources.assets:14436, &resources.assets:14308, &resources.assets:14446, &resources.assets:14456, &resources.assets:14466, &resources.assets:14476, &resources.assets:14486, &resources.assets:14082, &resources.assets:14088, &resources.assets:14091, &globalgamemanagers.assets:3862, &resources.assets:5504, &resources.assets:14300, &resources.assets:14304, &resources.assets:14325, &resources.assets:14322, &resources.assets:14311, &resources.assets:14065, &resources.assets:14068, &resources.assets:14071, &resources.assets:14077, &resources.assets:14080, &resources.assets:14070, &globalgamemanagers.assets:7515, &resources.assets:14074, &resources.assets:14076, &resources.assets:14079, &resources.assets:7513, &resources.assets:7516, &resources.assets:7519, &resources.assets:7526, &resources.assets:7528, &resources.assets:7537, &resources.assets:7540, &resources.assets:7552, &resources.assets:7564, &resources.assets:7576, &resources.assets:7579, &resources.assets:7582, &resources.assets:7588, &resources.assets:7593, &resources.assets:7612, &resources.assets:7615, &resources.assets:7623, &resources.assets:7631, &resources.assets:11102, &resources.assets:11110, &resources.assets:11120, &resources.assets:11130, &resources.assets:11140, &resources.assets:11160, &resources.assets:11171, &resources.assets:11180, &resources.assets:14003, &resources.assets:14004, &resources.assets:14101, &resources.assets:14113, &resources.assets:14125, &resources.assets:14137, &resources.assets:14149, &resources.assets:14011, &resources.assets:14007, &resources.assets:14161, &resources.assets:14173, &resources.assets:14185, &resources.assets:14197, &resources.assets:14209, &resources.assets:14020, &resources.assets:14024, &resources.assets:14026, &resources.assets:14030, &resources.assets:14034, &resources.assets:14353, &resources.assets:14356, &resources.assets:14361, &resources.assets:14364, &resources.assets:14369, &resources.assets:14372, &resources.assets:14377, &resources.assets:14380, &resources.assets:14385, &resources.assets:14388, &resources.assets:14393, &resources.assets:14396, &resources.assets:14401, &resources.assets:14404, &resources.assets:14043, &resources.assets:14056, &resources.assets:14059, &resources.assets:14410, &resources.assets:14413, &resources.assets:14420, &resources.assets:14423, &resources.assets:14430, &resources.assets:14433, &resources.assets:14440, &resources.assets:14443, &resources.assets:14450, &resources.assets:14453, &resources.assets:14460, &resources.assets:14463, &resources.assets:14470, &resources.assets:14473, &resources.assets:14480, &resources.assets:14483, &resources.assets:14490, &resources.assets:14493, &resources.assets:14086, &resources.assets:14089, &resources.assets:14092, &resources.assets:14326, &resources.assets:14301, &resources.assets:5502, &globalgamemanagers.assets:3864, &globalgamemanagers.assets:7518, &resources.assets:7524, &globalgamemanagers.assets:7514, &resources.assets:11170, &resources.assets:11150, &resources.assets:7536, &globalgamemanagers.assets:7503, &resources.assets:7539, &resources.assets:7551, &resources.assets:7563, &resources.assets:7550, &resources.assets:7562, &resources.assets:7574, &resources.assets:7577, &resources.assets:7580, &resources.assets:7583, &resources.assets:7597, &resources.assets:7598, &resources.assets:7599, &resources.assets:7602, &resources.assets:7603, &resources.assets:7604, &resources.assets:7638, &globalgamemanagers.assets:7516, &resources.assets:7645, &resources.assets:14102, &resources.assets:14103, &resources.assets:14104, &resources.assets:14114, &resources.assets:14115, &resources.assets:14116, &resources.assets:14126, &resources.assets:14127, &resources.assets:14128, &resources.assets:14138, &resources.assets:14139, &resources.assets:14140, &resources.assets:14150, &resources.assets:14151, &resources.assets:14152, &resources.assets:14162, &resources.assets:14163, &resources.assets:14164, &resources.assets:14174, &resources.assets:14175, &resources.assets:14176, &resources.assets:14186, &resources.assets:14187, &resources.assets:14188, &resources.assets:14198, &resources.assets:14199, &resources.assets:14200, &resources.assets:14210, &resources.assets:14211, &resources.assets:14212, &resources.assets:3610, &resources.assets:14318, &resources.assets:14310, &resources.assets:14094, &resources.assets:14095, &globalgamemanagers.assets:3861, &resources.assets:5501, &resources.assets:14067, &resources.assets:14073, &resources.assets:7525, &resources.assets:7530, &resources.assets:7542, &resources.assets:7545, &resources.assets:7549, &resources.assets:7554, &resources.assets:7557, &resources.assets:7561, &resources.assets:7566, &resources.assets:7569, &resources.assets:7573, &resources.assets:7575, &resources.assets:7578, &resources.assets:7581, &resources.assets:7587, &resources.assets:7592, &resources.assets:7614, &resources.assets:7617, &resources.assets:7620, &resources.assets:7639, &resources.assets:7646, &resources.assets:7622, &resources.assets:7625, &resources.assets:7628, &resources.assets:7630, &resources.assets:7633, &resources.assets:7636, &globalgamemanagers.assets:3860, &resources.assets:11122, &resources.assets:11142, &resources.assets:11162, &resources.assets:14106, &resources.assets:14110, &resources.assets:14118, &resources.assets:14122, &resources.assets:14130, &resources.assets:14134, &resources.assets:14142, &resources.assets:14146, &resources.assets:14154, &resources.assets:14158, &resources.assets:14013, &resources.assets:14016, &resources.assets:14166, &resources.assets:14170, &resources.assets:14178, &resources.assets:14182, &resources.assets:14190, &resources.assets:14194, &resources.assets:14202, &resources.assets:14206, &resources.assets:14214, &resources.assets:14218, &resources.assets:14022, &resources.assets:14023, &resources.assets:14028, &resources.assets:14032, &resources.assets:14352, &resources.assets:14355, &resources.assets:14360, &resources.assets:14363, &resources.assets:14368, &resources.assets:14371, &resources.assets:14376, &resources.assets:14379, &resources.assets:14384, &resources.assets:14387, &resources.assets:14392, &resources.assets:14395, &resources.assets:14400, &resources.assets:14403, &resources.assets:14058, &resources.assets:14061, &resources.assets:14062, &resources.assets:14409, &resources.assets:14412, &resources.assets:14419, &resources.assets:14422, &resources.assets:14429, &resources.assets:14432, &resources.assets:14439, &resources.assets:14442, &resources.assets:14449, &resources.assets:14452, &resources.assets:14459, &resources.assets:14462, &resources.assets:14469, &resources.assets:14472, &resources.assets:14479, &resources.assets:14482, &resources.assets:14489, &resources.assets:14492, &resources.assets:14085, &resources.assets:5503, &globalgamemanagers.assets:7501, &resources.assets:7547, &resources.assets:7559, &resources.assets:7571, &resources.assets:7548, &resources.assets:7560, &resources.assets:7572, &resources.assets:7643, &globalgamemanagers.assets:7507, &resources.assets:14108, &resources.assets:14120, &resources.assets:14132, &resources.assets:14144, &resources.assets:14156, &resources.assets:14168, &resources.assets:14180, &resources.assets:14192, &resources.assets:14204, &resources.assets:14216, &resources.assets:3601, &resources.assets:3605, &globalgamemanagers.assets:3800, &resources.assets:5500, &resources.assets:14069, &resources.assets:14075, &resources.assets:7527, &globalgamemanagers.assets:7519, &resources.assets:7541, &resources.assets:7544, &resources.assets:7553, &resources.assets:7556, &resources.assets:7565, &resources.assets:7568, &resources.assets:7589, &resources.assets:7606, &resources.assets:7607, &resources.assets:7594, &resources.assets:7608, &resources.assets:7609, &resources.assets:7616, &resources.assets:7619, &resources.assets:7641, &resources.assets:7624, &resources.assets:7627, &resources.assets:7632, &resources.assets:7635, &resources.assets:14105, &resources.assets:14109, &resources.assets:14117, &resources.assets:14121, &resources.assets:14129, &resources.assets:14133, &resources.assets:14141, &resources.assets:14145, &resources.assets:14153, &resources.assets:14157, &resources.assets:14012, &resources.assets:14015, &resources.assets:14165, &resources.assets:14169, &resources.assets:14177, &resources.assets:14181, &resources.assets:14189, &resources.assets:14193, &resources.assets:14201, &resources.assets:14205, &resources.assets:14213, &resources.assets:14217, &resources.assets:11311, &resources.assets:14354, &resources.assets:14357, &resources.assets:14362, &resources.assets:14365, &resources.assets:14370, &resources.assets:14373, &resources.assets:14378, &resources.assets:14381, &resources.assets:14386, &resources.assets:14389, &resources.assets:14394, &resources.assets:14397, &resources.assets:14402, &resources.assets:14405, &globalgamemanagers.assets:14000, &resources.assets:14411, &resources.assets:14414, &resources.assets:14415, &resources.assets:14421, &resources.assets:14424, &resources.assets:14425, &resources.assets:14431, &resources.assets:14434, &resources.assets:14435, &resources.assets:14441, &resources.assets:14444, &resources.assets:14445, &resources.assets:14451, &resources.assets:14454, &resources.assets:14455, &resources.assets:14461, &resources.assets:14464, &resources.assets:14465, &resources.assets:14471, &resources.assets:14474, &resources.assets:14475, &resources.assets:14481, &resources.assets:14484, &resources.assets:14485, &resources.assets:14491, &resources.assets:14494, &resources.assets:14495, &resources.assets:14087, &globalgamemanagers.assets:7504, &resources.assets:7546, &resources.assets:7558, &resources.assets:7570, &resources.assets:14107, &resources.assets:14119, &resources.assets:14131, &resources.assets:14143, &resources.assets:14155, &resources.assets:14167, &resources.assets:14179, &resources.assets:14191, &resources.assets:14203, &resources.assets:14215, &resources.assets:7543, &resources.assets:7555, &resources.assets:7567, &resources.assets:7618, &resources.assets:7621, &resources.assets:7649, &resources.assets:7650, &resources.assets:7640, &resources.assets:7626, &resources.assets:7651, &resources.assets:7652, &resources.assets:7629, &resources.assets:7634, &resources.assets:7637, &resources.assets:14111, &resources.assets:14123, &resources.assets:14135, &resources.assets:14147, &resources.assets:14159, &resources.assets:14014, &resources.assets:14017, &resources.assets:14171, &resources.assets:14183, &resources.assets:14195, &resources.assets:14207, &resources.assets:14219, &resources.assets:7642]},"
         " {m_Object: &resources.assets:6115, m_Dependencies: [&resources.assets:6116, &resources.assets:6117, &resources.assets:8041, &resources.assets:8066, &resources.assets:8091, &resources.assets:8116, &resources.assets:8141, &resources.assets:8143, &resources.assets:8145, &resources.assets:8147, &globalgamemanagers.assets:6006, &resources.assets:8140, &resources.assets:8142, &resources.assets:8144, &resources.assets:8146, &resources.assets:8040, &resources.assets:8065, &resources.assets:8090, &resources.assets:8115, &resources.assets:8045, &resources.assets:8048, &resources.assets:8051, &resources.assets:8054, &resources.assets:8057, &resources.assets:8060, &resources.assets:8063, &resources.assets:8070, &resources.assets:8073, &resources.assets:8076, &resources.assets:8079, &resources.assets:8082, &resources.assets:8085, &resources.assets:8088, &resources.assets:8095, &resources.assets:8098, &resources.assets:8101, &resources.assets:8104, &resources.assets:8107, &resources.assets:8110, &resources.assets:8113, &resources.assets:8120, &resources.assets:8123, &resources.assets:8126, &resources.assets:8129, &resources.assets:8132, &resources.assets:8135, &resources.assets:8138, &resources.assets:18078, &resources.assets:18139, &resources.assets:18082, &resources.assets:18076, &resources.assets:18137, &resources.assets:18080, &resources.assets:8042, &resources.assets:8043, &resources.assets:8067, &resources.assets:8068, &resources.assets:8092, &resources.assets:8093, &resources.assets:8117, &resources.assets:8118, &resources.assets:8044, &resources.assets:8047, &resources.assets:8050, &resources.assets:8053, &resources.assets:8056, &resources.assets:8059, &resources.assets:8062, &resources.assets:8069, &resources.assets:8072, &resources.assets:8075, &resources.assets:8078, &resources.assets:8081, &resources.assets:8084, &resources.assets:8087, &resources.assets:8094, &resources.assets:8097, &resources.assets:8100, &resources.assets:8103, &resources.assets:8106, &resources.assets:8109, &resources.assets:8112, &resources.assets:8119, &resources.assets:8122, &resources.assets:8125, &resources.assets:8128, &resources.assets:8131, &resources.assets:8134, &resources.assets:8137, &resources.assets:18077, &resources.assets:18138, &resources.assets:18081, &globalgamemanagers.assets:8004, &globalgamemanagers.assets:8002, &globalgamemanagers.assets:8003, &globalgamemanagers.assets:7518, &resources.assets:8046, &resources.assets:8049, &resources.assets:8052, &resources.assets:8055, &resources.assets:8058, &resources.assets:8061, &resources.assets:8064, &resources.assets:8071, &resources.assets:8074, &resources.assets:8077, &resources.assets:8080, &resources.assets:8083, &resources.assets:8086, &resources.assets:8089, &resources.assets:8096, &resources.assets:8099, &resources.assets:8102, &resources.assets:8105, &resources.assets:8108, &resources.assets:8111, &resources.assets:8114, &resources.assets:8121, &resources.assets:8124, &resources.assets:8127, &resources.assets:8130, &resources.assets:8133, &resources.assets:8136, &resources.assets:8139, &resources.assets:18079, &resources.assets:18140, &resources.assets:18083, &globalgamemanagers.assets:3862, &resources.assets:5504, &globalgamemanagers.assets:18001, &resources.assets:5502, &globalgamemanagers.assets:3861, &resources.assets:5501, &resources.assets:5503, &resources.assets:5505, &globalgamemanagers.assets:3800, &resources.assets:5500, &globalgamemanagers.assets:3864]},"
         " {m_Object: &resources.assets:6118, m_Dependencies: [&resources.assets:6119, &resources.assets:6120, &resources.assets:7661, &resources.assets:7671, &resources.assets:7681, &globalgamemanagers.assets:6007, &resources.assets:7660, &resources.assets:7670, &resources.assets:7680, &resources.assets:7663, &resources.assets:7666, &resources.assets:7673, &resources.assets:7676, &resources.assets:7683, &resources.assets:7686, &resources.assets:7662, &resources.assets:7665, &resources.assets:7672, &resources.assets:7675, &resources.assets:7682, &resources.assets:7685, &resources.assets:7664, &resources.assets:7667, &resources.assets:7674, &resources.assets:7677, &resources.assets:7684, &resources.assets:7687, &globalgamemanagers.assets:3862, &resources.assets:5504, &globalgamemanagers.assets:3865, &resources.assets:5505, &resources.assets:5502, &globalgamemanagers.assets:3861, &resources.assets:5501, &globalgamemanagers.assets:3864, &resources.assets:5503, &globalgamemanagers.assets:3800, &resources.assets:5500]},"
         " {m_Object: &resources.assets:6121, m_Dependencies: [&resources.assets:6122, &resources.assets:6123, &globalgamemanagers.assets:6008]},"
         " {m_Object: &resources.assets:6124, m_Dependencies: [&resources.assets:6125, &resources.assets:6126, &globalgamemanagers.assets:6009]},"
         " {m_Object: &resources.assets:6127, m_Dependencies: [&resources.assets:6128, &resources.assets:6129, &resources.assets:8701, &resources.assets:8721, &globalgamemanagers.assets:6010, &resources.assets:8700, &resources.assets:8720, &resources.assets:8703, &resources.assets:8706, &resources.assets:8709, &resources.assets:8712, &resources.assets:8723, &resources.assets:8726, &resources.assets:8729, &resources.assets:8732, &resources.assets:8702, &resources.assets:8705, &resources.assets:8708, &resources.assets:8711, &resources.assets:8722, &resources.assets:8725, &resources.assets:8728, &resources.assets:8731, &resources.assets:8704, &resources.assets:8707, &resources.assets:8710, &resources.assets:8713, &resources.assets:8724, &resources.assets:8727, &resources.assets:8730, &resources.assets:8733, &globalgamemanagers.assets:3865]},"
         " {m_Object: &resources.assets:6130, m_Dependencies: [&resources.assets:6131, &resources.assets:6132, &globalgamemanagers.assets:6011]},"
         " {m_Object: &resources.assets:6133, m_Dependencies: [&resources.assets:6134, &resources.assets:6135, &resources.assets:8690, &resources.assets:8601, &resources.assets:8606, &resources.assets:8611, &resources.assets:8616, &resources.assets:8621, &resources.assets:8626, &resources.assets:8652, &resources.assets:8655, &resources.assets:8658, &resources.assets:8661, &resources.assets:8664, &resources.assets:8667, &globalgamemanagers.assets:6012, &resources.assets:8603, &resources.assets:8608, &resources.assets:8613, &resources.assets:8618, &resources.assets:8623, &resources.assets:8628, &resources.assets:8653, &resources.assets:8656, &resources.assets:8659, &resources.assets:8662, &resources.assets:8665, &resources.assets:8668, &globalgamemanagers.assets:8503, &resources.assets:8600, &resources.assets:8605, &resources.assets:8610, &resources.assets:8615, &resources.assets:8620, &resources.assets:8625, &resources.assets:8651, &resources.assets:8654, &resources.assets:8657, &resources.assets:8660, &resources.assets:8663, &resources.assets:8666, &globalgamemanagers.assets:8502, &globalgamemanagers.assets:3862, &resources.assets:8602, &resources.assets:8604, &resources.assets:8607, &resources.assets:8609, &resources.assets:8612, &resources.assets:8614, &resources.assets:8617, &resources.assets:8619, &resources.assets:8622, &resources.assets:8624, &resources.assets:8627, &resources.assets:8629, &globalgamemanagers.assets:7518]},"
         " {m_Object: &resources.assets:6136, m_Dependencies: [&resources.assets:6137, &resources.assets:6138, &globalgamemanagers.assets:6013]},"
         " {m_Object: &resources.assets:6139, m_Dependencies: [&resources.assets:6140, &resources.assets:6141, &resources.assets:11611, &globalgamemanagers.assets:6014, &resources.assets:11610]},"
         " {m_Object: &resources.assets:6142, m_Dependencies: [&resources.assets:6143, &resources.assets:6144, &resources.assets:11608, &resources.assets:11601, &globalgamemanagers.assets:6015, &globalgamemanagers.assets:3860, &resources.assets:11600, &resources.assets:11603, &resources.assets:11606, &resources.assets:14501, &resources.assets:11602, &resources.assets:11605, &resources.assets:14500, &resources.assets:11604, &resources.assets:11607, &resources.assets:14502, &resources.assets:14503, &resources.assets:14504, &globalgamemanagers.assets:3863, &resources.assets:11510, &globalgamemanagers.assets:3862, &resources.assets:5504, &globalgamemanagers.assets:7518, &resources.assets:11508, &globalgamemanagers.assets:3861, &resources.assets:11564, &resources.assets:5502, &resources.assets:5501, &resources.assets:11509, &resources.assets:11562, &resources.assets:11561, &resources.assets:5503, &resources.assets:5505, &globalgamemanagers.assets:3800, &resources.assets:5500, &resources.assets:11563, &resources.assets:11560, &globalgamemanagers.assets:3864]},"
         " {m_Object: &resources.assets:6145, m_Dependencies: [&resources.assets:6146, &resources.assets:6147, &resources.assets:11621, &globalgamemanagers.assets:6016, &resources.assets:11620]},"
         " {m_Object: &resources.assets:6148, m_Dependencies: [&resources.assets:6149, &resources.assets:6150, &globalgamemanagers.assets:6017]},"
         " {m_Object: &resources.assets:6151, m_Dependencies: [&resources.assets:6152, &resources.assets:6153, &globalgamemanagers.assets:6018]},"
         " {m_Object: &resources.assets:6154, m_Dependencies: [&resources.assets:6155, &resources.assets:6156, &globalgamemanagers.assets:6019]},"
         " {m_Object: &resources.assets:6157, m_Dependencies: [&resources.assets:6158, &resources.assets:6159, &globalgamemanagers.assets:6020]},"
         " {m_Object: &resources.assets:6160, m_Dependencies: [&resources.assets:6161, &resources.assets:6162, &globalgamemanagers.assets:6021]},"
         " {m_Object: &resources.assets:6163, m_Dependencies: [&resources.assets:6164, &resources.assets:6165, &resources.assets:11631, &globalgamemanagers.assets:6022, &resources.assets:11630]},"
         " {m_Object: &resources.assets:6190, m_Dependencies: [&resources.assets:6191]},"
         " {m_Object: &resources.assets:11500, m_Dependencies: [&resources.assets:11501]},"
         " {m_Object: &resources.assets:9100, m_Dependencies: [&resources.assets:9101]},"
         " {m_Object: &resources.assets:9102, m_Dependencies: [&resources.assets:9103, &resources.assets:9105, &resources.assets:9104, &resources.assets:9106, &resources.assets:9107, &resources.assets:80001, &resources.assets:80005, &resources.assets:80000]},"
         " {m_Object: &resources.assets:9108, m_Dependencies: [&resources.assets:9109]},"
         " {m_Object: &resources.assets:9110, m_Dependencies: [&resources.assets:9111, &resources.assets:9113, &resources.assets:9112, &resources.assets:9114, &resources.assets:9115, &resources.assets:80001, &resources.assets:80009, &resources.assets:80000]},"
         " {m_Object: &resources.assets:9116, m_Dependencies: [&resources.assets:9117]},"
         " {m_Object: &resources.assets:9118, m_Dependencies: [&resources.assets:9119, &resources.assets:9121, &resources.assets:9120, &resources.assets:9122, &resources.assets:9123, &resources.assets:80001, &resources.assets:80013, &resources.assets:80000]},"
         " {m_Object: &resources.assets:9124, m_Dependencies: [&resources.assets:9125]},"
         " {m_Object: &resources.assets:9126, m_Dependencies: [&resources.assets:9127, &resources.assets:9129, &resources.assets:9128, &resources.assets:9130, &resources.assets:9131, &resources.assets:80001, &resources.assets:80017, &resources.assets:80000]},"
         " {m_Object: &resources.assets:9132, m_Dependencies: [&resources.assets:9133]},"
         " {m_Object: &resources.assets:9134, m_Dependencies: [&resources.assets:9135, &resources.assets:9137, &resources.assets:9136, &resources.assets:9138, &resources.assets:9139, &resources.assets:80001, &resources.assets:80021, &resources.assets:80000]},"
         " {m_Object: &resources.assets:11210, m_Dependencies: [&resources.assets:11211, &resources.assets:11212, &resources.assets:11213, &resources.assets:11221, &resources.assets:11231, &globalgamemanagers.assets:11005, &resources.assets:11224, &resources.assets:3553, &resources.assets:11220, &resources.assets:11230, &resources.assets:11201, &resources.assets:11202, &resources.assets:11203, &resources.assets:11222, &resources.assets:11223, &resources.assets:80001, &resources.assets:11200, &resources.assets:80000]},"
         " {m_Object: &resources.assets:11260, m_Dependencies: [&resources.assets:11261, &resources.assets:11262, &resources.assets:11263, &resources.assets:11264, &resources.assets:11265, &resources.assets:11266, &resources.assets:11271, &resources.assets:11281, &globalgamemanagers.assets:11006, &resources.assets:11272, &resources.assets:11282, &resources.assets:3550, &resources.assets:80001, &resources.assets:11250, &resources.assets:11251, &resources.assets:11252, &resources.assets:11253, &resources.assets:11270, &resources.assets:11280, &resources.assets:80000, &resources.assets:11273, &resources.assets:11283, &resources.assets:3610, &resources.assets:3611, &resources.assets:3601, &resources.assets:3605, &resources.assets:3600]},"
         " {m_Object: &resources.assets:9000, m_Dependencies: [&resources.assets:80000]},"
         " {m_Object: &resources.assets:9001, m_Dependencies: [&resources.assets:80000]},"
         " {m_Object: &resources.assets:9002, m_Dependencies: [&resources.assets:80000]},"
         " {m_Object: &resources.assets:9003, m_Dependencies: [&resources.assets:80000]},"
         " {m_Object: &resources.assets:9004, m_Dependencies: [&resources.assets:80000]},"
         " {m_Object: &resources.assets:9005, m_Dependencies: [&resources.assets:80000]},"
         " {m_Object: &resources.assets:9006, m_Dependencies: [&resources.assets:80000]},"
         " {m_Object: &resources.assets:9007, m_Dependencies: [&resources.assets:80000]},"
         " {m_Object: &resources.assets:9008, m_Dependencies: [&resources.assets:80000]},"
         " {m_Object: &resources.assets:9009, m_Dependencies: [&resources.assets:80000]},"
         " {m_Object: &resources.assets:9010, m_Dependencies: [&resources.assets:80000]},"
         " {m_Object: &resources.assets:9011, m_Dependencies: [&resources.assets:80000]},"
         " {m_Object: &resources.assets:9012, m_Dependencies: [&resources.assets:80000]},"
         " {m_Object: &resources.assets:9013, m_Dependencies: [&resources.assets:80000]},"
         " {m_Object: &resources.assets:9014, m_Dependencies: [&resources.assets:80000]},"
         " {m_Object: &resources.assets:9015, m_Dependencies: [&resources.assets:80000]},"
         " {m_Object: &resources.assets:9016, m_Dependencies: [&resources.assets:80000]},"
         " {m_Object: &resources.assets:9017, m_Dependencies: [&resources.assets:80000]},"
         " {m_Object: &resources.assets:9018, m_Dependencies: [&resources.assets:80000]},"
         " {m_Object: &resources.assets:9019, m_Dependencies: [&resources.assets:80000]},"
         " {m_Object: &resources.assets:9020, m_Dependencies: [&resources.assets:80000]},"
         " {m_Object: &resources.assets:9021, m_Dependencies: [&resources.assets:80000]},"
         " {m_Object: &resources.assets:9022, m_Dependencies: [&resources.assets:80000]},"
         " {m_Object: &resources.assets:9023, m_Dependencies: [&resources.assets:80000]},"
         " {m_Object: &resources.assets:9024, m_Dependencies: [&resources.assets:80000]},"
         " {m_Object: &resources.assets:9025, m_Dependencies: [&resources.assets:80000]},"
         " {m_Object: &resources.assets:9026, m_Dependencies: [&resources.assets:80000]},"
         " {m_Object: &resources.assets:9027, m_Dependencies: [&resources.assets:80000]},"
         " {m_Object: &resources.assets:9028, m_Dependencies: [&resources.assets:80000]},"
         " {m_Object: &resources.assets:9029, m_Dependencies: [&resources.assets:80000]},"
         " {m_Object: &resources.assets:9030, m_Dependencies: [&resources.assets:80000]},"
         " {m_Object: &resources.assets:9031, m_Dependencies: [&resources.assets:80000]},"
         " {m_Object: &resources.assets:9032, m_Dependencies: [&resources.assets:80000]},"
         " {m_Object: &resources.assets:9033, m_Dependencies: [&resources.assets:80000]},"
         " {m_Object: &resources.assets:9034, m_Dependencies: [&resources.assets:80000]},"
         " {m_Object: &resources.assets:9035, m_Dependencies: [&resources.assets:80000]},"
         " {m_Object: &resources.assets:9036, m_Dependencies: [&resources.assets:80000]},"
         " {m_Object: &resources.assets:9037, m_Dependencies: [&resources.assets:80000]},"
         " {m_Object: &resources.assets:9038, m_Dependencies: [&resources.assets:80000]},"
         " {m_Object: &resources.assets:9039, m_Dependencies: [&resources.assets:80000]},"
         " {m_Object: &resources.assets:9040, m_Dependencies: [&resources.assets:80000]},"
         " {m_Object: &resources.assets:9041, m_Dependencies: [&resources.assets:80000]},"
         " {m_Object: &resources.assets:9042, m_Dependencies: [&resources.assets:80000]},"
         " {m_Object: &resources.assets:9043, m_Dependencies: [&resources.assets:80000]},"
         " {m_Object: &resources.assets:9044, m_Dependencies: [&resources.assets:80000]},"
         " {m_Object: &resources.assets:9045, m_Dependencies: [&resources.assets:80000]},"
         " {m_Object: &resources.assets:9046, m_Dependencies: [&resources.assets:80000]},"
         " {m_Object: &resources.assets:9047, m_Dependencies: [&resources.assets:80000]},"
         " {m_Object: &resources.assets:9048, m_Dependencies: [&resources.assets:80000]},"
         " {m_Object: &resources.assets:9049, m_Dependencies: [&resources.assets:80000]},"
         " {m_Object: &resources.assets:9050, m_Dependencies: [&resources.assets:80000]},"
         " {m_Object: &resources.assets:9051, m_Dependencies: [&resources.assets:80000]},"
         " {m_Object: &resources.assets:9052, m_Dependencies: [&resources.assets:80000]},"
         " {m_Object: &resources.assets:9053, m_Dependencies: [&resources.assets:80000]},"
         " {m_Object: &resources.assets:9054, m_Dependencies: [&resources.assets:80000]},"
         " {m_Object: &resources.assets:9055, m_Dependencies: [&resources.assets:80000]},"
         " {m_Object: &resources.assets:9056, m_Dependencies: [&resources.assets:80000]},"
         " {m_Object: &resources.assets:9057, m_Dependencies: [&resources.assets:80000]},"
         " {m_Object: &resources.assets:9058, m_Dependencies: [&resources.assets:80000]},"
         " {m_Object: &resources.assets:9059, m_Dependencies: [&resources.assets:80000]},"
         " {m_Object: &resources.assets:9060, m_Dependencies: [&resources.assets:80000]},"
         " {m_Object: &resources.assets:9061, m_Dependencies: [&resources.assets:80000]},"
         " {m_Object: &resources.assets:9062, m_Dependencies: [&resources.assets:80000]},"
         " {m_Object: &resources.assets:9063, m_Dependencies: [&resources.assets:80000]},"
         " {m_Object: &resources.assets:17501, m_Dependencies: [&resources.assets:17502, &resources.assets:17503, &resources.assets:17504, &resources.assets:17505, &resources.assets:17506, &resources.assets:80001, &resources.assets:17500, &globalgamemanagers.assets:17501, &resources.assets:80000]},"
         " {m_Object: &resources.assets:11009, m_Dependencies: [&resources.assets:11010, &resources.assets:11011, &resources.assets:11013, &globalgamemanagers.assets:11000, &resources.assets:11015, &resources.assets:11012, &resources.assets:11000, &resources.assets:11014, &resources.assets:80000, &resources.assets:80001]},"
         " {m_Object: &resources.assets:11016, m_Dependencies: [&resources.assets:11017, &resources.assets:11018, &resources.assets:11020, &globalgamemanagers.assets:11000, &resources.assets:11022, &resources.assets:11019, &resources.assets:11000, &resources.assets:11021, &resources.assets:80000, &resources.assets:80001]},"
         " {m_Object: &resources.assets:11023, m_Dependencies: [&resources.assets:11024, &resources.assets:11025, &resources.assets:11027, &globalgamemanagers.assets:11000, &resources.assets:11029, &resources.assets:11026, &resources.assets:11000, &resources.assets:11028, &resources.assets:80000, &resources.assets:80001]},"
         " {m_Object: &resources.assets:11030, m_Dependencies: [&resources.assets:11031, &resources.assets:11032, &resources.assets:11034, &globalgamemanagers.assets:11000, &resources.assets:11036, &resources.assets:11033, &resources.assets:11001, &resources.assets:11035, &resources.assets:80000, &resources.assets:80001]},"
         " {m_Object: &resources.assets:11037, m_Dependencies: [&resources.assets:11038, &resources.assets:11039, &resources.assets:11041, &globalgamemanagers.assets:11000, &resources.assets:11043, &resources.assets:11040, &resources.assets:11002, &resources.assets:11042, &resources.assets:80000, &resources.assets:80001]},"
         " {m_Object: &resources.assets:11044, m_Dependencies: [&resources.assets:11045, &resources.assets:11046, &resources.assets:11048, &globalgamemanagers.assets:11000, &resources.assets:11050, &resources.assets:11047, &resources.assets:11003, &resources.assets:11049, &resources.assets:80000, &resources.assets:80001]},"
         " {m_Object: &resources.assets:11051, m_Dependencies: [&resources.assets:11052, &resources.assets:11053, &resources.assets:11055, &globalgamemanagers.assets:11000, &resources.assets:11057, &resources.assets:11054, &resources.assets:11004, &resources.assets:11056, &resources.assets:80000, &resources.assets:80001]},"
         " {m_Object: &resources.assets:11058, m_Dependencies: [&resources.assets:11059, &resources.assets:11060, &resources.assets:11062, &globalgamemanagers.assets:11000, &resources.assets:11064, &resources.assets:11061, &resources.assets:11005, &resources.assets:11063, &resources.assets:80000, &resources.assets:80001]},"
         " {m_Object: &resources.assets:11065, m_Dependencies: [&resources.assets:11066, &resources.assets:11067, &resources.assets:11069, &globalgamemanagers.assets:11000, &resources.assets:11071, &resources.assets:11068, &resources.assets:11006, &resources.assets:11070, &resources.assets:80000, &resources.assets:80001]},"
         " {m_Object: &resources.assets:11072, m_Dependencies: [&resources.assets:11073, &resources.assets:11074, &resources.assets:11076, &globalgamemanagers.assets:11000, &resources.assets:11078, &resources.assets:11075, &resources.assets:11007, &resources.assets:11077, &resources.assets:80000, &resources.assets:80001]},"
         " {m_Object: &resources.assets:11079, m_Dependencies: [&resources.assets:11080, &resources.assets:11081, &resources.assets:11083, &globalgamemanagers.assets:11000, &resources.assets:11085, &resources.assets:11082, &resources.assets:11008, &resources.assets:11084, &resources.assets:80000, &resources.assets:80001]},"
         " {m_Object: &resources.assets:80002, m_Dependencies: [&resources.assets:80003, &resources.assets:80004, &globalgamemanagers.assets:5062]},"
         " {m_Object: &resources.assets:80027, m_Dependencies: [&resources.assets:80028, &resources.assets:80029, &resources.assets:80030, &resources.assets:80032, &resources.assets:80001, &resources.assets:80026, &resources.assets:80031, &resources.assets:80000, &resources.assets:80033]},"
         " {m_Object: &resources.assets:80034, m_Dependencies: [&resources.assets:80035, &resources.assets:80036, &resources.assets:80038, &resources.assets:80042, &resources.assets:80054, &resources.assets:80058, &resources.assets:80062, &resources.assets:80066, &resources.assets:80070, &resources.assets:80076, &resources.assets:80079, &resources.assets:80104, &resources.assets:80130, &globalgamemanagers.assets:5061, &resources.assets:80044, &resources.assets:80046, &resources.assets:80048, &resources.assets:80050, &resources.assets:80052, &resources.assets:80037, &resources.assets:80041, &resources.assets:80053, &resources.assets:80057, &resources.assets:80061, &resources.assets:80065, &resources.assets:80069, &resources.assets:80075, &resources.assets:80078, &resources.assets:80082, &resources.assets:80086, &resources.assets:80103, &resources.assets:80108, &resources.assets:80129, &resources.assets:80133, &resources.assets:80137, &resources.assets:80043, &resources.assets:80045, &resources.assets:80047, &resources.assets:80049, &resources.assets:80051, &resources.assets:80039, &resources.assets:80040, &resources.assets:80055, &resources.assets:80056, &resources.assets:80059, &resources.assets:80060, &resources.assets:80063, &resources.assets:80064, &resources.assets:80067, &resources.assets:80068, &resources.assets:80071, &resources.assets:80072, &resources.assets:80077, &resources.assets:80087, &resources.assets:80080, &resources.assets:80081, &resources.assets:80085, &resources.assets:80089, &resources.assets:80105, &resources.assets:80106, &resources.assets:80107, &resources.assets:80111, &resources.assets:80115, &resources.assets:80131, &resources.assets:80132, &resources.assets:80136, &resources.assets:80074, &resources.assets:80005, &resources.assets:80001, &resources.assets:80007, &resources.assets:13500, &globalgamemanagers.assets:13500, &resources.assets:80083, &resources.assets:80084, &resources.assets:80088, &globalgamemanagers.assets:17503, &resources.assets:17510, &resources.assets:80109, &resources.assets:80110, &resources.assets:80114, &resources.assets:80117, &globalgamemanagers.assets:20500, &resources.assets:80134, &resources.assets:80135, &resources.assets:80138, &resources.assets:80139, &resources.assets:80000, &resources.assets:80090, &resources.assets:80091, &resources.assets:17511, &resources.assets:80112, &resources.assets:80113, &resources.assets:80116, &resources.assets:20501, &resources.assets:20503, &resources.assets:80118, &resources.assets:80119]},"
         " {m_Object: &resources.assets:80140, m_Dependencies: [&resources.assets:80141, &resources.assets:80142, &resources.assets:80144, &resources.assets:80148, &resources.assets:80160, &resources.assets:80164, &resources.assets:80168, &resources.assets:80172, &resources.assets:80176, &resources.assets:80182, &resources.assets:80185, &globalgamemanagers.assets:5061, &resources.assets:80150, &resources.assets:80152, &resources.assets:80154, &resources.assets:80156, &resources.assets:80158, &resources.assets:80143, &resources.assets:80147, &resources.assets:80159, &resources.assets:80163, &resources.assets:80167, &resources.assets:80171, &resources.assets:80175, &resources.assets:80181, &resources.assets:80184, &resources.assets:80188, &resources.assets:80192, &resources.assets:80149, &resources.assets:80151, &resources.assets:80153, &resources.assets:80155, &resources.assets:80157, &resources.assets:80145, &resources.assets:80146, &resources.assets:80161, &resources.assets:80162, &resources.assets:80165, &resources.assets:80166, &resources.assets:80169, &resources.assets:80170, &resources.assets:80173, &resources.assets:80174, &resources.assets:80177, &resources.assets:80178, &resources.assets:80183, &resources.assets:80193, &resources.assets:80186, &resources.assets:80187, &resources.assets:80191, &resources.assets:80195, &resources.assets:80180, &resources.assets:80005, &resources.assets:80001, &resources.assets:80007, &resources.assets:80006, &resources.assets:13500, &globalgamemanagers.assets:13500, &resources.assets:80189, &resources.assets:80190, &resources.assets:80194, &resources.assets:80000, &resources.assets:80196, &resources.assets:80197]},"
         " {m_Object: &resources.assets:80246, m_Dependencies: [&resources.assets:80247, &resources.assets:80248, &resources.assets:80250, &resources.assets:80254, &resources.assets:80266, &resources.assets:80270, &resources.assets:80274, &resources.assets:80278, &resources.assets:80282, &resources.assets:80288, &resources.assets:80291, &globalgamemanagers.assets:5061, &resources.assets:80256, &resources.assets:80258, &resources.assets:80260, &resources.assets:80262, &resources.assets:80264, &resources.assets:80249, &resources.assets:80253, &resources.assets:80265, &resources.assets:80269, &resources.assets:80273, &resources.assets:80277, &resources.assets:80281, &resources.assets:80287, &resources.assets:80290, &resources.assets:80294, &resources.assets:80298, &resources.assets:80255, &resources.assets:80257, &resources.assets:80259, &resources.assets:80261, &resources.assets:80263, &resources.assets:80251, &resources.assets:80252, &resources.assets:80267, &resources.assets:80268, &resources.assets:80271, &resources.assets:80272, &resources.assets:80275, &resources.assets:80276, &resources.assets:80279, &resources.assets:80280, &resources.assets:80283, &resources.assets:80284, &resources.assets:80289, &resources.assets:80299, &resources.assets:80292, &resources.assets:80293, &resources.assets:80297, &resources.assets:80301, &resources.assets:80286, &resources.assets:80005, &resources.assets:80001, &resources.assets:80007, &resources.assets:80006, &resources.assets:13500, &globalgamemanagers.assets:13500, &resources.assets:80295, &resources.assets:80296, &resources.assets:80300, &resources.assets:80000, &resources.assets:80302, &resources.assets:80303]},"
         " {m_Object: &resources.assets:80352, m_Dependencies: [&resources.assets:80353, &resources.assets:80354, &resources.assets:80356, &resources.assets:80360, &resources.assets:80372, &resources.assets:80376, &resources.assets:80380, &resources.assets:80384, &resources.assets:80388, &globalgamemanagers.assets:5061, &resources.assets:80362, &resources.assets:80364, &resources.assets:80366, &resources.assets:80368, &resources.assets:80370, &resources.assets:80355, &resources.assets:80359, &resources.assets:80371, &resources.assets:80375, &resources.assets:80379, &resources.assets:80383, &resources.assets:80387, &resources.assets:80391, &resources.assets:80393, &resources.assets:80395, &resources.assets:80397, &resources.assets:80399, &resources.assets:80401, &resources.assets:80403, &resources.assets:80405, &resources.assets:80407, &resources.assets:80411, &resources.assets:80361, &resources.assets:80363, &resources.assets:80365, &resources.assets:80367, &resources.assets:80369, &resources.assets:80357, &resources.assets:80358, &resources.assets:80373, &resources.assets:80374, &resources.assets:80377, &resources.assets:80378, &resources.assets:80381, &resources.assets:80382, &resources.assets:80385, &resources.assets:80386, &resources.assets:80389, &resources.assets:80390, &resources.assets:80392, &resources.assets:80394, &resources.assets:80396, &resources.assets:80398, &resources.assets:80400, &resources.assets:80402, &resources.assets:80404, &resources.assets:80406, &resources.assets:80410, &resources.assets:80422, &resources.assets:80005, &resources.assets:80001, &resources.assets:80007, &globalgamemanagers.assets:5064, &resources.assets:80027, &resources.assets:80408, &resources.assets:80412, &resources.assets:80000, &resources.assets:80028, &resources.assets:80029, &resources.assets:80030, &globalgamemanagers.assets:5050, &resources.assets:80032, &resources.assets:80026, &resources.assets:80031, &resources.assets:80033]},"
         " {m_Object: &resources.assets:80423, m_Dependencies: [&resources.assets:80424, &resources.assets:80425, &resources.assets:80427, &resources.assets:80431, &resources.assets:80443, &resources.assets:80447, &resources.assets:80451, &resources.assets:80455, &resources.assets:80459, &resources.assets:80465, &resources.assets:80468, &globalgamemanagers.assets:5061, &resources.assets:80433, &resources.assets:80435, &resources.assets:80437, &resources.assets:80439, &resources.assets:80441, &resources.assets:80426, &resources.assets:80430, &resources.assets:80442, &resources.assets:80446, &resources.assets:80450, &resources.assets:80454, &resources.assets:80458, &resources.assets:80464, &resources.assets:80467, &resources.assets:80471, &resources.assets:80475, &resources.assets:80432, &resources.assets:80434, &resources.assets:80436, &resources.assets:80438, &resources.assets:80440, &resources.assets:80428, &resources.assets:80429, &resources.assets:80444, &resources.assets:80445, &resources.assets:80448, &resources.assets:80449, &resources.assets:80452, &resources.assets:80453, &resources.assets:80456, &resources.assets:80457, &resources.assets:80460, &resources.assets:80461, &resources.assets:80466, &resources.assets:80476, &resources.assets:80469, &resources.assets:80470, &resources.assets:80474, &resources.assets:80478, &resources.assets:80463, &resources.assets:80005, &resources.assets:80001, &resources.assets:80007, &resources.assets:80006, &resources.assets:13500, &globalgamemanagers.assets:13500, &resources.assets:80472, &resources.assets:80473, &resources.assets:80477, &resources.assets:80000, &resources.assets:80479, &resources.assets:80480]},"
         " {m_Object: &resources.assets:80529, m_Dependencies: [&resources.assets:80530, &resources.assets:80531, &resources.assets:80533, &resources.assets:80537, &resources.assets:80549, &resources.assets:80553, &resources.assets:80557, &resources.assets:80561, &resources.assets:80565, &resources.assets:80571, &resources.assets:80574, &globalgamemanagers.assets:5061, &resources.assets:80539, &resources.assets:80541, &resources.assets:80543, &resources.assets:80545, &resources.assets:80547, &resources.assets:80532, &resources.assets:80536, &resources.assets:80548, &resources.assets:80552, &resources.assets:80556, &resources.assets:80560, &resources.assets:80564, &resources.assets:80570, &resources.assets:80573, &resources.assets:80577, &resources.assets:80581, &resources.assets:80538, &resources.assets:80540, &resources.assets:80542, &resources.assets:80544, &resources.assets:80546, &resources.assets:80534, &resources.assets:80535, &resources.assets:80550, &resources.assets:80551, &resources.assets:80554, &resources.assets:80555, &resources.assets:80558, &resources.assets:80559, &resources.assets:80562, &resources.assets:80563, &resources.assets:80566, &resources.assets:80567, &resources.assets:80572, &resources.assets:80582, &resources.assets:80575, &resources.assets:80576, &resources.assets:80580, &resources.assets:80584, &resources.assets:80569, &resources.assets:80005, &resources.assets:80001, &resources.assets:80007, &resources.assets:80006, &resources.assets:13500, &globalgamemanagers.assets:13500, &resources.assets:80578, &resources.assets:80579, &resources.assets:80583, &resources.assets:80000, &resources.assets:80585, &resources.assets:80586]},"
         " {m_Object: &resources.assets:80635, m_Dependencies: [&resources.assets:80636, &resources.assets:80637, &resources.assets:80639, &resources.assets:80643, &resources.assets:80655, &resources.assets:80659, &resources.assets:80663, &resources.assets:80667, &resources.assets:80671, &resources.assets:80677, &resources.assets:80680, &globalgamemanagers.assets:5061, &resources.assets:80645, &resources.assets:80647, &resources.assets:80649, &resources.assets:80651, &resources.assets:80653, &resources.assets:80638, &resources.assets:80642, &resources.assets:80654, &resources.assets:80658, &resources.assets:80662, &resources.assets:80666, &resources.assets:80670, &resources.assets:80676, &resources.assets:80679, &resources.assets:80683, &resources.assets:80687, &resources.assets:80644, &resources.assets:80646, &resources.assets:80648, &resources.assets:80650, &resources.assets:80652, &resources.assets:80640, &resources.assets:80641, &resources.assets:80656, &resources.assets:80657, &resources.assets:80660, &resources.assets:80661, &resources.assets:80664, &resources.assets:80665, &resources.assets:80668, &resources.assets:80669, &resources.assets:80672, &resources.assets:80673, &resources.assets:80678, &resources.assets:80688, &resources.assets:80681, &resources.assets:80682, &resources.assets:80686, &resources.assets:80690, &resources.assets:80675, &resources.assets:80005, &resources.assets:80001, &resources.assets:80007, &resources.assets:80006, &resources.assets:13500, &globalgamemanagers.assets:13500, &resources.assets:80684, &resources.assets:80685, &resources.assets:80689, &resources.assets:80000, &resources.assets:80691, &resources.assets:80692]},"
         " {m_Object: &resources.assets:80741, m_Dependencies: [&resources.assets:80742, &resources.assets:80743, &resources.assets:80745, &resources.assets:80749, &resources.assets:80761, &resources.assets:80765, &resources.assets:80769, &resources.assets:80773, &resources.assets:80777, &resources.assets:80783, &resources.assets:80786, &globalgamemanagers.assets:5061, &resources.assets:80751, &resources.assets:80753, &resources.assets:80755, &resources.assets:80757, &resources.assets:80759, &resources.assets:80744, &resources.assets:80748, &resources.assets:80760, &resources.assets:80764, &resources.assets:80768, &resources.assets:80772, &resources.assets:80776, &resources.assets:80782, &resources.assets:80785, &resources.assets:80789, &resources.assets:80793, &resources.assets:80750, &resources.assets:80752, &resources.assets:80754, &resources.assets:80756, &resources.assets:80758, &resources.assets:80746, &resources.assets:80747, &resources.assets:80762, &resources.assets:80763, &resources.assets:80766, &resources.assets:80767, &resources.assets:80770, &resources.assets:80771, &resources.assets:80774, &resources.assets:80775, &resources.assets:80778, &resources.assets:80779, &resources.assets:80784, &resources.assets:80794, &resources.assets:80787, &resources.assets:80788, &resources.assets:80792, &resources.assets:80796, &resources.assets:80781, &resources.assets:80005, &resources.assets:80001, &resources.assets:80007, &resources.assets:13500, &globalgamemanagers.assets:13500, &resources.assets:80790, &resources.assets:80791, &resources.assets:80795, &resources.assets:80000, &resources.assets:80797, &resources.assets:80798]},"
         " {m_Object: &resources.assets:80847, m_Dependencies: [&resources.assets:80848, &resources.assets:80849, &resources.assets:80851, &resources.assets:80855, &resources.assets:80867, &resources.assets:80871, &resources.assets:80875, &resources.assets:80879, &resources.assets:80883, &resources.assets:80889, &resources.assets:80892, &globalgamemanagers.assets:5061, &resources.assets:80857, &resources.assets:80859, &resources.assets:80861, &resources.assets:80863, &resources.assets:80865, &resources.assets:80850, &resources.assets:80854, &resources.assets:80866, &resources.assets:80870, &resources.assets:80874, &resources.assets:80878, &resources.assets:80882, &resources.assets:80888, &resources.assets:80891, &resources.assets:80895, &resources.assets:80899, &resources.assets:80856, &resources.assets:80858, &resources.assets:80860, &resources.assets:80862, &resources.assets:80864, &resources.assets:80852, &resources.assets:80853, &resources.assets:80868, &resources.assets:80869, &resources.assets:80872, &resources.assets:80873, &resources.assets:80876, &resources.assets:80877, &resources.assets:80880, &resources.assets:80881, &resources.assets:80884, &resources.assets:80885, &resources.assets:80890, &resources.assets:80900, &resources.assets:80893, &resources.assets:80894, &resources.assets:80898, &resources.assets:80902, &resources.assets:80887, &resources.assets:80005, &resources.assets:80001, &resources.assets:80007, &resources.assets:13500, &globalgamemanagers.assets:13500, &resources.assets:80896, &resources.assets:80897, &resources.assets:80901, &resources.assets:80000, &resources.assets:80903, &resources.assets:80904]},"
         " {m_Object: &resources.assets:80953, m_Dependencies: [&resources.assets:80954, &resources.assets:80955, &resources.assets:80957, &resources.assets:80961, &resources.assets:80973, &resources.assets:80977, &resources.assets:81004, &resources.assets:81008, &resources.assets:81011, &globalgamemanagers.assets:5061, &resources.assets:80963, &resources.assets:80965, &resources.assets:80967, &resources.assets:80956, &resources.assets:80960, &resources.assets:80972, &resources.assets:80976, &resources.assets:81003, &resources.assets:81007, &resources.assets:81010, &resources.assets:81015, &resources.assets:80962, &resources.assets:80964, &resources.assets:80966, &resources.assets:80958, &resources.assets:80959, &resources.assets:80974, &resources.assets:80975, &resources.assets:80978, &resources.assets:80979, &resources.assets:81005, &resources.assets:81006, &resources.assets:81009, &resources.assets:81012, &resources.assets:81016, &resources.assets:81013, &resources.assets:81014, &resources.assets:81018, &resources.assets:80993, &resources.assets:80005, &resources.assets:80001, &resources.assets:80007, &resources.assets:13501, &globalgamemanagers.assets:13501, &resources.assets:81017, &resources.assets:80000, &resources.assets:81019, &resources.assets:81020]},"
         " {m_Object: &resources.assets:81021, m_Dependencies: [&resources.assets:81022, &resources.assets:81023, &resources.assets:81025, &resources.assets:81029, &resources.assets:81041, &resources.assets:81045, &resources.assets:81072, &resources.assets:81076, &resources.assets:81079, &globalgamemanagers.assets:5061, &resources.assets:81031, &resources.assets:81033, &resources.assets:81035, &resources.assets:81024, &resources.assets:81028, &resources.assets:81040, &resources.assets:81044, &resources.assets:81071, &resources.assets:81075, &resources.assets:81078, &resources.assets:81083, &resources.assets:81030, &resources.assets:81032, &resources.assets:81034, &resources.assets:81026, &resources.assets:81027, &resources.assets:81042, &resources.assets:81043, &resources.assets:81046, &resources.assets:81047, &resources.assets:81073, &resources.assets:81074, &resources.assets:81077, &resources.assets:81080, &resources.assets:81084, &resources.assets:81081, &resources.assets:81082, &resources.assets:81086, &resources.assets:81061, &resources.assets:80005, &resources.assets:80001, &resources.assets:80007, &resources.assets:13501, &globalgamemanagers.assets:13501, &resources.assets:81085, &resources.assets:80000, &resources.assets:81087, &resources.assets:81088]},"
         " {m_Object: &resources.assets:81089, m_Dependencies: [&resources.assets:81090, &resources.assets:81091, &resources.assets:81093, &resources.assets:81097, &resources.assets:81105, &resources.assets:81113, &resources.assets:81140, &resources.assets:81144, &resources.assets:81147, &globalgamemanagers.assets:5061, &resources.assets:81099, &resources.assets:81101, &resources.assets:81103, &resources.assets:81107, &resources.assets:81109, &resources.assets:81111, &resources.assets:81092, &resources.assets:81096, &resources.assets:81104, &resources.assets:81112, &resources.assets:81139, &resources.assets:81143, &resources.assets:81146, &resources.assets:81151, &resources.assets:81098, &resources.assets:81100, &resources.assets:81102, &resources.assets:81106, &resources.assets:81108, &resources.assets:81110, &resources.assets:81094, &resources.assets:81095, &resources.assets:81114, &resources.assets:81115, &resources.assets:81141, &resources.assets:81142, &resources.assets:81145, &resources.assets:81148, &resources.assets:81152, &resources.assets:81149, &resources.assets:81150, &resources.assets:81154, &resources.assets:81129, &resources.assets:80005, &resources.assets:80001, &resources.assets:80007, &resources.assets:13502, &globalgamemanagers.assets:13502, &resources.assets:81153, &resources.assets:80000, &resources.assets:81155, &resources.assets:81156]},"
         " {m_Object: &resources.assets:81157, m_Dependencies: [&resources.assets:81158, &resources.assets:81159, &resources.assets:81161, &resources.assets:81165, &resources.assets:81173, &resources.assets:81181, &resources.assets:81185, &resources.assets:81188, &resources.assets:81208, &globalgamemanagers.assets:5061, &resources.assets:81167, &resources.assets:81169, &resources.assets:81171, &resources.assets:81175, &resources.assets:81177, &resources.assets:81179, &resources.assets:81160, &resources.assets:81164, &resources.assets:81172, &resources.assets:81180, &resources.assets:81184, &resources.assets:81187, &resources.assets:81192, &resources.assets:81196, &resources.assets:81200, &resources.assets:81204, &resources.assets:81207, &resources.assets:81210, &resources.assets:81166, &resources.assets:81168, &resources.assets:81170, &resources.assets:81174, &resources.assets:81176, &resources.assets:81178, &resources.assets:81162, &resources.assets:81163, &resources.assets:81182, &resources.assets:81183, &resources.assets:81186, &resources.assets:81191, &resources.assets:81195, &resources.assets:81199, &resources.assets:81203, &resources.assets:81209, &resources.assets:81217, &resources.assets:80005, &resources.assets:80001, &resources.assets:80007, &globalgamemanagers.assets:5063, &resources.assets:81193, &resources.assets:81194, &resources.assets:81197, &resources.assets:81198, &resources.assets:81201, &resources.assets:81202, &resources.assets:81205, &resources.assets:81206, &resources.assets:81211, &resources.assets:81212, &resources.assets:80000, &resources.assets:80009, &resources.assets:80013, &resources.assets:80017, &resources.assets:80021, &resources.assets:80006]},"
         " {m_Object: &resources.assets:81218, m_Dependencies: [&resources.assets:81219, &resources.assets:81220, &resources.assets:81222, &resources.assets:81226, &resources.assets:81238, &globalgamemanagers.assets:5061, &resources.assets:81228, &resources.assets:81230, &resources.assets:81232, &resources.assets:81234, &resources.assets:81221, &resources.assets:81225, &resources.assets:81237, &resources.assets:81227, &resources.assets:81229, &resources.assets:81231, &resources.assets:81233, &resources.assets:81223, &resources.assets:81224, &resources.assets:81239, &resources.assets:81240, &resources.assets:81258, &resources.assets:80005, &resources.assets:80001, &resources.assets:80007, &resources.assets:80000]},"
         " {m_Object: &resources.assets:81259, m_Dependencies: [&resources.assets:81260, &resources.assets:81261, &resources.assets:81263, &resources.assets:81267, &resources.assets:81279, &globalgamemanagers.assets:5061, &resources.assets:81269, &resources.assets:81271, &resources.assets:81273, &resources.assets:81275, &resources.assets:81262, &resources.assets:81266, &resources.assets:81278, &resources.assets:81268, &resources.assets:81270, &resources.assets:81272, &resources.assets:81274, &resources.assets:81264, &resources.assets:81265, &resources.assets:81280, &resources.assets:81281, &resources.assets:81299, &resources.assets:80005, &resources.assets:80001, &resources.assets:80007, &resources.assets:80000]},"
         " {m_Object: &resources.assets:81300, m_Dependencies: [&resources.assets:81301, &resources.assets:81302, &resources.assets:81304, &resources.assets:81308, &resources.assets:81320, &resources.assets:81324, &resources.assets:81328, &resources.assets:81332, &resources.assets:81336, &resources.assets:81342, &resources.assets:81345, &resources.assets:81370, &resources.assets:81396, &globalgamemanagers.assets:5061, &resources.assets:81310, &resources.assets:81312, &resources.assets:81314, &resources.assets:81316, &resources.assets:81318, &resources.assets:81303, &resources.assets:81307, &resources.assets:81319, &resources.assets:81323, &resources.assets:81327, &resources.assets:81331, &resources.assets:81335, &resources.assets:81341, &resources.assets:81344, &resources.assets:81348, &resources.assets:81352, &resources.assets:81369, &resources.assets:81374, &resources.assets:81395, &resources.assets:81399, &resources.assets:81403, &resources.assets:81309, &resources.assets:81311, &resources.assets:81313, &resources.assets:81315, &resources.assets:81317, &resources.assets:81305, &resources.assets:81306, &resources.assets:81321, &resources.assets:81322, &resources.assets:81325, &resources.assets:81326, &resources.assets:81329, &resources.assets:81330, &resources.assets:81333, &resources.assets:81334, &resources.assets:81337, &resources.assets:81338, &resources.assets:81343, &resources.assets:81353, &resources.assets:81346, &resources.assets:81347, &resources.assets:81351, &resources.assets:81355, &resources.assets:81371, &resources.assets:81372, &resources.assets:81373, &resources.assets:81377, &resources.assets:81381, &resources.assets:81397, &resources.assets:81398, &resources.assets:81402, &resources.assets:81340, &resources.assets:80009, &resources.assets:80001, &resources.assets:80011, &resources.assets:13500, &globalgamemanagers.assets:13500, &resources.assets:81349, &resources.assets:81350, &resources.assets:81354, &globalgamemanagers.assets:17503, &resources.assets:17510, &resources.assets:81375, &resources.assets:81376, &resources.assets:81380, &resources.assets:81383, &globalgamemanagers.assets:20500, &resources.assets:81400, &resources.assets:81401, &resources.assets:81404, &resources.assets:81405, &resources.assets:80000, &resources.assets:81356, &resources.assets:81357, &resources.assets:17511, &resources.assets:81378, &resources.assets:81379, &resources.assets:81382, &resources.assets:20501, &resources.assets:20503, &resources.assets:81384, &resources.assets:81385]},"
         " {m_Object: &resources.assets:81406, m_Dependencies: [&resources.assets:81407, &resources.assets:81408, &resources.assets:81410, &resources.assets:81414, &resources.assets:81426, &resources.assets:81430, &resources.assets:81434, &resources.assets:81438, &resources.assets:81442, &resources.assets:81448, &resources.assets:81451, &globalgamemanagers.assets:5061, &resources.assets:81416, &resources.assets:81418, &resources.assets:81420, &resources.assets:81422, &resources.assets:81424, &resources.assets:81409, &resources.assets:81413, &resources.assets:81425, &resources.assets:81429, &resources.assets:81433, &resources.assets:81437, &resources.assets:81441, &resources.assets:81447, &resources.assets:81450, &resources.assets:81454, &resources.assets:81458, &resources.assets:81415, &resources.assets:81417, &resources.assets:81419, &resources.assets:81421, &resources.assets:81423, &resources.assets:81411, &resources.assets:81412, &resources.assets:81427, &resources.assets:81428, &resources.assets:81431, &resources.assets:81432, &resources.assets:81435, &resources.assets:81436, &resources.assets:81439, &resources.assets:81440, &resources.assets:81443, &resources.assets:81444, &resources.assets:81449, &resources.assets:81459, &resources.assets:81452, &resources.assets:81453, &resources.assets:81457, &resources.assets:81461, &resources.assets:81446, &resources.assets:80009, &resources.assets:80001, &resources.assets:80011, &resources.assets:80010, &resources.assets:13500, &globalgamemanagers.assets:13500, &resources.assets:81455, &resources.assets:81456, &resources.assets:81460, &resources.assets:80000, &resources.assets:81462, &resources.assets:81463]},"
         " {m_Object: &resources.assets:81512, m_Dependencies: [&resources.assets:81513, &resources.assets:81514, &resources.assets:81516, &resources.assets:81520, &resources.assets:81532, &resources.assets:81536, &resources.assets:81540, &resources.assets:81544, &resources.assets:81548, &resources.assets:81554, &resources.assets:81557, &globalgamemanagers.assets:5061, &resources.assets:81522, &resources.assets:81524, &resources.assets:81526, &resources.assets:81528, &resources.assets:81530, &resources.assets:81515, &resources.assets:81519, &resources.assets:81531, &resources.assets:81535, &resources.assets:81539, &resources.assets:81543, &resources.assets:81547, &resources.assets:81553, &resources.assets:81556, &resources.assets:81560, &resources.assets:81564, &resources.assets:81521, &resources.assets:81523, &resources.assets:81525, &resources.assets:81527, &resources.assets:81529, &resources.assets:81517, &resources.assets:81518, &resources.assets:81533, &resources.assets:81534, &resources.assets:81537, &resources.assets:81538, &resources.assets:81541, &resources.assets:81542, &resources.assets:81545, &resources.assets:81546, &resources.assets:81549, &resources.assets:81550, &resources.assets:81555, &resources.assets:81565, &resources.assets:81558, &resources.assets:81559, &resources.assets:81563, &resources.assets:81567, &resources.assets:81552, &resources.assets:80009, &resources.assets:80001, &resources.assets:80011, &resources.assets:80010, &resources.assets:13500, &globalgamemanagers.assets:13500, &resources.assets:81561, &resources.assets:81562, &resources.assets:81566, &resources.assets:80000, &resources.assets:81568, &resources.assets:81569]},"
         " {m_Object: &resources.assets:81618, m_Dependencies: [&resources.assets:81619, &resources.assets:81620, &resources.assets:81622, &resources.assets:81626, &resources.assets:81638, &resources.assets:81642, &resources.assets:81646, &resources.assets:81650, &resources.assets:81654, &globalgamemanagers.assets:5061, &resources.assets:81628, &resources.assets:81630, &resources.assets:81632, &resources.assets:81634, &resources.assets:81636, &resources.assets:81621, &resources.assets:81625, &resources.assets:81637, &resources.assets:81641, &resources.assets:81645, &resources.assets:81649, &resources.assets:81653, &resources.assets:81657, &resources.assets:81659, &resources.assets:81661, &resources.assets:81663, &resources.assets:81665, &resources.assets:81667, &resources.assets:81669, &resources.assets:81671, &resources.assets:81673, &resources.assets:81677, &resources.assets:81627, &resources.assets:81629, &resources.assets:81631, &resources.assets:81633, &resources.assets:81635, &resources.assets:81623, &resources.assets:81624, &resources.assets:81639, &resources.assets:81640, &resources.assets:81643, &resources.assets:81644, &resources.assets:81647, &resources.assets:81648, &resources.assets:81651, &resources.assets:81652, &resources.assets:81655, &resources.assets:81656, &resources.assets:81658, &resources.assets:81660, &resources.assets:81662, &resources.assets:81664, &resources.assets:81666, &resources.assets:81668, &resources.assets:81670, &resources.assets:81672, &resources.assets:81676, &resources.assets:81688, &resources.assets:80009, &resources.assets:80001, &resources.assets:80011, &globalgamemanagers.assets:5064, &resources.assets:80027, &resources.assets:81674, &resources.assets:81678, &resources.assets:80000, &resources.assets:80028, &resources.assets:80029, &resources.assets:80030, &globalgamemanagers.assets:5050, &resources.assets:80032, &resources.assets:80026, &resources.assets:80031, &resources.assets:80033]},"
         " {m_Object: &resources.assets:81689, m_Dependencies: [&resources.assets:81690, &resources.assets:81691, &resources.assets:81693, &resources.assets:81697, &resources.assets:81709, &resources.assets:81713, &resources.assets:81717, &resources.assets:81721, &resources.assets:81725, &resources.assets:81731, &resources.assets:81734, &globalgamemanagers.assets:5061, &resources.assets:81699, &resources.assets:81701, &resources.assets:81703, &resources.assets:81705, &resources.assets:81707, &resources.assets:81692, &resources.assets:81696, &resources.assets:81708, &resources.assets:81712, &resources.assets:81716, &resources.assets:81720, &resources.assets:81724, &resources.assets:81730, &resources.assets:81733, &resources.assets:81737, &resources.assets:81741, &resources.assets:81698, &resources.assets:81700, &resources.assets:81702, &resources.assets:81704, &resources.assets:81706, &resources.assets:81694, &resources.assets:81695, &resources.assets:81710, &resources.assets:81711, &resources.assets:81714, &resources.assets:81715, &resources.assets:81718, &resources.assets:81719, &resources.assets:81722, &resources.assets:81723, &resources.assets:81726, &resources.assets:81727, &resources.assets:81732, &resources.assets:81742, &resources.assets:81735, &resources.assets:81736, &resources.assets:81740, &resources.assets:81744, &resources.assets:81729, &resources.assets:80009, &resources.assets:80001, &resources.assets:80011, &resources.assets:80010, &resources.assets:13500, &globalgamemanagers.assets:13500, &resources.assets:81738, &resources.assets:81739, &resources.assets:81743, &resources.assets:80000, &resources.assets:81745, &resources.assets:81746]},"
         " {m_Object: &resources.assets:81795, m_Dependencies: [&resources.assets:81796, &resources.assets:81797, &resources.assets:81799, &resources.assets:81803, &resources.assets:81815, &resources.assets:81819, &resources.assets:81823, &resources.assets:81827, &resources.assets:81831, &resources.assets:81837, &resources.assets:81840, &globalgamemanagers.assets:5061, &resources.assets:81805, &resources.assets:81807, &resources.assets:81809, &resources.assets:81811, &resources.assets:81813, &resources.assets:81798, &resources.assets:81802, &resources.assets:81814, &resources.assets:81818, &resources.assets:81822, &resources.assets:81826, &resources.assets:81830, &resources.assets:81836, &resources.assets:81839, &resources.assets:81843, &resources.assets:81847, &resources.assets:81804, &resources.assets:81806, &resources.assets:81808, &resources.assets:81810, &resources.assets:81812, &resources.assets:81800, &resources.assets:81801, &resources.assets:81816, &resources.assets:81817, &resources.assets:81820, &resources.assets:81821, &resources.assets:81824, &resources.assets:81825, &resources.assets:81828, &resources.assets:81829, &resources.assets:81832, &resources.assets:81833, &resources.assets:81838, &resources.assets:81848, &resources.assets:81841, &resources.assets:81842, &resources.assets:81846, &resources.assets:81850, &resources.assets:81835, &resources.assets:80009, &resources.assets:80001, &resources.assets:80011, &resources.assets:80010, &resources.assets:13500, &globalgamemanagers.assets:13500, &resources.assets:81844, &resources.assets:81845, &resources.assets:81849, &resources.assets:80000, &resources.assets:81851, &resources.assets:81852]},"
         " {m_Object: &resources.assets:81901, m_Dependencies: [&resources.assets:81902, &resources.assets:81903, &resources.assets:81905, &resources.assets:81909, &resources.assets:81921, &resources.assets:81925, &resources.assets:81929, &resources.assets:81933, &resources.assets:81937, &resources.assets:81943, &resources.assets:81946, &globalgamemanagers.assets:5061, &resources.assets:81911, &resources.assets:81913, &resources.assets:81915, &resources.assets:81917, &resources.assets:81919, &resources.assets:81904, &resources.assets:81908, &resources.assets:81920, &resources.assets:81924, &resources.assets:81928, &resources.assets:81932, &resources.assets:81936, &resources.assets:81942, &resources.assets:81945, &resources.assets:81949, &resources.assets:81953, &resources.assets:81910, &resources.assets:81912, &resources.assets:81914, &resources.assets:81916, &resources.assets:81918, &resources.assets:81906, &resources.assets:81907, &resources.assets:81922, &resources.assets:81923, &resources.assets:81926, &resources.assets:81927, &resources.assets:81930, &resources.assets:81931, &resources.assets:81934, &resources.assets:81935, &resources.assets:81938, &resources.assets:81939, &resources.assets:81944, &resources.assets:81954, &resources.assets:81947, &resources.assets:81948, &resources.assets:81952, &resources.assets:81956, &resources.assets:81941, &resources.assets:80009, &resources.assets:80001, &resources.assets:80011, &resources.assets:80010, &resources.assets:13500, &globalgamemanagers.assets:13500, &resources.assets:81950, &resources.assets:81951, &resources.assets:81955, &resources.assets:80000, &resources.assets:81957, &resources.assets:81958]},"
         " {m_Object: &resources.assets:82007, m_Dependencies: [&resources.assets:82008, &resources.assets:82009, &resources.assets:82011, &resources.assets:82015, &resources.assets:82027, &resources.assets:82031, &resources.assets:82035, &resources.assets:82039, &resources.assets:82043, &resources.assets:82049, &resources.assets:82052, &globalgamemanagers.assets:5061, &resources.assets:82017, &resources.assets:82019, &resources.assets:82021, &resources.assets:82023, &resources.assets:82025, &resources.assets:82010, &resources.assets:82014, &resources.assets:82026, &resources.assets:82030, &resources.assets:82034, &resources.assets:82038, &resources.assets:82042, &resources.assets:82048, &resources.assets:82051, &resources.assets:82055, &resources.assets:82059, &resources.assets:82016, &resources.assets:82018, &resources.assets:82020, &resources.assets:82022, &resources.assets:82024, &resources.assets:82012, &resources.assets:82013, &resources.assets:82028, &resources.assets:82029, &resources.assets:82032, &resources.assets:82033, &resources.assets:82036, &resources.assets:82037, &resources.assets:82040, &resources.assets:82041, &resources.assets:82044, &resources.assets:82045, &resources.assets:82050, &resources.assets:82060, &resources.assets:82053, &resources.assets:82054, &resources.assets:82058, &resources.assets:82062, &resources.assets:82047, &resources.assets:80009, &resources.assets:80001, &resources.assets:80011, &resources.assets:13500, &globalgamemanagers.assets:13500, &resources.assets:82056, &resources.assets:82057, &resources.assets:82061, &resources.assets:80000, &resources.assets:82063, &resources.assets:82064]},"
         " {m_Object: &resources.assets:82113, m_Dependencies: [&resources.assets:82114, &resources.assets:82115, &resources.assets:82117, &resources.assets:82121, &resources.assets:82133, &resources.assets:82137, &resources.assets:82141, &resources.assets:82145, &resources.assets:82149, &resources.assets:82155, &resources.assets:82158, &globalgamemanagers.assets:5061, &resources.assets:82123, &resources.assets:82125, &resources.assets:82127, &resources.assets:82129, &resources.assets:82131, &resources.assets:82116, &resources.assets:82120, &resources.assets:82132, &resources.assets:82136, &resources.assets:82140, &resources.assets:82144, &resources.assets:82148, &resources.assets:82154, &resources.assets:82157, &resources.assets:82161, &resources.assets:82165, &resources.assets:82122, &resources.assets:82124, &resources.assets:82126, &resources.assets:82128, &resources.assets:82130, &resources.assets:82118, &resources.assets:82119, &resources.assets:82134, &resources.assets:82135, &resources.assets:82138, &resources.assets:82139, &resources.assets:82142, &resources.assets:82143, &resources.assets:82146, &resources.assets:82147, &resources.assets:82150, &resources.assets:82151, &resources.assets:82156, &resources.assets:82166, &resources.assets:82159, &resources.assets:82160, &resources.assets:82164, &resources.assets:82168, &resources.assets:82153, &resources.assets:80009, &resources.assets:80001, &resources.assets:80011, &resources.assets:13500, &globalgamemanagers.assets:13500, &resources.assets:82162, &resources.assets:82163, &resources.assets:82167, &resources.assets:80000, &resources.assets:82169, &resources.assets:82170]},"
         " {m_Object: &resources.assets:82219, m_Dependencies: [&resources.assets:82220, &resources.assets:82221, &resources.assets:82223, &resources.assets:82227, &resources.assets:82239, &resources.assets:82243, &resources.assets:82270, &resources.assets:82274, &resources.assets:82277, &globalgamemanagers.assets:5061, &resources.assets:82229, &resources.assets:82231, &resources.assets:82233, &resources.assets:82222, &resources.assets:82226, &resources.assets:82238, &resources.assets:82242, &resources.assets:82269, &resources.assets:82273, &resources.assets:82276, &resources.assets:82281, &resources.assets:82228, &resources.assets:82230, &resources.assets:82232, &resources.assets:82224, &resources.assets:82225, &resources.assets:82240, &resources.assets:82241, &resources.assets:82244, &resources.assets:82245, &resources.assets:82271, &resources.assets:82272, &resources.assets:82275, &resources.assets:82278, &resources.assets:82282, &resources.assets:82279, &resources.assets:82280, &resources.assets:82284, &resources.assets:82259, &resources.assets:80009, &resources.assets:80001, &resources.assets:80011, &resources.assets:13501, &globalgamemanagers.assets:13501, &resources.assets:82283, &resources.assets:80000, &resources.assets:82285, &resources.assets:82286]},"
         " {m_Object: &resources.assets:82287, m_Dependencies: [&resources.assets:82288, &resources.assets:82289, &resources.assets:82291, &resources.assets:82295, &resources.assets:82307, &resources.assets:82311, &resources.assets:82338, &resources.assets:82342, &resources.assets:82345, &globalgamemanagers.assets:5061, &resources.assets:82297, &resources.assets:82299, &resources.assets:82301, &resources.assets:82290, &resources.assets:82294, &resources.assets:82306, &resources.assets:82310, &resources.assets:82337, &resources.assets:82341, &resources.assets:82344, &resources.assets:82349, &resources.assets:82296, &resources.assets:82298, &resources.assets:82300, &resources.assets:82292, &resources.assets:82293, &resources.assets:82308, &resources.assets:82309, &resources.assets:82312, &resources.assets:82313, &resources.assets:82339, &resources.assets:82340, &resources.assets:82343, &resources.assets:82346, &resources.assets:82350, &resources.assets:82347, &resources.assets:82348, &resources.assets:82352, &resources.assets:82327, &resources.assets:80009, &resources.assets:80001, &resources.assets:80011, &resources.assets:13501, &globalgamemanagers.assets:13501, &resources.assets:82351, &resources.assets:80000, &resources.assets:82353, &resources.assets:82354]},"
         " {m_Object: &resources.assets:82355, m_Dependencies: [&resources.assets:82356, &resources.assets:82357, &resources.assets:82359, &resources.assets:82363, &resources.assets:82371, &resources.assets:82379, &resources.assets:82406, &resources.assets:82410, &resources.assets:82413, &globalgamemanagers.assets:5061, &resources.assets:82365, &resources.assets:82367, &resources.assets:82369, &resources.assets:82373, &resources.assets:82375, &resources.assets:82377, &resources.assets:82358, &resources.assets:82362, &resources.assets:82370, &resources.assets:82378, &resources.assets:82405, &resources.assets:82409, &resources.assets:82412, &resources.assets:82417, &resources.assets:82364, &resources.assets:82366, &resources.assets:82368, &resources.assets:82372, &resources.assets:82374, &resources.assets:82376, &resources.assets:82360, &resources.assets:82361, &resources.assets:82380, &resources.assets:82381, &resources.assets:82407, &resources.assets:82408, &resources.assets:82411, &resources.assets:82414, &resources.assets:82418, &resources.assets:82415, &resources.assets:82416, &resources.assets:82420, &resources.assets:82395, &resources.assets:80009, &resources.assets:80001, &resources.assets:80011, &resources.assets:13502, &globalgamemanagers.assets:13502, &resources.assets:82419, &resources.assets:80000, &resources.assets:82421, &resources.assets:82422]},"
         " {m_Object: &resources.assets:82423, m_Dependencies: [&resources.assets:82424, &resources.assets:82425, &resources.assets:82427, &resources.assets:82431, &resources.assets:82439, &resources.assets:82447, &resources.assets:82451, &resources.assets:82454, &resources.assets:82474, &globalgamemanagers.assets:5061, &resources.assets:82433, &resources.assets:82435, &resources.assets:82437, &resources.assets:82441, &resources.assets:82443, &resources.assets:82445, &resources.assets:82426, &resources.assets:82430, &resources.assets:82438, &resources.assets:82446, &resources.assets:82450, &resources.assets:82453, &resources.assets:82458, &resources.assets:82462, &resources.assets:82466, &resources.assets:82470, &resources.assets:82473, &resources.assets:82476, &resources.assets:82432, &resources.assets:82434, &resources.assets:82436, &resources.assets:82440, &resources.assets:82442, &resources.assets:82444, &resources.assets:82428, &resources.assets:82429, &resources.assets:82448, &resources.assets:82449, &resources.assets:82452, &resources.assets:82457, &resources.assets:82461, &resources.assets:82465, &resources.assets:82469, &resources.assets:82475, &resources.assets:82483, &resources.assets:80009, &resources.assets:80001, &resources.assets:80011, &globalgamemanagers.assets:5063, &resources.assets:82459, &resources.assets:82460, &resources.assets:82463, &resources.assets:82464, &resources.assets:82467, &resources.assets:82468, &resources.assets:82471, &resources.assets:82472, &resources.assets:82477, &resources.assets:82478, &resources.assets:80000, &resources.assets:80005, &resources.assets:80013, &resources.assets:80017, &resources.assets:80021, &resources.assets:80010]},"
         " {m_Object: &resources.assets:82484, m_Dependencies: [&resources.assets:82485, &resources.assets:82486, &resources.assets:82488, &resources.assets:82492, &resources.assets:82504, &globalgamemanagers.assets:5061, &resources.assets:82494, &resources.assets:82496, &resources.assets:82498, &resources.assets:82500, &resources.assets:82487, &resources.assets:82491, &resources.assets:82503, &resources.assets:82493, &resources.assets:82495, &resources.assets:82497, &resources.assets:82499, &resources.assets:82489, &resources.assets:82490, &resources.assets:82505, &resources.assets:82506, &resources.assets:82524, &resources.assets:80009, &resources.assets:80001, &resources.assets:80011, &resources.assets:80000]},"
         " {m_Object: &resources.assets:82525, m_Dependencies: [&resources.assets:82526, &resources.assets:82527, &resources.assets:82529, &resources.assets:82533, &resources.assets:82545, &globalgamemanagers.assets:5061, &resources.assets:82535, &resources.assets:82537, &resources.assets:82539, &resources.assets:82541, &resources.assets:82528, &resources.assets:82532, &resources.assets:82544, &resources.assets:82534, &resources.assets:82536, &resources.assets:82538, &resources.assets:82540, &resources.assets:82530, &resources.assets:82531, &resources.assets:82546, &resources.assets:82547, &resources.assets:82565, &resources.assets:80009, &resources.assets:80001, &resources.assets:80011, &resources.assets:80000]},"
         " {m_Object: &resources.assets:82566, m_Dependencies: [&resources.assets:82567, &resources.assets:82568, &resources.assets:82570, &resources.assets:82574, &resources.assets:82586, &resources.assets:82590, &resources.assets:82594, &resources.assets:82598, &resources.assets:82602, &resources.assets:82608, &resources.assets:82611, &resources.assets:82636, &resources.assets:82662, &globalgamemanagers.assets:5061, &resources.assets:82576, &resources.assets:82578, &resources.assets:82580, &resources.assets:82582, &resources.assets:82584, &resources.assets:82569, &resources.assets:82573, &resources.assets:82585, &resources.assets:82589, &resources.assets:82593, &resources.assets:82597, &resources.assets:82601, &resources.assets:82607, &resources.assets:82610, &resources.assets:82614, &resources.assets:82618, &resources.assets:82635, &resources.assets:82640, &resources.assets:82661, &resources.assets:82665, &resources.assets:82669, &resources.assets:82575, &resources.assets:82577, &resources.assets:82579, &resources.assets:82581, &resources.assets:82583, &resources.assets:82571, &resources.assets:82572, &resources.assets:82587, &resources.assets:82588, &resources.assets:82591, &resources.assets:82592, &resources.assets:82595, &resources.assets:82596, &resources.assets:82599, &resources.assets:82600, &resources.assets:82603, &resources.assets:82604, &resources.assets:82609, &resources.assets:82619, &resources.assets:82612, &resources.assets:82613, &resources.assets:82617, &resources.assets:82621, &resources.assets:82637, &resources.assets:82638, &resources.assets:82639, &resources.assets:82643, &resources.assets:82647, &resources.assets:82663, &resources.assets:82664, &resources.assets:82668, &resources.assets:82606, &resources.assets:80013, &resources.assets:80001, &resources.assets:80015, &resources.assets:13500, &globalgamemanagers.assets:13500, &resources.assets:82615, &resources.assets:82616, &resources.assets:82620, &globalgamemanagers.assets:17503, &resources.assets:17510, &resources.assets:82641, &resources.assets:82642, &resources.assets:82646, &resources.assets:82649, &globalgamemanagers.assets:20500, &resources.assets:82666, &resources.assets:82667, &resources.assets:82670, &resources.assets:82671, &resources.assets:80000, &resources.assets:82622, &resources.assets:82623, &resources.assets:17511, &resources.assets:82644, &resources.assets:82645, &resources.assets:82648, &resources.assets:20501, &resources.assets:20503, &resources.assets:82650, &resources.assets:82651]},"
         " {m_Object: &resources.assets:82672, m_Dependencies: [&resources.assets:82673, &resources.assets:82674, &resources.assets:82676, &resources.assets:82680, &resources.assets:82692, &resources.assets:82696, &resources.assets:82700, &resources.assets:82704, &resources.assets:82708, &resources.assets:82714, &resources.assets:82717, &globalgamemanagers.assets:5061, &resources.assets:82682, &resources.assets:82684, &resources.assets:82686, &resources.assets:82688, &resources.assets:82690, &resources.assets:82675, &resources.assets:82679, &resources.assets:82691, &resources.assets:82695, &resources.assets:82699, &resources.assets:82703, &resources.assets:82707, &resources.assets:82713, &resources.assets:82716, &resources.assets:82720, &resources.assets:82724, &resources.assets:82681, &resources.assets:82683, &resources.assets:82685, &resources.assets:82687, &resources.assets:82689, &resources.assets:82677, &resources.assets:82678, &resources.assets:82693, &resources.assets:82694, &resources.assets:82697, &resources.assets:82698, &resources.assets:82701, &resources.assets:82702, &resources.assets:82705, &resources.assets:82706, &resources.assets:82709, &resources.assets:82710, &resources.assets:82715, &resources.assets:82725, &resources.assets:82718, &resources.assets:82719, &resources.assets:82723, &resources.assets:82727, &resources.assets:82712, &resources.assets:80013, &resources.assets:80001, &resources.assets:80015, &resources.assets:80014, &resources.assets:13500, &globalgamemanagers.assets:13500, &resources.assets:82721, &resources.assets:82722, &resources.assets:82726, &resources.assets:80000, &resources.assets:82728, &resources.assets:82729]},"
         " {m_Object: &resources.assets:82778, m_Dependencies: [&resources.assets:82779, &resources.assets:82780, &resources.assets:82782, &resources.assets:82786, &resources.assets:82798, &resources.assets:82802, &resources.assets:82806, &resources.assets:82810, &resources.assets:82814, &resources.assets:82820, &resources.assets:82823, &globalgamemanagers.assets:5061, &resources.assets:82788, &resources.assets:82790, &resources.assets:82792, &resources.assets:82794, &resources.assets:82796, &resources.assets:82781, &resources.assets:82785, &resources.assets:82797, &resources.assets:82801, &resources.assets:82805, &resources.assets:82809, &resources.assets:82813, &resources.assets:82819, &resources.assets:82822, &resources.assets:82826, &resources.assets:82830, &resources.assets:82787, &resources.assets:82789, &resources.assets:82791, &resources.assets:82793, &resources.assets:82795, &resources.assets:82783, &resources.assets:82784, &resources.assets:82799, &resources.assets:82800, &resources.assets:82803, &resources.assets:82804, &resources.assets:82807, &resources.assets:82808, &resources.assets:82811, &resources.assets:82812, &resources.assets:82815, &resources.assets:82816, &resources.assets:82821, &resources.assets:82831, &resources.assets:82824, &resources.assets:82825, &resources.assets:82829, &resources.assets:82833, &resources.assets:82818, &resources.assets:80013, &resources.assets:80001, &resources.assets:80015, &resources.assets:80014, &resources.assets:13500, &globalgamemanagers.assets:13500, &resources.assets:82827, &resources.assets:82828, &resources.assets:82832, &resources.assets:80000, &resources.assets:82834, &resources.assets:82835]},"
         " {m_Object: &resources.assets:82884, m_Dependencies: [&resources.assets:82885, &resources.assets:82886, &resources.assets:82888, &resources.assets:82892, &resources.assets:82904, &resources.assets:82908, &resources.assets:82912, &resources.assets:82916, &resources.assets:82920, &globalgamemanagers.assets:5061, &resources.assets:82894, &resources.assets:82896, &resources.assets:82898, &resources.assets:82900, &resources.assets:82902, &resources.assets:82887, &resources.assets:82891, &resources.assets:82903, &resources.assets:82907, &resources.assets:82911, &resources.assets:82915, &resources.assets:82919, &resources.assets:82923, &resources.assets:82925, &resources.assets:82927, &resources.assets:82929, &resources.assets:82931, &resources.assets:82933, &resources.assets:82935, &resources.assets:82937, &resources.assets:82939, &resources.assets:82943, &resources.assets:82893, &resources.assets:82895, &resources.assets:82897, &resources.assets:82899, &resources.assets:82901, &resources.assets:82889, &resources.assets:82890, &resources.assets:82905, &resources.assets:82906, &resources.assets:82909, &resources.assets:82910, &resources.assets:82913, &resources.assets:82914, &resources.assets:82917, &resources.assets:82918, &resources.assets:82921, &resources.assets:82922, &resources.assets:82924, &resources.assets:82926, &resources.assets:82928, &resources.assets:82930, &resources.assets:82932, &resources.assets:82934, &resources.assets:82936, &resources.assets:82938, &resources.assets:82942, &resources.assets:82954, &resources.assets:80013, &resources.assets:80001, &resources.assets:80015, &globalgamemanagers.assets:5064, &resources.assets:80027, &resources.assets:82940, &resources.assets:82944, &resources.assets:80000, &resources.assets:80028, &resources.assets:80029, &resources.assets:80030, &globalgamemanagers.assets:5050, &resources.assets:80032, &resources.assets:80026, &resources.assets:80031, &resources.assets:80033]},"
         " {m_Object: &resources.assets:82955, m_Dependencies: [&resources.assets:82956, &resources.assets:82957, &resources.assets:82959, &resources.assets:82963, &resources.assets:82975, &resources.assets:82979, &resources.assets:82983, &resources.assets:82987, &resources.assets:82991, &resources.assets:82997, &resources.assets:83000, &globalgamemanagers.assets:5061, &resources.assets:82965, &resources.assets:82967, &resources.assets:82969, &resources.assets:82971, &resources.assets:82973, &resources.assets:82958, &resources.assets:82962, &resources.assets:82974, &resources.assets:82978, &resources.assets:82982, &resources.assets:82986, &resources.assets:82990, &resources.assets:82996, &resources.assets:82999, &resources.assets:83003, &resources.assets:83007, &resources.assets:82964, &resources.assets:82966, &resources.assets:82968, &resources.assets:82970, &resources.assets:82972, &resources.assets:82960, &resources.assets:82961, &resources.assets:82976, &resources.assets:82977, &resources.assets:82980, &resources.assets:82981, &resources.assets:82984, &resources.assets:82985, &resources.assets:82988, &resources.assets:82989, &resources.assets:82992, &resources.assets:82993, &resources.assets:82998, &resources.assets:83008, &resources.assets:83001, &resources.assets:83002, &resources.assets:83006, &resources.assets:83010, &resources.assets:82995, &resources.assets:80013, &resources.assets:80001, &resources.assets:80015, &resources.assets:80014, &resources.assets:13500, &globalgamemanagers.assets:13500, &resources.assets:83004, &resources.assets:83005, &resources.assets:83009, &resources.assets:80000, &resources.assets:83011, &resources.assets:83012]},"
         " {m_Object: &resources.assets:83061, m_Dependencies: [&resources.assets:83062, &resources.assets:83063, &resources.assets:83065, &resources.assets:83069, &resources.assets:83081, &resources.assets:83085, &resources.assets:83089, &resources.assets:83093, &resources.assets:83097, &resources.assets:83103, &resources.assets:83106, &globalgamemanagers.assets:5061, &resources.assets:83071, &resources.assets:83073, &resources.assets:83075, &resources.assets:83077, &resources.assets:83079, &resources.assets:83064, &resources.assets:83068, &resources.assets:83080, &resources.assets:83084, &resources.assets:83088, &resources.assets:83092, &resources.assets:83096, &resources.assets:83102, &resources.assets:83105, &resources.assets:83109, &resources.assets:83113, &resources.assets:83070, &resources.assets:83072, &resources.assets:83074, &resources.assets:83076, &resources.assets:83078, &resources.assets:83066, &resources.assets:83067, &resources.assets:83082, &resources.assets:83083, &resources.assets:83086, &resources.assets:83087, &resources.assets:83090, &resources.assets:83091, &resources.assets:83094, &resources.assets:83095, &resources.assets:83098, &resources.assets:83099, &resources.assets:83104, &resources.assets:83114, &resources.assets:83107, &resources.assets:83108, &resources.assets:83112, &resources.assets:83116, &resources.assets:83101, &resources.assets:80013, &resources.assets:80001, &resources.assets:80015, &resources.assets:80014, &resources.assets:13500, &globalgamemanagers.assets:13500, &resources.assets:83110, &resources.assets:83111, &resources.assets:83115, &resources.assets:80000, &resources.assets:83117, &resources.assets:83118]},"
         " {m_Object: &resources.assets:83167, m_Dependencies: [&resources.assets:83168, &resources.assets:83169, &resources.assets:83171, &resources.assets:83175, &resources.assets:83187, &resources.assets:83191, &resources.assets:83195, &resources.assets:83199, &resources.assets:83203, &resources.assets:83209, &resources.assets:83212, &globalgamemanagers.assets:5061, &resources.assets:83177, &resources.assets:83179, &resources.assets:83181, &resources.assets:83183, &resources.assets:83185, &resources.assets:83170, &resources.assets:83174, &resources.assets:83186, &resources.assets:83190, &resources.assets:83194, &resources.assets:83198, &resources.assets:83202, &resources.assets:83208, &resources.assets:83211, &resources.assets:83215, &resources.assets:83219, &resources.assets:83176, &resources.assets:83178, &resources.assets:83180, &resources.assets:83182, &resources.assets:83184, &resources.assets:83172, &resources.assets:83173, &resources.assets:83188, &resources.assets:83189, &resources.assets:83192, &resources.assets:83193, &resources.assets:83196, &resources.assets:83197, &resources.assets:83200, &resources.assets:83201, &resources.assets:83204, &resources.assets:83205, &resources.assets:83210, &resources.assets:83220, &resources.assets:83213, &resources.assets:83214, &resources.assets:83218, &resources.assets:83222, &resources.assets:83207, &resources.assets:80013, &resources.assets:80001, &resources.assets:80015, &resources.assets:80014, &resources.assets:13500, &globalgamemanagers.assets:13500, &resources.assets:83216, &resources.assets:83217, &resources.assets:83221, &resources.assets:80000, &resources.assets:83223, &resources.assets:83224]},"
         " {m_Object: &resources.assets:83273, m_Dependencies: [&resources.assets:83274, &resources.assets:83275, &resources.assets:83277, &resources.assets:83281, &resources.assets:83293, &resources.assets:83297, &resources.assets:83301, &resources.assets:83305, &resources.assets:83309, &resources.assets:83315, &resources.assets:83318, &globalgamemanagers.assets:5061, &resources.assets:83283, &resources.assets:83285, &resources.assets:83287, &resources.assets:83289, &resources.assets:83291, &resources.assets:83276, &resources.assets:83280, &resources.assets:83292, &resources.assets:83296, &resources.assets:83300, &resources.assets:83304, &resources.assets:83308, &resources.assets:83314, &resources.assets:83317, &resources.assets:83321, &resources.assets:83325, &resources.assets:83282, &resources.assets:83284, &resources.assets:83286, &resources.assets:83288, &resources.assets:83290, &resources.assets:83278, &resources.assets:83279, &resources.assets:83294, &resources.assets:83295, &resources.assets:83298, &resources.assets:83299, &resources.assets:83302, &resources.assets:83303, &resources.assets:83306, &resources.assets:83307, &resources.assets:83310, &resources.assets:83311, &resources.assets:83316, &resources.assets:83326, &resources.assets:83319, &resources.assets:83320, &resources.assets:83324, &resources.assets:83328, &resources.assets:83313, &resources.assets:80013, &resources.assets:80001, &resources.assets:80015, &resources.assets:13500, &globalgamemanagers.assets:13500, &resources.assets:83322, &resources.assets:83323, &resources.assets:83327, &resources.assets:80000, &resources.assets:83329, &resources.assets:83330]},"
         " {m_Object: &resources.assets:83379, m_Dependencies: [&resources.assets:83380, &resources.assets:83381, &resources.assets:83383, &resources.assets:83387, &resources.assets:83399, &resources.assets:83403, &resources.assets:83407, &resources.assets:83411, &resources.assets:83415, &resources.assets:83421, &resources.assets:83424, &globalgamemanagers.assets:5061, &resources.assets:83389, &resources.assets:83391, &resources.assets:83393, &resources.assets:83395, &resources.assets:83397, &resources.assets:83382, &resources.assets:83386, &resources.assets:83398, &resources.assets:83402, &resources.assets:83406, &resources.assets:83410, &resources.assets:83414, &resources.assets:83420, &resources.assets:83423, &resources.assets:83427, &resources.assets:83431, &resources.assets:83388, &resources.assets:83390, &resources.assets:83392, &resources.assets:83394, &resources.assets:83396, &resources.assets:83384, &resources.assets:83385, &resources.assets:83400, &resources.assets:83401, &resources.assets:83404, &resources.assets:83405, &resources.assets:83408, &resources.assets:83409, &resources.assets:83412, &resources.assets:83413, &resources.assets:83416, &resources.assets:83417, &resources.assets:83422, &resources.assets:83432, &resources.assets:83425, &resources.assets:83426, &resources.assets:83430, &resources.assets:83434, &resources.assets:83419, &resources.assets:80013, &resources.assets:80001, &resources.assets:80015, &resources.assets:13500, &globalgamemanagers.assets:13500, &resources.assets:83428, &resources.assets:83429, &resources.assets:83433, &resources.assets:80000, &resources.assets:83435, &resources.assets:83436]},"
         " {m_Object: &resources.assets:83485, m_Dependencies: [&resources.assets:83486, &resources.assets:83487, &resources.assets:83489, &resources.assets:83493, &resources.assets:83505, &resources.assets:83509, &resources.assets:83536, &resources.assets:83540, &resources.assets:83543, &globalgamemanagers.assets:5061, &resources.assets:83495, &resources.assets:83497, &resources.assets:83499, &resources.assets:83488, &resources.assets:83492, &resources.assets:83504, &resources.assets:83508, &resources.assets:83535, &resources.assets:83539, &resources.assets:83542, &resources.assets:83547, &resources.assets:83494, &resources.assets:83496, &resources.assets:83498, &resources.assets:83490, &resources.assets:83491, &resources.assets:83506, &resources.assets:83507, &resources.assets:83510, &resources.assets:83511, &resources.assets:83537, &resources.assets:83538, &resources.assets:83541, &resources.assets:83544, &resources.assets:83548, &resources.assets:83545, &resources.assets:83546, &resources.assets:83550, &resources.assets:83525, &resources.assets:80013, &resources.assets:80001, &resources.assets:80015, &resources.assets:13501, &globalgamemanagers.assets:13501, &resources.assets:83549, &resources.assets:80000, &resources.assets:83551, &resources.assets:83552]},"
         " {m_Object: &resources.assets:83553, m_Dependencies: [&resources.assets:83554, &resources.assets:83555, &resources.assets:83557, &resources.assets:83561, &resources.assets:83573, &resources.assets:83577, &resources.assets:83604, &resources.assets:83608, &resources.assets:83611, &globalgamemanagers.assets:5061, &resources.assets:83563, &resources.assets:83565, &resources.assets:83567, &resources.assets:83556, &resources.assets:83560, &resources.assets:83572, &resources.assets:83576, &resources.assets:83603, &resources.assets:83607, &resources.assets:83610, &resources.assets:83615, &resources.assets:83562, &resources.assets:83564, &resources.assets:83566, &resources.assets:83558, &resources.assets:83559, &resources.assets:83574, &resources.assets:83575, &resources.assets:83578, &resources.assets:83579, &resources.assets:83605, &resources.assets:83606, &resources.assets:83609, &resources.assets:83612, &resources.assets:83616, &resources.assets:83613, &resources.assets:83614, &resources.assets:83618, &resources.assets:83593, &resources.assets:80013, &resources.assets:80001, &resources.assets:80015, &resources.assets:13501, &globalgamemanagers.assets:13501, &resources.assets:83617, &resources.assets:80000, &resources.assets:83619, &resources.assets:83620]},"
         " {m_Object: &resources.assets:83621, m_Dependencies: [&resources.assets:83622, &resources.assets:83623, &resources.assets:83625, &resources.assets:83629, &resources.assets:83637, &resources.assets:83645, &resources.assets:83672, &resources.assets:83676, &resources.assets:83679, &globalgamemanagers.assets:5061, &resources.assets:83631, &resources.assets:83633, &resources.assets:83635, &resources.assets:83639, &resources.assets:83641, &resources.assets:83643, &resources.assets:83624, &resources.assets:83628, &resources.assets:83636, &resources.assets:83644, &resources.assets:83671, &resources.assets:83675, &resources.assets:83678, &resources.assets:83683, &resources.assets:83630, &resources.assets:83632, &resources.assets:83634, &resources.assets:83638, &resources.assets:83640, &resources.assets:83642, &resources.assets:83626, &resources.assets:83627, &resources.assets:83646, &resources.assets:83647, &resources.assets:83673, &resources.assets:83674, &resources.assets:83677, &resources.assets:83680, &resources.assets:83684, &resources.assets:83681, &resources.assets:83682, &resources.assets:83686, &resources.assets:83661, &resources.assets:80013, &resources.assets:80001, &resources.assets:80015, &resources.assets:13502, &globalgamemanagers.assets:13502, &resources.assets:83685, &resources.assets:80000, &resources.assets:83687, &resources.assets:83688]},"
         " {m_Object: &resources.assets:83689, m_Dependencies: [&resources.assets:83690, &resources.assets:83691, &resources.assets:83693, &resources.assets:83697, &resources.assets:83705, &resources.assets:83713, &resources.assets:83717, &resources.assets:83720, &resources.assets:83740, &globalgamemanagers.assets:5061, &resources.assets:83699, &resources.assets:83701, &resources.assets:83703, &resources.assets:83707, &resources.assets:83709, &resources.assets:83711, &resources.assets:83692, &resources.assets:83696, &resources.assets:83704, &resources.assets:83712, &resources.assets:83716, &resources.assets:83719, &resources.assets:83724, &resources.assets:83728, &resources.assets:83732, &resources.assets:83736, &resources.assets:83739, &resources.assets:83742, &resources.assets:83698, &resources.assets:83700, &resources.assets:83702, &resources.assets:83706, &resources.assets:83708, &resources.assets:83710, &resources.assets:83694, &resources.assets:83695, &resources.assets:83714, &resources.assets:83715, &resources.assets:83718, &resources.assets:83723, &resources.assets:83727, &resources.assets:83731, &resources.assets:83735, &resources.assets:83741, &resources.assets:83749, &resources.assets:80013, &resources.assets:80001, &resources.assets:80015, &globalgamemanagers.assets:5063, &resources.assets:83725, &resources.assets:83726, &resources.assets:83729, &resources.assets:83730, &resources.assets:83733, &resources.assets:83734, &resources.assets:83737, &resources.assets:83738, &resources.assets:83743, &resources.assets:83744, &resources.assets:80000, &resources.assets:80005, &resources.assets:80009, &resources.assets:80017, &resources.assets:80021, &resources.assets:80014]},"
         " {m_Object: &resources.assets:83750, m_Dependencies: [&resources.assets:83751, &resources.assets:83752, &resources.assets:83754, &resources.assets:83758, &resources.assets:83770, &globalgamemanagers.assets:5061, &resources.assets:83760, &resources.assets:83762, &resources.assets:83764, &resources.assets:83766, &resources.assets:83753, &resources.assets:83757, &resources.assets:83769, &resources.assets:83759, &resources.assets:83761, &resources.assets:83763, &resources.assets:83765, &resources.assets:83755, &resources.assets:83756, &resources.assets:83771, &resources.assets:83772, &resources.assets:83790, &resources.assets:80013, &resources.assets:80001, &resources.assets:80015, &resources.assets:80000]},"
         " {m_Object: &resources.assets:83791, m_Dependencies: [&resources.assets:83792, &resources.assets:83793, &resources.assets:83795, &resources.assets:83799, &resources.assets:83811, &globalgamemanagers.assets:5061, &resources.assets:83801, &resources.assets:83803, &resources.assets:83805, &resources.assets:83807, &resources.assets:83794, &resources.assets:83798, &resources.assets:83810, &resources.assets:83800, &resources.assets:83802, &resources.assets:83804, &resources.assets:83806, &resources.assets:83796, &resources.assets:83797, &resources.assets:83812, &resources.assets:83813, &resources.assets:83831, &resources.assets:80013, &resources.assets:80001, &resources.assets:80015, &resources.assets:80000]},"
         " {m_Object: &resources.assets:83832, m_Dependencies: [&resources.assets:83833, &resources.assets:83834, &resources.assets:83836, &resources.assets:83840, &resources.assets:83852, &resources.assets:83856, &resources.assets:83860, &resources.assets:83864, &resources.assets:83868, &resources.assets:83874, &resources.assets:83877, &resources.assets:83902, &resources.assets:83928, &globalgamemanagers.assets:5061, &resources.assets:83842, &resources.assets:83844, &resources.assets:83846, &resources.assets:83848, &resources.assets:83850, &resources.assets:83835, &resources.assets:83839, &resources.assets:83851, &resources.assets:83855, &resources.assets:83859, &resources.assets:83863, &resources.assets:83867, &resources.assets:83873, &resources.assets:83876, &resources.assets:83880, &resources.assets:83884, &resources.assets:83901, &resources.assets:83906, &resources.assets:83927, &resources.assets:83931, &resources.assets:83935, &resources.assets:83841, &resources.assets:83843, &resources.assets:83845, &resources.assets:83847, &resources.assets:83849, &resources.assets:83837, &resources.assets:83838, &resources.assets:83853, &resources.assets:83854, &resources.assets:83857, &resources.assets:83858, &resources.assets:83861, &resources.assets:83862, &resources.assets:83865, &resources.assets:83866, &resources.assets:83869, &resources.assets:83870, &resources.assets:83875, &resources.assets:83885, &resources.assets:83878, &resources.assets:83879, &resources.assets:83883, &resources.assets:83887, &resources.assets:83903, &resources.assets:83904, &resources.assets:83905, &resources.assets:83909, &resources.assets:83913, &resources.assets:83929, &resources.assets:83930, &resources.assets:83934, &resources.assets:83872, &resources.assets:80017, &resources.assets:80001, &resources.assets:80019, &resources.assets:13500, &globalgamemanagers.assets:13500, &resources.assets:83881, &resources.assets:83882, &resources.assets:83886, &globalgamemanagers.assets:17503, &resources.assets:17510, &resources.assets:83907, &resources.assets:83908, &resources.assets:83912, &resources.assets:83915, &globalgamemanagers.assets:20500, &resources.assets:83932, &resources.assets:83933, &resources.assets:83936, &resources.assets:83937, &resources.assets:80000, &resources.assets:83888, &resources.assets:83889, &resources.assets:17511, &resources.assets:83910, &resources.assets:83911, &resources.assets:83914, &resources.assets:20501, &resources.assets:20503, &resources.assets:83916, &resources.assets:83917]},"
         " {m_Object: &resources.assets:83938, m_Dependencies: [&resources.assets:83939, &resources.assets:83940, &resources.assets:83942, &resources.assets:83946, &resources.assets:83958, &resources.assets:83962, &resources.assets:83966, &resources.assets:83970, &resources.assets:83974, &resources.assets:83980, &resources.assets:83983, &globalgamemanagers.assets:5061, &resources.assets:83948, &resources.assets:83950, &resources.assets:83952, &resources.assets:83954, &resources.assets:83956, &resources.assets:83941, &resources.assets:83945, &resources.assets:83957, &resources.assets:83961, &resources.assets:83965, &resources.assets:83969, &resources.assets:83973, &resources.assets:83979, &resources.assets:83982, &resources.assets:83986, &resources.assets:83990, &resources.assets:83947, &resources.assets:83949, &resources.assets:83951, &resources.assets:83953, &resources.assets:83955, &resources.assets:83943, &resources.assets:83944, &resources.assets:83959, &resources.assets:83960, &resources.assets:83963, &resources.assets:83964, &resources.assets:83967, &resources.assets:83968, &resources.assets:83971, &resources.assets:83972, &resources.assets:83975, &resources.assets:83976, &resources.assets:83981, &resources.assets:83991, &resources.assets:83984, &resources.assets:83985, &resources.assets:83989, &resources.assets:83993, &resources.assets:83978, &resources.assets:80017, &resources.assets:80001, &resources.assets:80019, &resources.assets:80018, &resources.assets:13500, &globalgamemanagers.assets:13500, &resources.assets:83987, &resources.assets:83988, &resources.assets:83992, &resources.assets:80000, &resources.assets:83994, &resources.assets:83995]},"
         " {m_Object: &resources.assets:84044, m_Dependencies: [&resources.assets:84045, &resources.assets:84046, &resources.assets:84048, &resources.assets:84052, &resources.assets:84064, &resources.assets:84068, &resources.assets:84072, &resources.assets:84076, &resources.assets:84080, &resources.assets:84086, &resources.assets:84089, &globalgamemanagers.assets:5061, &resources.assets:84054, &resources.assets:84056, &resources.assets:84058, &resources.assets:84060, &resources.assets:84062, &resources.assets:84047, &resources.assets:84051, &resources.assets:84063, &resources.assets:84067, &resources.assets:84071, &resources.assets:84075, &resources.assets:84079, &resources.assets:84085, &resources.assets:84088, &resources.assets:84092, &resources.assets:84096, &resources.assets:84053, &resources.assets:84055, &resources.assets:84057, &resources.assets:84059, &resources.assets:84061, &resources.assets:84049, &resources.assets:84050, &resources.assets:84065, &resources.assets:84066, &resources.assets:84069, &resources.assets:84070, &resources.assets:84073, &resources.assets:84074, &resources.assets:84077, &resources.assets:84078, &resources.assets:84081, &resources.assets:84082, &resources.assets:84087, &resources.assets:84097, &resources.assets:84090, &resources.assets:84091, &resources.assets:84095, &resources.assets:84099, &resources.assets:84084, &resources.assets:80017, &resources.assets:80001, &resources.assets:80019, &resources.assets:80018, &resources.assets:13500, &globalgamemanagers.assets:13500, &resources.assets:84093, &resources.assets:84094, &resources.assets:84098, &resources.assets:80000, &resources.assets:84100, &resources.assets:84101]},"
         " {m_Object: &resources.assets:84150, m_Dependencies: [&resources.assets:84151, &resources.assets:84152, &resources.assets:84154, &resources.assets:84158, &resources.assets:84170, &resources.assets:84174, &resources.assets:84178, &resources.assets:84182, &resources.assets:84186, &globalgamemanagers.assets:5061, &resources.assets:84160, &resources.assets:84162, &resources.assets:84164, &resources.assets:84166, &resources.assets:84168, &resources.assets:84153, &resources.assets:84157, &resources.assets:84169, &resources.assets:84173, &resources.assets:84177, &resources.assets:84181, &resources.assets:84185, &resources.assets:84189, &resources.assets:84191, &resources.assets:84193, &resources.assets:84195, &resources.assets:84197, &resources.assets:84199, &resources.assets:84201, &resources.assets:84203, &resources.assets:84205, &resources.assets:84209, &resources.assets:84159, &resources.assets:84161, &resources.assets:84163, &resources.assets:84165, &resources.assets:84167, &resources.assets:84155, &resources.assets:84156, &resources.assets:84171, &resources.assets:84172, &resources.assets:84175, &resources.assets:84176, &resources.assets:84179, &resources.assets:84180, &resources.assets:84183, &resources.assets:84184, &resources.assets:84187, &resources.assets:84188, &resources.assets:84190, &resources.assets:84192, &resources.assets:84194, &resources.assets:84196, &resources.assets:84198, &resources.assets:84200, &resources.assets:84202, &resources.assets:84204, &resources.assets:84208, &resources.assets:84220, &resources.assets:80017, &resources.assets:80001, &resources.assets:80019, &globalgamemanagers.assets:5064, &resources.assets:80027, &resources.assets:84206, &resources.assets:84210, &resources.assets:80000, &resources.assets:80028, &resources.assets:80029, &resources.assets:80030, &globalgamemanagers.assets:5050, &resources.assets:80032, &resources.assets:80026, &resources.assets:80031, &resources.assets:80033]},"
         " {m_Object: &resources.assets:84221, m_Dependencies: [&resources.assets:84222, &resources.assets:84223, &resources.assets:84225, &resources.assets:84229, &resources.assets:84241, &resources.assets:84245, &resources.assets:84249, &resources.assets:84253, &resources.assets:84257, &resources.assets:84263, &resources.assets:84266, &globalgamemanagers.assets:5061, &resources.assets:84231, &resources.assets:84233, &resources.assets:84235, &resources.assets:84237, &resources.assets:84239, &resources.assets:84224, &resources.assets:84228, &resources.assets:84240, &resources.assets:84244, &resources.assets:84248, &resources.assets:84252, &resources.assets:84256, &resources.assets:84262, &resources.assets:84265, &resources.assets:84269, &resources.assets:84273, &resources.assets:84230, &resources.assets:84232, &resources.assets:84234, &resources.assets:84236, &resources.assets:84238, &resources.assets:84226, &resources.assets:84227, &resources.assets:84242, &resources.assets:84243, &resources.assets:84246, &resources.assets:84247, &resources.assets:84250, &resources.assets:84251, &resources.assets:84254, &resources.assets:84255, &resources.assets:84258, &resources.assets:84259, &resources.assets:84264, &resources.assets:84274, &resources.assets:84267, &resources.assets:84268, &resources.assets:84272, &resources.assets:84276, &resources.assets:84261, &resources.assets:80017, &resources.assets:80001, &resources.assets:80019, &resources.assets:80018, &resources.assets:13500, &globalgamemanagers.assets:13500, &resources.assets:84270, &resources.assets:84271, &resources.assets:84275, &resources.assets:80000, &resources.assets:84277, &resources.assets:84278]},"
         " {m_Object: &resources.assets:84327, m_Dependencies: [&resources.assets:84328, &resources.assets:84329, &resources.assets:84331, &resources.assets:84335, &resources.assets:84347, &resources.assets:84351, &resources.assets:84355, &resources.assets:84359, &resources.assets:84363, &resources.assets:84369, &resources.assets:84372, &globalgamemanagers.assets:5061, &resources.assets:84337, &resources.assets:84339, &resources.assets:84341, &resources.assets:84343, &resources.assets:84345, &resources.assets:84330, &resources.assets:84334, &resources.assets:84346, &resources.assets:84350, &resources.assets:84354, &resources.assets:84358, &resources.assets:84362, &resources.assets:84368, &resources.assets:84371, &resources.assets:84375, &resources.assets:84379, &resources.assets:84336, &resources.assets:84338, &resources.assets:84340, &resources.assets:84342, &resources.assets:84344, &resources.assets:84332, &resources.assets:84333, &resources.assets:84348, &resources.assets:84349, &resources.assets:84352, &resources.assets:84353, &resources.assets:84356, &resources.assets:84357, &resources.assets:84360, &resources.assets:84361, &resources.assets:84364, &resources.assets:84365, &resources.assets:84370, &resources.assets:84380, &resources.assets:84373, &resources.assets:84374, &resources.assets:84378, &resources.assets:84382, &resources.assets:84367, &resources.assets:80017, &resources.assets:80001, &resources.assets:80019, &resources.assets:80018, &resources.assets:13500, &globalgamemanagers.assets:13500, &resources.assets:84376, &resources.assets:84377, &resources.assets:84381, &resources.assets:80000, &resources.assets:84383, &resources.assets:84384]},"
         " {m_Object: &resources.assets:84433, m_Dependencies: [&resources.assets:84434, &resources.assets:84435, &resources.assets:84437, &resources.assets:84441, &resources.assets:84453, &resources.assets:84457, &resources.assets:84461, &resources.assets:84465, &resources.assets:84469, &resources.assets:84475, &resources.assets:84478, &globalgamemanagers.assets:5061, &resources.assets:84443, &resources.assets:84445, &resources.assets:84447, &resources.assets:84449, &resources.assets:84451, &resources.assets:84436, &resources.assets:84440, &resources.assets:84452, &resources.assets:84456, &resources.assets:84460, &resources.assets:84464, &resources.assets:84468, &resources.assets:84474, &resources.assets:84477, &resources.assets:84481, &resources.assets:84485, &resources.assets:84442, &resources.assets:84444, &resources.assets:84446, &resources.assets:84448, &resources.assets:84450, &resources.assets:84438, &resources.assets:84439, &resources.assets:84454, &resources.assets:84455, &resources.assets:84458, &resources.assets:84459, &resources.assets:84462, &resources.assets:84463, &resources.assets:84466, &resources.assets:84467, &resources.assets:84470, &resources.assets:84471, &resources.assets:84476, &resources.assets:84486, &resources.assets:84479, &resources.assets:84480, &resources.assets:84484, &resources.assets:84488, &resources.assets:84473, &resources.assets:80017, &resources.assets:80001, &resources.assets:80019, &resources.assets:80018, &resources.assets:13500, &globalgamemanagers.assets:13500, &resources.assets:84482, &resources.assets:84483, &resources.assets:84487, &resources.assets:80000, &resources.assets:84489, &resources.assets:84490]},"
         " {m_Object: &resources.assets:84539, m_Dependencies: [&resources.assets:84540, &resources.assets:84541, &resources.assets:84543, &resources.assets:84547, &resources.assets:84559, &resources.assets:84563, &resources.assets:84567, &resources.assets:84571, &resources.assets:84575, &resources.assets:84581, &resources.assets:84584, &globalgamemanagers.assets:5061, &resources.assets:84549, &resources.assets:84551, &resources.assets:84553, &resources.assets:84555, &resources.assets:84557, &resources.assets:84542, &resources.assets:84546, &resources.assets:84558, &resources.assets:84562, &resources.assets:84566, &resources.assets:84570, &resources.assets:84574, &resources.assets:84580, &resources.assets:84583, &resources.assets:84587, &resources.assets:84591, &resources.assets:84548, &resources.assets:84550, &resources.assets:84552, &resources.assets:84554, &resources.assets:84556, &resources.assets:84544, &resources.assets:84545, &resources.assets:84560, &resources.assets:84561, &resources.assets:84564, &resources.assets:84565, &resources.assets:84568, &resources.assets:84569, &resources.assets:84572, &resources.assets:84573, &resources.assets:84576, &resources.assets:84577, &resources.assets:84582, &resources.assets:84592, &resources.assets:84585, &resources.assets:84586, &resources.assets:84590, &resources.assets:84594, &resources.assets:84579, &resources.assets:80017, &resources.assets:80001, &resources.assets:80019, &resources.assets:13500, &globalgamemanagers.assets:13500, &resources.assets:84588, &resources.assets:84589, &resources.assets:84593, &resources.assets:80000, &resources.assets:84595, &resources.assets:84596]},"
         " {m_Object: &resources.assets:84645, m_Dependencies: [&resources.assets:84646, &resources.assets:84647, &resources.assets:84649, &resources.assets:84653, &resources.assets:84665, &resources.assets:84669, &resources.assets:84673, &resources.assets:84677, &resources.assets:84681, &resources.assets:84687, &resources.assets:84690, &globalgamemanagers.assets:5061, &resources.assets:84655, &resources.assets:84657, &resources.assets:84659, &resources.assets:84661, &resources.assets:84663, &resources.assets:84648, &resources.assets:84652, &resources.assets:84664, &resources.assets:84668, &resources.assets:84672, &resources.assets:84676, &resources.assets:84680, &resources.assets:84686, &resources.assets:84689, &resources.assets:84693, &resources.assets:84697, &resources.assets:84654, &resources.assets:84656, &resources.assets:84658, &resources.assets:84660, &resources.assets:84662, &resources.assets:84650, &resources.assets:84651, &resources.assets:84666, &resources.assets:84667, &resources.assets:84670, &resources.assets:84671, &resources.assets:84674, &resources.assets:84675, &resources.assets:84678, &resources.assets:84679, &resources.assets:84682, &resources.assets:84683, &resources.assets:84688, &resources.assets:84698, &resources.assets:84691, &resources.assets:84692, &resources.assets:84696, &resources.assets:84700, &resources.assets:84685, &resources.assets:80017, &resources.assets:80001, &resources.assets:80019, &resources.assets:13500, &globalgamemanagers.assets:13500, &resources.assets:84694, &resources.assets:84695, &resources.assets:84699, &resources.assets:80000, &resources.assets:84701, &resources.assets:84702]},"
         " {m_Object: &resources.assets:84751, m_Dependencies: [&resources.assets:84752, &resources.assets:84753, &resources.assets:84755, &resources.assets:84759, &resources.assets:84771, &resources.assets:84775, &resources.assets:84802, &resources.assets:84806, &resources.assets:84809, &globalgamemanagers.assets:5061, &resources.assets:84761, &resources.assets:84763, &resources.assets:84765, &resources.assets:84754, &resources.assets:84758, &resources.assets:84770, &resources.assets:84774, &resources.assets:84801, &resources.assets:84805, &resources.assets:84808, &resources.assets:84813, &resources.assets:84760, &resources.assets:84762, &resources.assets:84764, &resources.assets:84756, &resources.assets:84757, &resources.assets:84772, &resources.assets:84773, &resources.assets:84776, &resources.assets:84777, &resources.assets:84803, &resources.assets:84804, &resources.assets:84807, &resources.assets:84810, &resources.assets:84814, &resources.assets:84811, &resources.assets:84812, &resources.assets:84816, &resources.assets:84791, &resources.assets:80017, &resources.assets:80001, &resources.assets:80019, &resources.assets:13501, &globalgamemanagers.assets:13501, &resources.assets:84815, &resources.assets:80000, &resources.assets:84817, &resources.assets:84818]},"
         " {m_Object: &resources.assets:84819, m_Dependencies: [&resources.assets:84820, &resources.assets:84821, &resources.assets:84823, &resources.assets:84827, &resources.assets:84839, &resources.assets:84843, &resources.assets:84870, &resources.assets:84874, &resources.assets:84877, &globalgamemanagers.assets:5061, &resources.assets:84829, &resources.assets:84831, &resources.assets:84833, &resources.assets:84822, &resources.assets:84826, &resources.assets:84838, &resources.assets:84842, &resources.assets:84869, &resources.assets:84873, &resources.assets:84876, &resources.assets:84881, &resources.assets:84828, &resources.assets:84830, &resources.assets:84832, &resources.assets:84824, &resources.assets:84825, &resources.assets:84840, &resources.assets:84841, &resources.assets:84844, &resources.assets:84845, &resources.assets:84871, &resources.assets:84872, &resources.assets:84875, &resources.assets:84878, &resources.assets:84882, &resources.assets:84879, &resources.assets:84880, &resources.assets:84884, &resources.assets:84859, &resources.assets:80017, &resources.assets:80001, &resources.assets:80019, &resources.assets:13501, &globalgamemanagers.assets:13501, &resources.assets:84883, &resources.assets:80000, &resources.assets:84885, &resources.assets:84886]},"
         " {m_Object: &resources.assets:84887, m_Dependencies: [&resources.assets:84888, &resources.assets:84889, &resources.assets:84891, &resources.assets:84895, &resources.assets:84903, &resources.assets:84911, &resources.assets:84938, &resources.assets:84942, &resources.assets:84945, &globalgamemanagers.assets:5061, &resources.assets:84897, &resources.assets:84899, &resources.assets:84901, &resources.assets:84905, &resources.assets:84907, &resources.assets:84909, &resources.assets:84890, &resources.assets:84894, &resources.assets:84902, &resources.assets:84910, &resources.assets:84937, &resources.assets:84941, &resources.assets:84944, &resources.assets:84949, &resources.assets:84896, &resources.assets:84898, &resources.assets:84900, &resources.assets:84904, &resources.assets:84906, &resources.assets:84908, &resources.assets:84892, &resources.assets:84893, &resources.assets:84912, &resources.assets:84913, &resources.assets:84939, &resources.assets:84940, &resources.assets:84943, &resources.assets:84946, &resources.assets:84950, &resources.assets:84947, &resources.assets:84948, &resources.assets:84952, &resources.assets:84927, &resources.assets:80017, &resources.assets:80001, &resources.assets:80019, &resources.assets:13502, &globalgamemanagers.assets:13502, &resources.assets:84951, &resources.assets:80000, &resources.assets:84953, &resources.assets:84954]},"
         " {m_Object: &resources.assets:84955, m_Dependencies: [&resources.assets:84956, &resources.assets:84957, &resources.assets:84959, &resources.assets:84963, &resources.assets:84971, &resources.assets:84979, &resources.assets:84983, &resources.assets:84986, &resources.assets:85006, &globalgamemanagers.assets:5061, &resources.assets:84965, &resources.assets:84967, &resources.assets:84969, &resources.assets:84973, &resources.assets:84975, &resources.assets:84977, &resources.assets:84958, &resources.assets:84962, &resources.assets:84970, &resources.assets:84978, &resources.assets:84982, &resources.assets:84985, &resources.assets:84990, &resources.assets:84994, &resources.assets:84998, &resources.assets:85002, &resources.assets:85005, &resources.assets:85008, &resources.assets:84964, &resources.assets:84966, &resources.assets:84968, &resources.assets:84972, &resources.assets:84974, &resources.assets:84976, &resources.assets:84960, &resources.assets:84961, &resources.assets:84980, &resources.assets:84981, &resources.assets:84984, &resources.assets:84989, &resources.assets:84993, &resources.assets:84997, &resources.assets:85001, &resources.assets:85007, &resources.assets:85015, &resources.assets:80017, &resources.assets:80001, &resources.assets:80019, &globalgamemanagers.assets:5063, &resources.assets:84991, &resources.assets:84992, &resources.assets:84995, &resources.assets:84996, &resources.assets:84999, &resources.assets:85000, &resources.assets:85003, &resources.assets:85004, &resources.assets:85009, &resources.assets:85010, &resources.assets:80000, &resources.assets:80005, &resources.assets:80009, &resources.assets:80013, &resources.assets:80021, &resources.assets:80018]},"
         " {m_Object: &resources.assets:85016, m_Dependencies: [&resources.assets:85017, &resources.assets:85018, &resources.assets:85020, &resources.assets:85024, &resources.assets:85036, &globalgamemanagers.assets:5061, &resources.assets:85026, &resources.assets:85028, &resources.assets:85030, &resources.assets:85032, &resources.assets:85019, &resources.assets:85023, &resources.assets:85035, &resources.assets:85025, &resources.assets:85027, &resources.assets:85029, &resources.assets:85031, &resources.assets:85021, &resources.assets:85022, &resources.assets:85037, &resources.assets:85038, &resources.assets:85056, &resources.assets:80017, &resources.assets:80001, &resources.assets:80019, &resources.assets:80000]},"
         " {m_Object: &resources.assets:85057, m_Dependencies: [&resources.assets:85058, &resources.assets:85059, &resources.assets:85061, &resources.assets:85065, &resources.assets:85077, &globalgamemanagers.assets:5061, &resources.assets:85067, &resources.assets:85069, &resources.assets:85071, &resources.assets:85073, &resources.assets:85060, &resources.assets:85064, &resources.assets:85076, &resources.assets:85066, &resources.assets:85068, &resources.assets:85070, &resources.assets:85072, &resources.assets:85062, &resources.assets:85063, &resources.assets:85078, &resources.assets:85079, &resources.assets:85097, &resources.assets:80017, &resources.assets:80001, &resources.assets:80019, &resources.assets:80000]},"
         " {m_Object: &resources.assets:85098, m_Dependencies: [&resources.assets:85099, &resources.assets:85100, &resources.assets:85102, &resources.assets:85106, &resources.assets:85118, &resources.assets:85122, &resources.assets:85126, &resources.assets:85130, &resources.assets:85134, &resources.assets:85140, &resources.assets:85143, &resources.assets:85168, &resources.assets:85194, &globalgamemanagers.assets:5061, &resources.assets:85108, &resources.assets:85110, &resources.assets:85112, &resources.assets:85114, &resources.assets:85116, &resources.assets:85101, &resources.assets:85105, &resources.assets:85117, &resources.assets:85121, &resources.assets:85125, &resources.assets:85129, &resources.assets:85133, &resources.assets:85139, &resources.assets:85142, &resources.assets:85146, &resources.assets:85150, &resources.assets:85167, &resources.assets:85172, &resources.assets:85193, &resources.assets:85197, &resources.assets:85201, &resources.assets:85107, &resources.assets:85109, &resources.assets:85111, &resources.assets:85113, &resources.assets:85115, &resources.assets:85103, &resources.assets:85104, &resources.assets:85119, &resources.assets:85120, &resources.assets:85123, &resources.assets:85124, &resources.assets:85127, &resources.assets:85128, &resources.assets:85131, &resources.assets:85132, &resources.assets:85135, &resources.assets:85136, &resources.assets:85141, &resources.assets:85151, &resources.assets:85144, &resources.assets:85145, &resources.assets:85149, &resources.assets:85153, &resources.assets:85169, &resources.assets:85170, &resources.assets:85171, &resources.assets:85175, &resources.assets:85179, &resources.assets:85195, &resources.assets:85196, &resources.assets:85200, &resources.assets:85138, &resources.assets:80021, &resources.assets:80001, &resources.assets:80023, &resources.assets:13500, &globalgamemanagers.assets:13500, &resources.assets:85147, &resources.assets:85148, &resources.assets:85152, &globalgamemanagers.assets:17503, &resources.assets:17510, &resources.assets:85173, &resources.assets:85174, &resources.assets:85178, &resources.assets:85181, &globalgamemanagers.assets:20500, &resources.assets:85198, &resources.assets:85199, &resources.assets:85202, &resources.assets:85203, &resources.assets:80000, &resources.assets:85154, &resources.assets:85155, &resources.assets:17511, &resources.assets:85176, &resources.assets:85177, &resources.assets:85180, &resources.assets:20501, &resources.assets:20503, &resources.assets:85182, &resources.assets:85183]},"
         " {m_Object: &resources.assets:85204, m_Dependencies: [&resources.assets:85205, &resources.assets:85206, &resources.assets:85208, &resources.assets:85212, &resources.assets:85224, &resources.assets:85228, &resources.assets:85232, &resources.assets:85236, &resources.assets:85240, &resources.assets:85246, &resources.assets:85249, &globalgamemanagers.assets:5061, &resources.assets:85214, &resources.assets:85216, &resources.assets:85218, &resources.assets:85220, &resources.assets:85222, &resources.assets:85207, &resources.assets:85211, &resources.assets:85223, &resources.assets:85227, &resources.assets:85231, &resources.assets:85235, &resources.assets:85239, &resources.assets:85245, &resources.assets:85248, &resources.assets:85252, &resources.assets:85256, &resources.assets:85213, &resources.assets:85215, &resources.assets:85217, &resources.assets:85219, &resources.assets:85221, &resources.assets:85209, &resources.assets:85210, &resources.assets:85225, &resources.assets:85226, &resources.assets:85229, &resources.assets:85230, &resources.assets:85233, &resources.assets:85234, &resources.assets:85237, &resources.assets:85238, &resources.assets:85241, &resources.assets:85242, &resources.assets:85247, &resources.assets:85257, &resources.assets:85250, &resources.assets:85251, &resources.assets:85255, &resources.assets:85259, &resources.assets:85244, &resources.assets:80021, &resources.assets:80001, &resources.assets:80023, &resources.assets:80022, &resources.assets:13500, &globalgamemanagers.assets:13500, &resources.assets:85253, &resources.assets:85254, &resources.assets:85258, &resources.assets:80000, &resources.assets:85260, &resources.assets:85261]},"
         " {m_Object: &resources.assets:85310, m_Dependencies: [&resources.assets:85311, &resources.assets:85312, &resources.assets:85314, &resources.assets:85318, &resources.assets:85330, &resources.assets:85334, &resources.assets:85338, &resources.assets:85342, &resources.assets:85346, &resources.assets:85352, &resources.assets:85355, &globalgamemanagers.assets:5061, &resources.assets:85320, &resources.assets:85322, &resources.assets:85324, &resources.assets:85326, &resources.assets:85328, &resources.assets:85313, &resources.assets:85317, &resources.assets:85329, &resources.assets:85333, &resources.assets:85337, &resources.assets:85341, &resources.assets:85345, &resources.assets:85351, &resources.assets:85354, &resources.assets:85358, &resources.assets:85362, &resources.assets:85319, &resources.assets:85321, &resources.assets:85323, &resources.assets:85325, &resources.assets:85327, &resources.assets:85315, &resources.assets:85316, &resources.assets:85331, &resources.assets:85332, &resources.assets:85335, &resources.assets:85336, &resources.assets:85339, &resources.assets:85340, &resources.assets:85343, &resources.assets:85344, &resources.assets:85347, &resources.assets:85348, &resources.assets:85353, &resources.assets:85363, &resources.assets:85356, &resources.assets:85357, &resources.assets:85361, &resources.assets:85365, &resources.assets:85350, &resources.assets:80021, &resources.assets:80001, &resources.assets:80023, &resources.assets:80022, &resources.assets:13500, &globalgamemanagers.assets:13500, &resources.assets:85359, &resources.assets:85360, &resources.assets:85364, &resources.assets:80000, &resources.assets:85366, &resources.assets:85367]},"
         " {m_Object: &resources.assets:85416, m_Dependencies: [&resources.assets:85417, &resources.assets:85418, &resources.assets:85420, &resources.assets:85424, &resources.assets:85436, &resources.assets:85440, &resources.assets:85444, &resources.assets:85448, &resources.assets:85452, &globalgamemanagers.assets:5061, &resources.assets:85426, &resources.assets:85428, &resources.assets:85430, &resources.assets:85432, &resources.assets:85434, &resources.assets:85419, &resources.assets:85423, &resources.assets:85435, &resources.assets:85439, &resources.assets:85443, &resources.assets:85447, &resources.assets:85451, &resources.assets:85455, &resources.assets:85457, &resources.assets:85459, &resources.assets:85461, &resources.assets:85463, &resources.assets:85465, &resources.assets:85467, &resources.assets:85469, &resources.assets:85471, &resources.assets:85475, &resources.assets:85425, &resources.assets:85427, &resources.assets:85429, &resources.assets:85431, &resources.assets:85433, &resources.assets:85421, &resources.assets:85422, &resources.assets:85437, &resources.assets:85438, &resources.assets:85441, &resources.assets:85442, &resources.assets:85445, &resources.assets:85446, &resources.assets:85449, &resources.assets:85450, &resources.assets:85453, &resources.assets:85454, &resources.assets:85456, &resources.assets:85458, &resources.assets:85460, &resources.assets:85462, &resources.assets:85464, &resources.assets:85466, &resources.assets:85468, &resources.assets:85470, &resources.assets:85474, &resources.assets:85486, &resources.assets:80021, &resources.assets:80001, &resources.assets:80023, &globalgamemanagers.assets:5064, &resources.assets:80027, &resources.assets:85472, &resources.assets:85476, &resources.assets:80000, &resources.assets:80028, &resources.assets:80029, &resources.assets:80030, &globalgamemanagers.assets:5050, &resources.assets:80032, &resources.assets:80026, &resources.assets:80031, &resources.assets:80033]},"
         " {m_Object: &resources.assets:85487, m_Dependencies: [&resources.assets:85488, &resources.assets:85489, &resources.assets:85491, &resources.assets:85495, &resources.assets:85507, &resources.assets:85511, &resources.assets:85515, &resources.assets:85519, &resources.assets:85523, &resources.assets:85529, &resources.assets:85532, &globalgamemanagers.assets:5061, &resources.assets:85497, &resources.assets:85499, &resources.assets:85501, &resources.assets:85503, &resources.assets:85505, &resources.assets:85490, &resources.assets:85494, &resources.assets:85506, &resources.assets:85510, &resources.assets:85514, &resources.assets:85518, &resources.assets:85522, &resources.assets:85528, &resources.assets:85531, &resources.assets:85535, &resources.assets:85539, &resources.assets:85496, &resources.assets:85498, &resources.assets:85500, &resources.assets:85502, &resources.assets:85504, &resources.assets:85492, &resources.assets:85493, &resources.assets:85508, &resources.assets:85509, &resources.assets:85512, &resources.assets:85513, &resources.assets:85516, &resources.assets:85517, &resources.assets:85520, &resources.assets:85521, &resources.assets:85524, &resources.assets:85525, &resources.assets:85530, &resources.assets:85540, &resources.assets:85533, &resources.assets:85534, &resources.assets:85538, &resources.assets:85542, &resources.assets:85527, &resources.assets:80021, &resources.assets:80001, &resources.assets:80023, &resources.assets:80022, &resources.assets:13500, &globalgamemanagers.assets:13500, &resources.assets:85536, &resources.assets:85537, &resources.assets:85541, &resources.assets:80000, &resources.assets:85543, &resources.assets:85544]},"
         " {m_Object: &resources.assets:85593, m_Dependencies: [&resources.assets:85594, &resources.assets:85595, &resources.assets:85597, &resources.assets:85601, &resources.assets:85613, &resources.assets:85617, &resources.assets:85621, &resources.assets:85625, &resources.assets:85629, &resources.assets:85635, &resources.assets:85638, &globalgamemanagers.assets:5061, &resources.assets:85603, &resources.assets:85605, &resources.assets:85607, &resources.assets:85609, &resources.assets:85611, &resources.assets:85596, &resources.assets:85600, &resources.assets:85612, &resources.assets:85616, &resources.assets:85620, &resources.assets:85624, &resources.assets:85628, &resources.assets:85634, &resources.assets:85637, &resources.assets:85641, &resources.assets:85645, &resources.assets:85602, &resources.assets:85604, &resources.assets:85606, &resources.assets:85608, &resources.assets:85610, &resources.assets:85598, &resources.assets:85599, &resources.assets:85614, &resources.assets:85615, &resources.assets:85618, &resources.assets:85619, &resources.assets:85622, &resources.assets:85623, &resources.assets:85626, &resources.assets:85627, &resources.assets:85630, &resources.assets:85631, &resources.assets:85636, &resources.assets:85646, &resources.assets:85639, &resources.assets:85640, &resources.assets:85644, &resources.assets:85648, &resources.assets:85633, &resources.assets:80021, &resources.assets:80001, &resources.assets:80023, &resources.assets:80022, &resources.assets:13500, &globalgamemanagers.assets:13500, &resources.assets:85642, &resources.assets:85643, &resources.assets:85647, &resources.assets:80000, &resources.assets:85649, &resources.assets:85650]},"
         " {m_Object: &resources.assets:85699, m_Dependencies: [&resources.assets:85700, &resources.assets:85701, &resources.assets:85703, &resources.assets:85707, &resources.assets:85719, &resources.assets:85723, &resources.assets:85727, &resources.assets:85731, &resources.assets:85735, &resources.assets:85741, &resources.assets:85744, &globalgamemanagers.assets:5061, &resources.assets:85709, &resources.assets:85711, &resources.assets:85713, &resources.assets:85715, &resources.assets:85717, &resources.assets:85702, &resources.assets:85706, &resources.assets:85718, &resources.assets:85722, &resources.assets:85726, &resources.assets:85730, &resources.assets:85734, &resources.assets:85740, &resources.assets:85743, &resources.assets:85747, &resources.assets:85751, &resources.assets:85708, &resources.assets:85710, &resources.assets:85712, &resources.assets:85714, &resources.assets:85716, &resources.assets:85704, &resources.assets:85705, &resources.assets:85720, &resources.assets:85721, &resources.assets:85724, &resources.assets:85725, &resources.assets:85728, &resources.assets:85729, &resources.assets:85732, &resources.assets:85733, &resources.assets:85736, &resources.assets:85737, &resources.assets:85742, &resources.assets:85752, &resources.assets:85745, &resources.assets:85746, &resources.assets:85750, &resources.assets:85754, &resources.assets:85739, &resources.assets:80021, &resources.assets:80001, &resources.assets:80023, &resources.assets:80022, &resources.assets:13500, &globalgamemanagers.assets:13500, &resources.assets:85748, &resources.assets:85749, &resources.assets:85753, &resources.assets:80000, &resources.assets:85755, &resources.assets:85756]},"
         " {m_Object: &resources.assets:85805, m_Dependencies: [&resources.assets:85806, &resources.assets:85807, &resources.assets:85809, &resources.assets:85813, &resources.assets:85825, &resources.assets:85829, &resources.assets:85833, &resources.assets:85837, &resources.assets:85841, &resources.assets:85847, &resources.assets:85850, &globalgamemanagers.assets:5061, &resources.assets:85815, &resources.assets:85817, &resources.assets:85819, &resources.assets:85821, &resources.assets:85823, &resources.assets:85808, &resources.assets:85812, &resources.assets:85824, &resources.assets:85828, &resources.assets:85832, &resources.assets:85836, &resources.assets:85840, &resources.assets:85846, &resources.assets:85849, &resources.assets:85853, &resources.assets:85857, &resources.assets:85814, &resources.assets:85816, &resources.assets:85818, &resources.assets:85820, &resources.assets:85822, &resources.assets:85810, &resources.assets:85811, &resources.assets:85826, &resources.assets:85827, &resources.assets:85830, &resources.assets:85831, &resources.assets:85834, &resources.assets:85835, &resources.assets:85838, &resources.assets:85839, &resources.assets:85842, &resources.assets:85843, &resources.assets:85848, &resources.assets:85858, &resources.assets:85851, &resources.assets:85852, &resources.assets:85856, &resources.assets:85860, &resources.assets:85845, &resources.assets:80021, &resources.assets:80001, &resources.assets:80023, &resources.assets:13500, &globalgamemanagers.assets:13500, &resources.assets:85854, &resources.assets:85855, &resources.assets:85859, &resources.assets:80000, &resources.assets:85861, &resources.assets:85862]},"
         " {m_Object: &resources.assets:85911, m_Dependencies: [&resources.assets:85912, &resources.assets:85913, &resources.assets:85915, &resources.assets:85919, &resources.assets:85931, &resources.assets:85935, &resources.assets:85939, &resources.assets:85943, &resources.assets:85947, &resources.assets:85953, &resources.assets:85956, &globalgamemanagers.assets:5061, &resources.assets:85921, &resources.assets:85923, &resources.assets:85925, &resources.assets:85927, &resources.assets:85929, &resources.assets:85914, &resources.assets:85918, &resources.assets:85930, &resources.assets:85934, &resources.assets:85938, &resources.assets:85942, &resources.assets:85946, &resources.assets:85952, &resources.assets:85955, &resources.assets:85959, &resources.assets:85963, &resources.assets:85920, &resources.assets:85922, &resources.assets:85924, &resources.assets:85926, &resources.assets:85928, &resources.assets:85916, &resources.assets:85917, &resources.assets:85932, &resources.assets:85933, &resources.assets:85936, &resources.assets:85937, &resources.assets:85940, &resources.assets:85941, &resources.assets:85944, &resources.assets:85945, &resources.assets:85948, &resources.assets:85949, &resources.assets:85954, &resources.assets:85964, &resources.assets:85957, &resources.assets:85958, &resources.assets:85962, &resources.assets:85966, &resources.assets:85951, &resources.assets:80021, &resources.assets:80001, &resources.assets:80023, &resources.assets:13500, &globalgamemanagers.assets:13500, &resources.assets:85960, &resources.assets:85961, &resources.assets:85965, &resources.assets:80000, &resources.assets:85967, &resources.assets:85968]},"
         " {m_Object: &resources.assets:86017, m_Dependencies: [&resources.assets:86018, &resources.assets:86019, &resources.assets:86021, &resources.assets:86025, &resources.assets:86037, &resources.assets:86041, &resources.assets:86068, &resources.assets:86072, &resources.assets:86075, &globalgamemanagers.assets:5061, &resources.assets:86027, &resources.assets:86029, &resources.assets:86031, &resources.assets:86020, &resources.assets:86024, &resources.assets:86036, &resources.assets:86040, &resources.assets:86067, &resources.assets:86071, &resources.assets:86074, &resources.assets:86079, &resources.assets:86026, &resources.assets:86028, &resources.assets:86030, &resources.assets:86022, &resources.assets:86023, &resources.assets:86038, &resources.assets:86039, &resources.assets:86042, &resources.assets:86043, &resources.assets:86069, &resources.assets:86070, &resources.assets:86073, &resources.assets:86076, &resources.assets:86080, &resources.assets:86077, &resources.assets:86078, &resources.assets:86082, &resources.assets:86057, &resources.assets:80021, &resources.assets:80001, &resources.assets:80023, &resources.assets:13501, &globalgamemanagers.assets:13501, &resources.assets:86081, &resources.assets:80000, &resources.assets:86083, &resources.assets:86084]},"
         " {m_Object: &resources.assets:86085, m_Dependencies: [&resources.assets:86086, &resources.assets:86087, &resources.assets:86089, &resources.assets:86093, &resources.assets:86105, &resources.assets:86109, &resources.assets:86136, &resources.assets:86140, &resources.assets:86143, &globalgamemanagers.assets:5061, &resources.assets:86095, &resources.assets:86097, &resources.assets:86099, &resources.assets:86088, &resources.assets:86092, &resources.assets:86104, &resources.assets:86108, &resources.assets:86135, &resources.assets:86139, &resources.assets:86142, &resources.assets:86147, &resources.assets:86094, &resources.assets:86096, &resources.assets:86098, &resources.assets:86090, &resources.assets:86091, &resources.assets:86106, &resources.assets:86107, &resources.assets:86110, &resources.assets:86111, &resources.assets:86137, &resources.assets:86138, &resources.assets:86141, &resources.assets:86144, &resources.assets:86148, &resources.assets:86145, &resources.assets:86146, &resources.assets:86150, &resources.assets:86125, &resources.assets:80021, &resources.assets:80001, &resources.assets:80023, &resources.assets:13501, &globalgamemanagers.assets:13501, &resources.assets:86149, &resources.assets:80000, &resources.assets:86151, &resources.assets:86152]},"
         " {m_Object: &resources.assets:86153, m_Dependencies: [&resources.assets:86154, &resources.assets:86155, &resources.assets:86157, &resources.assets:86161, &resources.assets:86169, &resources.assets:86177, &resources.assets:86204, &resources.assets:86208, &resources.assets:86211, &globalgamemanagers.assets:5061, &resources.assets:86163, &resources.assets:86165, &resources.assets:86167, &resources.assets:86171, &resources.assets:86173, &resources.assets:86175, &resources.assets:86156, &resources.assets:86160, &resources.assets:86168, &resources.assets:86176, &resources.assets:86203, &resources.assets:86207, &resources.assets:86210, &resources.assets:86215, &resources.assets:86162, &resources.assets:86164, &resources.assets:86166, &resources.assets:86170, &resources.assets:86172, &resources.assets:86174, &resources.assets:86158, &resources.assets:86159, &resources.assets:86178, &resources.assets:86179, &resources.assets:86205, &resources.assets:86206, &resources.assets:86209, &resources.assets:86212, &resources.assets:86216, &resources.assets:86213, &resources.assets:86214, &resources.assets:86218, &resources.assets:86193, &resources.assets:80021, &resources.assets:80001, &resources.assets:80023, &resources.assets:13502, &globalgamemanagers.assets:13502, &resources.assets:86217, &resources.assets:80000, &resources.assets:86219, &resources.assets:86220]},"
         " {m_Object: &resources.assets:86221, m_Dependencies: [&resources.assets:86222, &resources.assets:86223, &resources.assets:86225, &resources.assets:86229, &resources.assets:86237, &resources.assets:86245, &resources.assets:86249, &resources.assets:86252, &resources.assets:86272, &globalgamemanagers.assets:5061, &resources.assets:86231, &resources.assets:86233, &resources.assets:86235, &resources.assets:86239, &resources.assets:86241, &resources.assets:86243, &resources.assets:86224, &resources.assets:86228, &resources.assets:86236, &resources.assets:86244, &resources.assets:86248, &resources.assets:86251, &resources.assets:86256, &resources.assets:86260, &resources.assets:86264, &resources.assets:86268, &resources.assets:86271, &resources.assets:86274, &resources.assets:86230, &resources.assets:86232, &resources.assets:86234, &resources.assets:86238, &resources.assets:86240, &resources.assets:86242, &resources.assets:86226, &resources.assets:86227, &resources.assets:86246, &resources.assets:86247, &resources.assets:86250, &resources.assets:86255, &resources.assets:86259, &resources.assets:86263, &resources.assets:86267, &resources.assets:86273, &resources.assets:86281, &resources.assets:80021, &resources.assets:80001, &resources.assets:80023, &globalgamemanagers.assets:5063, &resources.assets:86257, &resources.assets:86258, &resources.assets:86261, &resources.assets:86262, &resources.assets:86265, &resources.assets:86266, &resources.assets:86269, &resources.assets:86270, &resources.assets:86275, &resources.assets:86276, &resources.assets:80000, &resources.assets:80005, &resources.assets:80009, &resources.assets:80013, &resources.assets:80017, &resources.assets:80022]},"
         " {m_Object: &resources.assets:86282, m_Dependencies: [&resources.assets:86283, &resources.assets:86284, &resources.assets:86286, &resources.assets:86290, &resources.assets:86302, &globalgamemanagers.assets:5061, &resources.assets:86292, &resources.assets:86294, &resources.assets:86296, &resources.assets:86298, &resources.assets:86285, &resources.assets:86289, &resources.assets:86301, &resources.assets:86291, &resources.assets:86293, &resources.assets:86295, &resources.assets:86297, &resources.assets:86287, &resources.assets:86288, &resources.assets:86303, &resources.assets:86304, &resources.assets:86322, &resources.assets:80021, &resources.assets:80001, &resources.assets:80023, &resources.assets:80000]},"
         " {m_Object: &resources.assets:86323, m_Dependencies: [&resources.assets:86324, &resources.assets:86325, &resources.assets:86327, &resources.assets:86331, &resources.assets:86343, &globalgamemanagers.assets:5061, &resources.assets:86333, &resources.assets:86335, &resources.assets:86337, &resources.assets:86339, &resources.assets:86326, &resources.assets:86330, &resources.assets:86342, &resources.assets:86332, &resources.assets:86334, &resources.assets:86336, &resources.assets:86338, &resources.assets:86328, &resources.assets:86329, &resources.assets:86344, &resources.assets:86345, &resources.assets:86363, &resources.assets:80021, &resources.assets:80001, &resources.assets:80023, &resources.assets:80000]},"
         " {m_Object: &resources.assets:86364, m_Dependencies: [&resources.assets:86365, &resources.assets:86366, &resources.assets:86368, &resources.assets:86372, &resources.assets:86384, &resources.assets:86388, &resources.assets:86392, &resources.assets:86396, &resources.assets:86400, &resources.assets:86406, &resources.assets:86409, &resources.assets:86434, &resources.assets:86460, &globalgamemanagers.assets:5061, &resources.assets:86374, &resources.assets:86376, &resources.assets:86378, &resources.assets:86380, &resources.assets:86382, &resources.assets:86367, &resources.assets:86371, &resources.assets:86383, &resources.assets:86387, &resources.assets:86391, &resources.assets:86395, &resources.assets:86399, &resources.assets:86405, &resources.assets:86408, &resources.assets:86412, &resources.assets:86416, &resources.assets:86433, &resources.assets:86438, &resources.assets:86459, &resources.assets:86463, &resources.assets:86467, &resources.assets:86373, &resources.assets:86375, &resources.assets:86377, &resources.assets:86379, &resources.assets:86381, &resources.assets:86369, &resources.assets:86370, &resources.assets:86385, &resources.assets:86386, &resources.assets:86389, &resources.assets:86390, &resources.assets:86393, &resources.assets:86394, &resources.assets:86397, &resources.assets:86398, &resources.assets:86401, &resources.assets:86402, &resources.assets:86407, &resources.assets:86417, &resources.assets:86410, &resources.assets:86411, &resources.assets:86415, &resources.assets:86419, &resources.assets:86435, &resources.assets:86436, &resources.assets:86437, &resources.assets:86441, &resources.assets:86445, &resources.assets:86461, &resources.assets:86462, &resources.assets:86466, &resources.assets:86404, &resources.assets:80025, &resources.assets:80001, &resources.assets:80007, &resources.assets:13500, &globalgamemanagers.assets:13500, &resources.assets:86413, &resources.assets:86414, &resources.assets:86418, &globalgamemanagers.assets:17503, &resources.assets:17510, &resources.assets:86439, &resources.assets:86440, &resources.assets:86444, &resources.assets:86447, &globalgamemanagers.assets:20500, &resources.assets:86464, &resources.assets:86465, &resources.assets:86468, &resources.assets:86469, &resources.assets:80000, &resources.assets:86420, &resources.assets:86421, &resources.assets:17511, &resources.assets:86442, &resources.assets:86443, &resources.assets:86446, &resources.assets:20501, &resources.assets:20503, &resources.assets:86448, &resources.assets:86449]},"
         " {m_Object: &resources.assets:86470, m_Dependencies: [&resources.assets:86471, &resources.assets:86472, &resources.assets:86474, &resources.assets:86478, &resources.assets:86490, &resources.assets:86494, &resources.assets:86498, &resources.assets:86502, &resources.assets:86506, &resources.assets:86512, &resources.assets:86515, &resources.assets:86529, &resources.assets:86557, &resources.assets:86560, &resources.assets:86563, &globalgamemanagers.assets:5061, &resources.assets:86480, &resources.assets:86482, &resources.assets:86484, &resources.assets:86486, &resources.assets:86488, &resources.assets:86558, &resources.assets:86473, &resources.assets:86477, &resources.assets:86489, &resources.assets:86493, &resources.assets:86497, &resources.assets:86501, &resources.assets:86505, &resources.assets:86511, &resources.assets:86514, &resources.assets:86518, &resources.assets:86522, &resources.assets:86528, &resources.assets:86532, &resources.assets:86536, &resources.assets:86556, &resources.assets:86559, &resources.assets:86562, &resources.assets:86479, &resources.assets:86481, &resources.assets:86483, &resources.assets:86485, &resources.assets:86487, &globalgamemanagers.assets:5050, &resources.assets:86561, &resources.assets:86475, &resources.assets:86476, &resources.assets:86491, &resources.assets:86492, &resources.assets:86495, &resources.assets:86496, &resources.assets:86499, &resources.assets:86500, &resources.assets:86503, &resources.assets:86504, &resources.assets:86507, &resources.assets:86508, &resources.assets:86513, &resources.assets:86523, &resources.assets:86516, &resources.assets:86517, &resources.assets:86521, &resources.assets:86525, &resources.assets:86530, &resources.assets:86531, &resources.assets:86535, &resources.assets:86564, &resources.assets:86510, &resources.assets:80025, &resources.assets:80001, &resources.assets:80007, &resources.assets:13500, &globalgamemanagers.assets:13500, &resources.assets:86519, &resources.assets:86520, &resources.assets:86524, &globalgamemanagers.assets:13503, &resources.assets:86533, &resources.assets:86537, &resources.assets:86534, &resources.assets:86538, &resources.assets:80000, &resources.assets:86526, &resources.assets:86527, &resources.assets:3610, &resources.assets:3601, &resources.assets:3605]},"
         " {m_Object: &resources.assets:11522, m_Dependencies: [&resources.assets:11523, &resources.assets:11524, &globalgamemanagers.assets:3861, &resources.assets:11521, &globalgamemanagers.assets:3800, &resources.assets:11520]},"
         " {m_Object: &resources.assets:11527, m_Dependencies: [&resources.assets:11528, &resources.assets:11529, &globalgamemanagers.assets:3861, &resources.assets:11526, &globalgamemanagers.assets:3800, &resources.assets:11525]},"
         " {m_Object: &resources.assets:11532, m_Dependencies: [&resources.assets:11533, &resources.assets:11534, &globalgamemanagers.assets:3861, &resources.assets:11531, &globalgamemanagers.assets:3800, &resources.assets:11530]},"
         " {m_Object: &resources.assets:11537, m_Dependencies: [&resources.assets:11538, &resources.assets:11539, &globalgamemanagers.assets:3861, &resources.assets:11536, &globalgamemanagers.assets:3800, &resources.assets:11535]},"
         " {m_Object: &resources.assets:11542, m_Dependencies: [&resources.assets:11543, &resources.assets:11544, &globalgamemanagers.assets:3861, &resources.assets:11541, &globalgamemanagers.assets:3800, &resources.assets:11540]},"
         " {m_Object: &resources.assets:11547, m_Dependencies: [&resources.assets:11548, &resources.assets:11549, &globalgamemanagers.assets:3861, &resources.assets:11546, &globalgamemanagers.assets:3800, &resources.assets:11545]},"
         " {m_Object: &resources.assets:11552, m_Dependencies: [&resources.assets:11553, &resources.assets:11554, &globalgamemanagers.assets:3861, &resources.assets:11551, &globalgamemanagers.assets:3800, &resources.assets:11550]},"
         " {m_Object: &resources.assets:11557, m_Dependencies: [&resources.assets:11558, &resources.assets:11559, &globalgamemanagers.assets:3861, &resources.assets:11556, &globalgamemanagers.assets:3800, &resources.assets:11555]},"
         " {m_Object: &resources.assets:11562, m_Dependencies: [&resources.assets:11563, &resources.assets:11564, &globalgamemanagers.assets:3861, &resources.assets:11561, &globalgamemanagers.assets:3800, &resources.assets:11560]},"
         " {m_Object: &resources.assets:11567, m_Dependencies: [&resources.assets:11568, &resources.assets:11569, &globalgamemanagers.assets:3861, &resources.assets:11566, &globalgamemanagers.assets:3800, &resources.assets:11565]},"
         " {m_Object: &resources.assets:11572, m_Dependencies: [&resources.assets:11573, &resources.assets:11574, &globalgamemanagers.assets:3861, &resources.assets:11571, &globalgamemanagers.assets:3800, &resources.assets:11570]},"
         " {m_Object: &resources.assets:11577, m_Dependencies: [&resources.assets:11578, &resources.assets:11579, &globalgamemanagers.assets:3861, &resources.assets:11576, &globalgamemanagers.assets:3800, &resources.assets:11575]},"
         " {m_Object: &resources.assets:11582, m_Dependencies: [&resources.assets:11583, &resources.assets:11584, &globalgamemanagers.assets:3861, &resources.assets:11581, &globalgamemanagers.assets:3800, &resources.assets:11580]},"
         " {m_Object: &resources.assets:11587, m_Dependencies: [&resources.assets:11588, &resources.assets:11589, &globalgamemanagers.assets:3861, &resources.assets:11586, &globalgamemanagers.assets:3800, &resources.assets:11585]},"
         " {m_Object: &resources.assets:11592, m_Dependencies: [&resources.assets:11593, &resources.assets:11594, &globalgamemanagers.assets:3861, &resources.assets:11591, &globalgamemanagers.assets:3800, &resources.assets:11590]},"
         " {m_Object: &resources.assets:18000, m_Dependencies: [&resources.assets:18001, &resources.assets:18002, &resources.assets:18004, &resources.assets:18007, &resources.assets:18010, &resources.assets:18014, &resources.assets:18018, &resources.assets:18021, &resources.assets:18024, &resources.assets:18027, &resources.assets:18030, &globalgamemanagers.assets:8005, &resources.assets:18003, &resources.assets:18006, &resources.assets:18009, &resources.assets:18013, &resources.assets:18017, &resources.assets:18020, &resources.assets:18023, &resources.assets:18026, &resources.assets:18029, &resources.assets:18032, &resources.assets:18005, &resources.assets:18008, &resources.assets:18011, &resources.assets:18012, &resources.assets:18015, &resources.assets:18016, &resources.assets:18019, &resources.assets:18022, &resources.assets:18025, &resources.assets:18028, &resources.assets:18031, &resources.assets:18034, &globalgamemanagers.assets:3862, &resources.assets:5504, &globalgamemanagers.assets:3865, &resources.assets:5505, &globalgamemanagers.assets:14000, &resources.assets:18033, &resources.assets:5502, &globalgamemanagers.assets:3861, &resources.assets:5501, &globalgamemanagers.assets:3864, &resources.assets:18035, &resources.assets:18036, &resources.assets:18037, &resources.assets:5503, &globalgamemanagers.assets:3800, &resources.assets:5500, &globalgamemanagers.assets:7518]},"
         " {m_Object: &resources.assets:18038, m_Dependencies: [&resources.assets:18039, &resources.assets:18040, &resources.assets:18042, &resources.assets:18045, &resources.assets:18048, &resources.assets:18052, &resources.assets:18056, &resources.assets:18059, &resources.assets:18062, &resources.assets:18065, &resources.assets:18068, &globalgamemanagers.assets:8006, &resources.assets:18063, &resources.assets:18041, &resources.assets:18044, &resources.assets:18047, &resources.assets:18051, &resources.assets:18055, &resources.assets:18058, &resources.assets:18061, &resources.assets:18064, &resources.assets:18067, &resources.assets:18070, &globalgamemanagers.assets:3865, &resources.assets:5505, &resources.assets:18043, &resources.assets:18046, &resources.assets:18049, &resources.assets:18050, &resources.assets:18053, &resources.assets:18054, &resources.assets:18057, &resources.assets:18060, &resources.assets:18066, &resources.assets:18069, &resources.assets:18072, &resources.assets:5502, &globalgamemanagers.assets:3864, &resources.assets:5504, &globalgamemanagers.assets:3862, &globalgamemanagers.assets:14000, &resources.assets:18071, &resources.assets:5503, &globalgamemanagers.assets:3861, &resources.assets:5501, &resources.assets:18073, &resources.assets:18074, &resources.assets:18075, &globalgamemanagers.assets:3800, &resources.assets:5500, &globalgamemanagers.assets:7518]},"
         " {m_Object: &resources.assets:18084, m_Dependencies: [&resources.assets:18085, &resources.assets:18086, &resources.assets:18088, &resources.assets:18091, &resources.assets:18094, &resources.assets:18098, &resources.assets:18102, &resources.assets:18106, &resources.assets:18109, &resources.assets:18112, &resources.assets:18115, &resources.assets:18118, &resources.assets:18121, &resources.assets:18124, &globalgamemanagers.assets:18002, &resources.assets:18127, &resources.assets:18132, &resources.assets:18119, &resources.assets:18122, &resources.assets:18116, &resources.assets:18113, &resources.assets:18087, &resources.assets:18090, &resources.assets:18093, &resources.assets:18097, &resources.assets:18101, &resources.assets:18105, &resources.assets:18108, &resources.assets:18111, &resources.assets:18114, &resources.assets:18117, &resources.assets:18120, &resources.assets:18123, &resources.assets:18126, &resources.assets:18128, &resources.assets:18129, &resources.assets:18130, &resources.assets:18131, &resources.assets:18133, &resources.assets:18134, &resources.assets:18135, &resources.assets:18136, &globalgamemanagers.assets:11501, &resources.assets:5505, &globalgamemanagers.assets:3862, &resources.assets:5504, &resources.assets:18089, &resources.assets:18092, &resources.assets:18095, &resources.assets:18096, &resources.assets:18099, &resources.assets:18100, &resources.assets:18103, &resources.assets:18104, &resources.assets:18107, &resources.assets:18110, &resources.assets:18125, &globalgamemanagers.assets:7518, &resources.assets:5502, &globalgamemanagers.assets:3864, &globalgamemanagers.assets:3861, &resources.assets:5501, &globalgamemanagers.assets:14000, &resources.assets:5503, &globalgamemanagers.assets:3800, &resources.assets:5500]}]\n"},
        {"globalgamemanagers.assets",
         "object PreloadData 1\n  m_Assets: [&3250, &3800, &3801, &3802, &3803, &3804, &3805,"
         " &\"orvex default resources\":62, &\"orvex default resources\":66, &\"orvex default resources\":102,"
         " &\"orvex default resources\":105, &sharedassets0.assets:3, &2, &2900, &3000, &3300, &3301, &3302, &3700,"
         " &3303, &3304, &3305, &3306, &4000, &4100, &3860, &3861, &3862, &3863, &3864, &3865, &3900, &3901, &3902,"
         " &5050, &5051, &5052, &5053, &5054, &5060, &5061, &5062, &5063, &5064, &5130, &5131, &5132, &5100, &5101,"
         " &5200, &5201, &5202, &6000, &6001, &6002, &6003, &6004, &6005, &6006, &6007, &6008, &6009, &6010, &6011,"
         " &6012, &6013, &6014, &6015, &6016, &6017, &6018, &6019, &6020, &6021, &6022, &11500, &11501, &7500, &7501,"
         " &7502, &7503, &7504, &7505, &7506, &7507, &7508, &7509, &7510, &7511, &7512, &7513, &7514, &7515, &7516,"
         " &7517, &7518, &7519, &7000, &8500, &8502, &8503, &8504, &8505, &8001, &8002, &8003, &8004, &8005, &8006,"
         " &8007, &8008, &8009, &8010, &18001, &18002, &9500, &11000, &11001, &11002, &11003, &11005, &11006, &11007,"
         " &13500, &13501, &13502, &13503, &20500, &17500, &17501, &17502, &17503, &14000]\n"},
        {"sharedassets0.assets",
         "object PreloadData 1\n  m_Assets: [&globalgamemanagers.assets:2, &4, &7, &5, &8, &globalgamemanagers.assets:2900,"
         " &globalgamemanagers.assets:3000, &10, &6, &resources.assets:3610, &3, &globalgamemanagers.assets:4000,"
         " &globalgamemanagers.assets:4100, &4101, &globalgamemanagers.assets:3800, &globalgamemanagers.assets:3861,"
         " &globalgamemanagers.assets:3864, &globalgamemanagers.assets:3860, &globalgamemanagers.assets:3863,"
         " &globalgamemanagers.assets:3862, &globalgamemanagers.assets:3865, &globalgamemanagers.assets:3900,"
         " &globalgamemanagers.assets:3901, &globalgamemanagers.assets:3902, &globalgamemanagers.assets:3700, &2, &9,"
         " &resources.assets:3601, &resources.assets:3605, &4100, &4102, &4103]\n"},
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
