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
#include "Runtime/Textures/Procedural/ProceduralClassList.h"
#include "tools/orvex-bundle/ContentDescription.h"
#include "tools/orvex-bundle/FieldAssignment.h"
#include "tools/orvex-bundle/FieldData.h"
#include "tools/orvex-texkit/GraphRender.h"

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
        RegisterProceduralClasses();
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
         " {first: \"fonts/language-chinesesimplified\", second: &resources.assets:5530},"
         " {first: \"fonts/language-default\", second: &resources.assets:5512},"
         " {first: \"fonts/language-japanese\", second: &resources.assets:5518},"
         " {first: \"fonts/language-korean\", second: &resources.assets:5536},"
         " {first: \"fonts/language-russian\", second: &resources.assets:5524},"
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
         " {first: \"props/fallingbarrel\", second: &resources.assets:23501},"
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
         " {first: \"tables/entries\", second: &resources.assets:85},"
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
         " {first: \"track/env0/t0_11a\", second: &resources.assets:81069},"
         " {first: \"track/env0/t0_12a\", second: &resources.assets:80034},"
         " {first: \"track/env0/t0_13a\", second: &resources.assets:80034},"
         " {first: \"track/env0/t0_14a\", second: &resources.assets:81137},"
         " {first: \"track/env0/t0_14b\", second: &resources.assets:81137},"
         " {first: \"track/env0/t0_15a\", second: &resources.assets:80146},"
         " {first: \"track/env0/t0_15b\", second: &resources.assets:80146},"
         " {first: \"track/env0/t0_15c\", second: &resources.assets:80146},"
         " {first: \"track/env0/t0_15d\", second: &resources.assets:80146},"
         " {first: \"track/env0/t0_16a\", second: &resources.assets:80146},"
         " {first: \"track/env0/t0_17a\", second: &resources.assets:80258},"
         " {first: \"track/env0/t0_18a\", second: &resources.assets:80258},"
         " {first: \"track/env0/t0_19a\", second: &resources.assets:80370},"
         " {first: \"track/env0/t0_19b\", second: &resources.assets:80370},"
         " {first: \"track/env0/t0_20a\", second: &resources.assets:80441},"
         " {first: \"track/env0/t0_21a\", second: &resources.assets:80553},"
         " {first: \"track/env0/t0_22a\", second: &resources.assets:80034},"
         " {first: \"track/env0/t0_22b\", second: &resources.assets:80034},"
         " {first: \"track/env0/t0_23a\", second: &resources.assets:80034},"
         " {first: \"track/env0/t0_24a\", second: &resources.assets:80441},"
         " {first: \"track/env0/t0_24b\", second: &resources.assets:80441},"
         " {first: \"track/env0/t0_25a\", second: &resources.assets:80441},"
         " {first: \"track/env0/t0_26a\", second: &resources.assets:80553},"
         " {first: \"track/env0/t0_26b\", second: &resources.assets:80553},"
         " {first: \"track/env0/t0_27a\", second: &resources.assets:80553},"
         " {first: \"track/env0/t0_28a\", second: &resources.assets:80777},"
         " {first: \"track/env0/t0_29a\", second: &resources.assets:80034},"
         " {first: \"track/env0/t0_30a\", second: &resources.assets:80034},"
         " {first: \"track/env0/t0_31a\", second: &resources.assets:80034},"
         " {first: \"track/env0/t0_32a\", second: &resources.assets:80034},"
         " {first: \"track/env0/t0_33a\", second: &resources.assets:81137},"
         " {first: \"track/env0/t0_34a\", second: &resources.assets:80258},"
         " {first: \"track/env0/t0_35a\", second: &resources.assets:80889},"
         " {first: \"track/env0/t0_36a\", second: &resources.assets:80441},"
         " {first: \"track/env0/t0_37a\", second: &resources.assets:80553},"
         " {first: \"track/env0/t0_38a\", second: &resources.assets:80441},"
         " {first: \"track/env0/t0_38b\", second: &resources.assets:80441},"
         " {first: \"track/env0/t0_39a\", second: &resources.assets:80441},"
         " {first: \"track/env0/t0_40a\", second: &resources.assets:80553},"
         " {first: \"track/env0/t0_40b\", second: &resources.assets:80553},"
         " {first: \"track/env0/t0_41a\", second: &resources.assets:80553},"
         " {first: \"track/env0/t0_42a\", second: &resources.assets:80777},"
         " {first: \"track/env0/t0_43a\", second: &resources.assets:80034},"
         " {first: \"track/env0/t0_43b\", second: &resources.assets:80034},"
         " {first: \"track/env0/t0_43c\", second: &resources.assets:80034},"
         " {first: \"track/env0/t0_44a\", second: &resources.assets:81001},"
         " {first: \"track/env0/t0_45a\", second: &resources.assets:81069},"
         " {first: \"track/env0/t0_46a\", second: &resources.assets:80258},"
         " {first: \"track/env0/t0_47a\", second: &resources.assets:80370},"
         " {first: \"track/env0/t0_47b\", second: &resources.assets:80370},"
         " {first: \"track/env0/t0_48a\", second: &resources.assets:81137},"
         " {first: \"track/env0/t0_48b\", second: &resources.assets:81137},"
         " {first: \"track/env0/t0_49a\", second: &resources.assets:80146},"
         " {first: \"track/env0/t0_49b\", second: &resources.assets:80146},"
         " {first: \"track/env0/t0_54a\", second: &resources.assets:80889},"
         " {first: \"track/env0/t0_55a\", second: &resources.assets:81205},"
         " {first: \"track/env0/t0_5a\", second: &resources.assets:80034},"
         " {first: \"track/env0/t0_5b\", second: &resources.assets:80034},"
         " {first: \"track/env0/t0_6a\", second: &resources.assets:80034},"
         " {first: \"track/env0/t0_6b\", second: &resources.assets:80034},"
         " {first: \"track/env0/t0_7a\", second: &resources.assets:81001},"
         " {first: \"track/env0/t0_8a\", second: &resources.assets:80665},"
         " {first: \"track/env0/t0_8b\", second: &resources.assets:80665},"
         " {first: \"track/env0/t0_9a\", second: &resources.assets:80034},"
         " {first: \"track/env0/t0_9b\", second: &resources.assets:80034},"
         " {first: \"track/env0/t0_9c\", second: &resources.assets:80034},"
         " {first: \"track/env0/t0_9d\", second: &resources.assets:80034},"
         " {first: \"track/env1/t1_0a\", second: &resources.assets:81348},"
         " {first: \"track/env1/t1_100a\", second: &resources.assets:82427},"
         " {first: \"track/env1/t1_101a\", second: &resources.assets:82495},"
         " {first: \"track/env1/t1_104a\", second: &resources.assets:82692},"
         " {first: \"track/env1/t1_105a\", second: &resources.assets:82733},"
         " {first: \"track/env1/t1_106a\", second: &resources.assets:82692},"
         " {first: \"track/env1/t1_107a\", second: &resources.assets:82733},"
         " {first: \"track/env1/t1_108a\", second: &resources.assets:82692},"
         " {first: \"track/env1/t1_108b\", second: &resources.assets:82692},"
         " {first: \"track/env1/t1_109a\", second: &resources.assets:82733},"
         " {first: \"track/env1/t1_109b\", second: &resources.assets:82733},"
         " {first: \"track/env1/t1_10a\", second: &resources.assets:81348},"
         " {first: \"track/env1/t1_110a\", second: &resources.assets:82692},"
         " {first: \"track/env1/t1_110b\", second: &resources.assets:82692},"
         " {first: \"track/env1/t1_111a\", second: &resources.assets:82733},"
         " {first: \"track/env1/t1_111b\", second: &resources.assets:82733},"
         " {first: \"track/env1/t1_112a\", second: &resources.assets:82091},"
         " {first: \"track/env1/t1_112b\", second: &resources.assets:82091},"
         " {first: \"track/env1/t1_113a\", second: &resources.assets:82091},"
         " {first: \"track/env1/t1_114a\", second: &resources.assets:82091},"
         " {first: \"track/env1/t1_115a\", second: &resources.assets:82091},"
         " {first: \"track/env1/t1_116a\", second: &resources.assets:82091},"
         " {first: \"track/env1/t1_11a\", second: &resources.assets:82495},"
         " {first: \"track/env1/t1_124a\", second: &resources.assets:81979},"
         " {first: \"track/env1/t1_125a\", second: &resources.assets:82091},"
         " {first: \"track/env1/t1_126a\", second: &resources.assets:81684},"
         " {first: \"track/env1/t1_127a\", second: &resources.assets:81867},"
         " {first: \"track/env1/t1_14a\", second: &resources.assets:82563},"
         " {first: \"track/env1/t1_15a\", second: &resources.assets:82091},"
         " {first: \"track/env1/t1_17a\", second: &resources.assets:81979},"
         " {first: \"track/env1/t1_18a\", second: &resources.assets:81572},"
         " {first: \"track/env1/t1_20a\", second: &resources.assets:81867},"
         " {first: \"track/env1/t1_21a\", second: &resources.assets:81979},"
         " {first: \"track/env1/t1_24a\", second: &resources.assets:81867},"
         " {first: \"track/env1/t1_25a\", second: &resources.assets:81867},"
         " {first: \"track/env1/t1_26a\", second: &resources.assets:81979},"
         " {first: \"track/env1/t1_27a\", second: &resources.assets:81979},"
         " {first: \"track/env1/t1_285a\", second: &resources.assets:81348},"
         " {first: \"track/env1/t1_286a\", second: &resources.assets:81348},"
         " {first: \"track/env1/t1_42a\", second: &resources.assets:82203},"
         " {first: \"track/env1/t1_43a\", second: &resources.assets:81348},"
         " {first: \"track/env1/t1_44a\", second: &resources.assets:82427},"
         " {first: \"track/env1/t1_45a\", second: &resources.assets:82495},"
         " {first: \"track/env1/t1_46a\", second: &resources.assets:81572},"
         " {first: \"track/env1/t1_48a\", second: &resources.assets:82563},"
         " {first: \"track/env1/t1_49a\", second: &resources.assets:81572},"
         " {first: \"track/env1/t1_50a\", second: &resources.assets:81684},"
         " {first: \"track/env1/t1_51a\", second: &resources.assets:81796},"
         " {first: \"track/env1/t1_52a\", second: &resources.assets:82091},"
         " {first: \"track/env1/t1_53a\", second: &resources.assets:81979},"
         " {first: \"track/env1/t1_54a\", second: &resources.assets:82315},"
         " {first: \"track/env1/t1_55a\", second: &resources.assets:82631},"
         " {first: \"track/env1/t1_56a\", second: &resources.assets:82203},"
         " {first: \"track/env1/t1_57a\", second: &resources.assets:81348},"
         " {first: \"track/env1/t1_58a\", second: &resources.assets:82427},"
         " {first: \"track/env1/t1_59a\", second: &resources.assets:82495},"
         " {first: \"track/env1/t1_5a\", second: &resources.assets:81348},"
         " {first: \"track/env1/t1_5b\", second: &resources.assets:81348},"
         " {first: \"track/env1/t1_60a\", second: &resources.assets:82563},"
         " {first: \"track/env1/t1_61a\", second: &resources.assets:82315},"
         " {first: \"track/env1/t1_62a\", second: &resources.assets:81796},"
         " {first: \"track/env1/t1_63a\", second: &resources.assets:82091},"
         " {first: \"track/env1/t1_64a\", second: &resources.assets:82091},"
         " {first: \"track/env1/t1_64b\", second: &resources.assets:82091},"
         " {first: \"track/env1/t1_68a\", second: &resources.assets:82563},"
         " {first: \"track/env1/t1_6a\", second: &resources.assets:81348},"
         " {first: \"track/env1/t1_6b\", second: &resources.assets:81348},"
         " {first: \"track/env1/t1_71a\", second: &resources.assets:81460},"
         " {first: \"track/env1/t1_74a\", second: &resources.assets:82315},"
         " {first: \"track/env1/t1_75a\", second: &resources.assets:81348},"
         " {first: \"track/env1/t1_76a\", second: &resources.assets:81348},"
         " {first: \"track/env1/t1_77a\", second: &resources.assets:81348},"
         " {first: \"track/env1/t1_78a\", second: &resources.assets:81348},"
         " {first: \"track/env1/t1_79a\", second: &resources.assets:81348},"
         " {first: \"track/env1/t1_7a\", second: &resources.assets:82427},"
         " {first: \"track/env1/t1_80a\", second: &resources.assets:81348},"
         " {first: \"track/env1/t1_81a\", second: &resources.assets:81348},"
         " {first: \"track/env1/t1_82a\", second: &resources.assets:82692},"
         " {first: \"track/env1/t1_83a\", second: &resources.assets:82733},"
         " {first: \"track/env1/t1_84a\", second: &resources.assets:81684},"
         " {first: \"track/env1/t1_85a\", second: &resources.assets:81684},"
         " {first: \"track/env1/t1_86a\", second: &resources.assets:81867},"
         " {first: \"track/env1/t1_87a\", second: &resources.assets:82427},"
         " {first: \"track/env1/t1_88a\", second: &resources.assets:82495},"
         " {first: \"track/env1/t1_91a\", second: &resources.assets:82091},"
         " {first: \"track/env1/t1_92a\", second: &resources.assets:82091},"
         " {first: \"track/env1/t1_93a\", second: &resources.assets:81572},"
         " {first: \"track/env1/t1_94a\", second: &resources.assets:82427},"
         " {first: \"track/env1/t1_95a\", second: &resources.assets:82495},"
         " {first: \"track/env1/t1_96a\", second: &resources.assets:82692},"
         " {first: \"track/env1/t1_97a\", second: &resources.assets:82733},"
         " {first: \"track/env1/t1_98a\", second: &resources.assets:82427},"
         " {first: \"track/env1/t1_99a\", second: &resources.assets:82495},"
         " {first: \"track/env1/t1_9a\", second: &resources.assets:81348},"
         " {first: \"track/env2/t2_0a\", second: &resources.assets:82774},"
         " {first: \"track/env2/t2_100a\", second: &resources.assets:83853},"
         " {first: \"track/env2/t2_101a\", second: &resources.assets:83921},"
         " {first: \"track/env2/t2_108a\", second: &resources.assets:82998},"
         " {first: \"track/env2/t2_108b\", second: &resources.assets:82998},"
         " {first: \"track/env2/t2_109a\", second: &resources.assets:83405},"
         " {first: \"track/env2/t2_10a\", second: &resources.assets:82774},"
         " {first: \"track/env2/t2_110a\", second: &resources.assets:82998},"
         " {first: \"track/env2/t2_111a\", second: &resources.assets:82998},"
         " {first: \"track/env2/t2_112a\", second: &resources.assets:83110},"
         " {first: \"track/env2/t2_113a\", second: &resources.assets:83110},"
         " {first: \"track/env2/t2_113b\", second: &resources.assets:83110},"
         " {first: \"track/env2/t2_114a\", second: &resources.assets:83517},"
         " {first: \"track/env2/t2_115a\", second: &resources.assets:83517},"
         " {first: \"track/env2/t2_116a\", second: &resources.assets:83517},"
         " {first: \"track/env2/t2_119a\", second: &resources.assets:83222},"
         " {first: \"track/env2/t2_120a\", second: &resources.assets:83517},"
         " {first: \"track/env2/t2_123a\", second: &resources.assets:83517},"
         " {first: \"track/env2/t2_124a\", second: &resources.assets:83110},"
         " {first: \"track/env2/t2_125a\", second: &resources.assets:83222},"
         " {first: \"track/env2/t2_125b\", second: &resources.assets:83222},"
         " {first: \"track/env2/t2_126a\", second: &resources.assets:83293},"
         " {first: \"track/env2/t2_127a\", second: &resources.assets:83517},"
         " {first: \"track/env2/t2_128a\", second: &resources.assets:83517},"
         " {first: \"track/env2/t2_129a\", second: &resources.assets:83517},"
         " {first: \"track/env2/t2_138a\", second: &resources.assets:82774},"
         " {first: \"track/env2/t2_139a\", second: &resources.assets:83405},"
         " {first: \"track/env2/t2_140a\", second: &resources.assets:82998},"
         " {first: \"track/env2/t2_141a\", second: &resources.assets:82774},"
         " {first: \"track/env2/t2_142a\", second: &resources.assets:84118},"
         " {first: \"track/env2/t2_143a\", second: &resources.assets:83222},"
         " {first: \"track/env2/t2_145a\", second: &resources.assets:83517},"
         " {first: \"track/env2/t2_146a\", second: &resources.assets:83517},"
         " {first: \"track/env2/t2_147a\", second: &resources.assets:83853},"
         " {first: \"track/env2/t2_148a\", second: &resources.assets:83921},"
         " {first: \"track/env2/t2_149a\", second: &resources.assets:83989},"
         " {first: \"track/env2/t2_153a\", second: &resources.assets:83110},"
         " {first: \"track/env2/t2_155a\", second: &resources.assets:83629},"
         " {first: \"track/env2/t2_156a\", second: &resources.assets:83741},"
         " {first: \"track/env2/t2_157a\", second: &resources.assets:83517},"
         " {first: \"track/env2/t2_158a\", second: &resources.assets:83517},"
         " {first: \"track/env2/t2_159a\", second: &resources.assets:83517},"
         " {first: \"track/env2/t2_160a\", second: &resources.assets:82774},"
         " {first: \"track/env2/t2_161a\", second: &resources.assets:83853},"
         " {first: \"track/env2/t2_163a\", second: &resources.assets:83921},"
         " {first: \"track/env2/t2_164a\", second: &resources.assets:83293},"
         " {first: \"track/env2/t2_165a\", second: &resources.assets:83989},"
         " {first: \"track/env2/t2_168a\", second: &resources.assets:82774},"
         " {first: \"track/env2/t2_169a\", second: &resources.assets:83517},"
         " {first: \"track/env2/t2_170a\", second: &resources.assets:83110},"
         " {first: \"track/env2/t2_171a\", second: &resources.assets:83293},"
         " {first: \"track/env2/t2_172a\", second: &resources.assets:83405},"
         " {first: \"track/env2/t2_173a\", second: &resources.assets:82998},"
         " {first: \"track/env2/t2_174a\", second: &resources.assets:83853},"
         " {first: \"track/env2/t2_175a\", second: &resources.assets:83921},"
         " {first: \"track/env2/t2_176a\", second: &resources.assets:83989},"
         " {first: \"track/env2/t2_177a\", second: &resources.assets:84118},"
         " {first: \"track/env2/t2_178a\", second: &resources.assets:84159},"
         " {first: \"track/env2/t2_179a\", second: &resources.assets:82998},"
         " {first: \"track/env2/t2_180a\", second: &resources.assets:83629},"
         " {first: \"track/env2/t2_181a\", second: &resources.assets:83741},"
         " {first: \"track/env2/t2_285a\", second: &resources.assets:82774},"
         " {first: \"track/env2/t2_286a\", second: &resources.assets:82774},"
         " {first: \"track/env2/t2_52a\", second: &resources.assets:82998},"
         " {first: \"track/env2/t2_53a\", second: &resources.assets:83517},"
         " {first: \"track/env2/t2_55a\", second: &resources.assets:84057},"
         " {first: \"track/env2/t2_68a\", second: &resources.assets:83989},"
         " {first: \"track/env2/t2_71a\", second: &resources.assets:82886},"
         " {first: \"track/env2/t2_74a\", second: &resources.assets:83741},"
         " {first: \"track/env2/t2_98a\", second: &resources.assets:83853},"
         " {first: \"track/env2/t2_99a\", second: &resources.assets:83921},"
         " {first: \"track/env2/t2_9a\", second: &resources.assets:82774},"
         " {first: \"track/models/canyon_bendleft\", second: &resources.assets:84118},"
         " {first: \"track/models/canyon_bendright\", second: &resources.assets:84159},"
         " {first: \"track/models/canyon_block\", second: &resources.assets:83222},"
         " {first: \"track/models/canyon_entry\", second: &resources.assets:83629},"
         " {first: \"track/models/canyon_exit\", second: &resources.assets:83741},"
         " {first: \"track/models/canyon_fork\", second: &resources.assets:83989},"
         " {first: \"track/models/canyon_jump\", second: &resources.assets:82998},"
         " {first: \"track/models/canyon_leftlane\", second: &resources.assets:83293},"
         " {first: \"track/models/canyon_pillars\", second: &resources.assets:83517},"
         " {first: \"track/models/canyon_plain\", second: &resources.assets:82774},"
         " {first: \"track/models/canyon_rightlane\", second: &resources.assets:83405},"
         " {first: \"track/models/canyon_sectionend\", second: &resources.assets:82886},"
         " {first: \"track/models/canyon_slide\", second: &resources.assets:83110},"
         " {first: \"track/models/canyon_switch\", second: &resources.assets:84057},"
         " {first: \"track/models/canyon_turnleft\", second: &resources.assets:83853},"
         " {first: \"track/models/canyon_turnright\", second: &resources.assets:83921},"
         " {first: \"track/models/depot_bendleft\", second: &resources.assets:81266},"
         " {first: \"track/models/depot_bendright\", second: &resources.assets:81307},"
         " {first: \"track/models/depot_block\", second: &resources.assets:80370},"
         " {first: \"track/models/depot_entry\", second: &resources.assets:80777},"
         " {first: \"track/models/depot_exit\", second: &resources.assets:80889},"
         " {first: \"track/models/depot_fork\", second: &resources.assets:81137},"
         " {first: \"track/models/depot_jump\", second: &resources.assets:80146},"
         " {first: \"track/models/depot_leftlane\", second: &resources.assets:80441},"
         " {first: \"track/models/depot_pillars\", second: &resources.assets:80665},"
         " {first: \"track/models/depot_plain\", second: &resources.assets:80034},"
         " {first: \"track/models/depot_rightlane\", second: &resources.assets:80553},"
         " {first: \"track/models/depot_slide\", second: &resources.assets:80258},"
         " {first: \"track/models/depot_switch\", second: &resources.assets:81205},"
         " {first: \"track/models/depot_turnleft\", second: &resources.assets:81001},"
         " {first: \"track/models/depot_turnright\", second: &resources.assets:81069},"
         " {first: \"track/models/forest_bendleft\", second: &resources.assets:85544},"
         " {first: \"track/models/forest_bendright\", second: &resources.assets:85585},"
         " {first: \"track/models/forest_block\", second: &resources.assets:84648},"
         " {first: \"track/models/forest_entry\", second: &resources.assets:85055},"
         " {first: \"track/models/forest_exit\", second: &resources.assets:85167},"
         " {first: \"track/models/forest_fork\", second: &resources.assets:85415},"
         " {first: \"track/models/forest_jump\", second: &resources.assets:84424},"
         " {first: \"track/models/forest_leftlane\", second: &resources.assets:84719},"
         " {first: \"track/models/forest_pillars\", second: &resources.assets:84943},"
         " {first: \"track/models/forest_plain\", second: &resources.assets:84200},"
         " {first: \"track/models/forest_rightlane\", second: &resources.assets:84831},"
         " {first: \"track/models/forest_sectionend\", second: &resources.assets:84312},"
         " {first: \"track/models/forest_slide\", second: &resources.assets:84536},"
         " {first: \"track/models/forest_switch\", second: &resources.assets:85483},"
         " {first: \"track/models/forest_turnleft\", second: &resources.assets:85279},"
         " {first: \"track/models/forest_turnright\", second: &resources.assets:85347},"
         " {first: \"track/models/harbour_bendleft\", second: &resources.assets:82692},"
         " {first: \"track/models/harbour_bendright\", second: &resources.assets:82733},"
         " {first: \"track/models/harbour_block\", second: &resources.assets:81796},"
         " {first: \"track/models/harbour_entry\", second: &resources.assets:82203},"
         " {first: \"track/models/harbour_exit\", second: &resources.assets:82315},"
         " {first: \"track/models/harbour_fork\", second: &resources.assets:82563},"
         " {first: \"track/models/harbour_jump\", second: &resources.assets:81572},"
         " {first: \"track/models/harbour_leftlane\", second: &resources.assets:81867},"
         " {first: \"track/models/harbour_pillars\", second: &resources.assets:82091},"
         " {first: \"track/models/harbour_plain\", second: &resources.assets:81348},"
         " {first: \"track/models/harbour_rightlane\", second: &resources.assets:81979},"
         " {first: \"track/models/harbour_sectionend\", second: &resources.assets:81460},"
         " {first: \"track/models/harbour_slide\", second: &resources.assets:81684},"
         " {first: \"track/models/harbour_switch\", second: &resources.assets:82631},"
         " {first: \"track/models/harbour_turnleft\", second: &resources.assets:82427},"
         " {first: \"track/models/harbour_turnright\", second: &resources.assets:82495},"
         " {first: \"track/models/peaks_bendleft\", second: &resources.assets:86970},"
         " {first: \"track/models/peaks_bendright\", second: &resources.assets:87011},"
         " {first: \"track/models/peaks_block\", second: &resources.assets:86074},"
         " {first: \"track/models/peaks_entry\", second: &resources.assets:86481},"
         " {first: \"track/models/peaks_exit\", second: &resources.assets:86593},"
         " {first: \"track/models/peaks_fork\", second: &resources.assets:86841},"
         " {first: \"track/models/peaks_jump\", second: &resources.assets:85850},"
         " {first: \"track/models/peaks_leftlane\", second: &resources.assets:86145},"
         " {first: \"track/models/peaks_pillars\", second: &resources.assets:86369},"
         " {first: \"track/models/peaks_plain\", second: &resources.assets:85626},"
         " {first: \"track/models/peaks_rightlane\", second: &resources.assets:86257},"
         " {first: \"track/models/peaks_sectionend\", second: &resources.assets:85738},"
         " {first: \"track/models/peaks_slide\", second: &resources.assets:85962},"
         " {first: \"track/models/peaks_switch\", second: &resources.assets:86909},"
         " {first: \"track/models/peaks_turnleft\", second: &resources.assets:86705},"
         " {first: \"track/models/peaks_turnright\", second: &resources.assets:86773},"
         " {first: \"track/models/special_plain\", second: &resources.assets:87052},"
         " {first: \"track/models/special_sectionentry\", second: &resources.assets:87164},"
         " {first: \"track/models/special_transition\", second: &resources.assets:87276},"
         " {first: \"track/props/crate\", second: &resources.assets:80027},"
         " {first: \"track/special/ts_281a\", second: &resources.assets:87052},"
         " {first: \"track/special/ts_282a\", second: &resources.assets:87052},"
         " {first: \"track/special/ts_283a\", second: &resources.assets:87276},"
         " {first: \"track/special/ts_284a\", second: &resources.assets:87276},"
         " {first: \"track/special/ts_69a\", second: &resources.assets:87164},"
         " {first: \"track/special/ts_70a\", second: &resources.assets:87052},"
         " {first: \"track/special/ts_72a\", second: &resources.assets:87052},"
         " {first: \"track/special/ts_73a\", second: &resources.assets:87052},"
         " {first: \"track/t3_0a\", second: &resources.assets:84200},"
         " {first: \"track/t3_108a\", second: &resources.assets:84831},"
         " {first: \"track/t3_109a\", second: &resources.assets:84424},"
         " {first: \"track/t3_10a\", second: &resources.assets:84200},"
         " {first: \"track/t3_110a\", second: &resources.assets:84424},"
         " {first: \"track/t3_111a\", second: &resources.assets:84536},"
         " {first: \"track/t3_112a\", second: &resources.assets:84943},"
         " {first: \"track/t3_113a\", second: &resources.assets:84719},"
         " {first: \"track/t3_115a\", second: &resources.assets:84424},"
         " {first: \"track/t3_115b\", second: &resources.assets:84424},"
         " {first: \"track/t3_119a\", second: &resources.assets:84943},"
         " {first: \"track/t3_120a\", second: &resources.assets:84943},"
         " {first: \"track/t3_123a\", second: &resources.assets:84943},"
         " {first: \"track/t3_183a\", second: &resources.assets:84200},"
         " {first: \"track/t3_184a\", second: &resources.assets:85279},"
         " {first: \"track/t3_185a\", second: &resources.assets:85347},"
         " {first: \"track/t3_186a\", second: &resources.assets:85279},"
         " {first: \"track/t3_187a\", second: &resources.assets:85347},"
         " {first: \"track/t3_188a\", second: &resources.assets:84424},"
         " {first: \"track/t3_189a\", second: &resources.assets:84831},"
         " {first: \"track/t3_190a\", second: &resources.assets:85415},"
         " {first: \"track/t3_191a\", second: &resources.assets:85055},"
         " {first: \"track/t3_192a\", second: &resources.assets:85167},"
         " {first: \"track/t3_193a\", second: &resources.assets:85544},"
         " {first: \"track/t3_194a\", second: &resources.assets:85585},"
         " {first: \"track/t3_196a\", second: &resources.assets:85544},"
         " {first: \"track/t3_197a\", second: &resources.assets:85585},"
         " {first: \"track/t3_198a\", second: &resources.assets:85544},"
         " {first: \"track/t3_199a\", second: &resources.assets:85585},"
         " {first: \"track/t3_200a\", second: &resources.assets:84648},"
         " {first: \"track/t3_201a\", second: &resources.assets:84200},"
         " {first: \"track/t3_202a\", second: &resources.assets:85544},"
         " {first: \"track/t3_203a\", second: &resources.assets:84200},"
         " {first: \"track/t3_204a\", second: &resources.assets:85544},"
         " {first: \"track/t3_205a\", second: &resources.assets:85585},"
         " {first: \"track/t3_206a\", second: &resources.assets:85544},"
         " {first: \"track/t3_207a\", second: &resources.assets:85585},"
         " {first: \"track/t3_208a\", second: &resources.assets:85544},"
         " {first: \"track/t3_209a\", second: &resources.assets:85585},"
         " {first: \"track/t3_210a\", second: &resources.assets:85544},"
         " {first: \"track/t3_211a\", second: &resources.assets:85585},"
         " {first: \"track/t3_212a\", second: &resources.assets:85544},"
         " {first: \"track/t3_213a\", second: &resources.assets:85585},"
         " {first: \"track/t3_214a\", second: &resources.assets:85544},"
         " {first: \"track/t3_215a\", second: &resources.assets:85585},"
         " {first: \"track/t3_216a\", second: &resources.assets:85415},"
         " {first: \"track/t3_217a\", second: &resources.assets:84536},"
         " {first: \"track/t3_219a\", second: &resources.assets:84424},"
         " {first: \"track/t3_219b\", second: &resources.assets:84424},"
         " {first: \"track/t3_222a\", second: &resources.assets:85544},"
         " {first: \"track/t3_223a\", second: &resources.assets:85585},"
         " {first: \"track/t3_224a\", second: &resources.assets:85544},"
         " {first: \"track/t3_225a\", second: &resources.assets:85585},"
         " {first: \"track/t3_226a\", second: &resources.assets:85544},"
         " {first: \"track/t3_227a\", second: &resources.assets:85585},"
         " {first: \"track/t3_228a\", second: &resources.assets:85279},"
         " {first: \"track/t3_229a\", second: &resources.assets:85347},"
         " {first: \"track/t3_230a\", second: &resources.assets:85279},"
         " {first: \"track/t3_231a\", second: &resources.assets:85347},"
         " {first: \"track/t3_232a\", second: &resources.assets:85279},"
         " {first: \"track/t3_233a\", second: &resources.assets:85347},"
         " {first: \"track/t3_234a\", second: &resources.assets:85279},"
         " {first: \"track/t3_235a\", second: &resources.assets:85347},"
         " {first: \"track/t3_236a\", second: &resources.assets:85544},"
         " {first: \"track/t3_237a\", second: &resources.assets:85544},"
         " {first: \"track/t3_238a\", second: &resources.assets:84943},"
         " {first: \"track/t3_239a\", second: &resources.assets:84943},"
         " {first: \"track/t3_240a\", second: &resources.assets:84943},"
         " {first: \"track/t3_241a\", second: &resources.assets:84536},"
         " {first: \"track/t3_243a\", second: &resources.assets:84200},"
         " {first: \"track/t3_244a\", second: &resources.assets:84200},"
         " {first: \"track/t3_245a\", second: &resources.assets:85279},"
         " {first: \"track/t3_246a\", second: &resources.assets:85347},"
         " {first: \"track/t3_247a\", second: &resources.assets:85279},"
         " {first: \"track/t3_248a\", second: &resources.assets:85347},"
         " {first: \"track/t3_249a\", second: &resources.assets:85279},"
         " {first: \"track/t3_250a\", second: &resources.assets:85347},"
         " {first: \"track/t3_251a\", second: &resources.assets:84536},"
         " {first: \"track/t3_252a\", second: &resources.assets:84943},"
         " {first: \"track/t3_253a\", second: &resources.assets:85415},"
         " {first: \"track/t3_254a\", second: &resources.assets:85055},"
         " {first: \"track/t3_255a\", second: &resources.assets:85167},"
         " {first: \"track/t3_256a\", second: &resources.assets:85544},"
         " {first: \"track/t3_257a\", second: &resources.assets:84719},"
         " {first: \"track/t3_257b\", second: &resources.assets:84719},"
         " {first: \"track/t3_258a\", second: &resources.assets:84719},"
         " {first: \"track/t3_259a\", second: &resources.assets:85585},"
         " {first: \"track/t3_260a\", second: &resources.assets:84831},"
         " {first: \"track/t3_260b\", second: &resources.assets:84831},"
         " {first: \"track/t3_261a\", second: &resources.assets:84831},"
         " {first: \"track/t3_262a\", second: &resources.assets:85544},"
         " {first: \"track/t3_263a\", second: &resources.assets:85585},"
         " {first: \"track/t3_264a\", second: &resources.assets:85544},"
         " {first: \"track/t3_265a\", second: &resources.assets:85585},"
         " {first: \"track/t3_266a\", second: &resources.assets:85544},"
         " {first: \"track/t3_267a\", second: &resources.assets:85585},"
         " {first: \"track/t3_268a\", second: &resources.assets:85544},"
         " {first: \"track/t3_269a\", second: &resources.assets:84943},"
         " {first: \"track/t3_270a\", second: &resources.assets:84943},"
         " {first: \"track/t3_271a\", second: &resources.assets:84943},"
         " {first: \"track/t3_272a\", second: &resources.assets:85585},"
         " {first: \"track/t3_273a\", second: &resources.assets:85544},"
         " {first: \"track/t3_279a\", second: &resources.assets:84648},"
         " {first: \"track/t3_280a\", second: &resources.assets:84943},"
         " {first: \"track/t3_285a\", second: &resources.assets:84200},"
         " {first: \"track/t3_286a\", second: &resources.assets:84200},"
         " {first: \"track/t3_51a\", second: &resources.assets:85544},"
         " {first: \"track/t3_55a\", second: &resources.assets:85483},"
         " {first: \"track/t3_68a\", second: &resources.assets:85415},"
         " {first: \"track/t3_71a\", second: &resources.assets:84312},"
         " {first: \"track/t3_74a\", second: &resources.assets:85167},"
         " {first: \"track/t4_0a\", second: &resources.assets:85626},"
         " {first: \"track/t4_100a\", second: &resources.assets:86705},"
         " {first: \"track/t4_101a\", second: &resources.assets:86773},"
         " {first: \"track/t4_102a\", second: &resources.assets:86705},"
         " {first: \"track/t4_103a\", second: &resources.assets:86773},"
         " {first: \"track/t4_108a\", second: &resources.assets:85850},"
         " {first: \"track/t4_108b\", second: &resources.assets:85850},"
         " {first: \"track/t4_109a\", second: &resources.assets:85850},"
         " {first: \"track/t4_109b\", second: &resources.assets:85850},"
         " {first: \"track/t4_10a\", second: &resources.assets:85626},"
         " {first: \"track/t4_110a\", second: &resources.assets:85962},"
         " {first: \"track/t4_110b\", second: &resources.assets:85962},"
         " {first: \"track/t4_111a\", second: &resources.assets:86074},"
         " {first: \"track/t4_111b\", second: &resources.assets:86074},"
         " {first: \"track/t4_112a\", second: &resources.assets:86369},"
         " {first: \"track/t4_112b\", second: &resources.assets:86369},"
         " {first: \"track/t4_113a\", second: &resources.assets:85850},"
         " {first: \"track/t4_113b\", second: &resources.assets:85850},"
         " {first: \"track/t4_114a\", second: &resources.assets:85962},"
         " {first: \"track/t4_115a\", second: &resources.assets:86074},"
         " {first: \"track/t4_116a\", second: &resources.assets:86369},"
         " {first: \"track/t4_117a\", second: &resources.assets:86369},"
         " {first: \"track/t4_118a\", second: &resources.assets:86369},"
         " {first: \"track/t4_11a\", second: &resources.assets:86773},"
         " {first: \"track/t4_121a\", second: &resources.assets:86369},"
         " {first: \"track/t4_122a\", second: &resources.assets:86369},"
         " {first: \"track/t4_124a\", second: &resources.assets:86369},"
         " {first: \"track/t4_125a\", second: &resources.assets:86369},"
         " {first: \"track/t4_126a\", second: &resources.assets:86369},"
         " {first: \"track/t4_127a\", second: &resources.assets:86369},"
         " {first: \"track/t4_131a\", second: &resources.assets:86369},"
         " {first: \"track/t4_132a\", second: &resources.assets:86074},"
         " {first: \"track/t4_14a\", second: &resources.assets:86841},"
         " {first: \"track/t4_15a\", second: &resources.assets:86145},"
         " {first: \"track/t4_17a\", second: &resources.assets:86257},"
         " {first: \"track/t4_18a\", second: &resources.assets:85962},"
         " {first: \"track/t4_18b\", second: &resources.assets:85962},"
         " {first: \"track/t4_1a\", second: &resources.assets:85626},"
         " {first: \"track/t4_20a\", second: &resources.assets:86145},"
         " {first: \"track/t4_21a\", second: &resources.assets:86257},"
         " {first: \"track/t4_24a\", second: &resources.assets:86145},"
         " {first: \"track/t4_25a\", second: &resources.assets:86145},"
         " {first: \"track/t4_26a\", second: &resources.assets:86257},"
         " {first: \"track/t4_274a\", second: &resources.assets:86970},"
         " {first: \"track/t4_275a\", second: &resources.assets:87011},"
         " {first: \"track/t4_276a\", second: &resources.assets:86257},"
         " {first: \"track/t4_276b\", second: &resources.assets:86257},"
         " {first: \"track/t4_277a\", second: &resources.assets:86970},"
         " {first: \"track/t4_278a\", second: &resources.assets:87011},"
         " {first: \"track/t4_27a\", second: &resources.assets:86257},"
         " {first: \"track/t4_285a\", second: &resources.assets:85626},"
         " {first: \"track/t4_286a\", second: &resources.assets:85626},"
         " {first: \"track/t4_2a\", second: &resources.assets:85626},"
         " {first: \"track/t4_3a\", second: &resources.assets:85626},"
         " {first: \"track/t4_42a\", second: &resources.assets:86481},"
         " {first: \"track/t4_43a\", second: &resources.assets:85626},"
         " {first: \"track/t4_44a\", second: &resources.assets:86705},"
         " {first: \"track/t4_45a\", second: &resources.assets:86773},"
         " {first: \"track/t4_46a\", second: &resources.assets:86257},"
         " {first: \"track/t4_48a\", second: &resources.assets:86841},"
         " {first: \"track/t4_49a\", second: &resources.assets:85850},"
         " {first: \"track/t4_4a\", second: &resources.assets:85626},"
         " {first: \"track/t4_51a\", second: &resources.assets:86145},"
         " {first: \"track/t4_51b\", second: &resources.assets:86145},"
         " {first: \"track/t4_53a\", second: &resources.assets:85962},"
         " {first: \"track/t4_54a\", second: &resources.assets:86593},"
         " {first: \"track/t4_55a\", second: &resources.assets:86909},"
         " {first: \"track/t4_56a\", second: &resources.assets:86481},"
         " {first: \"track/t4_57a\", second: &resources.assets:85626},"
         " {first: \"track/t4_58a\", second: &resources.assets:86705},"
         " {first: \"track/t4_59a\", second: &resources.assets:86773},"
         " {first: \"track/t4_5a\", second: &resources.assets:85626},"
         " {first: \"track/t4_5b\", second: &resources.assets:85626},"
         " {first: \"track/t4_60a\", second: &resources.assets:86841},"
         " {first: \"track/t4_61a\", second: &resources.assets:86593},"
         " {first: \"track/t4_62a\", second: &resources.assets:85962},"
         " {first: \"track/t4_63a\", second: &resources.assets:85626},"
         " {first: \"track/t4_64a\", second: &resources.assets:85626},"
         " {first: \"track/t4_65a\", second: &resources.assets:86145},"
         " {first: \"track/t4_66a\", second: &resources.assets:85962},"
         " {first: \"track/t4_67a\", second: &resources.assets:85850},"
         " {first: \"track/t4_68a\", second: &resources.assets:86841},"
         " {first: \"track/t4_6a\", second: &resources.assets:85626},"
         " {first: \"track/t4_6b\", second: &resources.assets:85626},"
         " {first: \"track/t4_71a\", second: &resources.assets:85738},"
         " {first: \"track/t4_74a\", second: &resources.assets:86593},"
         " {first: \"track/t4_7a\", second: &resources.assets:86705},"
         " {first: \"track/t4_81a\", second: &resources.assets:85626},"
         " {first: \"track/t4_82a\", second: &resources.assets:86369},"
         " {first: \"track/t4_82b\", second: &resources.assets:86369},"
         " {first: \"track/t4_83a\", second: &resources.assets:86369},"
         " {first: \"track/t4_83b\", second: &resources.assets:86369},"
         " {first: \"track/t4_84a\", second: &resources.assets:85850},"
         " {first: \"track/t4_93a\", second: &resources.assets:85850},"
         " {first: \"track/t4_94a\", second: &resources.assets:86369},"
         " {first: \"track/t4_94b\", second: &resources.assets:86369},"
         " {first: \"track/t4_95a\", second: &resources.assets:86369},"
         " {first: \"track/t4_95b\", second: &resources.assets:86369},"
         " {first: \"track/t4_98a\", second: &resources.assets:86705},"
         " {first: \"track/t4_99a\", second: &resources.assets:86773},"
         " {first: \"track/t4_9a\", second: &resources.assets:85626},"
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
         " {first: \"ui/cards/challengecard\", second: &resources.assets:34075},"
         " {first: \"ui/cards/charactercard\", second: &resources.assets:24500},"
         " {first: \"ui/cards/consumablecard\", second: &resources.assets:18038},"
         " {first: \"ui/cards/contentpackbutton\", second: &resources.assets:34133},"
         " {first: \"ui/cards/powerupcard\", second: &resources.assets:18000},"
         " {first: \"ui/cards/upgradecard\", second: &resources.assets:18084},"
         " {first: \"ui/characterselectscreen\", second: &resources.assets:34185},"
         " {first: \"ui/parts/atlaspackprompt\", second: &resources.assets:6151},"
         " {first: \"ui/parts/challengescreen\", second: &resources.assets:6121},"
         " {first: \"ui/parts/confirmdialog\", second: &resources.assets:6139},"
         " {first: \"ui/parts/contentlistscreen\", second: &resources.assets:6136},"
         " {first: \"ui/parts/downloadfailedpanel\", second: &resources.assets:6160},"
         " {first: \"ui/parts/environmentdownloadpanel\", second: &resources.assets:6157},"
         " {first: \"ui/parts/environmentpackprompt\", second: &resources.assets:6148},"
         " {first: \"ui/parts/expandablelist\", second: &resources.assets:37151},"
         " {first: \"ui/parts/gameoverscreen\", second: &resources.assets:6109},"
         " {first: \"ui/parts/hubscreen\", second: &resources.assets:6103},"
         " {first: \"ui/parts/languagepackprompt\", second: &resources.assets:6154},"
         " {first: \"ui/parts/leaderboardscreen\", second: &resources.assets:33903},"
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
         " {first: \"ui/parts/textdialog\", second: &resources.assets:37101},"
         " {first: \"ui/parts/titlescreen\", second: &resources.assets:6106},"
         " {first: \"ui/resident\", second: &resources.assets:11500},"
         " {first: \"ui/rows/playerentryrow\", second: &resources.assets:33900},"
         " {first: \"versions/build\", second: &resources.assets:4703},"
         " {first: \"versions/bundles\", second: &resources.assets:4701},"
         " {first: \"versions/content\", second: &resources.assets:4700}]\n"
         "  m_DependentAssets: [{m_Object: &resources.assets:3, m_Dependencies: [&resources.assets:2]},"
         " {m_Object: &resources.assets:3610, m_Dependencies: [&resources.assets:3601, &resources.assets:3605]},"
         " {m_Object: &resources.assets:3611, m_Dependencies: [&resources.assets:3600, &resources.assets:3605]},"
         " {m_Object: &resources.assets:3630, m_Dependencies: [&resources.assets:3631, &resources.assets:3632, &resources.assets:3633, &resources.assets:3610, &resources.assets:3601, &resources.assets:3605]},"
         " {m_Object: &resources.assets:3640, m_Dependencies: [&resources.assets:3641, &resources.assets:3642, &resources.assets:3643, &resources.assets:3611, &resources.assets:3600, &resources.assets:3605]},"
         " {m_Object: &resources.assets:3650, m_Dependencies: [&resources.assets:3651, &resources.assets:3652, &resources.assets:3653, &resources.assets:3610, &resources.assets:3601, &resources.assets:3605]},"
         " {m_Object: &resources.assets:5202, m_Dependencies: [&resources.assets:5203, &resources.assets:5204, &resources.assets:5205, &resources.assets:5241, &resources.assets:5246, &resources.assets:5261, &resources.assets:5271, &resources.assets:5281, &resources.assets:5291, &resources.assets:9501, &resources.assets:5210, &resources.assets:5211, &resources.assets:5212, &resources.assets:5213, &resources.assets:5214, &resources.assets:5215, &resources.assets:5216, &resources.assets:5217, &resources.assets:5218, &resources.assets:5219, &resources.assets:5220, &resources.assets:5221, &resources.assets:5222, &resources.assets:5223, &resources.assets:5224, &resources.assets:5225, &resources.assets:5226, &resources.assets:5227, &resources.assets:5228, &resources.assets:5229, &resources.assets:5230, &resources.assets:5231, &resources.assets:5232, &resources.assets:5233, &resources.assets:5234, &resources.assets:5235, &resources.assets:5236, &resources.assets:5237, &resources.assets:5238, &resources.assets:11300, &globalgamemanagers.assets:5132, &resources.assets:9502, &resources.assets:5240, &resources.assets:5245, &resources.assets:5260, &resources.assets:5263, &resources.assets:5270, &resources.assets:5273, &resources.assets:5280, &resources.assets:5283, &resources.assets:5290, &resources.assets:5293, &resources.assets:9500, &resources.assets:5201, &resources.assets:5242, &resources.assets:5243, &resources.assets:5247, &resources.assets:5248, &resources.assets:5262, &resources.assets:5272, &resources.assets:5282, &resources.assets:5292, &resources.assets:80000, &resources.assets:5200, &resources.assets:5264, &resources.assets:5265, &resources.assets:5274, &resources.assets:5275, &resources.assets:5284, &resources.assets:5285, &resources.assets:5294, &resources.assets:5295]},"
         " {m_Object: &resources.assets:5420, m_Dependencies: [&resources.assets:5421, &resources.assets:5422, &globalgamemanagers.assets:5202]},"
         " {m_Object: &resources.assets:5423, m_Dependencies: [&resources.assets:5424, &resources.assets:5425, &globalgamemanagers.assets:5202]},"
         " {m_Object: &resources.assets:5426, m_Dependencies: [&resources.assets:5427, &resources.assets:5428, &globalgamemanagers.assets:5202]},"
         " {m_Object: &resources.assets:5429, m_Dependencies: [&resources.assets:5430, &resources.assets:5431, &globalgamemanagers.assets:5202]},"
         " {m_Object: &resources.assets:5432, m_Dependencies: [&resources.assets:5433, &resources.assets:5434, &globalgamemanagers.assets:5202]},"
         " {m_Object: &resources.assets:5435, m_Dependencies: [&resources.assets:5436, &resources.assets:5437, &globalgamemanagers.assets:5202]},"
         " {m_Object: &resources.assets:6100, m_Dependencies: [&resources.assets:6101, &resources.assets:6102, &resources.assets:5680, &resources.assets:5684, &resources.assets:5688, &resources.assets:5692, &resources.assets:5695, &resources.assets:5707, &globalgamemanagers.assets:6001, &resources.assets:5679, &resources.assets:5693, &resources.assets:5696, &resources.assets:5683, &resources.assets:5687, &resources.assets:5691, &resources.assets:5694, &resources.assets:5706, &resources.assets:5711, &resources.assets:5714, &resources.assets:5681, &resources.assets:5682, &globalgamemanagers.assets:3865, &resources.assets:5505, &resources.assets:5685, &resources.assets:5686, &resources.assets:5689, &resources.assets:5690, &resources.assets:5708, &resources.assets:5709, &resources.assets:5710, &resources.assets:5713, &globalgamemanagers.assets:14000, &resources.assets:5502, &globalgamemanagers.assets:3864, &resources.assets:5504, &globalgamemanagers.assets:7518, &resources.assets:5712, &resources.assets:5715, &resources.assets:5716, &resources.assets:5503, &globalgamemanagers.assets:3861, &resources.assets:5501, &globalgamemanagers.assets:3862, &globalgamemanagers.assets:3800, &resources.assets:5500]},"
         " {m_Object: &resources.assets:6103, m_Dependencies: [&resources.assets:6104, &resources.assets:6105, &resources.assets:25501, &resources.assets:25512, &resources.assets:25523, &resources.assets:25534, &resources.assets:25545, &resources.assets:25556, &resources.assets:25567, &resources.assets:25578, &resources.assets:25589, &resources.assets:25600, &resources.assets:25611, &resources.assets:25622, &resources.assets:25633, &globalgamemanagers.assets:6002, &resources.assets:25500, &resources.assets:25505, &resources.assets:25508, &resources.assets:25511, &resources.assets:25516, &resources.assets:25519, &resources.assets:25522, &resources.assets:25527, &resources.assets:25530, &resources.assets:25533, &resources.assets:25538, &resources.assets:25541, &resources.assets:25544, &resources.assets:25549, &resources.assets:25552, &resources.assets:25555, &resources.assets:25560, &resources.assets:25563, &resources.assets:25566, &resources.assets:25571, &resources.assets:25574, &resources.assets:25577, &resources.assets:25582, &resources.assets:25585, &resources.assets:25588, &resources.assets:25593, &resources.assets:25596, &resources.assets:25599, &resources.assets:25604, &resources.assets:25607, &resources.assets:25610, &resources.assets:25615, &resources.assets:25618, &resources.assets:25621, &resources.assets:25626, &resources.assets:25629, &resources.assets:25632, &resources.assets:25637, &resources.assets:25640, &resources.assets:25502, &resources.assets:25503, &resources.assets:25504, &resources.assets:25507, &resources.assets:25513, &resources.assets:25514, &resources.assets:25515, &resources.assets:25518, &resources.assets:25524, &resources.assets:25525, &resources.assets:25526, &resources.assets:25529, &resources.assets:25535, &resources.assets:25536, &resources.assets:25537, &resources.assets:25540, &resources.assets:25546, &resources.assets:25547, &resources.assets:25548, &resources.assets:25551, &resources.assets:25557, &resources.assets:25558, &resources.assets:25559, &resources.assets:25562, &resources.assets:25568, &resources.assets:25569, &resources.assets:25570, &resources.assets:25573, &resources.assets:25579, &resources.assets:25580, &resources.assets:25581, &resources.assets:25584, &resources.assets:25590, &resources.assets:25591, &resources.assets:25592, &resources.assets:25595, &resources.assets:25601, &resources.assets:25602, &resources.assets:25603, &resources.assets:25606, &resources.assets:25612, &resources.assets:25613, &resources.assets:25614, &resources.assets:25617, &resources.assets:25623, &resources.assets:25624, &resources.assets:25625, &resources.assets:25628, &resources.assets:25634, &resources.assets:25635, &resources.assets:25636, &resources.assets:25639, &globalgamemanagers.assets:7518, &resources.assets:25506, &resources.assets:25509, &resources.assets:25510, &resources.assets:25517, &resources.assets:25520, &resources.assets:25521, &resources.assets:25528, &resources.assets:25531, &resources.assets:25532, &resources.assets:25539, &resources.assets:25542, &resources.assets:25543, &resources.assets:25550, &resources.assets:25553, &resources.assets:25554, &resources.assets:25561, &resources.assets:25564, &resources.assets:25565, &resources.assets:25572, &resources.assets:25575, &resources.assets:25576, &resources.assets:25583, &resources.assets:25586, &resources.assets:25587, &resources.assets:25594, &resources.assets:25597, &resources.assets:25598, &resources.assets:25605, &resources.assets:25608, &resources.assets:25609, &resources.assets:25616, &resources.assets:25619, &resources.assets:25620, &resources.assets:25627, &resources.assets:25630, &resources.assets:25631, &resources.assets:25638, &resources.assets:25641, &resources.assets:25642, &globalgamemanagers.assets:3862, &resources.assets:5504, &globalgamemanagers.assets:3865, &resources.assets:5505, &globalgamemanagers.assets:14000, &resources.assets:5502, &globalgamemanagers.assets:3861, &resources.assets:5501, &globalgamemanagers.assets:3864, &resources.assets:5503, &globalgamemanagers.assets:3800, &resources.assets:5500]},"
         " {m_Object: &resources.assets:6106, m_Dependencies: [&resources.assets:6107, &resources.assets:6108, &resources.assets:8011, &resources.assets:8014, &resources.assets:5718, &resources.assets:5721, &globalgamemanagers.assets:6003, &resources.assets:5720, &resources.assets:5719, &resources.assets:8012, &resources.assets:8015, &resources.assets:8010, &resources.assets:8001, &resources.assets:5601, &resources.assets:8013, &resources.assets:8006, &resources.assets:5605, &resources.assets:5717, &resources.assets:5722, &resources.assets:5723, &globalgamemanagers.assets:3865, &resources.assets:5505, &globalgamemanagers.assets:7517, &resources.assets:8000, &resources.assets:5600, &resources.assets:8005, &resources.assets:5604, &globalgamemanagers.assets:14000, &resources.assets:5502, &globalgamemanagers.assets:3864, &resources.assets:5504, &resources.assets:8002, &resources.assets:8003, &resources.assets:8004, &resources.assets:5602, &resources.assets:5603, &resources.assets:8007, &resources.assets:8008, &resources.assets:8009, &resources.assets:5606, &resources.assets:5607, &resources.assets:5503, &globalgamemanagers.assets:3861, &resources.assets:5501, &globalgamemanagers.assets:3862, &globalgamemanagers.assets:7518, &globalgamemanagers.assets:3800, &resources.assets:5500]},"
         " {m_Object: &resources.assets:6109, m_Dependencies: [&resources.assets:6110, &resources.assets:6111, &resources.assets:8501, &resources.assets:8503, &resources.assets:8506, &resources.assets:8509, &resources.assets:8513, &resources.assets:8518, &resources.assets:8522, &globalgamemanagers.assets:6004, &resources.assets:8500, &resources.assets:8502, &resources.assets:8505, &resources.assets:8508, &resources.assets:8521, &resources.assets:8512, &resources.assets:8517, &resources.assets:5677, &resources.assets:38101, &resources.assets:38119, &resources.assets:38137, &resources.assets:38155, &resources.assets:38158, &resources.assets:38161, &resources.assets:38164, &resources.assets:38167, &resources.assets:38170, &resources.assets:38173, &resources.assets:38176, &resources.assets:38179, &resources.assets:38183, &resources.assets:38187, &resources.assets:38191, &resources.assets:5633, &resources.assets:5637, &resources.assets:5641, &resources.assets:5645, &resources.assets:5649, &resources.assets:5653, &resources.assets:5657, &resources.assets:5661, &resources.assets:5664, &resources.assets:5667, &resources.assets:5670, &resources.assets:5673, &resources.assets:5698, &resources.assets:5701, &resources.assets:5704, &resources.assets:8511, &resources.assets:5591, &resources.assets:5629, &resources.assets:8504, &resources.assets:8507, &resources.assets:8514, &resources.assets:8515, &resources.assets:8519, &resources.assets:8520, &resources.assets:5676, &resources.assets:38100, &resources.assets:38104, &resources.assets:38107, &resources.assets:38110, &resources.assets:38113, &resources.assets:38118, &resources.assets:38122, &resources.assets:38125, &resources.assets:38128, &resources.assets:38131, &resources.assets:38136, &resources.assets:38140, &resources.assets:38143, &resources.assets:38146, &resources.assets:38149, &resources.assets:38154, &resources.assets:38157, &resources.assets:38160, &resources.assets:38163, &resources.assets:38166, &resources.assets:38169, &resources.assets:38172, &resources.assets:38175, &resources.assets:38178, &resources.assets:38182, &resources.assets:38186, &resources.assets:38190, &resources.assets:5632, &resources.assets:5636, &resources.assets:5640, &resources.assets:5644, &resources.assets:5648, &resources.assets:5652, &resources.assets:5656, &resources.assets:5660, &resources.assets:5663, &resources.assets:5666, &resources.assets:5669, &resources.assets:5672, &resources.assets:5697, &resources.assets:5700, &resources.assets:5703, &resources.assets:8510, &resources.assets:5590, &resources.assets:5628, &globalgamemanagers.assets:7512, &resources.assets:5678, &resources.assets:38159, &resources.assets:38112, &resources.assets:38130, &resources.assets:38148, &resources.assets:38117, &resources.assets:38135, &resources.assets:38153, &resources.assets:38180, &resources.assets:38184, &resources.assets:38188, &globalgamemanagers.assets:8500, &resources.assets:5665, &resources.assets:5668, &resources.assets:5671, &resources.assets:5662, &resources.assets:5654, &resources.assets:5658, &resources.assets:5705, &resources.assets:5699, &resources.assets:5702, &resources.assets:5674, &globalgamemanagers.assets:7518, &resources.assets:38102, &resources.assets:38103, &resources.assets:38106, &resources.assets:38109, &resources.assets:38116, &resources.assets:38120, &resources.assets:38121, &resources.assets:38124, &resources.assets:38127, &resources.assets:38134, &resources.assets:38138, &resources.assets:38139, &resources.assets:38142, &resources.assets:38145, &resources.assets:38152, &resources.assets:38156, &resources.assets:38162, &resources.assets:38165, &resources.assets:38168, &resources.assets:38171, &resources.assets:38174, &resources.assets:38177, &resources.assets:38181, &resources.assets:38185, &resources.assets:38189, &resources.assets:38192, &resources.assets:38193, &resources.assets:5634, &resources.assets:5635, &resources.assets:5638, &resources.assets:5639, &resources.assets:5642, &resources.assets:5643, &resources.assets:5646, &resources.assets:5647, &resources.assets:5650, &resources.assets:5651, &resources.assets:5655, &resources.assets:5659, &resources.assets:5675, &resources.assets:14510, &resources.assets:5630, &resources.assets:5631, &globalgamemanagers.assets:3865, &resources.assets:5505, &globalgamemanagers.assets:3862, &resources.assets:5504, &resources.assets:38114, &resources.assets:38132, &resources.assets:38150, &resources.assets:38115, &resources.assets:38133, &resources.assets:38151, &globalgamemanagers.assets:7504, &resources.assets:38108, &resources.assets:38111, &resources.assets:38105, &resources.assets:38126, &resources.assets:38129, &resources.assets:38123, &resources.assets:38144, &resources.assets:38147, &resources.assets:38141, &resources.assets:3610, &globalgamemanagers.assets:14000, &resources.assets:5502, &globalgamemanagers.assets:3864, &globalgamemanagers.assets:3861, &resources.assets:5501, &resources.assets:3601, &resources.assets:3605, &resources.assets:5503, &globalgamemanagers.assets:3800, &resources.assets:5500]},"
         " {m_Object: &resources.assets:6112, m_Dependencies: [&resources.assets:6113, &resources.assets:6114, &resources.assets:7501, &resources.assets:7504, &resources.assets:7507, &resources.assets:7512, &resources.assets:7533, &resources.assets:7611, &resources.assets:11101, &resources.assets:14001, &resources.assets:14351, &resources.assets:14359, &resources.assets:14367, &resources.assets:14375, &resources.assets:14383, &resources.assets:14391, &resources.assets:14399, &resources.assets:14041, &resources.assets:14045, &resources.assets:14054, &resources.assets:14064, &resources.assets:14307, &resources.assets:14315, &resources.assets:14701, &resources.assets:14715, &resources.assets:14729, &resources.assets:14743, &globalgamemanagers.assets:6005, &resources.assets:7505, &resources.assets:7502, &resources.assets:7506, &resources.assets:7531, &resources.assets:11103, &resources.assets:7605, &resources.assets:7648, &resources.assets:14002, &resources.assets:14046, &resources.assets:14047, &resources.assets:14052, &resources.assets:14314, &resources.assets:14317, &resources.assets:14321, &resources.assets:14408, &resources.assets:14418, &resources.assets:14428, &resources.assets:14438, &resources.assets:14309, &resources.assets:14448, &resources.assets:14458, &resources.assets:14468, &resources.assets:14478, &resources.assets:14488, &resources.assets:14084, &resources.assets:14090, &resources.assets:14093, &resources.assets:14302, &resources.assets:14303, &resources.assets:14305, &resources.assets:14327, &resources.assets:14324, &resources.assets:14313, &resources.assets:14055, &resources.assets:14704, &resources.assets:14718, &resources.assets:14732, &resources.assets:14746, &resources.assets:14066, &resources.assets:14072, &resources.assets:14078, &resources.assets:14081, &resources.assets:14042, &resources.assets:7500, &resources.assets:7503, &resources.assets:7511, &resources.assets:7514, &resources.assets:7517, &resources.assets:7520, &resources.assets:7523, &resources.assets:7529, &resources.assets:7532, &resources.assets:7535, &resources.assets:7538, &resources.assets:7586, &resources.assets:7591, &resources.assets:7596, &resources.assets:7601, &resources.assets:7610, &resources.assets:7613, &resources.assets:11100, &resources.assets:11111, &resources.assets:11121, &resources.assets:11131, &resources.assets:11141, &resources.assets:11161, &resources.assets:11181, &resources.assets:14000, &resources.assets:14005, &resources.assets:14008, &resources.assets:14021, &resources.assets:14025, &resources.assets:14027, &resources.assets:14031, &resources.assets:14035, &resources.assets:14350, &resources.assets:14353, &resources.assets:14356, &resources.assets:14358, &resources.assets:14361, &resources.assets:14364, &resources.assets:14366, &resources.assets:14369, &resources.assets:14372, &resources.assets:14374, &resources.assets:14377, &resources.assets:14380, &resources.assets:14382, &resources.assets:14385, &resources.assets:14388, &resources.assets:14390, &resources.assets:14393, &resources.assets:14396, &resources.assets:14398, &resources.assets:14401, &resources.assets:14404, &resources.assets:14040, &resources.assets:14044, &resources.assets:14048, &resources.assets:14051, &resources.assets:14053, &resources.assets:14057, &resources.assets:14060, &resources.assets:14063, &resources.assets:14306, &resources.assets:14407, &resources.assets:14417, &resources.assets:14427, &resources.assets:14437, &resources.assets:14447, &resources.assets:14457, &resources.assets:14467, &resources.assets:14477, &resources.assets:14487, &resources.assets:14312, &resources.assets:14083, &resources.assets:14323, &resources.assets:14320, &resources.assets:14700, &resources.assets:14706, &resources.assets:14709, &resources.assets:14712, &resources.assets:14714, &resources.assets:14720, &resources.assets:14723, &resources.assets:14726, &resources.assets:14728, &resources.assets:14734, &resources.assets:14737, &resources.assets:14740, &resources.assets:14742, &resources.assets:14748, &resources.assets:14751, &resources.assets:14754, &globalgamemanagers.assets:3865, &resources.assets:5505, &resources.assets:7508, &resources.assets:7509, &resources.assets:7510, &globalgamemanagers.assets:7500, &resources.assets:7522, &resources.assets:7518, &resources.assets:7521, &resources.assets:7515, &globalgamemanagers.assets:11002, &resources.assets:11112, &resources.assets:11132, &resources.assets:11172, &resources.assets:11151, &globalgamemanagers.assets:7502, &resources.assets:7534, &resources.assets:7584, &resources.assets:7585, &resources.assets:7590, &resources.assets:7595, &resources.assets:7600, &globalgamemanagers.assets:7505, &resources.assets:7644, &resources.assets:7647, &globalgamemanagers.assets:7506, &resources.assets:14100, &resources.assets:14112, &resources.assets:14124, &resources.assets:14136, &resources.assets:14148, &resources.assets:14160, &resources.assets:14172, &resources.assets:14184, &resources.assets:14196, &resources.assets:14208, &resources.assets:14010, &resources.assets:14029, &resources.assets:14033, &resources.assets:14036, &globalgamemanagers.assets:7517, &resources.assets:14049, &resources.assets:14050, &resources.assets:14316, &resources.assets:14319, &resources.assets:14406, &resources.assets:14416, &resources.assets:14426, &resources.assets:14436, &resources.assets:14308, &resources.assets:14446, &resources.assets:14456, &resources.assets:14466, &resources.assets:14476, &resources.assets:14486, &resources.assets:14082, &resources.assets:14088, &resources.assets:14091, &globalgamemanagers.assets:3862, &resources.assets:5504, &resources.assets:14300, &resources.assets:14304, &resources.assets:14325, &resources.assets:14322, &resources.assets:14311, &globalgamemanagers.assets:7509, &resources.assets:14710, &resources.assets:14713, &resources.assets:14724, &resources.assets:14727, &resources.assets:14738, &resources.assets:14741, &resources.assets:14752, &resources.assets:14755, &resources.assets:14065, &resources.assets:14068, &resources.assets:14071, &resources.assets:14077, &resources.assets:14080, &resources.assets:14070, &globalgamemanagers.assets:7515, &resources.assets:14074, &resources.assets:14076, &resources.assets:14079, &resources.assets:22500, &resources.assets:22501, &resources.assets:7513, &resources.assets:7516, &resources.assets:7519, &resources.assets:7526, &resources.assets:7528, &resources.assets:7537, &resources.assets:7540, &resources.assets:7552, &resources.assets:7564, &resources.assets:7576, &resources.assets:7579, &resources.assets:7582, &resources.assets:7588, &resources.assets:7593, &resources.assets:7612, &resources.assets:7615, &resources.assets:7623, &resources.assets:7631, &resources.assets:11102, &resources.assets:11110, &resources.assets:11120, &resources.assets:11130, &resources.assets:11140, &resources.assets:11160, &resources.assets:11171, &resources.assets:11180, &resources.assets:14003, &resources.assets:14004, &resources.assets:14101, &resources.assets:14113, &resources.assets:14125, &resources.assets:14137, &resources.assets:14149, &resources.assets:14011, &resources.assets:14007, &resources.assets:14161, &resources.assets:14173, &resources.assets:14185, &resources.assets:14197, &resources.assets:14209, &resources.assets:14020, &resources.assets:14024, &resources.assets:14026, &resources.assets:14030, &resources.assets:14034, &resources.assets:14352, &resources.assets:14355, &resources.assets:14360, &resources.assets:14363, &resources.assets:14368, &resources.assets:14371, &resources.assets:14376, &resources.assets:14379, &resources.assets:14384, &resources.assets:14387, &resources.assets:14392, &resources.assets:14395, &resources.assets:14400, &resources.assets:14403, &resources.assets:14043, &resources.assets:14056, &resources.assets:14059, &resources.assets:14410, &resources.assets:14413, &resources.assets:14420, &resources.assets:14423, &resources.assets:14430, &resources.assets:14433, &resources.assets:14440, &resources.assets:14443, &resources.assets:14450, &resources.assets:14453, &resources.assets:14460, &resources.assets:14463, &resources.assets:14470, &resources.assets:14473, &resources.assets:14480, &resources.assets:14483, &resources.assets:14490, &resources.assets:14493, &resources.assets:14086, &resources.assets:14089, &resources.assets:14329, &resources.assets:14326, &resources.assets:14331, &resources.assets:14333, &resources.assets:14702, &resources.assets:14703, &resources.assets:14705, &resources.assets:14708, &resources.assets:14711, &resources.assets:14716, &resources.assets:14717, &resources.assets:14719, &resources.assets:14722, &resources.assets:14725, &resources.assets:14730, &resources.assets:14731, &resources.assets:14733, &resources.assets:14736, &resources.assets:14739, &resources.assets:14744, &resources.assets:14745, &resources.assets:14747, &resources.assets:14750, &resources.assets:14753, &resources.assets:5502, &globalgamemanagers.assets:3864, &globalgamemanagers.assets:7518, &resources.assets:7524, &globalgamemanagers.assets:7514, &resources.assets:11170, &resources.assets:11150, &resources.assets:7536, &globalgamemanagers.assets:7503, &resources.assets:7539, &resources.assets:7551, &resources.assets:7563, &resources.assets:7550, &resources.assets:7562, &resources.assets:7574, &resources.assets:7577, &resources.assets:7580, &resources.assets:7583, &resources.assets:7597, &resources.assets:7598, &resources.assets:7599, &resources.assets:7602, &resources.assets:7603, &resources.assets:7604, &resources.assets:7638, &globalgamemanagers.assets:7516, &resources.assets:7645, &resources.assets:14102, &resources.assets:14103, &resources.assets:14104, &resources.assets:14114, &resources.assets:14115, &resources.assets:14116, &resources.assets:14126, &resources.assets:14127, &resources.assets:14128, &resources.assets:14138, &resources.assets:14139, &resources.assets:14140, &resources.assets:14150, &resources.assets:14151, &resources.assets:14152, &resources.assets:14162, &resources.assets:14163, &resources.assets:14164, &resources.assets:14174, &resources.assets:14175, &resources.assets:14176, &resources.assets:14186, &resources.assets:14187, &resources.assets:14188, &resources.assets:14198, &resources.assets:14199, &resources.assets:14200, &resources.assets:14210, &resources.assets:14211, &resources.assets:14212, &resources.assets:3610, &resources.assets:14318, &resources.assets:14310, &resources.assets:14096, &resources.assets:14092, &resources.assets:14094, &resources.assets:14095, &globalgamemanagers.assets:3861, &resources.assets:5501, &resources.assets:14301, &resources.assets:14067, &resources.assets:14073, &resources.assets:7525, &resources.assets:7530, &resources.assets:7542, &resources.assets:7545, &resources.assets:7549, &resources.assets:7554, &resources.assets:7557, &resources.assets:7561, &resources.assets:7566, &resources.assets:7569, &resources.assets:7573, &resources.assets:7575, &resources.assets:7578, &resources.assets:7581, &resources.assets:7587, &resources.assets:7592, &resources.assets:7614, &resources.assets:7617, &resources.assets:7620, &resources.assets:7639, &resources.assets:7646, &resources.assets:5621, &resources.assets:5625, &resources.assets:7622, &resources.assets:7625, &resources.assets:7628, &resources.assets:7630, &resources.assets:7633, &resources.assets:7636, &globalgamemanagers.assets:3860, &resources.assets:11122, &resources.assets:11142, &resources.assets:11162, &resources.assets:14106, &resources.assets:14110, &resources.assets:14118, &resources.assets:14122, &resources.assets:14130, &resources.assets:14134, &resources.assets:14142, &resources.assets:14146, &resources.assets:14154, &resources.assets:14158, &resources.assets:14013, &resources.assets:14016, &resources.assets:14166, &resources.assets:14170, &resources.assets:14178, &resources.assets:14182, &resources.assets:14190, &resources.assets:14194, &resources.assets:14202, &resources.assets:14206, &resources.assets:14214, &resources.assets:14218, &resources.assets:14022, &resources.assets:14023, &resources.assets:14028, &resources.assets:14032, &resources.assets:14354, &resources.assets:14357, &resources.assets:14362, &resources.assets:14365, &resources.assets:14370, &resources.assets:14373, &resources.assets:14378, &resources.assets:14381, &resources.assets:14386, &resources.assets:14389, &resources.assets:14394, &resources.assets:14397, &resources.assets:14402, &resources.assets:14405, &resources.assets:14058, &resources.assets:14061, &resources.assets:14062, &resources.assets:14409, &resources.assets:14412, &resources.assets:14419, &resources.assets:14422, &resources.assets:14429, &resources.assets:14432, &resources.assets:14439, &resources.assets:14442, &resources.assets:14449, &resources.assets:14452, &resources.assets:14459, &resources.assets:14462, &resources.assets:14469, &resources.assets:14472, &resources.assets:14479, &resources.assets:14482, &resources.assets:14489, &resources.assets:14492, &resources.assets:14085, &resources.assets:14328, &resources.assets:14330, &resources.assets:14332, &resources.assets:14707, &resources.assets:14721, &resources.assets:14735, &resources.assets:14749, &resources.assets:5503, &globalgamemanagers.assets:7501, &resources.assets:7547, &resources.assets:7559, &resources.assets:7571, &resources.assets:7548, &resources.assets:7560, &resources.assets:7572, &resources.assets:7643, &globalgamemanagers.assets:7507, &resources.assets:14108, &resources.assets:14120, &resources.assets:14132, &resources.assets:14144, &resources.assets:14156, &resources.assets:14168, &resources.assets:14180, &resources.assets:14192, &resources.assets:14204, &resources.assets:14216, &resources.assets:3601, &resources.assets:3605, &globalgamemanagers.assets:3800, &resources.assets:5500, &resources.assets:14069, &resources.assets:14075, &resources.assets:7527, &globalgamemanagers.assets:7519, &resources.assets:7541, &resources.assets:7544, &resources.assets:7553, &resources.assets:7556, &resources.assets:7565, &resources.assets:7568, &resources.assets:7589, &resources.assets:7606, &resources.assets:7607, &resources.assets:7594, &resources.assets:7608, &resources.assets:7609, &resources.assets:7616, &resources.assets:7619, &resources.assets:7641, &resources.assets:5620, &resources.assets:5624, &resources.assets:7624, &resources.assets:7627, &resources.assets:7632, &resources.assets:7635, &resources.assets:14105, &resources.assets:14109, &resources.assets:14117, &resources.assets:14121, &resources.assets:14129, &resources.assets:14133, &resources.assets:14141, &resources.assets:14145, &resources.assets:14153, &resources.assets:14157, &resources.assets:14012, &resources.assets:14015, &resources.assets:14165, &resources.assets:14169, &resources.assets:14177, &resources.assets:14181, &resources.assets:14189, &resources.assets:14193, &resources.assets:14201, &resources.assets:14205, &resources.assets:14213, &resources.assets:14217, &resources.assets:11311, &globalgamemanagers.assets:14000, &resources.assets:14411, &resources.assets:14414, &resources.assets:14415, &resources.assets:14421, &resources.assets:14424, &resources.assets:14425, &resources.assets:14431, &resources.assets:14434, &resources.assets:14435, &resources.assets:14441, &resources.assets:14444, &resources.assets:14445, &resources.assets:14451, &resources.assets:14454, &resources.assets:14455, &resources.assets:14461, &resources.assets:14464, &resources.assets:14465, &resources.assets:14471, &resources.assets:14474, &resources.assets:14475, &resources.assets:14481, &resources.assets:14484, &resources.assets:14485, &resources.assets:14491, &resources.assets:14494, &resources.assets:14495, &resources.assets:14087, &resources.assets:14097, &resources.assets:14098, &resources.assets:14099, &globalgamemanagers.assets:7504, &resources.assets:7546, &resources.assets:7558, &resources.assets:7570, &resources.assets:14107, &resources.assets:14119, &resources.assets:14131, &resources.assets:14143, &resources.assets:14155, &resources.assets:14167, &resources.assets:14179, &resources.assets:14191, &resources.assets:14203, &resources.assets:14215, &resources.assets:7543, &resources.assets:7555, &resources.assets:7567, &resources.assets:7618, &resources.assets:7621, &resources.assets:7649, &resources.assets:7650, &resources.assets:7640, &resources.assets:5622, &resources.assets:5623, &resources.assets:5626, &resources.assets:5627, &resources.assets:7626, &resources.assets:7651, &resources.assets:7652, &resources.assets:7629, &resources.assets:7634, &resources.assets:7637, &resources.assets:14111, &resources.assets:14123, &resources.assets:14135, &resources.assets:14147, &resources.assets:14159, &resources.assets:14014, &resources.assets:14017, &resources.assets:14171, &resources.assets:14183, &resources.assets:14195, &resources.assets:14207, &resources.assets:14219, &resources.assets:7642]},"
         " {m_Object: &resources.assets:6115, m_Dependencies: [&resources.assets:6116, &resources.assets:6117, &resources.assets:8041, &resources.assets:8066, &resources.assets:8091, &resources.assets:8116, &resources.assets:8141, &resources.assets:8143, &resources.assets:8145, &resources.assets:8147, &globalgamemanagers.assets:6006, &resources.assets:8140, &resources.assets:8142, &resources.assets:8144, &resources.assets:8146, &resources.assets:8040, &resources.assets:8065, &resources.assets:8090, &resources.assets:8115, &resources.assets:8045, &resources.assets:8048, &resources.assets:8051, &resources.assets:8054, &resources.assets:8057, &resources.assets:8060, &resources.assets:8063, &resources.assets:8070, &resources.assets:8073, &resources.assets:8076, &resources.assets:8079, &resources.assets:8082, &resources.assets:8085, &resources.assets:8088, &resources.assets:8095, &resources.assets:8098, &resources.assets:8101, &resources.assets:8104, &resources.assets:8107, &resources.assets:8110, &resources.assets:8113, &resources.assets:8120, &resources.assets:8123, &resources.assets:8126, &resources.assets:8129, &resources.assets:8132, &resources.assets:8135, &resources.assets:8138, &resources.assets:18078, &resources.assets:18139, &resources.assets:18082, &resources.assets:18076, &resources.assets:18137, &resources.assets:18080, &resources.assets:8042, &resources.assets:8043, &resources.assets:8067, &resources.assets:8068, &resources.assets:8092, &resources.assets:8093, &resources.assets:8117, &resources.assets:8118, &resources.assets:8044, &resources.assets:8047, &resources.assets:8050, &resources.assets:8053, &resources.assets:8056, &resources.assets:8059, &resources.assets:8062, &resources.assets:8069, &resources.assets:8072, &resources.assets:8075, &resources.assets:8078, &resources.assets:8081, &resources.assets:8084, &resources.assets:8087, &resources.assets:8094, &resources.assets:8097, &resources.assets:8100, &resources.assets:8103, &resources.assets:8106, &resources.assets:8109, &resources.assets:8112, &resources.assets:8119, &resources.assets:8122, &resources.assets:8125, &resources.assets:8128, &resources.assets:8131, &resources.assets:8134, &resources.assets:8137, &resources.assets:18077, &resources.assets:18138, &resources.assets:18081, &globalgamemanagers.assets:8004, &globalgamemanagers.assets:8002, &globalgamemanagers.assets:8003, &globalgamemanagers.assets:7518, &resources.assets:8046, &resources.assets:8049, &resources.assets:8052, &resources.assets:8055, &resources.assets:8058, &resources.assets:8061, &resources.assets:8064, &resources.assets:8071, &resources.assets:8074, &resources.assets:8077, &resources.assets:8080, &resources.assets:8083, &resources.assets:8086, &resources.assets:8089, &resources.assets:8096, &resources.assets:8099, &resources.assets:8102, &resources.assets:8105, &resources.assets:8108, &resources.assets:8111, &resources.assets:8114, &resources.assets:8121, &resources.assets:8124, &resources.assets:8127, &resources.assets:8130, &resources.assets:8133, &resources.assets:8136, &resources.assets:8139, &resources.assets:18079, &resources.assets:18140, &resources.assets:18083, &globalgamemanagers.assets:3862, &resources.assets:5504, &globalgamemanagers.assets:18001, &resources.assets:5502, &globalgamemanagers.assets:3861, &resources.assets:5501, &resources.assets:5503, &resources.assets:5505, &globalgamemanagers.assets:3800, &resources.assets:5500, &globalgamemanagers.assets:3864]},"
         " {m_Object: &resources.assets:6118, m_Dependencies: [&resources.assets:6119, &resources.assets:6120, &resources.assets:7661, &resources.assets:7671, &resources.assets:7681, &globalgamemanagers.assets:6007, &resources.assets:7660, &resources.assets:7670, &resources.assets:7680, &resources.assets:7663, &resources.assets:7666, &resources.assets:7689, &resources.assets:7694, &resources.assets:7673, &resources.assets:7676, &resources.assets:7683, &resources.assets:7686, &resources.assets:7662, &resources.assets:7665, &resources.assets:7688, &resources.assets:7693, &resources.assets:7672, &resources.assets:7675, &resources.assets:7682, &resources.assets:7685, &resources.assets:7664, &resources.assets:7667, &resources.assets:7690, &resources.assets:7691, &resources.assets:7692, &resources.assets:7695, &resources.assets:7674, &resources.assets:7677, &resources.assets:7684, &resources.assets:7687, &globalgamemanagers.assets:3862, &resources.assets:5504, &globalgamemanagers.assets:3865, &resources.assets:5505, &globalgamemanagers.assets:7518, &resources.assets:5502, &globalgamemanagers.assets:3861, &resources.assets:5501, &globalgamemanagers.assets:3864, &resources.assets:5503, &globalgamemanagers.assets:3800, &resources.assets:5500]},"
         " {m_Object: &resources.assets:6121, m_Dependencies: [&resources.assets:6122, &resources.assets:6123, &resources.assets:34001, &resources.assets:34012, &resources.assets:34023, &resources.assets:34034, &resources.assets:34048, &resources.assets:34065, &globalgamemanagers.assets:6008, &resources.assets:34033, &resources.assets:34047, &resources.assets:34064, &resources.assets:34000, &resources.assets:34011, &resources.assets:34022, &resources.assets:34005, &resources.assets:34008, &resources.assets:34016, &resources.assets:34019, &resources.assets:34027, &resources.assets:34030, &resources.assets:34036, &resources.assets:34039, &resources.assets:34050, &resources.assets:34053, &resources.assets:34067, &resources.assets:34070, &resources.assets:39037, &resources.assets:34002, &resources.assets:34003, &resources.assets:34013, &resources.assets:34014, &resources.assets:34024, &resources.assets:34025, &resources.assets:34004, &resources.assets:34007, &resources.assets:34015, &resources.assets:34018, &resources.assets:34026, &resources.assets:34029, &resources.assets:34035, &resources.assets:34038, &resources.assets:34042, &resources.assets:34045, &resources.assets:34049, &resources.assets:34052, &resources.assets:34056, &resources.assets:34059, &resources.assets:34062, &resources.assets:34066, &resources.assets:34069, &resources.assets:34073, &resources.assets:39036, &globalgamemanagers.assets:7518, &resources.assets:34006, &resources.assets:34009, &resources.assets:34010, &resources.assets:34017, &resources.assets:34020, &resources.assets:34021, &resources.assets:34028, &resources.assets:34031, &resources.assets:34032, &resources.assets:34037, &resources.assets:34040, &resources.assets:34041, &resources.assets:34044, &resources.assets:34051, &resources.assets:34054, &resources.assets:34055, &resources.assets:34058, &resources.assets:34061, &resources.assets:34068, &resources.assets:34071, &resources.assets:34072, &resources.assets:39038, &globalgamemanagers.assets:3862, &resources.assets:5504, &globalgamemanagers.assets:3865, &resources.assets:5505, &globalgamemanagers.assets:14000, &globalgamemanagers.assets:34000, &resources.assets:34046, &resources.assets:34043, &resources.assets:34060, &resources.assets:34063, &resources.assets:34057, &resources.assets:34074, &globalgamemanagers.assets:39001, &resources.assets:5502, &globalgamemanagers.assets:3861, &resources.assets:5501, &globalgamemanagers.assets:3864, &globalgamemanagers.assets:34001, &globalgamemanagers.assets:18001, &resources.assets:5503, &globalgamemanagers.assets:3800, &resources.assets:5500]},"
         " {m_Object: &resources.assets:6124, m_Dependencies: [&resources.assets:6125, &resources.assets:6126, &resources.assets:31001, &resources.assets:31027, &resources.assets:31053, &resources.assets:31079, &resources.assets:31104, &resources.assets:31114, &resources.assets:31237, &resources.assets:31251, &resources.assets:31314, &globalgamemanagers.assets:6009, &resources.assets:31086, &resources.assets:31096, &resources.assets:31121, &resources.assets:31133, &resources.assets:31147, &resources.assets:31163, &resources.assets:31177, &resources.assets:31197, &resources.assets:31211, &resources.assets:31225, &resources.assets:31257, &resources.assets:31190, &resources.assets:31194, &resources.assets:31208, &resources.assets:31222, &resources.assets:31078, &resources.assets:31113, &resources.assets:31250, &resources.assets:31103, &resources.assets:31236, &resources.assets:31313, &resources.assets:31000, &resources.assets:31026, &resources.assets:31052, &resources.assets:31005, &resources.assets:31008, &resources.assets:31011, &resources.assets:31014, &resources.assets:31018, &resources.assets:31021, &resources.assets:31024, &resources.assets:31031, &resources.assets:31034, &resources.assets:31037, &resources.assets:31040, &resources.assets:31044, &resources.assets:31047, &resources.assets:31050, &resources.assets:31057, &resources.assets:31060, &resources.assets:31063, &resources.assets:31066, &resources.assets:31070, &resources.assets:31073, &resources.assets:31076, &resources.assets:31081, &resources.assets:31084, &resources.assets:31094, &resources.assets:31106, &resources.assets:31110, &resources.assets:31116, &resources.assets:31119, &resources.assets:31129, &resources.assets:31159, &resources.assets:31189, &resources.assets:31239, &resources.assets:31243, &resources.assets:31247, &resources.assets:31253, &resources.assets:31256, &resources.assets:31259, &resources.assets:31270, &resources.assets:31281, &resources.assets:31292, &resources.assets:31303, &resources.assets:39001, &resources.assets:31316, &resources.assets:31083, &globalgamemanagers.assets:7515, &resources.assets:31091, &resources.assets:31093, &resources.assets:31101, &resources.assets:31118, &resources.assets:31126, &resources.assets:31130, &globalgamemanagers.assets:31000, &resources.assets:31139, &resources.assets:31144, &resources.assets:31153, &resources.assets:31160, &resources.assets:31169, &resources.assets:31174, &resources.assets:31183, &resources.assets:31203, &resources.assets:31217, &resources.assets:31231, &resources.assets:31255, &globalgamemanagers.assets:3865, &resources.assets:5505, &resources.assets:31191, &resources.assets:31192, &resources.assets:31193, &resources.assets:31195, &resources.assets:31196, &resources.assets:31209, &resources.assets:31210, &resources.assets:31223, &resources.assets:31224, &resources.assets:31002, &resources.assets:31003, &resources.assets:31028, &resources.assets:31029, &resources.assets:31054, &resources.assets:31055, &resources.assets:31004, &resources.assets:31007, &resources.assets:31010, &resources.assets:31013, &resources.assets:31017, &resources.assets:31020, &resources.assets:31023, &resources.assets:31030, &resources.assets:31033, &resources.assets:31036, &resources.assets:31039, &resources.assets:31043, &resources.assets:31046, &resources.assets:31049, &resources.assets:31056, &resources.assets:31059, &resources.assets:31062, &resources.assets:31065, &resources.assets:31069, &resources.assets:31072, &resources.assets:31075, &resources.assets:31080, &resources.assets:31088, &resources.assets:31098, &resources.assets:31105, &resources.assets:31109, &resources.assets:31115, &resources.assets:31123, &resources.assets:31128, &resources.assets:31131, &resources.assets:31145, &resources.assets:31158, &resources.assets:31161, &resources.assets:31175, &resources.assets:31188, &resources.assets:31238, &resources.assets:31242, &resources.assets:31246, &resources.assets:31252, &resources.assets:31258, &resources.assets:31263, &resources.assets:31266, &resources.assets:31269, &resources.assets:31274, &resources.assets:31277, &resources.assets:31280, &resources.assets:31285, &resources.assets:31288, &resources.assets:31291, &resources.assets:31296, &resources.assets:31299, &resources.assets:31302, &resources.assets:31307, &resources.assets:31310, &resources.assets:39000, &resources.assets:39003, &resources.assets:39014, &resources.assets:39025, &resources.assets:31315, &resources.assets:31085, &resources.assets:31090, &resources.assets:31095, &resources.assets:31100, &resources.assets:31120, &resources.assets:31125, &resources.assets:31132, &resources.assets:31137, &globalgamemanagers.assets:3862, &resources.assets:5504, &resources.assets:31146, &resources.assets:31151, &resources.assets:31162, &resources.assets:31167, &resources.assets:31176, &resources.assets:31181, &resources.assets:31201, &resources.assets:31215, &resources.assets:31229, &resources.assets:5502, &globalgamemanagers.assets:3864, &globalgamemanagers.assets:14000, &resources.assets:31199, &resources.assets:31202, &resources.assets:31205, &resources.assets:31213, &resources.assets:31216, &resources.assets:31219, &resources.assets:31227, &resources.assets:31230, &resources.assets:31233, &globalgamemanagers.assets:7518, &resources.assets:31006, &resources.assets:31009, &resources.assets:31012, &resources.assets:31015, &resources.assets:31016, &resources.assets:31019, &resources.assets:31022, &resources.assets:31025, &resources.assets:31032, &resources.assets:31035, &resources.assets:31038, &resources.assets:31041, &resources.assets:31042, &resources.assets:31045, &resources.assets:31048, &resources.assets:31051, &resources.assets:31058, &resources.assets:31061, &resources.assets:31064, &resources.assets:31067, &resources.assets:31068, &resources.assets:31071, &resources.assets:31074, &resources.assets:31077, &resources.assets:31082, &resources.assets:31087, &resources.assets:31097, &resources.assets:31107, &resources.assets:31108, &resources.assets:31111, &resources.assets:31112, &resources.assets:31117, &resources.assets:31122, &resources.assets:31135, &resources.assets:31138, &resources.assets:31141, &resources.assets:31149, &resources.assets:31152, &resources.assets:31155, &resources.assets:31165, &resources.assets:31168, &resources.assets:31171, &resources.assets:31179, &resources.assets:31182, &resources.assets:31185, &resources.assets:31240, &resources.assets:31241, &resources.assets:31244, &resources.assets:31245, &resources.assets:31248, &resources.assets:31249, &resources.assets:31254, &resources.assets:31260, &resources.assets:31261, &resources.assets:31262, &resources.assets:31265, &resources.assets:31271, &resources.assets:31272, &resources.assets:31273, &resources.assets:31276, &resources.assets:31282, &resources.assets:31283, &resources.assets:31284, &resources.assets:31287, &resources.assets:31293, &resources.assets:31294, &resources.assets:31295, &resources.assets:31298, &resources.assets:31304, &resources.assets:31305, &resources.assets:31306, &resources.assets:31309, &resources.assets:39035, &resources.assets:39002, &resources.assets:39007, &resources.assets:39010, &resources.assets:39013, &resources.assets:39018, &resources.assets:39021, &resources.assets:39024, &resources.assets:39029, &resources.assets:39032, &resources.assets:31317, &resources.assets:31318, &resources.assets:31092, &resources.assets:31102, &resources.assets:31127, &globalgamemanagers.assets:3861, &resources.assets:5501, &resources.assets:5503, &resources.assets:31198, &resources.assets:31204, &resources.assets:31212, &resources.assets:31218, &resources.assets:31226, &resources.assets:31232, &resources.assets:31089, &resources.assets:31099, &resources.assets:31124, &resources.assets:31134, &resources.assets:31140, &resources.assets:31148, &resources.assets:31154, &resources.assets:31164, &resources.assets:31170, &resources.assets:31178, &resources.assets:31184, &resources.assets:31264, &resources.assets:31267, &resources.assets:31268, &resources.assets:31275, &resources.assets:31278, &resources.assets:31279, &resources.assets:31286, &resources.assets:31289, &resources.assets:31290, &resources.assets:31297, &resources.assets:31300, &resources.assets:31301, &resources.assets:31308, &resources.assets:31311, &resources.assets:31312, &globalgamemanagers.assets:39000, &resources.assets:39004, &resources.assets:39005, &resources.assets:39006, &resources.assets:39009, &resources.assets:39015, &resources.assets:39016, &resources.assets:39017, &resources.assets:39020, &resources.assets:39026, &resources.assets:39027, &resources.assets:39028, &resources.assets:39031, &globalgamemanagers.assets:3800, &resources.assets:5500, &resources.assets:31200, &resources.assets:31206, &resources.assets:31207, &resources.assets:31214, &resources.assets:31220, &resources.assets:31221, &resources.assets:31228, &resources.assets:31234, &resources.assets:31235, &resources.assets:31136, &resources.assets:31142, &resources.assets:31143, &resources.assets:31150, &resources.assets:31156, &resources.assets:31157, &resources.assets:31166, &resources.assets:31172, &resources.assets:31173, &resources.assets:31180, &resources.assets:31186, &resources.assets:31187, &resources.assets:39008, &resources.assets:39011, &resources.assets:39012, &resources.assets:39019, &resources.assets:39022, &resources.assets:39023, &resources.assets:39030, &resources.assets:39033, &resources.assets:39034]},"
         " {m_Object: &resources.assets:6127, m_Dependencies: [&resources.assets:6128, &resources.assets:6129, &resources.assets:8701, &resources.assets:8721, &globalgamemanagers.assets:6010, &resources.assets:8700, &resources.assets:8720, &resources.assets:8703, &resources.assets:8706, &resources.assets:8709, &resources.assets:8712, &resources.assets:8723, &resources.assets:8726, &resources.assets:8729, &resources.assets:8732, &resources.assets:8702, &resources.assets:8705, &resources.assets:8708, &resources.assets:8711, &resources.assets:8722, &resources.assets:8725, &resources.assets:8728, &resources.assets:8731, &resources.assets:8704, &resources.assets:8707, &resources.assets:8710, &resources.assets:8713, &resources.assets:8724, &resources.assets:8727, &resources.assets:8730, &resources.assets:8733, &globalgamemanagers.assets:3865]},"
         " {m_Object: &resources.assets:6133, m_Dependencies: [&resources.assets:6134, &resources.assets:6135, &resources.assets:8690, &resources.assets:8601, &resources.assets:8606, &resources.assets:8611, &resources.assets:8616, &resources.assets:8621, &resources.assets:8626, &resources.assets:8652, &resources.assets:8655, &resources.assets:8658, &resources.assets:8661, &resources.assets:8664, &resources.assets:8667, &globalgamemanagers.assets:6012, &resources.assets:8603, &resources.assets:8608, &resources.assets:8613, &resources.assets:8618, &resources.assets:8623, &resources.assets:8628, &resources.assets:8653, &resources.assets:8656, &resources.assets:8659, &resources.assets:8662, &resources.assets:8665, &resources.assets:8668, &globalgamemanagers.assets:8503, &resources.assets:8600, &resources.assets:8605, &resources.assets:8610, &resources.assets:8615, &resources.assets:8620, &resources.assets:8625, &resources.assets:8651, &resources.assets:8654, &resources.assets:8657, &resources.assets:8660, &resources.assets:8663, &resources.assets:8666, &globalgamemanagers.assets:8502, &globalgamemanagers.assets:3862, &resources.assets:8602, &resources.assets:8604, &resources.assets:8607, &resources.assets:8609, &resources.assets:8612, &resources.assets:8614, &resources.assets:8617, &resources.assets:8619, &resources.assets:8622, &resources.assets:8624, &resources.assets:8627, &resources.assets:8629, &globalgamemanagers.assets:7518]},"
         " {m_Object: &resources.assets:6136, m_Dependencies: [&resources.assets:6137, &resources.assets:6138, &resources.assets:34094, &resources.assets:34105, &resources.assets:34116, &resources.assets:34125, &globalgamemanagers.assets:6013, &resources.assets:34115, &resources.assets:34124, &resources.assets:34093, &resources.assets:34104, &resources.assets:34098, &resources.assets:34101, &resources.assets:34109, &resources.assets:34112, &resources.assets:34119, &resources.assets:34122, &resources.assets:34128, &resources.assets:34131, &resources.assets:34117, &resources.assets:34126, &resources.assets:34095, &resources.assets:34096, &resources.assets:34106, &resources.assets:34107, &resources.assets:34097, &resources.assets:34100, &resources.assets:34108, &resources.assets:34111, &resources.assets:34118, &resources.assets:34121, &resources.assets:34127, &resources.assets:34130, &globalgamemanagers.assets:34002, &globalgamemanagers.assets:34005, &resources.assets:24500, &globalgamemanagers.assets:7518, &resources.assets:34099, &resources.assets:34102, &resources.assets:34103, &resources.assets:34110, &resources.assets:34113, &resources.assets:34114, &resources.assets:34120, &resources.assets:34123, &resources.assets:34129, &resources.assets:34132, &resources.assets:24501, &resources.assets:24502, &globalgamemanagers.assets:3862, &resources.assets:5504, &globalgamemanagers.assets:3865, &resources.assets:5505, &globalgamemanagers.assets:14000, &globalgamemanagers.assets:18001, &resources.assets:24504, &resources.assets:24507, &resources.assets:24510, &resources.assets:24514, &resources.assets:24518, &resources.assets:24522, &resources.assets:24526, &resources.assets:24529, &resources.assets:24533, &resources.assets:24537, &resources.assets:24541, &resources.assets:24544, &resources.assets:24547, &resources.assets:24550, &resources.assets:24553, &globalgamemanagers.assets:8007, &resources.assets:24551, &resources.assets:24556, &resources.assets:24561, &resources.assets:24566, &resources.assets:24545, &resources.assets:24548, &resources.assets:24538, &resources.assets:24530, &resources.assets:24534, &resources.assets:24542, &resources.assets:5502, &globalgamemanagers.assets:3861, &resources.assets:5501, &globalgamemanagers.assets:3864, &resources.assets:24503, &resources.assets:24506, &resources.assets:24509, &resources.assets:24513, &resources.assets:24517, &resources.assets:24521, &resources.assets:24525, &resources.assets:24528, &resources.assets:24532, &resources.assets:24536, &resources.assets:24540, &resources.assets:24543, &resources.assets:24546, &resources.assets:24549, &resources.assets:24552, &resources.assets:24555, &resources.assets:24557, &resources.assets:24558, &resources.assets:24559, &resources.assets:24560, &resources.assets:24562, &resources.assets:24563, &resources.assets:24564, &resources.assets:24565, &resources.assets:24567, &resources.assets:24568, &resources.assets:24569, &resources.assets:24570, &resources.assets:5503, &globalgamemanagers.assets:3800, &resources.assets:5500, &resources.assets:24505, &resources.assets:24508, &resources.assets:24511, &resources.assets:24512, &resources.assets:24515, &resources.assets:24516, &resources.assets:24519, &resources.assets:24520, &resources.assets:24523, &resources.assets:24527, &resources.assets:24554]},"
         " {m_Object: &resources.assets:6139, m_Dependencies: [&resources.assets:6140, &resources.assets:6141, &resources.assets:11611, &globalgamemanagers.assets:6014, &resources.assets:11610]},"
         " {m_Object: &resources.assets:6142, m_Dependencies: [&resources.assets:6143, &resources.assets:6144, &resources.assets:11608, &resources.assets:11601, &globalgamemanagers.assets:6015, &resources.assets:5610, &resources.assets:5614, &globalgamemanagers.assets:3860, &resources.assets:11600, &resources.assets:11603, &resources.assets:11606, &resources.assets:14501, &resources.assets:5609, &resources.assets:5613, &resources.assets:5617, &resources.assets:5608, &globalgamemanagers.assets:3865, &resources.assets:5505, &resources.assets:5612, &resources.assets:11602, &resources.assets:11605, &resources.assets:14500, &resources.assets:5616, &resources.assets:5611, &resources.assets:5502, &globalgamemanagers.assets:3864, &resources.assets:5504, &resources.assets:5615, &resources.assets:11604, &resources.assets:11607, &resources.assets:14502, &resources.assets:14503, &resources.assets:14504, &resources.assets:5618, &resources.assets:5619, &globalgamemanagers.assets:14000, &resources.assets:5503, &globalgamemanagers.assets:3861, &resources.assets:5501, &globalgamemanagers.assets:3863, &resources.assets:11510, &globalgamemanagers.assets:3862, &globalgamemanagers.assets:7518, &globalgamemanagers.assets:3800, &resources.assets:5500, &resources.assets:11508, &resources.assets:11564, &resources.assets:11509, &resources.assets:11562, &resources.assets:11561, &resources.assets:11563, &resources.assets:11560]},"
         " {m_Object: &resources.assets:6145, m_Dependencies: [&resources.assets:6146, &resources.assets:6147, &resources.assets:11621, &globalgamemanagers.assets:6016, &resources.assets:11620]},"
         " {m_Object: &resources.assets:6148, m_Dependencies: [&resources.assets:6149, &resources.assets:30068, &resources.assets:30001, &globalgamemanagers.assets:6017, &resources.assets:30011, &resources.assets:30035, &resources.assets:30005, &resources.assets:30067, &resources.assets:30000, &resources.assets:30003, &resources.assets:30006, &resources.assets:30012, &resources.assets:30036, &resources.assets:30060, &resources.assets:30059, &globalgamemanagers.assets:7515, &resources.assets:30065, &resources.assets:30002, &resources.assets:30008, &resources.assets:30014, &resources.assets:30025, &resources.assets:30038, &resources.assets:30049, &resources.assets:30062, &resources.assets:30064, &resources.assets:30004, &resources.assets:30007, &resources.assets:30013, &resources.assets:30018, &resources.assets:30021, &resources.assets:30024, &resources.assets:30029, &resources.assets:30032, &resources.assets:30037, &resources.assets:30042, &resources.assets:30045, &resources.assets:30048, &resources.assets:30053, &resources.assets:30056, &resources.assets:30061, &resources.assets:30066, &globalgamemanagers.assets:3863, &resources.assets:11510, &resources.assets:30009, &resources.assets:30010, &resources.assets:30015, &resources.assets:30016, &resources.assets:30017, &resources.assets:30020, &resources.assets:30026, &resources.assets:30027, &resources.assets:30028, &resources.assets:30031, &resources.assets:30039, &resources.assets:30040, &resources.assets:30041, &resources.assets:30044, &resources.assets:30050, &resources.assets:30051, &resources.assets:30052, &resources.assets:30055, &resources.assets:30063, &globalgamemanagers.assets:7514, &resources.assets:5504, &resources.assets:11508, &globalgamemanagers.assets:3861, &resources.assets:11564, &globalgamemanagers.assets:3865, &resources.assets:5505, &globalgamemanagers.assets:14000, &globalgamemanagers.assets:7518, &resources.assets:30019, &resources.assets:30022, &resources.assets:30023, &resources.assets:30030, &resources.assets:30033, &resources.assets:30034, &resources.assets:30043, &resources.assets:30046, &resources.assets:30047, &resources.assets:30054, &resources.assets:30057, &resources.assets:30058, &globalgamemanagers.assets:3862, &resources.assets:5502, &resources.assets:5501, &resources.assets:11509, &resources.assets:11562, &resources.assets:11561, &globalgamemanagers.assets:3864, &resources.assets:5503, &globalgamemanagers.assets:3800, &resources.assets:5500, &resources.assets:11563, &resources.assets:11560]},"
         " {m_Object: &resources.assets:6151, m_Dependencies: [&resources.assets:6152, &resources.assets:30137, &resources.assets:30070, &globalgamemanagers.assets:6018, &resources.assets:30080, &resources.assets:30104, &resources.assets:30074, &resources.assets:30136, &resources.assets:30069, &resources.assets:30072, &resources.assets:30075, &resources.assets:30081, &resources.assets:30105, &resources.assets:30129, &resources.assets:30128, &globalgamemanagers.assets:7515, &resources.assets:30134, &resources.assets:30071, &resources.assets:30077, &resources.assets:30083, &resources.assets:30094, &resources.assets:30107, &resources.assets:30118, &resources.assets:30131, &resources.assets:30133, &resources.assets:30073, &resources.assets:30076, &resources.assets:30082, &resources.assets:30087, &resources.assets:30090, &resources.assets:30093, &resources.assets:30098, &resources.assets:30101, &resources.assets:30106, &resources.assets:30111, &resources.assets:30114, &resources.assets:30117, &resources.assets:30122, &resources.assets:30125, &resources.assets:30130, &resources.assets:30135, &globalgamemanagers.assets:3863, &resources.assets:11510, &resources.assets:30078, &resources.assets:30079, &resources.assets:30084, &resources.assets:30085, &resources.assets:30086, &resources.assets:30089, &resources.assets:30095, &resources.assets:30096, &resources.assets:30097, &resources.assets:30100, &resources.assets:30108, &resources.assets:30109, &resources.assets:30110, &resources.assets:30113, &resources.assets:30119, &resources.assets:30120, &resources.assets:30121, &resources.assets:30124, &resources.assets:30132, &globalgamemanagers.assets:7514, &resources.assets:5504, &resources.assets:11508, &globalgamemanagers.assets:3861, &resources.assets:11564, &globalgamemanagers.assets:3865, &resources.assets:5505, &globalgamemanagers.assets:14000, &globalgamemanagers.assets:7518, &resources.assets:30088, &resources.assets:30091, &resources.assets:30092, &resources.assets:30099, &resources.assets:30102, &resources.assets:30103, &resources.assets:30112, &resources.assets:30115, &resources.assets:30116, &resources.assets:30123, &resources.assets:30126, &resources.assets:30127, &globalgamemanagers.assets:3862, &resources.assets:5502, &resources.assets:5501, &resources.assets:11509, &resources.assets:11562, &resources.assets:11561, &globalgamemanagers.assets:3864, &resources.assets:5503, &globalgamemanagers.assets:3800, &resources.assets:5500, &resources.assets:11563, &resources.assets:11560]},"
         " {m_Object: &resources.assets:6154, m_Dependencies: [&resources.assets:6155, &resources.assets:30206, &resources.assets:30139, &globalgamemanagers.assets:6019, &resources.assets:30143, &resources.assets:30205, &resources.assets:30138, &resources.assets:30141, &resources.assets:30144, &resources.assets:30198, &resources.assets:30197, &globalgamemanagers.assets:7515, &resources.assets:30203, &resources.assets:30140, &resources.assets:30146, &resources.assets:30200, &resources.assets:30202, &resources.assets:30142, &resources.assets:30145, &resources.assets:30199, &resources.assets:30204, &globalgamemanagers.assets:3863, &resources.assets:11510, &resources.assets:30147, &resources.assets:30148, &resources.assets:30201, &globalgamemanagers.assets:7514, &resources.assets:5504, &resources.assets:11508, &globalgamemanagers.assets:3861, &resources.assets:11564, &globalgamemanagers.assets:3865, &resources.assets:5505, &globalgamemanagers.assets:14000, &globalgamemanagers.assets:3862, &resources.assets:5502, &resources.assets:5501, &resources.assets:11509, &resources.assets:11562, &resources.assets:11561, &globalgamemanagers.assets:3864, &resources.assets:5503, &globalgamemanagers.assets:3800, &resources.assets:5500, &resources.assets:11563, &resources.assets:11560]},"
         " {m_Object: &resources.assets:6157, m_Dependencies: [&resources.assets:6158, &resources.assets:6159, &resources.assets:30501, &globalgamemanagers.assets:6020, &resources.assets:30514, &resources.assets:30500, &resources.assets:30504, &resources.assets:30513, &resources.assets:30516, &resources.assets:30512, &globalgamemanagers.assets:7515, &resources.assets:30510, &resources.assets:30502, &resources.assets:30503, &resources.assets:30507, &resources.assets:30515, &resources.assets:30509, &globalgamemanagers.assets:3860, &resources.assets:30505, &resources.assets:30506, &resources.assets:30517, &resources.assets:30518, &resources.assets:30511, &globalgamemanagers.assets:3863, &resources.assets:5504, &resources.assets:30508, &globalgamemanagers.assets:3865, &resources.assets:5505, &globalgamemanagers.assets:14000, &resources.assets:5502, &globalgamemanagers.assets:3861, &resources.assets:5501, &globalgamemanagers.assets:3864, &resources.assets:5503, &globalgamemanagers.assets:3800, &resources.assets:5500]},"
         " {m_Object: &resources.assets:6160, m_Dependencies: [&resources.assets:6161, &resources.assets:6162, &resources.assets:30520, &globalgamemanagers.assets:6021, &resources.assets:30519, &resources.assets:30523, &resources.assets:30526, &resources.assets:30530, &resources.assets:30521, &resources.assets:30522, &resources.assets:30525, &resources.assets:30529, &resources.assets:30534, &resources.assets:30537, &globalgamemanagers.assets:3860, &resources.assets:30524, &resources.assets:30527, &resources.assets:30528, &resources.assets:30531, &resources.assets:30532, &resources.assets:30533, &resources.assets:30536, &globalgamemanagers.assets:3863, &resources.assets:5504, &globalgamemanagers.assets:3865, &resources.assets:5505, &globalgamemanagers.assets:14000, &globalgamemanagers.assets:7518, &resources.assets:30535, &resources.assets:30538, &resources.assets:30539, &resources.assets:5502, &globalgamemanagers.assets:3861, &resources.assets:5501, &globalgamemanagers.assets:3864, &resources.assets:5503, &globalgamemanagers.assets:3800, &resources.assets:5500]},"
         " {m_Object: &resources.assets:6163, m_Dependencies: [&resources.assets:6164, &resources.assets:6165, &resources.assets:11631, &globalgamemanagers.assets:6022, &resources.assets:11630]},"
         " {m_Object: &resources.assets:6190, m_Dependencies: [&resources.assets:6191]},"
         " {m_Object: &resources.assets:11500, m_Dependencies: [&resources.assets:11501]},"
         " {m_Object: &resources.assets:9100, m_Dependencies: [&resources.assets:9101, &resources.assets:23004, &resources.assets:23003, &resources.assets:23005, &resources.assets:23006, &resources.assets:23007, &resources.assets:23002, &resources.assets:23001, &globalgamemanagers.assets:23000, &resources.assets:23000]},"
         " {m_Object: &resources.assets:9102, m_Dependencies: [&resources.assets:9103, &resources.assets:9105, &resources.assets:9104, &resources.assets:9106, &resources.assets:9107, &resources.assets:80001, &resources.assets:80005, &resources.assets:80000]},"
         " {m_Object: &resources.assets:9108, m_Dependencies: [&resources.assets:9109, &resources.assets:23009, &resources.assets:23008, &resources.assets:23010, &resources.assets:23011, &resources.assets:23012, &resources.assets:23002, &resources.assets:23001, &globalgamemanagers.assets:23000, &resources.assets:23000]},"
         " {m_Object: &resources.assets:9110, m_Dependencies: [&resources.assets:9111, &resources.assets:9113, &resources.assets:9112, &resources.assets:9114, &resources.assets:9115, &resources.assets:80001, &resources.assets:80009, &resources.assets:80000]},"
         " {m_Object: &resources.assets:9116, m_Dependencies: [&resources.assets:9117, &resources.assets:23014, &resources.assets:23013, &resources.assets:23015, &resources.assets:23016, &resources.assets:23017, &resources.assets:23002, &resources.assets:23001, &globalgamemanagers.assets:23000, &resources.assets:23000]},"
         " {m_Object: &resources.assets:9118, m_Dependencies: [&resources.assets:9119, &resources.assets:9121, &resources.assets:9120, &resources.assets:9122, &resources.assets:9123, &resources.assets:80001, &resources.assets:80013, &resources.assets:80000]},"
         " {m_Object: &resources.assets:9124, m_Dependencies: [&resources.assets:9125, &resources.assets:23019, &resources.assets:23018, &resources.assets:23020, &resources.assets:23021, &resources.assets:23022, &resources.assets:23002, &resources.assets:23001, &globalgamemanagers.assets:23000, &resources.assets:23000]},"
         " {m_Object: &resources.assets:9126, m_Dependencies: [&resources.assets:9127, &resources.assets:9129, &resources.assets:9128, &resources.assets:9130, &resources.assets:9131, &resources.assets:80001, &resources.assets:80017, &resources.assets:80000]},"
         " {m_Object: &resources.assets:9132, m_Dependencies: [&resources.assets:9133, &resources.assets:23024, &resources.assets:23023, &resources.assets:23025, &resources.assets:23026, &resources.assets:23027, &resources.assets:23002, &resources.assets:23001, &globalgamemanagers.assets:23000, &resources.assets:23000]},"
         " {m_Object: &resources.assets:9134, m_Dependencies: [&resources.assets:9135, &resources.assets:9137, &resources.assets:9136, &resources.assets:9138, &resources.assets:9139, &resources.assets:80001, &resources.assets:80021, &resources.assets:80000]},"
         " {m_Object: &resources.assets:11210, m_Dependencies: [&resources.assets:11211, &resources.assets:11212, &resources.assets:11213, &resources.assets:11221, &resources.assets:11231, &globalgamemanagers.assets:11005, &resources.assets:11224, &resources.assets:3553, &resources.assets:11220, &resources.assets:11230, &resources.assets:11201, &resources.assets:11202, &resources.assets:11203, &resources.assets:11222, &resources.assets:11223, &resources.assets:80001, &resources.assets:11200, &resources.assets:80000]},"
         " {m_Object: &resources.assets:11260, m_Dependencies: [&resources.assets:11261, &resources.assets:11262, &resources.assets:11263, &resources.assets:11264, &resources.assets:11265, &resources.assets:11266, &resources.assets:11271, &resources.assets:11281, &globalgamemanagers.assets:11006, &resources.assets:11272, &resources.assets:11282, &resources.assets:3550, &resources.assets:80001, &resources.assets:11250, &resources.assets:11251, &resources.assets:11252, &resources.assets:11253, &resources.assets:11270, &resources.assets:11280, &resources.assets:80000, &resources.assets:11273, &resources.assets:11283, &resources.assets:3610, &resources.assets:3611, &resources.assets:3601, &resources.assets:3605, &resources.assets:3600]},"
         " {m_Object: &resources.assets:33900, m_Dependencies: [&resources.assets:33901, &resources.assets:33902, &resources.assets:33001, &resources.assets:33004, &resources.assets:33007, &resources.assets:33010, &resources.assets:33013, &resources.assets:33016, &resources.assets:33019, &resources.assets:33022, &globalgamemanagers.assets:33000, &resources.assets:33011, &resources.assets:33014, &resources.assets:33017, &resources.assets:33008, &resources.assets:33020, &resources.assets:33023, &resources.assets:33005, &resources.assets:33000, &resources.assets:33003, &resources.assets:33006, &resources.assets:33009, &resources.assets:33012, &resources.assets:33015, &resources.assets:33018, &resources.assets:33021, &globalgamemanagers.assets:3865, &resources.assets:5505, &globalgamemanagers.assets:33004, &globalgamemanagers.assets:3862, &resources.assets:5504, &resources.assets:33002, &resources.assets:5502, &globalgamemanagers.assets:3864, &globalgamemanagers.assets:3861, &resources.assets:5501, &resources.assets:5503, &globalgamemanagers.assets:3800, &resources.assets:5500]},"
         " {m_Object: &resources.assets:33903, m_Dependencies: [&resources.assets:33904, &resources.assets:33905, &resources.assets:33906, &resources.assets:33025, &resources.assets:33028, &resources.assets:33039, &resources.assets:33050, &resources.assets:33068, &resources.assets:33086, &resources.assets:33090, &globalgamemanagers.assets:6011, &resources.assets:33049, &resources.assets:33067, &resources.assets:33027, &resources.assets:33038, &resources.assets:33087, &resources.assets:33063, &resources.assets:33081, &globalgamemanagers.assets:33005, &resources.assets:33089, &resources.assets:33024, &resources.assets:33032, &resources.assets:33035, &resources.assets:33043, &resources.assets:33046, &resources.assets:33055, &resources.assets:33059, &resources.assets:33073, &resources.assets:33077, &resources.assets:33085, &resources.assets:33029, &resources.assets:33030, &resources.assets:33040, &resources.assets:33041, &globalgamemanagers.assets:3865, &resources.assets:5505, &resources.assets:33060, &globalgamemanagers.assets:33001, &resources.assets:33056, &resources.assets:33078, &resources.assets:33074, &resources.assets:33091, &resources.assets:33026, &resources.assets:33031, &resources.assets:33034, &resources.assets:33042, &resources.assets:33045, &resources.assets:33054, &resources.assets:33052, &resources.assets:33058, &resources.assets:33061, &resources.assets:33072, &resources.assets:33070, &resources.assets:33076, &resources.assets:33079, &resources.assets:33088, &globalgamemanagers.assets:7518, &resources.assets:5502, &globalgamemanagers.assets:3864, &resources.assets:5504, &resources.assets:33062, &globalgamemanagers.assets:33002, &resources.assets:33080, &globalgamemanagers.assets:3862, &resources.assets:33033, &resources.assets:33036, &resources.assets:33037, &resources.assets:33044, &resources.assets:33047, &resources.assets:33048, &resources.assets:33057, &resources.assets:33051, &resources.assets:33065, &resources.assets:33075, &resources.assets:33069, &resources.assets:33083, &globalgamemanagers.assets:14000, &resources.assets:5503, &globalgamemanagers.assets:3861, &resources.assets:5501, &globalgamemanagers.assets:3860, &globalgamemanagers.assets:33003, &resources.assets:33053, &resources.assets:33064, &resources.assets:33071, &resources.assets:33082, &globalgamemanagers.assets:3800, &resources.assets:5500, &resources.assets:33066, &resources.assets:33084, &globalgamemanagers.assets:18001]},"
         " {m_Object: &resources.assets:37101, m_Dependencies: [&resources.assets:37102, &resources.assets:37103, &resources.assets:37105, &globalgamemanagers.assets:37100, &resources.assets:37107, &resources.assets:37110, &resources.assets:37115, &resources.assets:37126, &resources.assets:37134, &resources.assets:37118, &resources.assets:37104, &resources.assets:37106, &resources.assets:37109, &resources.assets:37112, &resources.assets:37121, &resources.assets:37129, &resources.assets:37114, &resources.assets:37125, &resources.assets:37133, &resources.assets:37117, &resources.assets:37108, &resources.assets:37111, &resources.assets:37120, &resources.assets:37128, &resources.assets:37116, &resources.assets:37127, &resources.assets:37135, &resources.assets:37119, &globalgamemanagers.assets:3862, &resources.assets:5504, &resources.assets:37113, &resources.assets:37122, &resources.assets:37123, &resources.assets:37124, &resources.assets:37130, &resources.assets:37131, &resources.assets:37132, &globalgamemanagers.assets:3865, &resources.assets:5505, &resources.assets:5502, &globalgamemanagers.assets:3861, &resources.assets:5501, &globalgamemanagers.assets:7518, &globalgamemanagers.assets:3864, &resources.assets:5503, &globalgamemanagers.assets:3800, &resources.assets:5500]},"
         " {m_Object: &resources.assets:37151, m_Dependencies: [&resources.assets:37152, &resources.assets:37153, &resources.assets:37155, &resources.assets:37158, &globalgamemanagers.assets:37101, &resources.assets:37154, &resources.assets:37157, &resources.assets:37161, &resources.assets:37175, &resources.assets:37178, &resources.assets:37156, &resources.assets:37159, &resources.assets:37160, &resources.assets:37163, &resources.assets:37166, &resources.assets:37169, &resources.assets:37172, &resources.assets:37174, &resources.assets:37177, &globalgamemanagers.assets:3862, &resources.assets:5504, &resources.assets:37162, &resources.assets:37165, &resources.assets:37168, &resources.assets:37171, &resources.assets:37176, &resources.assets:37179, &resources.assets:5502, &globalgamemanagers.assets:3861, &resources.assets:5501, &resources.assets:37164, &resources.assets:37167, &resources.assets:37170, &resources.assets:37173, &resources.assets:5503, &resources.assets:5505, &globalgamemanagers.assets:3800, &resources.assets:5500, &globalgamemanagers.assets:3864]},"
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
         " {m_Object: &resources.assets:5512, m_Dependencies: [&resources.assets:5513, &resources.assets:5514, &resources.assets:5515, &globalgamemanagers.assets:3861, &resources.assets:5511, &globalgamemanagers.assets:3864, &globalgamemanagers.assets:3800, &resources.assets:5510]},"
         " {m_Object: &resources.assets:5518, m_Dependencies: [&resources.assets:5519, &resources.assets:5520, &resources.assets:5521, &globalgamemanagers.assets:3861, &resources.assets:5517, &globalgamemanagers.assets:3864, &globalgamemanagers.assets:3800, &resources.assets:5516]},"
         " {m_Object: &resources.assets:5524, m_Dependencies: [&resources.assets:5525, &resources.assets:5526, &resources.assets:5527, &globalgamemanagers.assets:3861, &resources.assets:5523, &globalgamemanagers.assets:3864, &globalgamemanagers.assets:3800, &resources.assets:5522]},"
         " {m_Object: &resources.assets:5530, m_Dependencies: [&resources.assets:5531, &resources.assets:5532, &resources.assets:5533, &globalgamemanagers.assets:3861, &resources.assets:5529, &globalgamemanagers.assets:3864, &globalgamemanagers.assets:3800, &resources.assets:5528]},"
         " {m_Object: &resources.assets:5536, m_Dependencies: [&resources.assets:5537, &resources.assets:5538, &resources.assets:5539, &globalgamemanagers.assets:3861, &resources.assets:5535, &globalgamemanagers.assets:3864, &globalgamemanagers.assets:3800, &resources.assets:5534]},"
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
         " {m_Object: &resources.assets:23501, m_Dependencies: [&resources.assets:23502, &resources.assets:23503, &resources.assets:23504, &resources.assets:23505, &resources.assets:80001, &resources.assets:23500, &globalgamemanagers.assets:23500, &resources.assets:80000]},"
         " {m_Object: &resources.assets:80002, m_Dependencies: [&resources.assets:80003, &resources.assets:80004, &globalgamemanagers.assets:5062]},"
         " {m_Object: &resources.assets:80027, m_Dependencies: [&resources.assets:80028, &resources.assets:80029, &resources.assets:80030, &resources.assets:80032, &resources.assets:37503, &resources.assets:80001, &resources.assets:80026, &resources.assets:80031, &resources.assets:37502, &resources.assets:37508, &resources.assets:37514, &resources.assets:37520, &resources.assets:37524, &resources.assets:80000, &resources.assets:80033, &resources.assets:37504, &resources.assets:37505, &resources.assets:37506, &resources.assets:37507, &resources.assets:37510, &resources.assets:37513, &resources.assets:37516, &resources.assets:37519, &resources.assets:37523, &resources.assets:37500, &resources.assets:37501, &globalgamemanagers.assets:37500, &resources.assets:37521, &resources.assets:37525, &resources.assets:3541, &resources.assets:37509, &resources.assets:37515, &resources.assets:37522, &resources.assets:37526, &resources.assets:37511, &resources.assets:37512, &resources.assets:37517, &resources.assets:37518, &resources.assets:3610, &resources.assets:80008, &resources.assets:3601, &resources.assets:3605]},"
         " {m_Object: &resources.assets:80034, m_Dependencies: [&resources.assets:80035, &resources.assets:80036, &resources.assets:80038, &resources.assets:80042, &resources.assets:80054, &resources.assets:80058, &resources.assets:80062, &resources.assets:80066, &resources.assets:80070, &resources.assets:80076, &resources.assets:80079, &resources.assets:80104, &resources.assets:80130, &globalgamemanagers.assets:5061, &resources.assets:80044, &resources.assets:80046, &resources.assets:80048, &resources.assets:80050, &resources.assets:80052, &resources.assets:80037, &resources.assets:80041, &resources.assets:80053, &resources.assets:80057, &resources.assets:80061, &resources.assets:80065, &resources.assets:80069, &resources.assets:80075, &resources.assets:80078, &resources.assets:80082, &resources.assets:80086, &resources.assets:80103, &resources.assets:80108, &resources.assets:80129, &resources.assets:80133, &resources.assets:80137, &resources.assets:80043, &resources.assets:80045, &resources.assets:80047, &resources.assets:80049, &resources.assets:80051, &resources.assets:80039, &resources.assets:80040, &resources.assets:80055, &resources.assets:80056, &resources.assets:80059, &resources.assets:80060, &resources.assets:80063, &resources.assets:80064, &resources.assets:80067, &resources.assets:80068, &resources.assets:80071, &resources.assets:80072, &resources.assets:80077, &resources.assets:80087, &resources.assets:80080, &resources.assets:80081, &resources.assets:80085, &resources.assets:80089, &resources.assets:80105, &resources.assets:80106, &resources.assets:80107, &resources.assets:80111, &resources.assets:80115, &resources.assets:80131, &resources.assets:80132, &resources.assets:80136, &resources.assets:80074, &resources.assets:80005, &resources.assets:80001, &resources.assets:80007, &resources.assets:13500, &globalgamemanagers.assets:13500, &resources.assets:80083, &resources.assets:80084, &resources.assets:80088, &globalgamemanagers.assets:17503, &resources.assets:17510, &resources.assets:80109, &resources.assets:80110, &resources.assets:80114, &resources.assets:80117, &globalgamemanagers.assets:20500, &resources.assets:80134, &resources.assets:80135, &resources.assets:80138, &resources.assets:80139, &resources.assets:80000, &resources.assets:80090, &resources.assets:80091, &resources.assets:17511, &resources.assets:80112, &resources.assets:80113, &resources.assets:80116, &resources.assets:20501, &resources.assets:20503, &resources.assets:80118, &resources.assets:80119]},"
         " {m_Object: &resources.assets:80146, m_Dependencies: [&resources.assets:80147, &resources.assets:80148, &resources.assets:80150, &resources.assets:80154, &resources.assets:80166, &resources.assets:80170, &resources.assets:80174, &resources.assets:80178, &resources.assets:80182, &resources.assets:80188, &resources.assets:80191, &globalgamemanagers.assets:5061, &resources.assets:80156, &resources.assets:80158, &resources.assets:80160, &resources.assets:80162, &resources.assets:80164, &resources.assets:80149, &resources.assets:80153, &resources.assets:80165, &resources.assets:80169, &resources.assets:80173, &resources.assets:80177, &resources.assets:80181, &resources.assets:80187, &resources.assets:80190, &resources.assets:80194, &resources.assets:80198, &resources.assets:80155, &resources.assets:80157, &resources.assets:80159, &resources.assets:80161, &resources.assets:80163, &resources.assets:80151, &resources.assets:80152, &resources.assets:80167, &resources.assets:80168, &resources.assets:80171, &resources.assets:80172, &resources.assets:80175, &resources.assets:80176, &resources.assets:80179, &resources.assets:80180, &resources.assets:80183, &resources.assets:80184, &resources.assets:80189, &resources.assets:80199, &resources.assets:80192, &resources.assets:80193, &resources.assets:80197, &resources.assets:80201, &resources.assets:80186, &resources.assets:80005, &resources.assets:80001, &resources.assets:80007, &resources.assets:23100, &resources.assets:13500, &globalgamemanagers.assets:13500, &resources.assets:80195, &resources.assets:80196, &resources.assets:80200, &resources.assets:80000, &resources.assets:80202, &resources.assets:80203]},"
         " {m_Object: &resources.assets:80258, m_Dependencies: [&resources.assets:80259, &resources.assets:80260, &resources.assets:80262, &resources.assets:80266, &resources.assets:80278, &resources.assets:80282, &resources.assets:80286, &resources.assets:80290, &resources.assets:80294, &resources.assets:80300, &resources.assets:80303, &globalgamemanagers.assets:5061, &resources.assets:80268, &resources.assets:80270, &resources.assets:80272, &resources.assets:80274, &resources.assets:80276, &resources.assets:80261, &resources.assets:80265, &resources.assets:80277, &resources.assets:80281, &resources.assets:80285, &resources.assets:80289, &resources.assets:80293, &resources.assets:80299, &resources.assets:80302, &resources.assets:80306, &resources.assets:80310, &resources.assets:80267, &resources.assets:80269, &resources.assets:80271, &resources.assets:80273, &resources.assets:80275, &resources.assets:80263, &resources.assets:80264, &resources.assets:80279, &resources.assets:80280, &resources.assets:80283, &resources.assets:80284, &resources.assets:80287, &resources.assets:80288, &resources.assets:80291, &resources.assets:80292, &resources.assets:80295, &resources.assets:80296, &resources.assets:80301, &resources.assets:80311, &resources.assets:80304, &resources.assets:80305, &resources.assets:80309, &resources.assets:80313, &resources.assets:80298, &resources.assets:80005, &resources.assets:80001, &resources.assets:80007, &resources.assets:80006, &resources.assets:13500, &globalgamemanagers.assets:13500, &resources.assets:80307, &resources.assets:80308, &resources.assets:80312, &resources.assets:80000, &resources.assets:80314, &resources.assets:80315]},"
         " {m_Object: &resources.assets:80370, m_Dependencies: [&resources.assets:80371, &resources.assets:80372, &resources.assets:80374, &resources.assets:80378, &resources.assets:80390, &resources.assets:80394, &resources.assets:80398, &resources.assets:80402, &resources.assets:80406, &globalgamemanagers.assets:5061, &resources.assets:80380, &resources.assets:80382, &resources.assets:80384, &resources.assets:80386, &resources.assets:80388, &resources.assets:80373, &resources.assets:80377, &resources.assets:80389, &resources.assets:80393, &resources.assets:80397, &resources.assets:80401, &resources.assets:80405, &resources.assets:80409, &resources.assets:80411, &resources.assets:80413, &resources.assets:80415, &resources.assets:80417, &resources.assets:80419, &resources.assets:80421, &resources.assets:80423, &resources.assets:80425, &resources.assets:80429, &resources.assets:80379, &resources.assets:80381, &resources.assets:80383, &resources.assets:80385, &resources.assets:80387, &resources.assets:80375, &resources.assets:80376, &resources.assets:80391, &resources.assets:80392, &resources.assets:80395, &resources.assets:80396, &resources.assets:80399, &resources.assets:80400, &resources.assets:80403, &resources.assets:80404, &resources.assets:80407, &resources.assets:80408, &resources.assets:80410, &resources.assets:80412, &resources.assets:80414, &resources.assets:80416, &resources.assets:80418, &resources.assets:80420, &resources.assets:80422, &resources.assets:80424, &resources.assets:80428, &resources.assets:80440, &resources.assets:80005, &resources.assets:80001, &resources.assets:80007, &globalgamemanagers.assets:5064, &resources.assets:80027, &resources.assets:80426, &resources.assets:80430, &resources.assets:80000, &resources.assets:80028, &resources.assets:80029, &resources.assets:80030, &globalgamemanagers.assets:5050, &resources.assets:80032, &resources.assets:37503, &resources.assets:80026, &resources.assets:80031, &resources.assets:37502, &resources.assets:37508, &resources.assets:37514, &resources.assets:37520, &resources.assets:37524, &resources.assets:80033, &resources.assets:37504, &resources.assets:37505, &resources.assets:37506, &resources.assets:37507, &resources.assets:37510, &resources.assets:37513, &resources.assets:37516, &resources.assets:37519, &resources.assets:37523, &resources.assets:37500, &resources.assets:37501, &globalgamemanagers.assets:37500, &resources.assets:37521, &resources.assets:37525, &resources.assets:3541, &resources.assets:37509, &resources.assets:37515, &resources.assets:37522, &resources.assets:37526, &resources.assets:37511, &resources.assets:37512, &resources.assets:37517, &resources.assets:37518, &resources.assets:3610, &resources.assets:80008, &resources.assets:3601, &resources.assets:3605]},"
         " {m_Object: &resources.assets:80441, m_Dependencies: [&resources.assets:80442, &resources.assets:80443, &resources.assets:80445, &resources.assets:80449, &resources.assets:80461, &resources.assets:80465, &resources.assets:80469, &resources.assets:80473, &resources.assets:80477, &resources.assets:80483, &resources.assets:80486, &globalgamemanagers.assets:5061, &resources.assets:80451, &resources.assets:80453, &resources.assets:80455, &resources.assets:80457, &resources.assets:80459, &resources.assets:80444, &resources.assets:80448, &resources.assets:80460, &resources.assets:80464, &resources.assets:80468, &resources.assets:80472, &resources.assets:80476, &resources.assets:80482, &resources.assets:80485, &resources.assets:80489, &resources.assets:80493, &resources.assets:80450, &resources.assets:80452, &resources.assets:80454, &resources.assets:80456, &resources.assets:80458, &resources.assets:80446, &resources.assets:80447, &resources.assets:80462, &resources.assets:80463, &resources.assets:80466, &resources.assets:80467, &resources.assets:80470, &resources.assets:80471, &resources.assets:80474, &resources.assets:80475, &resources.assets:80478, &resources.assets:80479, &resources.assets:80484, &resources.assets:80494, &resources.assets:80487, &resources.assets:80488, &resources.assets:80492, &resources.assets:80496, &resources.assets:80481, &resources.assets:80005, &resources.assets:80001, &resources.assets:80007, &resources.assets:80006, &resources.assets:13500, &globalgamemanagers.assets:13500, &resources.assets:80490, &resources.assets:80491, &resources.assets:80495, &resources.assets:80000, &resources.assets:80497, &resources.assets:80498]},"
         " {m_Object: &resources.assets:80553, m_Dependencies: [&resources.assets:80554, &resources.assets:80555, &resources.assets:80557, &resources.assets:80561, &resources.assets:80573, &resources.assets:80577, &resources.assets:80581, &resources.assets:80585, &resources.assets:80589, &resources.assets:80595, &resources.assets:80598, &globalgamemanagers.assets:5061, &resources.assets:80563, &resources.assets:80565, &resources.assets:80567, &resources.assets:80569, &resources.assets:80571, &resources.assets:80556, &resources.assets:80560, &resources.assets:80572, &resources.assets:80576, &resources.assets:80580, &resources.assets:80584, &resources.assets:80588, &resources.assets:80594, &resources.assets:80597, &resources.assets:80601, &resources.assets:80605, &resources.assets:80562, &resources.assets:80564, &resources.assets:80566, &resources.assets:80568, &resources.assets:80570, &resources.assets:80558, &resources.assets:80559, &resources.assets:80574, &resources.assets:80575, &resources.assets:80578, &resources.assets:80579, &resources.assets:80582, &resources.assets:80583, &resources.assets:80586, &resources.assets:80587, &resources.assets:80590, &resources.assets:80591, &resources.assets:80596, &resources.assets:80606, &resources.assets:80599, &resources.assets:80600, &resources.assets:80604, &resources.assets:80608, &resources.assets:80593, &resources.assets:80005, &resources.assets:80001, &resources.assets:80007, &resources.assets:80006, &resources.assets:13500, &globalgamemanagers.assets:13500, &resources.assets:80602, &resources.assets:80603, &resources.assets:80607, &resources.assets:80000, &resources.assets:80609, &resources.assets:80610]},"
         " {m_Object: &resources.assets:80665, m_Dependencies: [&resources.assets:80666, &resources.assets:80667, &resources.assets:80669, &resources.assets:80673, &resources.assets:80685, &resources.assets:80689, &resources.assets:80693, &resources.assets:80697, &resources.assets:80701, &resources.assets:80707, &resources.assets:80710, &globalgamemanagers.assets:5061, &resources.assets:80675, &resources.assets:80677, &resources.assets:80679, &resources.assets:80681, &resources.assets:80683, &resources.assets:80668, &resources.assets:80672, &resources.assets:80684, &resources.assets:80688, &resources.assets:80692, &resources.assets:80696, &resources.assets:80700, &resources.assets:80706, &resources.assets:80709, &resources.assets:80713, &resources.assets:80717, &resources.assets:80674, &resources.assets:80676, &resources.assets:80678, &resources.assets:80680, &resources.assets:80682, &resources.assets:80670, &resources.assets:80671, &resources.assets:80686, &resources.assets:80687, &resources.assets:80690, &resources.assets:80691, &resources.assets:80694, &resources.assets:80695, &resources.assets:80698, &resources.assets:80699, &resources.assets:80702, &resources.assets:80703, &resources.assets:80708, &resources.assets:80718, &resources.assets:80711, &resources.assets:80712, &resources.assets:80716, &resources.assets:80720, &resources.assets:80705, &resources.assets:80005, &resources.assets:80001, &resources.assets:80007, &resources.assets:80006, &resources.assets:13500, &globalgamemanagers.assets:13500, &resources.assets:80714, &resources.assets:80715, &resources.assets:80719, &resources.assets:80000, &resources.assets:80721, &resources.assets:80722]},"
         " {m_Object: &resources.assets:80777, m_Dependencies: [&resources.assets:80778, &resources.assets:80779, &resources.assets:80781, &resources.assets:80785, &resources.assets:80797, &resources.assets:80801, &resources.assets:80805, &resources.assets:80809, &resources.assets:80813, &resources.assets:80819, &resources.assets:80822, &resources.assets:80884, &resources.assets:80887, &globalgamemanagers.assets:5061, &resources.assets:80787, &resources.assets:80789, &resources.assets:80791, &resources.assets:80793, &resources.assets:80795, &resources.assets:80780, &resources.assets:80784, &resources.assets:80796, &resources.assets:80800, &resources.assets:80804, &resources.assets:80808, &resources.assets:80812, &resources.assets:80818, &resources.assets:80821, &resources.assets:80825, &resources.assets:80829, &resources.assets:80883, &resources.assets:80886, &resources.assets:80786, &resources.assets:80788, &resources.assets:80790, &resources.assets:80792, &resources.assets:80794, &resources.assets:80782, &resources.assets:80783, &resources.assets:80798, &resources.assets:80799, &resources.assets:80802, &resources.assets:80803, &resources.assets:80806, &resources.assets:80807, &resources.assets:80810, &resources.assets:80811, &resources.assets:80814, &resources.assets:80815, &resources.assets:80820, &resources.assets:80830, &resources.assets:80823, &resources.assets:80824, &resources.assets:80828, &resources.assets:80832, &resources.assets:80885, &resources.assets:80888, &resources.assets:80817, &resources.assets:80005, &resources.assets:80001, &resources.assets:80007, &resources.assets:13500, &globalgamemanagers.assets:13500, &resources.assets:80826, &resources.assets:80827, &resources.assets:80831, &resources.assets:80000, &resources.assets:80833, &resources.assets:80834]},"
         " {m_Object: &resources.assets:80889, m_Dependencies: [&resources.assets:80890, &resources.assets:80891, &resources.assets:80893, &resources.assets:80897, &resources.assets:80909, &resources.assets:80913, &resources.assets:80917, &resources.assets:80921, &resources.assets:80925, &resources.assets:80931, &resources.assets:80934, &resources.assets:80996, &resources.assets:80999, &globalgamemanagers.assets:5061, &resources.assets:80899, &resources.assets:80901, &resources.assets:80903, &resources.assets:80905, &resources.assets:80907, &resources.assets:80892, &resources.assets:80896, &resources.assets:80908, &resources.assets:80912, &resources.assets:80916, &resources.assets:80920, &resources.assets:80924, &resources.assets:80930, &resources.assets:80933, &resources.assets:80937, &resources.assets:80941, &resources.assets:80995, &resources.assets:80998, &resources.assets:80898, &resources.assets:80900, &resources.assets:80902, &resources.assets:80904, &resources.assets:80906, &resources.assets:80894, &resources.assets:80895, &resources.assets:80910, &resources.assets:80911, &resources.assets:80914, &resources.assets:80915, &resources.assets:80918, &resources.assets:80919, &resources.assets:80922, &resources.assets:80923, &resources.assets:80926, &resources.assets:80927, &resources.assets:80932, &resources.assets:80942, &resources.assets:80935, &resources.assets:80936, &resources.assets:80940, &resources.assets:80944, &resources.assets:80997, &resources.assets:81000, &resources.assets:80929, &resources.assets:80005, &resources.assets:80001, &resources.assets:80007, &resources.assets:13500, &globalgamemanagers.assets:13500, &resources.assets:80938, &resources.assets:80939, &resources.assets:80943, &resources.assets:80000, &resources.assets:80945, &resources.assets:80946]},"
         " {m_Object: &resources.assets:81001, m_Dependencies: [&resources.assets:81002, &resources.assets:81003, &resources.assets:81005, &resources.assets:81009, &resources.assets:81021, &resources.assets:81025, &resources.assets:81052, &resources.assets:81056, &resources.assets:81059, &globalgamemanagers.assets:5061, &resources.assets:81011, &resources.assets:81013, &resources.assets:81015, &resources.assets:81004, &resources.assets:81008, &resources.assets:81020, &resources.assets:81024, &resources.assets:81051, &resources.assets:81055, &resources.assets:81058, &resources.assets:81063, &resources.assets:81010, &resources.assets:81012, &resources.assets:81014, &resources.assets:81006, &resources.assets:81007, &resources.assets:81022, &resources.assets:81023, &resources.assets:81026, &resources.assets:81027, &resources.assets:81053, &resources.assets:81054, &resources.assets:81057, &resources.assets:81060, &resources.assets:81064, &resources.assets:81061, &resources.assets:81062, &resources.assets:81066, &resources.assets:81041, &resources.assets:80005, &resources.assets:80001, &resources.assets:80007, &resources.assets:13501, &globalgamemanagers.assets:13501, &resources.assets:81065, &resources.assets:80000, &resources.assets:81067, &resources.assets:81068]},"
         " {m_Object: &resources.assets:81069, m_Dependencies: [&resources.assets:81070, &resources.assets:81071, &resources.assets:81073, &resources.assets:81077, &resources.assets:81089, &resources.assets:81093, &resources.assets:81120, &resources.assets:81124, &resources.assets:81127, &globalgamemanagers.assets:5061, &resources.assets:81079, &resources.assets:81081, &resources.assets:81083, &resources.assets:81072, &resources.assets:81076, &resources.assets:81088, &resources.assets:81092, &resources.assets:81119, &resources.assets:81123, &resources.assets:81126, &resources.assets:81131, &resources.assets:81078, &resources.assets:81080, &resources.assets:81082, &resources.assets:81074, &resources.assets:81075, &resources.assets:81090, &resources.assets:81091, &resources.assets:81094, &resources.assets:81095, &resources.assets:81121, &resources.assets:81122, &resources.assets:81125, &resources.assets:81128, &resources.assets:81132, &resources.assets:81129, &resources.assets:81130, &resources.assets:81134, &resources.assets:81109, &resources.assets:80005, &resources.assets:80001, &resources.assets:80007, &resources.assets:13501, &globalgamemanagers.assets:13501, &resources.assets:81133, &resources.assets:80000, &resources.assets:81135, &resources.assets:81136]},"
         " {m_Object: &resources.assets:81137, m_Dependencies: [&resources.assets:81138, &resources.assets:81139, &resources.assets:81141, &resources.assets:81145, &resources.assets:81153, &resources.assets:81161, &resources.assets:81188, &resources.assets:81192, &resources.assets:81195, &globalgamemanagers.assets:5061, &resources.assets:81147, &resources.assets:81149, &resources.assets:81151, &resources.assets:81155, &resources.assets:81157, &resources.assets:81159, &resources.assets:81140, &resources.assets:81144, &resources.assets:81152, &resources.assets:81160, &resources.assets:81187, &resources.assets:81191, &resources.assets:81194, &resources.assets:81199, &resources.assets:81146, &resources.assets:81148, &resources.assets:81150, &resources.assets:81154, &resources.assets:81156, &resources.assets:81158, &resources.assets:81142, &resources.assets:81143, &resources.assets:81162, &resources.assets:81163, &resources.assets:81189, &resources.assets:81190, &resources.assets:81193, &resources.assets:81196, &resources.assets:81200, &resources.assets:81197, &resources.assets:81198, &resources.assets:81202, &resources.assets:81177, &resources.assets:80005, &resources.assets:80001, &resources.assets:80007, &resources.assets:13502, &globalgamemanagers.assets:13502, &resources.assets:81201, &resources.assets:80000, &resources.assets:81203, &resources.assets:81204]},"
         " {m_Object: &resources.assets:81205, m_Dependencies: [&resources.assets:81206, &resources.assets:81207, &resources.assets:81209, &resources.assets:81213, &resources.assets:81221, &resources.assets:81229, &resources.assets:81233, &resources.assets:81236, &resources.assets:81256, &globalgamemanagers.assets:5061, &resources.assets:81215, &resources.assets:81217, &resources.assets:81219, &resources.assets:81223, &resources.assets:81225, &resources.assets:81227, &resources.assets:81208, &resources.assets:81212, &resources.assets:81220, &resources.assets:81228, &resources.assets:81232, &resources.assets:81235, &resources.assets:81240, &resources.assets:81244, &resources.assets:81248, &resources.assets:81252, &resources.assets:81255, &resources.assets:81258, &resources.assets:81214, &resources.assets:81216, &resources.assets:81218, &resources.assets:81222, &resources.assets:81224, &resources.assets:81226, &resources.assets:81210, &resources.assets:81211, &resources.assets:81230, &resources.assets:81231, &resources.assets:81234, &resources.assets:81239, &resources.assets:81243, &resources.assets:81247, &resources.assets:81251, &resources.assets:81257, &resources.assets:81265, &resources.assets:80005, &resources.assets:80001, &resources.assets:80007, &globalgamemanagers.assets:5063, &resources.assets:81241, &resources.assets:81242, &resources.assets:81245, &resources.assets:81246, &resources.assets:81249, &resources.assets:81250, &resources.assets:81253, &resources.assets:81254, &resources.assets:81259, &resources.assets:81260, &resources.assets:80000, &resources.assets:80009, &resources.assets:80013, &resources.assets:80017, &resources.assets:80021, &resources.assets:80006]},"
         " {m_Object: &resources.assets:81266, m_Dependencies: [&resources.assets:81267, &resources.assets:81268, &resources.assets:81270, &resources.assets:81274, &resources.assets:81286, &globalgamemanagers.assets:5061, &resources.assets:81276, &resources.assets:81278, &resources.assets:81280, &resources.assets:81282, &resources.assets:81269, &resources.assets:81273, &resources.assets:81285, &resources.assets:81275, &resources.assets:81277, &resources.assets:81279, &resources.assets:81281, &resources.assets:81271, &resources.assets:81272, &resources.assets:81287, &resources.assets:81288, &resources.assets:81306, &resources.assets:80005, &resources.assets:80001, &resources.assets:80007, &resources.assets:80000]},"
         " {m_Object: &resources.assets:81307, m_Dependencies: [&resources.assets:81308, &resources.assets:81309, &resources.assets:81311, &resources.assets:81315, &resources.assets:81327, &globalgamemanagers.assets:5061, &resources.assets:81317, &resources.assets:81319, &resources.assets:81321, &resources.assets:81323, &resources.assets:81310, &resources.assets:81314, &resources.assets:81326, &resources.assets:81316, &resources.assets:81318, &resources.assets:81320, &resources.assets:81322, &resources.assets:81312, &resources.assets:81313, &resources.assets:81328, &resources.assets:81329, &resources.assets:81347, &resources.assets:80005, &resources.assets:80001, &resources.assets:80007, &resources.assets:80000]},"
         " {m_Object: &resources.assets:81348, m_Dependencies: [&resources.assets:81349, &resources.assets:81350, &resources.assets:81352, &resources.assets:81356, &resources.assets:81368, &resources.assets:81372, &resources.assets:81376, &resources.assets:81380, &resources.assets:81384, &resources.assets:81390, &resources.assets:81393, &resources.assets:81418, &resources.assets:81444, &globalgamemanagers.assets:5061, &resources.assets:81358, &resources.assets:81360, &resources.assets:81362, &resources.assets:81364, &resources.assets:81366, &resources.assets:81351, &resources.assets:81355, &resources.assets:81367, &resources.assets:81371, &resources.assets:81375, &resources.assets:81379, &resources.assets:81383, &resources.assets:81389, &resources.assets:81392, &resources.assets:81396, &resources.assets:81400, &resources.assets:81417, &resources.assets:81422, &resources.assets:81443, &resources.assets:81447, &resources.assets:81451, &resources.assets:81357, &resources.assets:81359, &resources.assets:81361, &resources.assets:81363, &resources.assets:81365, &resources.assets:81353, &resources.assets:81354, &resources.assets:81369, &resources.assets:81370, &resources.assets:81373, &resources.assets:81374, &resources.assets:81377, &resources.assets:81378, &resources.assets:81381, &resources.assets:81382, &resources.assets:81385, &resources.assets:81386, &resources.assets:81391, &resources.assets:81401, &resources.assets:81394, &resources.assets:81395, &resources.assets:81399, &resources.assets:81403, &resources.assets:81419, &resources.assets:81420, &resources.assets:81421, &resources.assets:81425, &resources.assets:81429, &resources.assets:81445, &resources.assets:81446, &resources.assets:81450, &resources.assets:81388, &resources.assets:80009, &resources.assets:80001, &resources.assets:80011, &resources.assets:13500, &globalgamemanagers.assets:13500, &resources.assets:81397, &resources.assets:81398, &resources.assets:81402, &globalgamemanagers.assets:17503, &resources.assets:17510, &resources.assets:81423, &resources.assets:81424, &resources.assets:81428, &resources.assets:81431, &globalgamemanagers.assets:20500, &resources.assets:81448, &resources.assets:81449, &resources.assets:81452, &resources.assets:81453, &resources.assets:80000, &resources.assets:81404, &resources.assets:81405, &resources.assets:17511, &resources.assets:81426, &resources.assets:81427, &resources.assets:81430, &resources.assets:20501, &resources.assets:20503, &resources.assets:81432, &resources.assets:81433]},"
         " {m_Object: &resources.assets:81460, m_Dependencies: [&resources.assets:81461, &resources.assets:81462, &resources.assets:81464, &resources.assets:81468, &resources.assets:81480, &resources.assets:81484, &resources.assets:81488, &resources.assets:81492, &resources.assets:81496, &resources.assets:81502, &resources.assets:81505, &resources.assets:81567, &resources.assets:81570, &globalgamemanagers.assets:5061, &resources.assets:81470, &resources.assets:81472, &resources.assets:81474, &resources.assets:81476, &resources.assets:81478, &resources.assets:81463, &resources.assets:81467, &resources.assets:81479, &resources.assets:81483, &resources.assets:81487, &resources.assets:81491, &resources.assets:81495, &resources.assets:81501, &resources.assets:81504, &resources.assets:81508, &resources.assets:81512, &resources.assets:81566, &resources.assets:81569, &resources.assets:81469, &resources.assets:81471, &resources.assets:81473, &resources.assets:81475, &resources.assets:81477, &resources.assets:81465, &resources.assets:81466, &resources.assets:81481, &resources.assets:81482, &resources.assets:81485, &resources.assets:81486, &resources.assets:81489, &resources.assets:81490, &resources.assets:81493, &resources.assets:81494, &resources.assets:81497, &resources.assets:81498, &resources.assets:81503, &resources.assets:81513, &resources.assets:81506, &resources.assets:81507, &resources.assets:81511, &resources.assets:81515, &resources.assets:81568, &resources.assets:81571, &resources.assets:81500, &resources.assets:80009, &resources.assets:80001, &resources.assets:80011, &resources.assets:13500, &globalgamemanagers.assets:13500, &resources.assets:81509, &resources.assets:81510, &resources.assets:81514, &resources.assets:80000, &resources.assets:81516, &resources.assets:81517]},"
         " {m_Object: &resources.assets:81572, m_Dependencies: [&resources.assets:81573, &resources.assets:81574, &resources.assets:81576, &resources.assets:81580, &resources.assets:81592, &resources.assets:81596, &resources.assets:81600, &resources.assets:81604, &resources.assets:81608, &resources.assets:81614, &resources.assets:81617, &globalgamemanagers.assets:5061, &resources.assets:81582, &resources.assets:81584, &resources.assets:81586, &resources.assets:81588, &resources.assets:81590, &resources.assets:81575, &resources.assets:81579, &resources.assets:81591, &resources.assets:81595, &resources.assets:81599, &resources.assets:81603, &resources.assets:81607, &resources.assets:81613, &resources.assets:81616, &resources.assets:81620, &resources.assets:81624, &resources.assets:81581, &resources.assets:81583, &resources.assets:81585, &resources.assets:81587, &resources.assets:81589, &resources.assets:81577, &resources.assets:81578, &resources.assets:81593, &resources.assets:81594, &resources.assets:81597, &resources.assets:81598, &resources.assets:81601, &resources.assets:81602, &resources.assets:81605, &resources.assets:81606, &resources.assets:81609, &resources.assets:81610, &resources.assets:81615, &resources.assets:81625, &resources.assets:81618, &resources.assets:81619, &resources.assets:81623, &resources.assets:81627, &resources.assets:81612, &resources.assets:80009, &resources.assets:80001, &resources.assets:80011, &resources.assets:23100, &resources.assets:13500, &globalgamemanagers.assets:13500, &resources.assets:81621, &resources.assets:81622, &resources.assets:81626, &resources.assets:80000, &resources.assets:81628, &resources.assets:81629]},"
         " {m_Object: &resources.assets:81684, m_Dependencies: [&resources.assets:81685, &resources.assets:81686, &resources.assets:81688, &resources.assets:81692, &resources.assets:81704, &resources.assets:81708, &resources.assets:81712, &resources.assets:81716, &resources.assets:81720, &resources.assets:81726, &resources.assets:81729, &globalgamemanagers.assets:5061, &resources.assets:81694, &resources.assets:81696, &resources.assets:81698, &resources.assets:81700, &resources.assets:81702, &resources.assets:81687, &resources.assets:81691, &resources.assets:81703, &resources.assets:81707, &resources.assets:81711, &resources.assets:81715, &resources.assets:81719, &resources.assets:81725, &resources.assets:81728, &resources.assets:81732, &resources.assets:81736, &resources.assets:81693, &resources.assets:81695, &resources.assets:81697, &resources.assets:81699, &resources.assets:81701, &resources.assets:81689, &resources.assets:81690, &resources.assets:81705, &resources.assets:81706, &resources.assets:81709, &resources.assets:81710, &resources.assets:81713, &resources.assets:81714, &resources.assets:81717, &resources.assets:81718, &resources.assets:81721, &resources.assets:81722, &resources.assets:81727, &resources.assets:81737, &resources.assets:81730, &resources.assets:81731, &resources.assets:81735, &resources.assets:81739, &resources.assets:81724, &resources.assets:80009, &resources.assets:80001, &resources.assets:80011, &resources.assets:80010, &resources.assets:13500, &globalgamemanagers.assets:13500, &resources.assets:81733, &resources.assets:81734, &resources.assets:81738, &resources.assets:80000, &resources.assets:81740, &resources.assets:81741]},"
         " {m_Object: &resources.assets:81796, m_Dependencies: [&resources.assets:81797, &resources.assets:81798, &resources.assets:81800, &resources.assets:81804, &resources.assets:81816, &resources.assets:81820, &resources.assets:81824, &resources.assets:81828, &resources.assets:81832, &globalgamemanagers.assets:5061, &resources.assets:81806, &resources.assets:81808, &resources.assets:81810, &resources.assets:81812, &resources.assets:81814, &resources.assets:81799, &resources.assets:81803, &resources.assets:81815, &resources.assets:81819, &resources.assets:81823, &resources.assets:81827, &resources.assets:81831, &resources.assets:81835, &resources.assets:81837, &resources.assets:81839, &resources.assets:81841, &resources.assets:81843, &resources.assets:81845, &resources.assets:81847, &resources.assets:81849, &resources.assets:81851, &resources.assets:81855, &resources.assets:81805, &resources.assets:81807, &resources.assets:81809, &resources.assets:81811, &resources.assets:81813, &resources.assets:81801, &resources.assets:81802, &resources.assets:81817, &resources.assets:81818, &resources.assets:81821, &resources.assets:81822, &resources.assets:81825, &resources.assets:81826, &resources.assets:81829, &resources.assets:81830, &resources.assets:81833, &resources.assets:81834, &resources.assets:81836, &resources.assets:81838, &resources.assets:81840, &resources.assets:81842, &resources.assets:81844, &resources.assets:81846, &resources.assets:81848, &resources.assets:81850, &resources.assets:81854, &resources.assets:81866, &resources.assets:80009, &resources.assets:80001, &resources.assets:80011, &globalgamemanagers.assets:5064, &resources.assets:80027, &resources.assets:81852, &resources.assets:81856, &resources.assets:80000, &resources.assets:80028, &resources.assets:80029, &resources.assets:80030, &globalgamemanagers.assets:5050, &resources.assets:80032, &resources.assets:37503, &resources.assets:80026, &resources.assets:80031, &resources.assets:37502, &resources.assets:37508, &resources.assets:37514, &resources.assets:37520, &resources.assets:37524, &resources.assets:80033, &resources.assets:37504, &resources.assets:37505, &resources.assets:37506, &resources.assets:37507, &resources.assets:37510, &resources.assets:37513, &resources.assets:37516, &resources.assets:37519, &resources.assets:37523, &resources.assets:37500, &resources.assets:37501, &globalgamemanagers.assets:37500, &resources.assets:37521, &resources.assets:37525, &resources.assets:3541, &resources.assets:37509, &resources.assets:37515, &resources.assets:37522, &resources.assets:37526, &resources.assets:37511, &resources.assets:37512, &resources.assets:37517, &resources.assets:37518, &resources.assets:3610, &resources.assets:80008, &resources.assets:3601, &resources.assets:3605]},"
         " {m_Object: &resources.assets:81867, m_Dependencies: [&resources.assets:81868, &resources.assets:81869, &resources.assets:81871, &resources.assets:81875, &resources.assets:81887, &resources.assets:81891, &resources.assets:81895, &resources.assets:81899, &resources.assets:81903, &resources.assets:81909, &resources.assets:81912, &globalgamemanagers.assets:5061, &resources.assets:81877, &resources.assets:81879, &resources.assets:81881, &resources.assets:81883, &resources.assets:81885, &resources.assets:81870, &resources.assets:81874, &resources.assets:81886, &resources.assets:81890, &resources.assets:81894, &resources.assets:81898, &resources.assets:81902, &resources.assets:81908, &resources.assets:81911, &resources.assets:81915, &resources.assets:81919, &resources.assets:81876, &resources.assets:81878, &resources.assets:81880, &resources.assets:81882, &resources.assets:81884, &resources.assets:81872, &resources.assets:81873, &resources.assets:81888, &resources.assets:81889, &resources.assets:81892, &resources.assets:81893, &resources.assets:81896, &resources.assets:81897, &resources.assets:81900, &resources.assets:81901, &resources.assets:81904, &resources.assets:81905, &resources.assets:81910, &resources.assets:81920, &resources.assets:81913, &resources.assets:81914, &resources.assets:81918, &resources.assets:81922, &resources.assets:81907, &resources.assets:80009, &resources.assets:80001, &resources.assets:80011, &resources.assets:80010, &resources.assets:13500, &globalgamemanagers.assets:13500, &resources.assets:81916, &resources.assets:81917, &resources.assets:81921, &resources.assets:80000, &resources.assets:81923, &resources.assets:81924]},"
         " {m_Object: &resources.assets:81979, m_Dependencies: [&resources.assets:81980, &resources.assets:81981, &resources.assets:81983, &resources.assets:81987, &resources.assets:81999, &resources.assets:82003, &resources.assets:82007, &resources.assets:82011, &resources.assets:82015, &resources.assets:82021, &resources.assets:82024, &globalgamemanagers.assets:5061, &resources.assets:81989, &resources.assets:81991, &resources.assets:81993, &resources.assets:81995, &resources.assets:81997, &resources.assets:81982, &resources.assets:81986, &resources.assets:81998, &resources.assets:82002, &resources.assets:82006, &resources.assets:82010, &resources.assets:82014, &resources.assets:82020, &resources.assets:82023, &resources.assets:82027, &resources.assets:82031, &resources.assets:81988, &resources.assets:81990, &resources.assets:81992, &resources.assets:81994, &resources.assets:81996, &resources.assets:81984, &resources.assets:81985, &resources.assets:82000, &resources.assets:82001, &resources.assets:82004, &resources.assets:82005, &resources.assets:82008, &resources.assets:82009, &resources.assets:82012, &resources.assets:82013, &resources.assets:82016, &resources.assets:82017, &resources.assets:82022, &resources.assets:82032, &resources.assets:82025, &resources.assets:82026, &resources.assets:82030, &resources.assets:82034, &resources.assets:82019, &resources.assets:80009, &resources.assets:80001, &resources.assets:80011, &resources.assets:80010, &resources.assets:13500, &globalgamemanagers.assets:13500, &resources.assets:82028, &resources.assets:82029, &resources.assets:82033, &resources.assets:80000, &resources.assets:82035, &resources.assets:82036]},"
         " {m_Object: &resources.assets:82091, m_Dependencies: [&resources.assets:82092, &resources.assets:82093, &resources.assets:82095, &resources.assets:82099, &resources.assets:82111, &resources.assets:82115, &resources.assets:82119, &resources.assets:82123, &resources.assets:82127, &resources.assets:82133, &resources.assets:82136, &globalgamemanagers.assets:5061, &resources.assets:82101, &resources.assets:82103, &resources.assets:82105, &resources.assets:82107, &resources.assets:82109, &resources.assets:82094, &resources.assets:82098, &resources.assets:82110, &resources.assets:82114, &resources.assets:82118, &resources.assets:82122, &resources.assets:82126, &resources.assets:82132, &resources.assets:82135, &resources.assets:82139, &resources.assets:82143, &resources.assets:82100, &resources.assets:82102, &resources.assets:82104, &resources.assets:82106, &resources.assets:82108, &resources.assets:82096, &resources.assets:82097, &resources.assets:82112, &resources.assets:82113, &resources.assets:82116, &resources.assets:82117, &resources.assets:82120, &resources.assets:82121, &resources.assets:82124, &resources.assets:82125, &resources.assets:82128, &resources.assets:82129, &resources.assets:82134, &resources.assets:82144, &resources.assets:82137, &resources.assets:82138, &resources.assets:82142, &resources.assets:82146, &resources.assets:82131, &resources.assets:80009, &resources.assets:80001, &resources.assets:80011, &resources.assets:80010, &resources.assets:13500, &globalgamemanagers.assets:13500, &resources.assets:82140, &resources.assets:82141, &resources.assets:82145, &resources.assets:80000, &resources.assets:82147, &resources.assets:82148]},"
         " {m_Object: &resources.assets:82203, m_Dependencies: [&resources.assets:82204, &resources.assets:82205, &resources.assets:82207, &resources.assets:82211, &resources.assets:82223, &resources.assets:82227, &resources.assets:82231, &resources.assets:82235, &resources.assets:82239, &resources.assets:82245, &resources.assets:82248, &resources.assets:82310, &resources.assets:82313, &globalgamemanagers.assets:5061, &resources.assets:82213, &resources.assets:82215, &resources.assets:82217, &resources.assets:82219, &resources.assets:82221, &resources.assets:82206, &resources.assets:82210, &resources.assets:82222, &resources.assets:82226, &resources.assets:82230, &resources.assets:82234, &resources.assets:82238, &resources.assets:82244, &resources.assets:82247, &resources.assets:82251, &resources.assets:82255, &resources.assets:82309, &resources.assets:82312, &resources.assets:82212, &resources.assets:82214, &resources.assets:82216, &resources.assets:82218, &resources.assets:82220, &resources.assets:82208, &resources.assets:82209, &resources.assets:82224, &resources.assets:82225, &resources.assets:82228, &resources.assets:82229, &resources.assets:82232, &resources.assets:82233, &resources.assets:82236, &resources.assets:82237, &resources.assets:82240, &resources.assets:82241, &resources.assets:82246, &resources.assets:82256, &resources.assets:82249, &resources.assets:82250, &resources.assets:82254, &resources.assets:82258, &resources.assets:82311, &resources.assets:82314, &resources.assets:82243, &resources.assets:80009, &resources.assets:80001, &resources.assets:80011, &resources.assets:13500, &globalgamemanagers.assets:13500, &resources.assets:82252, &resources.assets:82253, &resources.assets:82257, &resources.assets:80000, &resources.assets:82259, &resources.assets:82260]},"
         " {m_Object: &resources.assets:82315, m_Dependencies: [&resources.assets:82316, &resources.assets:82317, &resources.assets:82319, &resources.assets:82323, &resources.assets:82335, &resources.assets:82339, &resources.assets:82343, &resources.assets:82347, &resources.assets:82351, &resources.assets:82357, &resources.assets:82360, &resources.assets:82422, &resources.assets:82425, &globalgamemanagers.assets:5061, &resources.assets:82325, &resources.assets:82327, &resources.assets:82329, &resources.assets:82331, &resources.assets:82333, &resources.assets:82318, &resources.assets:82322, &resources.assets:82334, &resources.assets:82338, &resources.assets:82342, &resources.assets:82346, &resources.assets:82350, &resources.assets:82356, &resources.assets:82359, &resources.assets:82363, &resources.assets:82367, &resources.assets:82421, &resources.assets:82424, &resources.assets:82324, &resources.assets:82326, &resources.assets:82328, &resources.assets:82330, &resources.assets:82332, &resources.assets:82320, &resources.assets:82321, &resources.assets:82336, &resources.assets:82337, &resources.assets:82340, &resources.assets:82341, &resources.assets:82344, &resources.assets:82345, &resources.assets:82348, &resources.assets:82349, &resources.assets:82352, &resources.assets:82353, &resources.assets:82358, &resources.assets:82368, &resources.assets:82361, &resources.assets:82362, &resources.assets:82366, &resources.assets:82370, &resources.assets:82423, &resources.assets:82426, &resources.assets:82355, &resources.assets:80009, &resources.assets:80001, &resources.assets:80011, &resources.assets:13500, &globalgamemanagers.assets:13500, &resources.assets:82364, &resources.assets:82365, &resources.assets:82369, &resources.assets:80000, &resources.assets:82371, &resources.assets:82372]},"
         " {m_Object: &resources.assets:82427, m_Dependencies: [&resources.assets:82428, &resources.assets:82429, &resources.assets:82431, &resources.assets:82435, &resources.assets:82447, &resources.assets:82451, &resources.assets:82478, &resources.assets:82482, &resources.assets:82485, &globalgamemanagers.assets:5061, &resources.assets:82437, &resources.assets:82439, &resources.assets:82441, &resources.assets:82430, &resources.assets:82434, &resources.assets:82446, &resources.assets:82450, &resources.assets:82477, &resources.assets:82481, &resources.assets:82484, &resources.assets:82489, &resources.assets:82436, &resources.assets:82438, &resources.assets:82440, &resources.assets:82432, &resources.assets:82433, &resources.assets:82448, &resources.assets:82449, &resources.assets:82452, &resources.assets:82453, &resources.assets:82479, &resources.assets:82480, &resources.assets:82483, &resources.assets:82486, &resources.assets:82490, &resources.assets:82487, &resources.assets:82488, &resources.assets:82492, &resources.assets:82467, &resources.assets:80009, &resources.assets:80001, &resources.assets:80011, &resources.assets:13501, &globalgamemanagers.assets:13501, &resources.assets:82491, &resources.assets:80000, &resources.assets:82493, &resources.assets:82494]},"
         " {m_Object: &resources.assets:82495, m_Dependencies: [&resources.assets:82496, &resources.assets:82497, &resources.assets:82499, &resources.assets:82503, &resources.assets:82515, &resources.assets:82519, &resources.assets:82546, &resources.assets:82550, &resources.assets:82553, &globalgamemanagers.assets:5061, &resources.assets:82505, &resources.assets:82507, &resources.assets:82509, &resources.assets:82498, &resources.assets:82502, &resources.assets:82514, &resources.assets:82518, &resources.assets:82545, &resources.assets:82549, &resources.assets:82552, &resources.assets:82557, &resources.assets:82504, &resources.assets:82506, &resources.assets:82508, &resources.assets:82500, &resources.assets:82501, &resources.assets:82516, &resources.assets:82517, &resources.assets:82520, &resources.assets:82521, &resources.assets:82547, &resources.assets:82548, &resources.assets:82551, &resources.assets:82554, &resources.assets:82558, &resources.assets:82555, &resources.assets:82556, &resources.assets:82560, &resources.assets:82535, &resources.assets:80009, &resources.assets:80001, &resources.assets:80011, &resources.assets:13501, &globalgamemanagers.assets:13501, &resources.assets:82559, &resources.assets:80000, &resources.assets:82561, &resources.assets:82562]},"
         " {m_Object: &resources.assets:82563, m_Dependencies: [&resources.assets:82564, &resources.assets:82565, &resources.assets:82567, &resources.assets:82571, &resources.assets:82579, &resources.assets:82587, &resources.assets:82614, &resources.assets:82618, &resources.assets:82621, &globalgamemanagers.assets:5061, &resources.assets:82573, &resources.assets:82575, &resources.assets:82577, &resources.assets:82581, &resources.assets:82583, &resources.assets:82585, &resources.assets:82566, &resources.assets:82570, &resources.assets:82578, &resources.assets:82586, &resources.assets:82613, &resources.assets:82617, &resources.assets:82620, &resources.assets:82625, &resources.assets:82572, &resources.assets:82574, &resources.assets:82576, &resources.assets:82580, &resources.assets:82582, &resources.assets:82584, &resources.assets:82568, &resources.assets:82569, &resources.assets:82588, &resources.assets:82589, &resources.assets:82615, &resources.assets:82616, &resources.assets:82619, &resources.assets:82622, &resources.assets:82626, &resources.assets:82623, &resources.assets:82624, &resources.assets:82628, &resources.assets:82603, &resources.assets:80009, &resources.assets:80001, &resources.assets:80011, &resources.assets:13502, &globalgamemanagers.assets:13502, &resources.assets:82627, &resources.assets:80000, &resources.assets:82629, &resources.assets:82630]},"
         " {m_Object: &resources.assets:82631, m_Dependencies: [&resources.assets:82632, &resources.assets:82633, &resources.assets:82635, &resources.assets:82639, &resources.assets:82647, &resources.assets:82655, &resources.assets:82659, &resources.assets:82662, &resources.assets:82682, &globalgamemanagers.assets:5061, &resources.assets:82641, &resources.assets:82643, &resources.assets:82645, &resources.assets:82649, &resources.assets:82651, &resources.assets:82653, &resources.assets:82634, &resources.assets:82638, &resources.assets:82646, &resources.assets:82654, &resources.assets:82658, &resources.assets:82661, &resources.assets:82666, &resources.assets:82670, &resources.assets:82674, &resources.assets:82678, &resources.assets:82681, &resources.assets:82684, &resources.assets:82640, &resources.assets:82642, &resources.assets:82644, &resources.assets:82648, &resources.assets:82650, &resources.assets:82652, &resources.assets:82636, &resources.assets:82637, &resources.assets:82656, &resources.assets:82657, &resources.assets:82660, &resources.assets:82665, &resources.assets:82669, &resources.assets:82673, &resources.assets:82677, &resources.assets:82683, &resources.assets:82691, &resources.assets:80009, &resources.assets:80001, &resources.assets:80011, &globalgamemanagers.assets:5063, &resources.assets:82667, &resources.assets:82668, &resources.assets:82671, &resources.assets:82672, &resources.assets:82675, &resources.assets:82676, &resources.assets:82679, &resources.assets:82680, &resources.assets:82685, &resources.assets:82686, &resources.assets:80000, &resources.assets:80005, &resources.assets:80013, &resources.assets:80017, &resources.assets:80021, &resources.assets:80010]},"
         " {m_Object: &resources.assets:82692, m_Dependencies: [&resources.assets:82693, &resources.assets:82694, &resources.assets:82696, &resources.assets:82700, &resources.assets:82712, &globalgamemanagers.assets:5061, &resources.assets:82702, &resources.assets:82704, &resources.assets:82706, &resources.assets:82708, &resources.assets:82695, &resources.assets:82699, &resources.assets:82711, &resources.assets:82701, &resources.assets:82703, &resources.assets:82705, &resources.assets:82707, &resources.assets:82697, &resources.assets:82698, &resources.assets:82713, &resources.assets:82714, &resources.assets:82732, &resources.assets:80009, &resources.assets:80001, &resources.assets:80011, &resources.assets:80000]},"
         " {m_Object: &resources.assets:82733, m_Dependencies: [&resources.assets:82734, &resources.assets:82735, &resources.assets:82737, &resources.assets:82741, &resources.assets:82753, &globalgamemanagers.assets:5061, &resources.assets:82743, &resources.assets:82745, &resources.assets:82747, &resources.assets:82749, &resources.assets:82736, &resources.assets:82740, &resources.assets:82752, &resources.assets:82742, &resources.assets:82744, &resources.assets:82746, &resources.assets:82748, &resources.assets:82738, &resources.assets:82739, &resources.assets:82754, &resources.assets:82755, &resources.assets:82773, &resources.assets:80009, &resources.assets:80001, &resources.assets:80011, &resources.assets:80000]},"
         " {m_Object: &resources.assets:82774, m_Dependencies: [&resources.assets:82775, &resources.assets:82776, &resources.assets:82778, &resources.assets:82782, &resources.assets:82794, &resources.assets:82798, &resources.assets:82802, &resources.assets:82806, &resources.assets:82810, &resources.assets:82816, &resources.assets:82819, &resources.assets:82844, &resources.assets:82870, &globalgamemanagers.assets:5061, &resources.assets:82784, &resources.assets:82786, &resources.assets:82788, &resources.assets:82790, &resources.assets:82792, &resources.assets:82777, &resources.assets:82781, &resources.assets:82793, &resources.assets:82797, &resources.assets:82801, &resources.assets:82805, &resources.assets:82809, &resources.assets:82815, &resources.assets:82818, &resources.assets:82822, &resources.assets:82826, &resources.assets:82843, &resources.assets:82848, &resources.assets:82869, &resources.assets:82873, &resources.assets:82877, &resources.assets:82783, &resources.assets:82785, &resources.assets:82787, &resources.assets:82789, &resources.assets:82791, &resources.assets:82779, &resources.assets:82780, &resources.assets:82795, &resources.assets:82796, &resources.assets:82799, &resources.assets:82800, &resources.assets:82803, &resources.assets:82804, &resources.assets:82807, &resources.assets:82808, &resources.assets:82811, &resources.assets:82812, &resources.assets:82817, &resources.assets:82827, &resources.assets:82820, &resources.assets:82821, &resources.assets:82825, &resources.assets:82829, &resources.assets:82845, &resources.assets:82846, &resources.assets:82847, &resources.assets:82851, &resources.assets:82855, &resources.assets:82871, &resources.assets:82872, &resources.assets:82876, &resources.assets:82814, &resources.assets:80013, &resources.assets:80001, &resources.assets:80015, &resources.assets:13500, &globalgamemanagers.assets:13500, &resources.assets:82823, &resources.assets:82824, &resources.assets:82828, &globalgamemanagers.assets:17503, &resources.assets:17510, &resources.assets:82849, &resources.assets:82850, &resources.assets:82854, &resources.assets:82857, &globalgamemanagers.assets:20500, &resources.assets:82874, &resources.assets:82875, &resources.assets:82878, &resources.assets:82879, &resources.assets:80000, &resources.assets:82830, &resources.assets:82831, &resources.assets:17511, &resources.assets:82852, &resources.assets:82853, &resources.assets:82856, &resources.assets:20501, &resources.assets:20503, &resources.assets:82858, &resources.assets:82859]},"
         " {m_Object: &resources.assets:82886, m_Dependencies: [&resources.assets:82887, &resources.assets:82888, &resources.assets:82890, &resources.assets:82894, &resources.assets:82906, &resources.assets:82910, &resources.assets:82914, &resources.assets:82918, &resources.assets:82922, &resources.assets:82928, &resources.assets:82931, &resources.assets:82993, &resources.assets:82996, &globalgamemanagers.assets:5061, &resources.assets:82896, &resources.assets:82898, &resources.assets:82900, &resources.assets:82902, &resources.assets:82904, &resources.assets:82889, &resources.assets:82893, &resources.assets:82905, &resources.assets:82909, &resources.assets:82913, &resources.assets:82917, &resources.assets:82921, &resources.assets:82927, &resources.assets:82930, &resources.assets:82934, &resources.assets:82938, &resources.assets:82992, &resources.assets:82995, &resources.assets:82895, &resources.assets:82897, &resources.assets:82899, &resources.assets:82901, &resources.assets:82903, &resources.assets:82891, &resources.assets:82892, &resources.assets:82907, &resources.assets:82908, &resources.assets:82911, &resources.assets:82912, &resources.assets:82915, &resources.assets:82916, &resources.assets:82919, &resources.assets:82920, &resources.assets:82923, &resources.assets:82924, &resources.assets:82929, &resources.assets:82939, &resources.assets:82932, &resources.assets:82933, &resources.assets:82937, &resources.assets:82941, &resources.assets:82994, &resources.assets:82997, &resources.assets:82926, &resources.assets:80013, &resources.assets:80001, &resources.assets:80015, &resources.assets:13500, &globalgamemanagers.assets:13500, &resources.assets:82935, &resources.assets:82936, &resources.assets:82940, &resources.assets:80000, &resources.assets:82942, &resources.assets:82943]},"
         " {m_Object: &resources.assets:82998, m_Dependencies: [&resources.assets:82999, &resources.assets:83000, &resources.assets:83002, &resources.assets:83006, &resources.assets:83018, &resources.assets:83022, &resources.assets:83026, &resources.assets:83030, &resources.assets:83034, &resources.assets:83040, &resources.assets:83043, &globalgamemanagers.assets:5061, &resources.assets:83008, &resources.assets:83010, &resources.assets:83012, &resources.assets:83014, &resources.assets:83016, &resources.assets:83001, &resources.assets:83005, &resources.assets:83017, &resources.assets:83021, &resources.assets:83025, &resources.assets:83029, &resources.assets:83033, &resources.assets:83039, &resources.assets:83042, &resources.assets:83046, &resources.assets:83050, &resources.assets:83007, &resources.assets:83009, &resources.assets:83011, &resources.assets:83013, &resources.assets:83015, &resources.assets:83003, &resources.assets:83004, &resources.assets:83019, &resources.assets:83020, &resources.assets:83023, &resources.assets:83024, &resources.assets:83027, &resources.assets:83028, &resources.assets:83031, &resources.assets:83032, &resources.assets:83035, &resources.assets:83036, &resources.assets:83041, &resources.assets:83051, &resources.assets:83044, &resources.assets:83045, &resources.assets:83049, &resources.assets:83053, &resources.assets:83038, &resources.assets:80013, &resources.assets:80001, &resources.assets:80015, &resources.assets:23100, &resources.assets:13500, &globalgamemanagers.assets:13500, &resources.assets:83047, &resources.assets:83048, &resources.assets:83052, &resources.assets:80000, &resources.assets:83054, &resources.assets:83055]},"
         " {m_Object: &resources.assets:83110, m_Dependencies: [&resources.assets:83111, &resources.assets:83112, &resources.assets:83114, &resources.assets:83118, &resources.assets:83130, &resources.assets:83134, &resources.assets:83138, &resources.assets:83142, &resources.assets:83146, &resources.assets:83152, &resources.assets:83155, &globalgamemanagers.assets:5061, &resources.assets:83120, &resources.assets:83122, &resources.assets:83124, &resources.assets:83126, &resources.assets:83128, &resources.assets:83113, &resources.assets:83117, &resources.assets:83129, &resources.assets:83133, &resources.assets:83137, &resources.assets:83141, &resources.assets:83145, &resources.assets:83151, &resources.assets:83154, &resources.assets:83158, &resources.assets:83162, &resources.assets:83119, &resources.assets:83121, &resources.assets:83123, &resources.assets:83125, &resources.assets:83127, &resources.assets:83115, &resources.assets:83116, &resources.assets:83131, &resources.assets:83132, &resources.assets:83135, &resources.assets:83136, &resources.assets:83139, &resources.assets:83140, &resources.assets:83143, &resources.assets:83144, &resources.assets:83147, &resources.assets:83148, &resources.assets:83153, &resources.assets:83163, &resources.assets:83156, &resources.assets:83157, &resources.assets:83161, &resources.assets:83165, &resources.assets:83150, &resources.assets:80013, &resources.assets:80001, &resources.assets:80015, &resources.assets:80014, &resources.assets:13500, &globalgamemanagers.assets:13500, &resources.assets:83159, &resources.assets:83160, &resources.assets:83164, &resources.assets:80000, &resources.assets:83166, &resources.assets:83167]},"
         " {m_Object: &resources.assets:83222, m_Dependencies: [&resources.assets:83223, &resources.assets:83224, &resources.assets:83226, &resources.assets:83230, &resources.assets:83242, &resources.assets:83246, &resources.assets:83250, &resources.assets:83254, &resources.assets:83258, &globalgamemanagers.assets:5061, &resources.assets:83232, &resources.assets:83234, &resources.assets:83236, &resources.assets:83238, &resources.assets:83240, &resources.assets:83225, &resources.assets:83229, &resources.assets:83241, &resources.assets:83245, &resources.assets:83249, &resources.assets:83253, &resources.assets:83257, &resources.assets:83261, &resources.assets:83263, &resources.assets:83265, &resources.assets:83267, &resources.assets:83269, &resources.assets:83271, &resources.assets:83273, &resources.assets:83275, &resources.assets:83277, &resources.assets:83281, &resources.assets:83231, &resources.assets:83233, &resources.assets:83235, &resources.assets:83237, &resources.assets:83239, &resources.assets:83227, &resources.assets:83228, &resources.assets:83243, &resources.assets:83244, &resources.assets:83247, &resources.assets:83248, &resources.assets:83251, &resources.assets:83252, &resources.assets:83255, &resources.assets:83256, &resources.assets:83259, &resources.assets:83260, &resources.assets:83262, &resources.assets:83264, &resources.assets:83266, &resources.assets:83268, &resources.assets:83270, &resources.assets:83272, &resources.assets:83274, &resources.assets:83276, &resources.assets:83280, &resources.assets:83292, &resources.assets:80013, &resources.assets:80001, &resources.assets:80015, &globalgamemanagers.assets:5064, &resources.assets:80027, &resources.assets:83278, &resources.assets:83282, &resources.assets:80000, &resources.assets:80028, &resources.assets:80029, &resources.assets:80030, &globalgamemanagers.assets:5050, &resources.assets:80032, &resources.assets:37503, &resources.assets:80026, &resources.assets:80031, &resources.assets:37502, &resources.assets:37508, &resources.assets:37514, &resources.assets:37520, &resources.assets:37524, &resources.assets:80033, &resources.assets:37504, &resources.assets:37505, &resources.assets:37506, &resources.assets:37507, &resources.assets:37510, &resources.assets:37513, &resources.assets:37516, &resources.assets:37519, &resources.assets:37523, &resources.assets:37500, &resources.assets:37501, &globalgamemanagers.assets:37500, &resources.assets:37521, &resources.assets:37525, &resources.assets:3541, &resources.assets:37509, &resources.assets:37515, &resources.assets:37522, &resources.assets:37526, &resources.assets:37511, &resources.assets:37512, &resources.assets:37517, &resources.assets:37518, &resources.assets:3610, &resources.assets:80008, &resources.assets:3601, &resources.assets:3605]},"
         " {m_Object: &resources.assets:83293, m_Dependencies: [&resources.assets:83294, &resources.assets:83295, &resources.assets:83297, &resources.assets:83301, &resources.assets:83313, &resources.assets:83317, &resources.assets:83321, &resources.assets:83325, &resources.assets:83329, &resources.assets:83335, &resources.assets:83338, &globalgamemanagers.assets:5061, &resources.assets:83303, &resources.assets:83305, &resources.assets:83307, &resources.assets:83309, &resources.assets:83311, &resources.assets:83296, &resources.assets:83300, &resources.assets:83312, &resources.assets:83316, &resources.assets:83320, &resources.assets:83324, &resources.assets:83328, &resources.assets:83334, &resources.assets:83337, &resources.assets:83341, &resources.assets:83345, &resources.assets:83302, &resources.assets:83304, &resources.assets:83306, &resources.assets:83308, &resources.assets:83310, &resources.assets:83298, &resources.assets:83299, &resources.assets:83314, &resources.assets:83315, &resources.assets:83318, &resources.assets:83319, &resources.assets:83322, &resources.assets:83323, &resources.assets:83326, &resources.assets:83327, &resources.assets:83330, &resources.assets:83331, &resources.assets:83336, &resources.assets:83346, &resources.assets:83339, &resources.assets:83340, &resources.assets:83344, &resources.assets:83348, &resources.assets:83333, &resources.assets:80013, &resources.assets:80001, &resources.assets:80015, &resources.assets:80014, &resources.assets:13500, &globalgamemanagers.assets:13500, &resources.assets:83342, &resources.assets:83343, &resources.assets:83347, &resources.assets:80000, &resources.assets:83349, &resources.assets:83350]},"
         " {m_Object: &resources.assets:83405, m_Dependencies: [&resources.assets:83406, &resources.assets:83407, &resources.assets:83409, &resources.assets:83413, &resources.assets:83425, &resources.assets:83429, &resources.assets:83433, &resources.assets:83437, &resources.assets:83441, &resources.assets:83447, &resources.assets:83450, &globalgamemanagers.assets:5061, &resources.assets:83415, &resources.assets:83417, &resources.assets:83419, &resources.assets:83421, &resources.assets:83423, &resources.assets:83408, &resources.assets:83412, &resources.assets:83424, &resources.assets:83428, &resources.assets:83432, &resources.assets:83436, &resources.assets:83440, &resources.assets:83446, &resources.assets:83449, &resources.assets:83453, &resources.assets:83457, &resources.assets:83414, &resources.assets:83416, &resources.assets:83418, &resources.assets:83420, &resources.assets:83422, &resources.assets:83410, &resources.assets:83411, &resources.assets:83426, &resources.assets:83427, &resources.assets:83430, &resources.assets:83431, &resources.assets:83434, &resources.assets:83435, &resources.assets:83438, &resources.assets:83439, &resources.assets:83442, &resources.assets:83443, &resources.assets:83448, &resources.assets:83458, &resources.assets:83451, &resources.assets:83452, &resources.assets:83456, &resources.assets:83460, &resources.assets:83445, &resources.assets:80013, &resources.assets:80001, &resources.assets:80015, &resources.assets:80014, &resources.assets:13500, &globalgamemanagers.assets:13500, &resources.assets:83454, &resources.assets:83455, &resources.assets:83459, &resources.assets:80000, &resources.assets:83461, &resources.assets:83462]},"
         " {m_Object: &resources.assets:83517, m_Dependencies: [&resources.assets:83518, &resources.assets:83519, &resources.assets:83521, &resources.assets:83525, &resources.assets:83537, &resources.assets:83541, &resources.assets:83545, &resources.assets:83549, &resources.assets:83553, &resources.assets:83559, &resources.assets:83562, &globalgamemanagers.assets:5061, &resources.assets:83527, &resources.assets:83529, &resources.assets:83531, &resources.assets:83533, &resources.assets:83535, &resources.assets:83520, &resources.assets:83524, &resources.assets:83536, &resources.assets:83540, &resources.assets:83544, &resources.assets:83548, &resources.assets:83552, &resources.assets:83558, &resources.assets:83561, &resources.assets:83565, &resources.assets:83569, &resources.assets:83526, &resources.assets:83528, &resources.assets:83530, &resources.assets:83532, &resources.assets:83534, &resources.assets:83522, &resources.assets:83523, &resources.assets:83538, &resources.assets:83539, &resources.assets:83542, &resources.assets:83543, &resources.assets:83546, &resources.assets:83547, &resources.assets:83550, &resources.assets:83551, &resources.assets:83554, &resources.assets:83555, &resources.assets:83560, &resources.assets:83570, &resources.assets:83563, &resources.assets:83564, &resources.assets:83568, &resources.assets:83572, &resources.assets:83557, &resources.assets:80013, &resources.assets:80001, &resources.assets:80015, &resources.assets:80014, &resources.assets:13500, &globalgamemanagers.assets:13500, &resources.assets:83566, &resources.assets:83567, &resources.assets:83571, &resources.assets:80000, &resources.assets:83573, &resources.assets:83574]},"
         " {m_Object: &resources.assets:83629, m_Dependencies: [&resources.assets:83630, &resources.assets:83631, &resources.assets:83633, &resources.assets:83637, &resources.assets:83649, &resources.assets:83653, &resources.assets:83657, &resources.assets:83661, &resources.assets:83665, &resources.assets:83671, &resources.assets:83674, &resources.assets:83736, &resources.assets:83739, &globalgamemanagers.assets:5061, &resources.assets:83639, &resources.assets:83641, &resources.assets:83643, &resources.assets:83645, &resources.assets:83647, &resources.assets:83632, &resources.assets:83636, &resources.assets:83648, &resources.assets:83652, &resources.assets:83656, &resources.assets:83660, &resources.assets:83664, &resources.assets:83670, &resources.assets:83673, &resources.assets:83677, &resources.assets:83681, &resources.assets:83735, &resources.assets:83738, &resources.assets:83638, &resources.assets:83640, &resources.assets:83642, &resources.assets:83644, &resources.assets:83646, &resources.assets:83634, &resources.assets:83635, &resources.assets:83650, &resources.assets:83651, &resources.assets:83654, &resources.assets:83655, &resources.assets:83658, &resources.assets:83659, &resources.assets:83662, &resources.assets:83663, &resources.assets:83666, &resources.assets:83667, &resources.assets:83672, &resources.assets:83682, &resources.assets:83675, &resources.assets:83676, &resources.assets:83680, &resources.assets:83684, &resources.assets:83737, &resources.assets:83740, &resources.assets:83669, &resources.assets:80013, &resources.assets:80001, &resources.assets:80015, &resources.assets:13500, &globalgamemanagers.assets:13500, &resources.assets:83678, &resources.assets:83679, &resources.assets:83683, &resources.assets:80000, &resources.assets:83685, &resources.assets:83686]},"
         " {m_Object: &resources.assets:83741, m_Dependencies: [&resources.assets:83742, &resources.assets:83743, &resources.assets:83745, &resources.assets:83749, &resources.assets:83761, &resources.assets:83765, &resources.assets:83769, &resources.assets:83773, &resources.assets:83777, &resources.assets:83783, &resources.assets:83786, &resources.assets:83848, &resources.assets:83851, &globalgamemanagers.assets:5061, &resources.assets:83751, &resources.assets:83753, &resources.assets:83755, &resources.assets:83757, &resources.assets:83759, &resources.assets:83744, &resources.assets:83748, &resources.assets:83760, &resources.assets:83764, &resources.assets:83768, &resources.assets:83772, &resources.assets:83776, &resources.assets:83782, &resources.assets:83785, &resources.assets:83789, &resources.assets:83793, &resources.assets:83847, &resources.assets:83850, &resources.assets:83750, &resources.assets:83752, &resources.assets:83754, &resources.assets:83756, &resources.assets:83758, &resources.assets:83746, &resources.assets:83747, &resources.assets:83762, &resources.assets:83763, &resources.assets:83766, &resources.assets:83767, &resources.assets:83770, &resources.assets:83771, &resources.assets:83774, &resources.assets:83775, &resources.assets:83778, &resources.assets:83779, &resources.assets:83784, &resources.assets:83794, &resources.assets:83787, &resources.assets:83788, &resources.assets:83792, &resources.assets:83796, &resources.assets:83849, &resources.assets:83852, &resources.assets:83781, &resources.assets:80013, &resources.assets:80001, &resources.assets:80015, &resources.assets:13500, &globalgamemanagers.assets:13500, &resources.assets:83790, &resources.assets:83791, &resources.assets:83795, &resources.assets:80000, &resources.assets:83797, &resources.assets:83798]},"
         " {m_Object: &resources.assets:83853, m_Dependencies: [&resources.assets:83854, &resources.assets:83855, &resources.assets:83857, &resources.assets:83861, &resources.assets:83873, &resources.assets:83877, &resources.assets:83904, &resources.assets:83908, &resources.assets:83911, &globalgamemanagers.assets:5061, &resources.assets:83863, &resources.assets:83865, &resources.assets:83867, &resources.assets:83856, &resources.assets:83860, &resources.assets:83872, &resources.assets:83876, &resources.assets:83903, &resources.assets:83907, &resources.assets:83910, &resources.assets:83915, &resources.assets:83862, &resources.assets:83864, &resources.assets:83866, &resources.assets:83858, &resources.assets:83859, &resources.assets:83874, &resources.assets:83875, &resources.assets:83878, &resources.assets:83879, &resources.assets:83905, &resources.assets:83906, &resources.assets:83909, &resources.assets:83912, &resources.assets:83916, &resources.assets:83913, &resources.assets:83914, &resources.assets:83918, &resources.assets:83893, &resources.assets:80013, &resources.assets:80001, &resources.assets:80015, &resources.assets:13501, &globalgamemanagers.assets:13501, &resources.assets:83917, &resources.assets:80000, &resources.assets:83919, &resources.assets:83920]},"
         " {m_Object: &resources.assets:83921, m_Dependencies: [&resources.assets:83922, &resources.assets:83923, &resources.assets:83925, &resources.assets:83929, &resources.assets:83941, &resources.assets:83945, &resources.assets:83972, &resources.assets:83976, &resources.assets:83979, &globalgamemanagers.assets:5061, &resources.assets:83931, &resources.assets:83933, &resources.assets:83935, &resources.assets:83924, &resources.assets:83928, &resources.assets:83940, &resources.assets:83944, &resources.assets:83971, &resources.assets:83975, &resources.assets:83978, &resources.assets:83983, &resources.assets:83930, &resources.assets:83932, &resources.assets:83934, &resources.assets:83926, &resources.assets:83927, &resources.assets:83942, &resources.assets:83943, &resources.assets:83946, &resources.assets:83947, &resources.assets:83973, &resources.assets:83974, &resources.assets:83977, &resources.assets:83980, &resources.assets:83984, &resources.assets:83981, &resources.assets:83982, &resources.assets:83986, &resources.assets:83961, &resources.assets:80013, &resources.assets:80001, &resources.assets:80015, &resources.assets:13501, &globalgamemanagers.assets:13501, &resources.assets:83985, &resources.assets:80000, &resources.assets:83987, &resources.assets:83988]},"
         " {m_Object: &resources.assets:83989, m_Dependencies: [&resources.assets:83990, &resources.assets:83991, &resources.assets:83993, &resources.assets:83997, &resources.assets:84005, &resources.assets:84013, &resources.assets:84040, &resources.assets:84044, &resources.assets:84047, &globalgamemanagers.assets:5061, &resources.assets:83999, &resources.assets:84001, &resources.assets:84003, &resources.assets:84007, &resources.assets:84009, &resources.assets:84011, &resources.assets:83992, &resources.assets:83996, &resources.assets:84004, &resources.assets:84012, &resources.assets:84039, &resources.assets:84043, &resources.assets:84046, &resources.assets:84051, &resources.assets:83998, &resources.assets:84000, &resources.assets:84002, &resources.assets:84006, &resources.assets:84008, &resources.assets:84010, &resources.assets:83994, &resources.assets:83995, &resources.assets:84014, &resources.assets:84015, &resources.assets:84041, &resources.assets:84042, &resources.assets:84045, &resources.assets:84048, &resources.assets:84052, &resources.assets:84049, &resources.assets:84050, &resources.assets:84054, &resources.assets:84029, &resources.assets:80013, &resources.assets:80001, &resources.assets:80015, &resources.assets:13502, &globalgamemanagers.assets:13502, &resources.assets:84053, &resources.assets:80000, &resources.assets:84055, &resources.assets:84056]},"
         " {m_Object: &resources.assets:84057, m_Dependencies: [&resources.assets:84058, &resources.assets:84059, &resources.assets:84061, &resources.assets:84065, &resources.assets:84073, &resources.assets:84081, &resources.assets:84085, &resources.assets:84088, &resources.assets:84108, &globalgamemanagers.assets:5061, &resources.assets:84067, &resources.assets:84069, &resources.assets:84071, &resources.assets:84075, &resources.assets:84077, &resources.assets:84079, &resources.assets:84060, &resources.assets:84064, &resources.assets:84072, &resources.assets:84080, &resources.assets:84084, &resources.assets:84087, &resources.assets:84092, &resources.assets:84096, &resources.assets:84100, &resources.assets:84104, &resources.assets:84107, &resources.assets:84110, &resources.assets:84066, &resources.assets:84068, &resources.assets:84070, &resources.assets:84074, &resources.assets:84076, &resources.assets:84078, &resources.assets:84062, &resources.assets:84063, &resources.assets:84082, &resources.assets:84083, &resources.assets:84086, &resources.assets:84091, &resources.assets:84095, &resources.assets:84099, &resources.assets:84103, &resources.assets:84109, &resources.assets:84117, &resources.assets:80013, &resources.assets:80001, &resources.assets:80015, &globalgamemanagers.assets:5063, &resources.assets:84093, &resources.assets:84094, &resources.assets:84097, &resources.assets:84098, &resources.assets:84101, &resources.assets:84102, &resources.assets:84105, &resources.assets:84106, &resources.assets:84111, &resources.assets:84112, &resources.assets:80000, &resources.assets:80005, &resources.assets:80009, &resources.assets:80017, &resources.assets:80021, &resources.assets:80014]},"
         " {m_Object: &resources.assets:84118, m_Dependencies: [&resources.assets:84119, &resources.assets:84120, &resources.assets:84122, &resources.assets:84126, &resources.assets:84138, &globalgamemanagers.assets:5061, &resources.assets:84128, &resources.assets:84130, &resources.assets:84132, &resources.assets:84134, &resources.assets:84121, &resources.assets:84125, &resources.assets:84137, &resources.assets:84127, &resources.assets:84129, &resources.assets:84131, &resources.assets:84133, &resources.assets:84123, &resources.assets:84124, &resources.assets:84139, &resources.assets:84140, &resources.assets:84158, &resources.assets:80013, &resources.assets:80001, &resources.assets:80015, &resources.assets:80000]},"
         " {m_Object: &resources.assets:84159, m_Dependencies: [&resources.assets:84160, &resources.assets:84161, &resources.assets:84163, &resources.assets:84167, &resources.assets:84179, &globalgamemanagers.assets:5061, &resources.assets:84169, &resources.assets:84171, &resources.assets:84173, &resources.assets:84175, &resources.assets:84162, &resources.assets:84166, &resources.assets:84178, &resources.assets:84168, &resources.assets:84170, &resources.assets:84172, &resources.assets:84174, &resources.assets:84164, &resources.assets:84165, &resources.assets:84180, &resources.assets:84181, &resources.assets:84199, &resources.assets:80013, &resources.assets:80001, &resources.assets:80015, &resources.assets:80000]},"
         " {m_Object: &resources.assets:84200, m_Dependencies: [&resources.assets:84201, &resources.assets:84202, &resources.assets:84204, &resources.assets:84208, &resources.assets:84220, &resources.assets:84224, &resources.assets:84228, &resources.assets:84232, &resources.assets:84236, &resources.assets:84242, &resources.assets:84245, &resources.assets:84270, &resources.assets:84296, &globalgamemanagers.assets:5061, &resources.assets:84210, &resources.assets:84212, &resources.assets:84214, &resources.assets:84216, &resources.assets:84218, &resources.assets:84203, &resources.assets:84207, &resources.assets:84219, &resources.assets:84223, &resources.assets:84227, &resources.assets:84231, &resources.assets:84235, &resources.assets:84241, &resources.assets:84244, &resources.assets:84248, &resources.assets:84252, &resources.assets:84269, &resources.assets:84274, &resources.assets:84295, &resources.assets:84299, &resources.assets:84303, &resources.assets:84209, &resources.assets:84211, &resources.assets:84213, &resources.assets:84215, &resources.assets:84217, &resources.assets:84205, &resources.assets:84206, &resources.assets:84221, &resources.assets:84222, &resources.assets:84225, &resources.assets:84226, &resources.assets:84229, &resources.assets:84230, &resources.assets:84233, &resources.assets:84234, &resources.assets:84237, &resources.assets:84238, &resources.assets:84243, &resources.assets:84253, &resources.assets:84246, &resources.assets:84247, &resources.assets:84251, &resources.assets:84255, &resources.assets:84271, &resources.assets:84272, &resources.assets:84273, &resources.assets:84277, &resources.assets:84281, &resources.assets:84297, &resources.assets:84298, &resources.assets:84302, &resources.assets:84240, &resources.assets:80017, &resources.assets:80001, &resources.assets:80019, &resources.assets:13500, &globalgamemanagers.assets:13500, &resources.assets:84249, &resources.assets:84250, &resources.assets:84254, &globalgamemanagers.assets:17503, &resources.assets:17510, &resources.assets:84275, &resources.assets:84276, &resources.assets:84280, &resources.assets:84283, &globalgamemanagers.assets:20500, &resources.assets:84300, &resources.assets:84301, &resources.assets:84304, &resources.assets:84305, &resources.assets:80000, &resources.assets:84256, &resources.assets:84257, &resources.assets:17511, &resources.assets:84278, &resources.assets:84279, &resources.assets:84282, &resources.assets:20501, &resources.assets:20503, &resources.assets:84284, &resources.assets:84285]},"
         " {m_Object: &resources.assets:84312, m_Dependencies: [&resources.assets:84313, &resources.assets:84314, &resources.assets:84316, &resources.assets:84320, &resources.assets:84332, &resources.assets:84336, &resources.assets:84340, &resources.assets:84344, &resources.assets:84348, &resources.assets:84354, &resources.assets:84357, &resources.assets:84419, &resources.assets:84422, &globalgamemanagers.assets:5061, &resources.assets:84322, &resources.assets:84324, &resources.assets:84326, &resources.assets:84328, &resources.assets:84330, &resources.assets:84315, &resources.assets:84319, &resources.assets:84331, &resources.assets:84335, &resources.assets:84339, &resources.assets:84343, &resources.assets:84347, &resources.assets:84353, &resources.assets:84356, &resources.assets:84360, &resources.assets:84364, &resources.assets:84418, &resources.assets:84421, &resources.assets:84321, &resources.assets:84323, &resources.assets:84325, &resources.assets:84327, &resources.assets:84329, &resources.assets:84317, &resources.assets:84318, &resources.assets:84333, &resources.assets:84334, &resources.assets:84337, &resources.assets:84338, &resources.assets:84341, &resources.assets:84342, &resources.assets:84345, &resources.assets:84346, &resources.assets:84349, &resources.assets:84350, &resources.assets:84355, &resources.assets:84365, &resources.assets:84358, &resources.assets:84359, &resources.assets:84363, &resources.assets:84367, &resources.assets:84420, &resources.assets:84423, &resources.assets:84352, &resources.assets:80017, &resources.assets:80001, &resources.assets:80019, &resources.assets:13500, &globalgamemanagers.assets:13500, &resources.assets:84361, &resources.assets:84362, &resources.assets:84366, &resources.assets:80000, &resources.assets:84368, &resources.assets:84369]},"
         " {m_Object: &resources.assets:84424, m_Dependencies: [&resources.assets:84425, &resources.assets:84426, &resources.assets:84428, &resources.assets:84432, &resources.assets:84444, &resources.assets:84448, &resources.assets:84452, &resources.assets:84456, &resources.assets:84460, &resources.assets:84466, &resources.assets:84469, &globalgamemanagers.assets:5061, &resources.assets:84434, &resources.assets:84436, &resources.assets:84438, &resources.assets:84440, &resources.assets:84442, &resources.assets:84427, &resources.assets:84431, &resources.assets:84443, &resources.assets:84447, &resources.assets:84451, &resources.assets:84455, &resources.assets:84459, &resources.assets:84465, &resources.assets:84468, &resources.assets:84472, &resources.assets:84476, &resources.assets:84433, &resources.assets:84435, &resources.assets:84437, &resources.assets:84439, &resources.assets:84441, &resources.assets:84429, &resources.assets:84430, &resources.assets:84445, &resources.assets:84446, &resources.assets:84449, &resources.assets:84450, &resources.assets:84453, &resources.assets:84454, &resources.assets:84457, &resources.assets:84458, &resources.assets:84461, &resources.assets:84462, &resources.assets:84467, &resources.assets:84477, &resources.assets:84470, &resources.assets:84471, &resources.assets:84475, &resources.assets:84479, &resources.assets:84464, &resources.assets:80017, &resources.assets:80001, &resources.assets:80019, &resources.assets:23100, &resources.assets:13500, &globalgamemanagers.assets:13500, &resources.assets:84473, &resources.assets:84474, &resources.assets:84478, &resources.assets:80000, &resources.assets:84480, &resources.assets:84481]},"
         " {m_Object: &resources.assets:84536, m_Dependencies: [&resources.assets:84537, &resources.assets:84538, &resources.assets:84540, &resources.assets:84544, &resources.assets:84556, &resources.assets:84560, &resources.assets:84564, &resources.assets:84568, &resources.assets:84572, &resources.assets:84578, &resources.assets:84581, &globalgamemanagers.assets:5061, &resources.assets:84546, &resources.assets:84548, &resources.assets:84550, &resources.assets:84552, &resources.assets:84554, &resources.assets:84539, &resources.assets:84543, &resources.assets:84555, &resources.assets:84559, &resources.assets:84563, &resources.assets:84567, &resources.assets:84571, &resources.assets:84577, &resources.assets:84580, &resources.assets:84584, &resources.assets:84588, &resources.assets:84545, &resources.assets:84547, &resources.assets:84549, &resources.assets:84551, &resources.assets:84553, &resources.assets:84541, &resources.assets:84542, &resources.assets:84557, &resources.assets:84558, &resources.assets:84561, &resources.assets:84562, &resources.assets:84565, &resources.assets:84566, &resources.assets:84569, &resources.assets:84570, &resources.assets:84573, &resources.assets:84574, &resources.assets:84579, &resources.assets:84589, &resources.assets:84582, &resources.assets:84583, &resources.assets:84587, &resources.assets:84591, &resources.assets:84576, &resources.assets:80017, &resources.assets:80001, &resources.assets:80019, &resources.assets:80018, &resources.assets:13500, &globalgamemanagers.assets:13500, &resources.assets:84585, &resources.assets:84586, &resources.assets:84590, &resources.assets:80000, &resources.assets:84592, &resources.assets:84593]},"
         " {m_Object: &resources.assets:84648, m_Dependencies: [&resources.assets:84649, &resources.assets:84650, &resources.assets:84652, &resources.assets:84656, &resources.assets:84668, &resources.assets:84672, &resources.assets:84676, &resources.assets:84680, &resources.assets:84684, &globalgamemanagers.assets:5061, &resources.assets:84658, &resources.assets:84660, &resources.assets:84662, &resources.assets:84664, &resources.assets:84666, &resources.assets:84651, &resources.assets:84655, &resources.assets:84667, &resources.assets:84671, &resources.assets:84675, &resources.assets:84679, &resources.assets:84683, &resources.assets:84687, &resources.assets:84689, &resources.assets:84691, &resources.assets:84693, &resources.assets:84695, &resources.assets:84697, &resources.assets:84699, &resources.assets:84701, &resources.assets:84703, &resources.assets:84707, &resources.assets:84657, &resources.assets:84659, &resources.assets:84661, &resources.assets:84663, &resources.assets:84665, &resources.assets:84653, &resources.assets:84654, &resources.assets:84669, &resources.assets:84670, &resources.assets:84673, &resources.assets:84674, &resources.assets:84677, &resources.assets:84678, &resources.assets:84681, &resources.assets:84682, &resources.assets:84685, &resources.assets:84686, &resources.assets:84688, &resources.assets:84690, &resources.assets:84692, &resources.assets:84694, &resources.assets:84696, &resources.assets:84698, &resources.assets:84700, &resources.assets:84702, &resources.assets:84706, &resources.assets:84718, &resources.assets:80017, &resources.assets:80001, &resources.assets:80019, &globalgamemanagers.assets:5064, &resources.assets:80027, &resources.assets:84704, &resources.assets:84708, &resources.assets:80000, &resources.assets:80028, &resources.assets:80029, &resources.assets:80030, &globalgamemanagers.assets:5050, &resources.assets:80032, &resources.assets:37503, &resources.assets:80026, &resources.assets:80031, &resources.assets:37502, &resources.assets:37508, &resources.assets:37514, &resources.assets:37520, &resources.assets:37524, &resources.assets:80033, &resources.assets:37504, &resources.assets:37505, &resources.assets:37506, &resources.assets:37507, &resources.assets:37510, &resources.assets:37513, &resources.assets:37516, &resources.assets:37519, &resources.assets:37523, &resources.assets:37500, &resources.assets:37501, &globalgamemanagers.assets:37500, &resources.assets:37521, &resources.assets:37525, &resources.assets:3541, &resources.assets:37509, &resources.assets:37515, &resources.assets:37522, &resources.assets:37526, &resources.assets:37511, &resources.assets:37512, &resources.assets:37517, &resources.assets:37518, &resources.assets:3610, &resources.assets:80008, &resources.assets:3601, &resources.assets:3605]},"
         " {m_Object: &resources.assets:84719, m_Dependencies: [&resources.assets:84720, &resources.assets:84721, &resources.assets:84723, &resources.assets:84727, &resources.assets:84739, &resources.assets:84743, &resources.assets:84747, &resources.assets:84751, &resources.assets:84755, &resources.assets:84761, &resources.assets:84764, &globalgamemanagers.assets:5061, &resources.assets:84729, &resources.assets:84731, &resources.assets:84733, &resources.assets:84735, &resources.assets:84737, &resources.assets:84722, &resources.assets:84726, &resources.assets:84738, &resources.assets:84742, &resources.assets:84746, &resources.assets:84750, &resources.assets:84754, &resources.assets:84760, &resources.assets:84763, &resources.assets:84767, &resources.assets:84771, &resources.assets:84728, &resources.assets:84730, &resources.assets:84732, &resources.assets:84734, &resources.assets:84736, &resources.assets:84724, &resources.assets:84725, &resources.assets:84740, &resources.assets:84741, &resources.assets:84744, &resources.assets:84745, &resources.assets:84748, &resources.assets:84749, &resources.assets:84752, &resources.assets:84753, &resources.assets:84756, &resources.assets:84757, &resources.assets:84762, &resources.assets:84772, &resources.assets:84765, &resources.assets:84766, &resources.assets:84770, &resources.assets:84774, &resources.assets:84759, &resources.assets:80017, &resources.assets:80001, &resources.assets:80019, &resources.assets:80018, &resources.assets:13500, &globalgamemanagers.assets:13500, &resources.assets:84768, &resources.assets:84769, &resources.assets:84773, &resources.assets:80000, &resources.assets:84775, &resources.assets:84776]},"
         " {m_Object: &resources.assets:84831, m_Dependencies: [&resources.assets:84832, &resources.assets:84833, &resources.assets:84835, &resources.assets:84839, &resources.assets:84851, &resources.assets:84855, &resources.assets:84859, &resources.assets:84863, &resources.assets:84867, &resources.assets:84873, &resources.assets:84876, &globalgamemanagers.assets:5061, &resources.assets:84841, &resources.assets:84843, &resources.assets:84845, &resources.assets:84847, &resources.assets:84849, &resources.assets:84834, &resources.assets:84838, &resources.assets:84850, &resources.assets:84854, &resources.assets:84858, &resources.assets:84862, &resources.assets:84866, &resources.assets:84872, &resources.assets:84875, &resources.assets:84879, &resources.assets:84883, &resources.assets:84840, &resources.assets:84842, &resources.assets:84844, &resources.assets:84846, &resources.assets:84848, &resources.assets:84836, &resources.assets:84837, &resources.assets:84852, &resources.assets:84853, &resources.assets:84856, &resources.assets:84857, &resources.assets:84860, &resources.assets:84861, &resources.assets:84864, &resources.assets:84865, &resources.assets:84868, &resources.assets:84869, &resources.assets:84874, &resources.assets:84884, &resources.assets:84877, &resources.assets:84878, &resources.assets:84882, &resources.assets:84886, &resources.assets:84871, &resources.assets:80017, &resources.assets:80001, &resources.assets:80019, &resources.assets:80018, &resources.assets:13500, &globalgamemanagers.assets:13500, &resources.assets:84880, &resources.assets:84881, &resources.assets:84885, &resources.assets:80000, &resources.assets:84887, &resources.assets:84888]},"
         " {m_Object: &resources.assets:84943, m_Dependencies: [&resources.assets:84944, &resources.assets:84945, &resources.assets:84947, &resources.assets:84951, &resources.assets:84963, &resources.assets:84967, &resources.assets:84971, &resources.assets:84975, &resources.assets:84979, &resources.assets:84985, &resources.assets:84988, &globalgamemanagers.assets:5061, &resources.assets:84953, &resources.assets:84955, &resources.assets:84957, &resources.assets:84959, &resources.assets:84961, &resources.assets:84946, &resources.assets:84950, &resources.assets:84962, &resources.assets:84966, &resources.assets:84970, &resources.assets:84974, &resources.assets:84978, &resources.assets:84984, &resources.assets:84987, &resources.assets:84991, &resources.assets:84995, &resources.assets:84952, &resources.assets:84954, &resources.assets:84956, &resources.assets:84958, &resources.assets:84960, &resources.assets:84948, &resources.assets:84949, &resources.assets:84964, &resources.assets:84965, &resources.assets:84968, &resources.assets:84969, &resources.assets:84972, &resources.assets:84973, &resources.assets:84976, &resources.assets:84977, &resources.assets:84980, &resources.assets:84981, &resources.assets:84986, &resources.assets:84996, &resources.assets:84989, &resources.assets:84990, &resources.assets:84994, &resources.assets:84998, &resources.assets:84983, &resources.assets:80017, &resources.assets:80001, &resources.assets:80019, &resources.assets:80018, &resources.assets:13500, &globalgamemanagers.assets:13500, &resources.assets:84992, &resources.assets:84993, &resources.assets:84997, &resources.assets:80000, &resources.assets:84999, &resources.assets:85000]},"
         " {m_Object: &resources.assets:85055, m_Dependencies: [&resources.assets:85056, &resources.assets:85057, &resources.assets:85059, &resources.assets:85063, &resources.assets:85075, &resources.assets:85079, &resources.assets:85083, &resources.assets:85087, &resources.assets:85091, &resources.assets:85097, &resources.assets:85100, &resources.assets:85162, &resources.assets:85165, &globalgamemanagers.assets:5061, &resources.assets:85065, &resources.assets:85067, &resources.assets:85069, &resources.assets:85071, &resources.assets:85073, &resources.assets:85058, &resources.assets:85062, &resources.assets:85074, &resources.assets:85078, &resources.assets:85082, &resources.assets:85086, &resources.assets:85090, &resources.assets:85096, &resources.assets:85099, &resources.assets:85103, &resources.assets:85107, &resources.assets:85161, &resources.assets:85164, &resources.assets:85064, &resources.assets:85066, &resources.assets:85068, &resources.assets:85070, &resources.assets:85072, &resources.assets:85060, &resources.assets:85061, &resources.assets:85076, &resources.assets:85077, &resources.assets:85080, &resources.assets:85081, &resources.assets:85084, &resources.assets:85085, &resources.assets:85088, &resources.assets:85089, &resources.assets:85092, &resources.assets:85093, &resources.assets:85098, &resources.assets:85108, &resources.assets:85101, &resources.assets:85102, &resources.assets:85106, &resources.assets:85110, &resources.assets:85163, &resources.assets:85166, &resources.assets:85095, &resources.assets:80017, &resources.assets:80001, &resources.assets:80019, &resources.assets:13500, &globalgamemanagers.assets:13500, &resources.assets:85104, &resources.assets:85105, &resources.assets:85109, &resources.assets:80000, &resources.assets:85111, &resources.assets:85112]},"
         " {m_Object: &resources.assets:85167, m_Dependencies: [&resources.assets:85168, &resources.assets:85169, &resources.assets:85171, &resources.assets:85175, &resources.assets:85187, &resources.assets:85191, &resources.assets:85195, &resources.assets:85199, &resources.assets:85203, &resources.assets:85209, &resources.assets:85212, &resources.assets:85274, &resources.assets:85277, &globalgamemanagers.assets:5061, &resources.assets:85177, &resources.assets:85179, &resources.assets:85181, &resources.assets:85183, &resources.assets:85185, &resources.assets:85170, &resources.assets:85174, &resources.assets:85186, &resources.assets:85190, &resources.assets:85194, &resources.assets:85198, &resources.assets:85202, &resources.assets:85208, &resources.assets:85211, &resources.assets:85215, &resources.assets:85219, &resources.assets:85273, &resources.assets:85276, &resources.assets:85176, &resources.assets:85178, &resources.assets:85180, &resources.assets:85182, &resources.assets:85184, &resources.assets:85172, &resources.assets:85173, &resources.assets:85188, &resources.assets:85189, &resources.assets:85192, &resources.assets:85193, &resources.assets:85196, &resources.assets:85197, &resources.assets:85200, &resources.assets:85201, &resources.assets:85204, &resources.assets:85205, &resources.assets:85210, &resources.assets:85220, &resources.assets:85213, &resources.assets:85214, &resources.assets:85218, &resources.assets:85222, &resources.assets:85275, &resources.assets:85278, &resources.assets:85207, &resources.assets:80017, &resources.assets:80001, &resources.assets:80019, &resources.assets:13500, &globalgamemanagers.assets:13500, &resources.assets:85216, &resources.assets:85217, &resources.assets:85221, &resources.assets:80000, &resources.assets:85223, &resources.assets:85224]},"
         " {m_Object: &resources.assets:85279, m_Dependencies: [&resources.assets:85280, &resources.assets:85281, &resources.assets:85283, &resources.assets:85287, &resources.assets:85299, &resources.assets:85303, &resources.assets:85330, &resources.assets:85334, &resources.assets:85337, &globalgamemanagers.assets:5061, &resources.assets:85289, &resources.assets:85291, &resources.assets:85293, &resources.assets:85282, &resources.assets:85286, &resources.assets:85298, &resources.assets:85302, &resources.assets:85329, &resources.assets:85333, &resources.assets:85336, &resources.assets:85341, &resources.assets:85288, &resources.assets:85290, &resources.assets:85292, &resources.assets:85284, &resources.assets:85285, &resources.assets:85300, &resources.assets:85301, &resources.assets:85304, &resources.assets:85305, &resources.assets:85331, &resources.assets:85332, &resources.assets:85335, &resources.assets:85338, &resources.assets:85342, &resources.assets:85339, &resources.assets:85340, &resources.assets:85344, &resources.assets:85319, &resources.assets:80017, &resources.assets:80001, &resources.assets:80019, &resources.assets:13501, &globalgamemanagers.assets:13501, &resources.assets:85343, &resources.assets:80000, &resources.assets:85345, &resources.assets:85346]},"
         " {m_Object: &resources.assets:85347, m_Dependencies: [&resources.assets:85348, &resources.assets:85349, &resources.assets:85351, &resources.assets:85355, &resources.assets:85367, &resources.assets:85371, &resources.assets:85398, &resources.assets:85402, &resources.assets:85405, &globalgamemanagers.assets:5061, &resources.assets:85357, &resources.assets:85359, &resources.assets:85361, &resources.assets:85350, &resources.assets:85354, &resources.assets:85366, &resources.assets:85370, &resources.assets:85397, &resources.assets:85401, &resources.assets:85404, &resources.assets:85409, &resources.assets:85356, &resources.assets:85358, &resources.assets:85360, &resources.assets:85352, &resources.assets:85353, &resources.assets:85368, &resources.assets:85369, &resources.assets:85372, &resources.assets:85373, &resources.assets:85399, &resources.assets:85400, &resources.assets:85403, &resources.assets:85406, &resources.assets:85410, &resources.assets:85407, &resources.assets:85408, &resources.assets:85412, &resources.assets:85387, &resources.assets:80017, &resources.assets:80001, &resources.assets:80019, &resources.assets:13501, &globalgamemanagers.assets:13501, &resources.assets:85411, &resources.assets:80000, &resources.assets:85413, &resources.assets:85414]},"
         " {m_Object: &resources.assets:85415, m_Dependencies: [&resources.assets:85416, &resources.assets:85417, &resources.assets:85419, &resources.assets:85423, &resources.assets:85431, &resources.assets:85439, &resources.assets:85466, &resources.assets:85470, &resources.assets:85473, &globalgamemanagers.assets:5061, &resources.assets:85425, &resources.assets:85427, &resources.assets:85429, &resources.assets:85433, &resources.assets:85435, &resources.assets:85437, &resources.assets:85418, &resources.assets:85422, &resources.assets:85430, &resources.assets:85438, &resources.assets:85465, &resources.assets:85469, &resources.assets:85472, &resources.assets:85477, &resources.assets:85424, &resources.assets:85426, &resources.assets:85428, &resources.assets:85432, &resources.assets:85434, &resources.assets:85436, &resources.assets:85420, &resources.assets:85421, &resources.assets:85440, &resources.assets:85441, &resources.assets:85467, &resources.assets:85468, &resources.assets:85471, &resources.assets:85474, &resources.assets:85478, &resources.assets:85475, &resources.assets:85476, &resources.assets:85480, &resources.assets:85455, &resources.assets:80017, &resources.assets:80001, &resources.assets:80019, &resources.assets:13502, &globalgamemanagers.assets:13502, &resources.assets:85479, &resources.assets:80000, &resources.assets:85481, &resources.assets:85482]},"
         " {m_Object: &resources.assets:85483, m_Dependencies: [&resources.assets:85484, &resources.assets:85485, &resources.assets:85487, &resources.assets:85491, &resources.assets:85499, &resources.assets:85507, &resources.assets:85511, &resources.assets:85514, &resources.assets:85534, &globalgamemanagers.assets:5061, &resources.assets:85493, &resources.assets:85495, &resources.assets:85497, &resources.assets:85501, &resources.assets:85503, &resources.assets:85505, &resources.assets:85486, &resources.assets:85490, &resources.assets:85498, &resources.assets:85506, &resources.assets:85510, &resources.assets:85513, &resources.assets:85518, &resources.assets:85522, &resources.assets:85526, &resources.assets:85530, &resources.assets:85533, &resources.assets:85536, &resources.assets:85492, &resources.assets:85494, &resources.assets:85496, &resources.assets:85500, &resources.assets:85502, &resources.assets:85504, &resources.assets:85488, &resources.assets:85489, &resources.assets:85508, &resources.assets:85509, &resources.assets:85512, &resources.assets:85517, &resources.assets:85521, &resources.assets:85525, &resources.assets:85529, &resources.assets:85535, &resources.assets:85543, &resources.assets:80017, &resources.assets:80001, &resources.assets:80019, &globalgamemanagers.assets:5063, &resources.assets:85519, &resources.assets:85520, &resources.assets:85523, &resources.assets:85524, &resources.assets:85527, &resources.assets:85528, &resources.assets:85531, &resources.assets:85532, &resources.assets:85537, &resources.assets:85538, &resources.assets:80000, &resources.assets:80005, &resources.assets:80009, &resources.assets:80013, &resources.assets:80021, &resources.assets:80018]},"
         " {m_Object: &resources.assets:85544, m_Dependencies: [&resources.assets:85545, &resources.assets:85546, &resources.assets:85548, &resources.assets:85552, &resources.assets:85564, &globalgamemanagers.assets:5061, &resources.assets:85554, &resources.assets:85556, &resources.assets:85558, &resources.assets:85560, &resources.assets:85547, &resources.assets:85551, &resources.assets:85563, &resources.assets:85553, &resources.assets:85555, &resources.assets:85557, &resources.assets:85559, &resources.assets:85549, &resources.assets:85550, &resources.assets:85565, &resources.assets:85566, &resources.assets:85584, &resources.assets:80017, &resources.assets:80001, &resources.assets:80019, &resources.assets:80000]},"
         " {m_Object: &resources.assets:85585, m_Dependencies: [&resources.assets:85586, &resources.assets:85587, &resources.assets:85589, &resources.assets:85593, &resources.assets:85605, &globalgamemanagers.assets:5061, &resources.assets:85595, &resources.assets:85597, &resources.assets:85599, &resources.assets:85601, &resources.assets:85588, &resources.assets:85592, &resources.assets:85604, &resources.assets:85594, &resources.assets:85596, &resources.assets:85598, &resources.assets:85600, &resources.assets:85590, &resources.assets:85591, &resources.assets:85606, &resources.assets:85607, &resources.assets:85625, &resources.assets:80017, &resources.assets:80001, &resources.assets:80019, &resources.assets:80000]},"
         " {m_Object: &resources.assets:85626, m_Dependencies: [&resources.assets:85627, &resources.assets:85628, &resources.assets:85630, &resources.assets:85634, &resources.assets:85646, &resources.assets:85650, &resources.assets:85654, &resources.assets:85658, &resources.assets:85662, &resources.assets:85668, &resources.assets:85671, &resources.assets:85696, &resources.assets:85722, &globalgamemanagers.assets:5061, &resources.assets:85636, &resources.assets:85638, &resources.assets:85640, &resources.assets:85642, &resources.assets:85644, &resources.assets:85629, &resources.assets:85633, &resources.assets:85645, &resources.assets:85649, &resources.assets:85653, &resources.assets:85657, &resources.assets:85661, &resources.assets:85667, &resources.assets:85670, &resources.assets:85674, &resources.assets:85678, &resources.assets:85695, &resources.assets:85700, &resources.assets:85721, &resources.assets:85725, &resources.assets:85729, &resources.assets:85635, &resources.assets:85637, &resources.assets:85639, &resources.assets:85641, &resources.assets:85643, &resources.assets:85631, &resources.assets:85632, &resources.assets:85647, &resources.assets:85648, &resources.assets:85651, &resources.assets:85652, &resources.assets:85655, &resources.assets:85656, &resources.assets:85659, &resources.assets:85660, &resources.assets:85663, &resources.assets:85664, &resources.assets:85669, &resources.assets:85679, &resources.assets:85672, &resources.assets:85673, &resources.assets:85677, &resources.assets:85681, &resources.assets:85697, &resources.assets:85698, &resources.assets:85699, &resources.assets:85703, &resources.assets:85707, &resources.assets:85723, &resources.assets:85724, &resources.assets:85728, &resources.assets:85666, &resources.assets:80021, &resources.assets:80001, &resources.assets:80023, &resources.assets:13500, &globalgamemanagers.assets:13500, &resources.assets:85675, &resources.assets:85676, &resources.assets:85680, &globalgamemanagers.assets:17503, &resources.assets:17510, &resources.assets:85701, &resources.assets:85702, &resources.assets:85706, &resources.assets:85709, &globalgamemanagers.assets:20500, &resources.assets:85726, &resources.assets:85727, &resources.assets:85730, &resources.assets:85731, &resources.assets:80000, &resources.assets:85682, &resources.assets:85683, &resources.assets:17511, &resources.assets:85704, &resources.assets:85705, &resources.assets:85708, &resources.assets:20501, &resources.assets:20503, &resources.assets:85710, &resources.assets:85711]},"
         " {m_Object: &resources.assets:85738, m_Dependencies: [&resources.assets:85739, &resources.assets:85740, &resources.assets:85742, &resources.assets:85746, &resources.assets:85758, &resources.assets:85762, &resources.assets:85766, &resources.assets:85770, &resources.assets:85774, &resources.assets:85780, &resources.assets:85783, &resources.assets:85845, &resources.assets:85848, &globalgamemanagers.assets:5061, &resources.assets:85748, &resources.assets:85750, &resources.assets:85752, &resources.assets:85754, &resources.assets:85756, &resources.assets:85741, &resources.assets:85745, &resources.assets:85757, &resources.assets:85761, &resources.assets:85765, &resources.assets:85769, &resources.assets:85773, &resources.assets:85779, &resources.assets:85782, &resources.assets:85786, &resources.assets:85790, &resources.assets:85844, &resources.assets:85847, &resources.assets:85747, &resources.assets:85749, &resources.assets:85751, &resources.assets:85753, &resources.assets:85755, &resources.assets:85743, &resources.assets:85744, &resources.assets:85759, &resources.assets:85760, &resources.assets:85763, &resources.assets:85764, &resources.assets:85767, &resources.assets:85768, &resources.assets:85771, &resources.assets:85772, &resources.assets:85775, &resources.assets:85776, &resources.assets:85781, &resources.assets:85791, &resources.assets:85784, &resources.assets:85785, &resources.assets:85789, &resources.assets:85793, &resources.assets:85846, &resources.assets:85849, &resources.assets:85778, &resources.assets:80021, &resources.assets:80001, &resources.assets:80023, &resources.assets:13500, &globalgamemanagers.assets:13500, &resources.assets:85787, &resources.assets:85788, &resources.assets:85792, &resources.assets:80000, &resources.assets:85794, &resources.assets:85795]},"
         " {m_Object: &resources.assets:85850, m_Dependencies: [&resources.assets:85851, &resources.assets:85852, &resources.assets:85854, &resources.assets:85858, &resources.assets:85870, &resources.assets:85874, &resources.assets:85878, &resources.assets:85882, &resources.assets:85886, &resources.assets:85892, &resources.assets:85895, &globalgamemanagers.assets:5061, &resources.assets:85860, &resources.assets:85862, &resources.assets:85864, &resources.assets:85866, &resources.assets:85868, &resources.assets:85853, &resources.assets:85857, &resources.assets:85869, &resources.assets:85873, &resources.assets:85877, &resources.assets:85881, &resources.assets:85885, &resources.assets:85891, &resources.assets:85894, &resources.assets:85898, &resources.assets:85902, &resources.assets:85859, &resources.assets:85861, &resources.assets:85863, &resources.assets:85865, &resources.assets:85867, &resources.assets:85855, &resources.assets:85856, &resources.assets:85871, &resources.assets:85872, &resources.assets:85875, &resources.assets:85876, &resources.assets:85879, &resources.assets:85880, &resources.assets:85883, &resources.assets:85884, &resources.assets:85887, &resources.assets:85888, &resources.assets:85893, &resources.assets:85903, &resources.assets:85896, &resources.assets:85897, &resources.assets:85901, &resources.assets:85905, &resources.assets:85890, &resources.assets:80021, &resources.assets:80001, &resources.assets:80023, &resources.assets:23100, &resources.assets:13500, &globalgamemanagers.assets:13500, &resources.assets:85899, &resources.assets:85900, &resources.assets:85904, &resources.assets:80000, &resources.assets:85906, &resources.assets:85907]},"
         " {m_Object: &resources.assets:85962, m_Dependencies: [&resources.assets:85963, &resources.assets:85964, &resources.assets:85966, &resources.assets:85970, &resources.assets:85982, &resources.assets:85986, &resources.assets:85990, &resources.assets:85994, &resources.assets:85998, &resources.assets:86004, &resources.assets:86007, &globalgamemanagers.assets:5061, &resources.assets:85972, &resources.assets:85974, &resources.assets:85976, &resources.assets:85978, &resources.assets:85980, &resources.assets:85965, &resources.assets:85969, &resources.assets:85981, &resources.assets:85985, &resources.assets:85989, &resources.assets:85993, &resources.assets:85997, &resources.assets:86003, &resources.assets:86006, &resources.assets:86010, &resources.assets:86014, &resources.assets:85971, &resources.assets:85973, &resources.assets:85975, &resources.assets:85977, &resources.assets:85979, &resources.assets:85967, &resources.assets:85968, &resources.assets:85983, &resources.assets:85984, &resources.assets:85987, &resources.assets:85988, &resources.assets:85991, &resources.assets:85992, &resources.assets:85995, &resources.assets:85996, &resources.assets:85999, &resources.assets:86000, &resources.assets:86005, &resources.assets:86015, &resources.assets:86008, &resources.assets:86009, &resources.assets:86013, &resources.assets:86017, &resources.assets:86002, &resources.assets:80021, &resources.assets:80001, &resources.assets:80023, &resources.assets:80022, &resources.assets:13500, &globalgamemanagers.assets:13500, &resources.assets:86011, &resources.assets:86012, &resources.assets:86016, &resources.assets:80000, &resources.assets:86018, &resources.assets:86019]},"
         " {m_Object: &resources.assets:86074, m_Dependencies: [&resources.assets:86075, &resources.assets:86076, &resources.assets:86078, &resources.assets:86082, &resources.assets:86094, &resources.assets:86098, &resources.assets:86102, &resources.assets:86106, &resources.assets:86110, &globalgamemanagers.assets:5061, &resources.assets:86084, &resources.assets:86086, &resources.assets:86088, &resources.assets:86090, &resources.assets:86092, &resources.assets:86077, &resources.assets:86081, &resources.assets:86093, &resources.assets:86097, &resources.assets:86101, &resources.assets:86105, &resources.assets:86109, &resources.assets:86113, &resources.assets:86115, &resources.assets:86117, &resources.assets:86119, &resources.assets:86121, &resources.assets:86123, &resources.assets:86125, &resources.assets:86127, &resources.assets:86129, &resources.assets:86133, &resources.assets:86083, &resources.assets:86085, &resources.assets:86087, &resources.assets:86089, &resources.assets:86091, &resources.assets:86079, &resources.assets:86080, &resources.assets:86095, &resources.assets:86096, &resources.assets:86099, &resources.assets:86100, &resources.assets:86103, &resources.assets:86104, &resources.assets:86107, &resources.assets:86108, &resources.assets:86111, &resources.assets:86112, &resources.assets:86114, &resources.assets:86116, &resources.assets:86118, &resources.assets:86120, &resources.assets:86122, &resources.assets:86124, &resources.assets:86126, &resources.assets:86128, &resources.assets:86132, &resources.assets:86144, &resources.assets:80021, &resources.assets:80001, &resources.assets:80023, &globalgamemanagers.assets:5064, &resources.assets:80027, &resources.assets:86130, &resources.assets:86134, &resources.assets:80000, &resources.assets:80028, &resources.assets:80029, &resources.assets:80030, &globalgamemanagers.assets:5050, &resources.assets:80032, &resources.assets:37503, &resources.assets:80026, &resources.assets:80031, &resources.assets:37502, &resources.assets:37508, &resources.assets:37514, &resources.assets:37520, &resources.assets:37524, &resources.assets:80033, &resources.assets:37504, &resources.assets:37505, &resources.assets:37506, &resources.assets:37507, &resources.assets:37510, &resources.assets:37513, &resources.assets:37516, &resources.assets:37519, &resources.assets:37523, &resources.assets:37500, &resources.assets:37501, &globalgamemanagers.assets:37500, &resources.assets:37521, &resources.assets:37525, &resources.assets:3541, &resources.assets:37509, &resources.assets:37515, &resources.assets:37522, &resources.assets:37526, &resources.assets:37511, &resources.assets:37512, &resources.assets:37517, &resources.assets:37518, &resources.assets:3610, &resources.assets:80008, &resources.assets:3601, &resources.assets:3605]},"
         " {m_Object: &resources.assets:86145, m_Dependencies: [&resources.assets:86146, &resources.assets:86147, &resources.assets:86149, &resources.assets:86153, &resources.assets:86165, &resources.assets:86169, &resources.assets:86173, &resources.assets:86177, &resources.assets:86181, &resources.assets:86187, &resources.assets:86190, &globalgamemanagers.assets:5061, &resources.assets:86155, &resources.assets:86157, &resources.assets:86159, &resources.assets:86161, &resources.assets:86163, &resources.assets:86148, &resources.assets:86152, &resources.assets:86164, &resources.assets:86168, &resources.assets:86172, &resources.assets:86176, &resources.assets:86180, &resources.assets:86186, &resources.assets:86189, &resources.assets:86193, &resources.assets:86197, &resources.assets:86154, &resources.assets:86156, &resources.assets:86158, &resources.assets:86160, &resources.assets:86162, &resources.assets:86150, &resources.assets:86151, &resources.assets:86166, &resources.assets:86167, &resources.assets:86170, &resources.assets:86171, &resources.assets:86174, &resources.assets:86175, &resources.assets:86178, &resources.assets:86179, &resources.assets:86182, &resources.assets:86183, &resources.assets:86188, &resources.assets:86198, &resources.assets:86191, &resources.assets:86192, &resources.assets:86196, &resources.assets:86200, &resources.assets:86185, &resources.assets:80021, &resources.assets:80001, &resources.assets:80023, &resources.assets:80022, &resources.assets:13500, &globalgamemanagers.assets:13500, &resources.assets:86194, &resources.assets:86195, &resources.assets:86199, &resources.assets:80000, &resources.assets:86201, &resources.assets:86202]},"
         " {m_Object: &resources.assets:86257, m_Dependencies: [&resources.assets:86258, &resources.assets:86259, &resources.assets:86261, &resources.assets:86265, &resources.assets:86277, &resources.assets:86281, &resources.assets:86285, &resources.assets:86289, &resources.assets:86293, &resources.assets:86299, &resources.assets:86302, &globalgamemanagers.assets:5061, &resources.assets:86267, &resources.assets:86269, &resources.assets:86271, &resources.assets:86273, &resources.assets:86275, &resources.assets:86260, &resources.assets:86264, &resources.assets:86276, &resources.assets:86280, &resources.assets:86284, &resources.assets:86288, &resources.assets:86292, &resources.assets:86298, &resources.assets:86301, &resources.assets:86305, &resources.assets:86309, &resources.assets:86266, &resources.assets:86268, &resources.assets:86270, &resources.assets:86272, &resources.assets:86274, &resources.assets:86262, &resources.assets:86263, &resources.assets:86278, &resources.assets:86279, &resources.assets:86282, &resources.assets:86283, &resources.assets:86286, &resources.assets:86287, &resources.assets:86290, &resources.assets:86291, &resources.assets:86294, &resources.assets:86295, &resources.assets:86300, &resources.assets:86310, &resources.assets:86303, &resources.assets:86304, &resources.assets:86308, &resources.assets:86312, &resources.assets:86297, &resources.assets:80021, &resources.assets:80001, &resources.assets:80023, &resources.assets:80022, &resources.assets:13500, &globalgamemanagers.assets:13500, &resources.assets:86306, &resources.assets:86307, &resources.assets:86311, &resources.assets:80000, &resources.assets:86313, &resources.assets:86314]},"
         " {m_Object: &resources.assets:86369, m_Dependencies: [&resources.assets:86370, &resources.assets:86371, &resources.assets:86373, &resources.assets:86377, &resources.assets:86389, &resources.assets:86393, &resources.assets:86397, &resources.assets:86401, &resources.assets:86405, &resources.assets:86411, &resources.assets:86414, &globalgamemanagers.assets:5061, &resources.assets:86379, &resources.assets:86381, &resources.assets:86383, &resources.assets:86385, &resources.assets:86387, &resources.assets:86372, &resources.assets:86376, &resources.assets:86388, &resources.assets:86392, &resources.assets:86396, &resources.assets:86400, &resources.assets:86404, &resources.assets:86410, &resources.assets:86413, &resources.assets:86417, &resources.assets:86421, &resources.assets:86378, &resources.assets:86380, &resources.assets:86382, &resources.assets:86384, &resources.assets:86386, &resources.assets:86374, &resources.assets:86375, &resources.assets:86390, &resources.assets:86391, &resources.assets:86394, &resources.assets:86395, &resources.assets:86398, &resources.assets:86399, &resources.assets:86402, &resources.assets:86403, &resources.assets:86406, &resources.assets:86407, &resources.assets:86412, &resources.assets:86422, &resources.assets:86415, &resources.assets:86416, &resources.assets:86420, &resources.assets:86424, &resources.assets:86409, &resources.assets:80021, &resources.assets:80001, &resources.assets:80023, &resources.assets:80022, &resources.assets:13500, &globalgamemanagers.assets:13500, &resources.assets:86418, &resources.assets:86419, &resources.assets:86423, &resources.assets:80000, &resources.assets:86425, &resources.assets:86426]},"
         " {m_Object: &resources.assets:86481, m_Dependencies: [&resources.assets:86482, &resources.assets:86483, &resources.assets:86485, &resources.assets:86489, &resources.assets:86501, &resources.assets:86505, &resources.assets:86509, &resources.assets:86513, &resources.assets:86517, &resources.assets:86523, &resources.assets:86526, &resources.assets:86588, &resources.assets:86591, &globalgamemanagers.assets:5061, &resources.assets:86491, &resources.assets:86493, &resources.assets:86495, &resources.assets:86497, &resources.assets:86499, &resources.assets:86484, &resources.assets:86488, &resources.assets:86500, &resources.assets:86504, &resources.assets:86508, &resources.assets:86512, &resources.assets:86516, &resources.assets:86522, &resources.assets:86525, &resources.assets:86529, &resources.assets:86533, &resources.assets:86587, &resources.assets:86590, &resources.assets:86490, &resources.assets:86492, &resources.assets:86494, &resources.assets:86496, &resources.assets:86498, &resources.assets:86486, &resources.assets:86487, &resources.assets:86502, &resources.assets:86503, &resources.assets:86506, &resources.assets:86507, &resources.assets:86510, &resources.assets:86511, &resources.assets:86514, &resources.assets:86515, &resources.assets:86518, &resources.assets:86519, &resources.assets:86524, &resources.assets:86534, &resources.assets:86527, &resources.assets:86528, &resources.assets:86532, &resources.assets:86536, &resources.assets:86589, &resources.assets:86592, &resources.assets:86521, &resources.assets:80021, &resources.assets:80001, &resources.assets:80023, &resources.assets:13500, &globalgamemanagers.assets:13500, &resources.assets:86530, &resources.assets:86531, &resources.assets:86535, &resources.assets:80000, &resources.assets:86537, &resources.assets:86538]},"
         " {m_Object: &resources.assets:86593, m_Dependencies: [&resources.assets:86594, &resources.assets:86595, &resources.assets:86597, &resources.assets:86601, &resources.assets:86613, &resources.assets:86617, &resources.assets:86621, &resources.assets:86625, &resources.assets:86629, &resources.assets:86635, &resources.assets:86638, &resources.assets:86700, &resources.assets:86703, &globalgamemanagers.assets:5061, &resources.assets:86603, &resources.assets:86605, &resources.assets:86607, &resources.assets:86609, &resources.assets:86611, &resources.assets:86596, &resources.assets:86600, &resources.assets:86612, &resources.assets:86616, &resources.assets:86620, &resources.assets:86624, &resources.assets:86628, &resources.assets:86634, &resources.assets:86637, &resources.assets:86641, &resources.assets:86645, &resources.assets:86699, &resources.assets:86702, &resources.assets:86602, &resources.assets:86604, &resources.assets:86606, &resources.assets:86608, &resources.assets:86610, &resources.assets:86598, &resources.assets:86599, &resources.assets:86614, &resources.assets:86615, &resources.assets:86618, &resources.assets:86619, &resources.assets:86622, &resources.assets:86623, &resources.assets:86626, &resources.assets:86627, &resources.assets:86630, &resources.assets:86631, &resources.assets:86636, &resources.assets:86646, &resources.assets:86639, &resources.assets:86640, &resources.assets:86644, &resources.assets:86648, &resources.assets:86701, &resources.assets:86704, &resources.assets:86633, &resources.assets:80021, &resources.assets:80001, &resources.assets:80023, &resources.assets:13500, &globalgamemanagers.assets:13500, &resources.assets:86642, &resources.assets:86643, &resources.assets:86647, &resources.assets:80000, &resources.assets:86649, &resources.assets:86650]},"
         " {m_Object: &resources.assets:86705, m_Dependencies: [&resources.assets:86706, &resources.assets:86707, &resources.assets:86709, &resources.assets:86713, &resources.assets:86725, &resources.assets:86729, &resources.assets:86756, &resources.assets:86760, &resources.assets:86763, &globalgamemanagers.assets:5061, &resources.assets:86715, &resources.assets:86717, &resources.assets:86719, &resources.assets:86708, &resources.assets:86712, &resources.assets:86724, &resources.assets:86728, &resources.assets:86755, &resources.assets:86759, &resources.assets:86762, &resources.assets:86767, &resources.assets:86714, &resources.assets:86716, &resources.assets:86718, &resources.assets:86710, &resources.assets:86711, &resources.assets:86726, &resources.assets:86727, &resources.assets:86730, &resources.assets:86731, &resources.assets:86757, &resources.assets:86758, &resources.assets:86761, &resources.assets:86764, &resources.assets:86768, &resources.assets:86765, &resources.assets:86766, &resources.assets:86770, &resources.assets:86745, &resources.assets:80021, &resources.assets:80001, &resources.assets:80023, &resources.assets:13501, &globalgamemanagers.assets:13501, &resources.assets:86769, &resources.assets:80000, &resources.assets:86771, &resources.assets:86772]},"
         " {m_Object: &resources.assets:86773, m_Dependencies: [&resources.assets:86774, &resources.assets:86775, &resources.assets:86777, &resources.assets:86781, &resources.assets:86793, &resources.assets:86797, &resources.assets:86824, &resources.assets:86828, &resources.assets:86831, &globalgamemanagers.assets:5061, &resources.assets:86783, &resources.assets:86785, &resources.assets:86787, &resources.assets:86776, &resources.assets:86780, &resources.assets:86792, &resources.assets:86796, &resources.assets:86823, &resources.assets:86827, &resources.assets:86830, &resources.assets:86835, &resources.assets:86782, &resources.assets:86784, &resources.assets:86786, &resources.assets:86778, &resources.assets:86779, &resources.assets:86794, &resources.assets:86795, &resources.assets:86798, &resources.assets:86799, &resources.assets:86825, &resources.assets:86826, &resources.assets:86829, &resources.assets:86832, &resources.assets:86836, &resources.assets:86833, &resources.assets:86834, &resources.assets:86838, &resources.assets:86813, &resources.assets:80021, &resources.assets:80001, &resources.assets:80023, &resources.assets:13501, &globalgamemanagers.assets:13501, &resources.assets:86837, &resources.assets:80000, &resources.assets:86839, &resources.assets:86840]},"
         " {m_Object: &resources.assets:86841, m_Dependencies: [&resources.assets:86842, &resources.assets:86843, &resources.assets:86845, &resources.assets:86849, &resources.assets:86857, &resources.assets:86865, &resources.assets:86892, &resources.assets:86896, &resources.assets:86899, &globalgamemanagers.assets:5061, &resources.assets:86851, &resources.assets:86853, &resources.assets:86855, &resources.assets:86859, &resources.assets:86861, &resources.assets:86863, &resources.assets:86844, &resources.assets:86848, &resources.assets:86856, &resources.assets:86864, &resources.assets:86891, &resources.assets:86895, &resources.assets:86898, &resources.assets:86903, &resources.assets:86850, &resources.assets:86852, &resources.assets:86854, &resources.assets:86858, &resources.assets:86860, &resources.assets:86862, &resources.assets:86846, &resources.assets:86847, &resources.assets:86866, &resources.assets:86867, &resources.assets:86893, &resources.assets:86894, &resources.assets:86897, &resources.assets:86900, &resources.assets:86904, &resources.assets:86901, &resources.assets:86902, &resources.assets:86906, &resources.assets:86881, &resources.assets:80021, &resources.assets:80001, &resources.assets:80023, &resources.assets:13502, &globalgamemanagers.assets:13502, &resources.assets:86905, &resources.assets:80000, &resources.assets:86907, &resources.assets:86908]},"
         " {m_Object: &resources.assets:86909, m_Dependencies: [&resources.assets:86910, &resources.assets:86911, &resources.assets:86913, &resources.assets:86917, &resources.assets:86925, &resources.assets:86933, &resources.assets:86937, &resources.assets:86940, &resources.assets:86960, &globalgamemanagers.assets:5061, &resources.assets:86919, &resources.assets:86921, &resources.assets:86923, &resources.assets:86927, &resources.assets:86929, &resources.assets:86931, &resources.assets:86912, &resources.assets:86916, &resources.assets:86924, &resources.assets:86932, &resources.assets:86936, &resources.assets:86939, &resources.assets:86944, &resources.assets:86948, &resources.assets:86952, &resources.assets:86956, &resources.assets:86959, &resources.assets:86962, &resources.assets:86918, &resources.assets:86920, &resources.assets:86922, &resources.assets:86926, &resources.assets:86928, &resources.assets:86930, &resources.assets:86914, &resources.assets:86915, &resources.assets:86934, &resources.assets:86935, &resources.assets:86938, &resources.assets:86943, &resources.assets:86947, &resources.assets:86951, &resources.assets:86955, &resources.assets:86961, &resources.assets:86969, &resources.assets:80021, &resources.assets:80001, &resources.assets:80023, &globalgamemanagers.assets:5063, &resources.assets:86945, &resources.assets:86946, &resources.assets:86949, &resources.assets:86950, &resources.assets:86953, &resources.assets:86954, &resources.assets:86957, &resources.assets:86958, &resources.assets:86963, &resources.assets:86964, &resources.assets:80000, &resources.assets:80005, &resources.assets:80009, &resources.assets:80013, &resources.assets:80017, &resources.assets:80022]},"
         " {m_Object: &resources.assets:86970, m_Dependencies: [&resources.assets:86971, &resources.assets:86972, &resources.assets:86974, &resources.assets:86978, &resources.assets:86990, &globalgamemanagers.assets:5061, &resources.assets:86980, &resources.assets:86982, &resources.assets:86984, &resources.assets:86986, &resources.assets:86973, &resources.assets:86977, &resources.assets:86989, &resources.assets:86979, &resources.assets:86981, &resources.assets:86983, &resources.assets:86985, &resources.assets:86975, &resources.assets:86976, &resources.assets:86991, &resources.assets:86992, &resources.assets:87010, &resources.assets:80021, &resources.assets:80001, &resources.assets:80023, &resources.assets:80000]},"
         " {m_Object: &resources.assets:87011, m_Dependencies: [&resources.assets:87012, &resources.assets:87013, &resources.assets:87015, &resources.assets:87019, &resources.assets:87031, &globalgamemanagers.assets:5061, &resources.assets:87021, &resources.assets:87023, &resources.assets:87025, &resources.assets:87027, &resources.assets:87014, &resources.assets:87018, &resources.assets:87030, &resources.assets:87020, &resources.assets:87022, &resources.assets:87024, &resources.assets:87026, &resources.assets:87016, &resources.assets:87017, &resources.assets:87032, &resources.assets:87033, &resources.assets:87051, &resources.assets:80021, &resources.assets:80001, &resources.assets:80023, &resources.assets:80000]},"
         " {m_Object: &resources.assets:87052, m_Dependencies: [&resources.assets:87053, &resources.assets:87054, &resources.assets:87056, &resources.assets:87060, &resources.assets:87072, &resources.assets:87076, &resources.assets:87080, &resources.assets:87084, &resources.assets:87088, &resources.assets:87094, &resources.assets:87097, &resources.assets:87122, &resources.assets:87148, &globalgamemanagers.assets:5061, &resources.assets:87062, &resources.assets:87064, &resources.assets:87066, &resources.assets:87068, &resources.assets:87070, &resources.assets:87055, &resources.assets:87059, &resources.assets:87071, &resources.assets:87075, &resources.assets:87079, &resources.assets:87083, &resources.assets:87087, &resources.assets:87093, &resources.assets:87096, &resources.assets:87100, &resources.assets:87104, &resources.assets:87121, &resources.assets:87126, &resources.assets:87147, &resources.assets:87151, &resources.assets:87155, &resources.assets:87061, &resources.assets:87063, &resources.assets:87065, &resources.assets:87067, &resources.assets:87069, &resources.assets:87057, &resources.assets:87058, &resources.assets:87073, &resources.assets:87074, &resources.assets:87077, &resources.assets:87078, &resources.assets:87081, &resources.assets:87082, &resources.assets:87085, &resources.assets:87086, &resources.assets:87089, &resources.assets:87090, &resources.assets:87095, &resources.assets:87105, &resources.assets:87098, &resources.assets:87099, &resources.assets:87103, &resources.assets:87107, &resources.assets:87123, &resources.assets:87124, &resources.assets:87125, &resources.assets:87129, &resources.assets:87133, &resources.assets:87149, &resources.assets:87150, &resources.assets:87154, &resources.assets:87092, &resources.assets:80025, &resources.assets:80001, &resources.assets:80007, &resources.assets:13500, &globalgamemanagers.assets:13500, &resources.assets:87101, &resources.assets:87102, &resources.assets:87106, &globalgamemanagers.assets:17503, &resources.assets:17510, &resources.assets:87127, &resources.assets:87128, &resources.assets:87132, &resources.assets:87135, &globalgamemanagers.assets:20500, &resources.assets:87152, &resources.assets:87153, &resources.assets:87156, &resources.assets:87157, &resources.assets:80000, &resources.assets:87108, &resources.assets:87109, &resources.assets:17511, &resources.assets:87130, &resources.assets:87131, &resources.assets:87134, &resources.assets:20501, &resources.assets:20503, &resources.assets:87136, &resources.assets:87137]},"
         " {m_Object: &resources.assets:87164, m_Dependencies: [&resources.assets:87165, &resources.assets:87166, &resources.assets:87168, &resources.assets:87172, &resources.assets:87184, &resources.assets:87188, &resources.assets:87192, &resources.assets:87196, &resources.assets:87200, &resources.assets:87206, &resources.assets:87209, &resources.assets:87271, &resources.assets:87274, &globalgamemanagers.assets:5061, &resources.assets:87174, &resources.assets:87176, &resources.assets:87178, &resources.assets:87180, &resources.assets:87182, &resources.assets:87167, &resources.assets:87171, &resources.assets:87183, &resources.assets:87187, &resources.assets:87191, &resources.assets:87195, &resources.assets:87199, &resources.assets:87205, &resources.assets:87208, &resources.assets:87212, &resources.assets:87216, &resources.assets:87270, &resources.assets:87273, &resources.assets:87173, &resources.assets:87175, &resources.assets:87177, &resources.assets:87179, &resources.assets:87181, &resources.assets:87169, &resources.assets:87170, &resources.assets:87185, &resources.assets:87186, &resources.assets:87189, &resources.assets:87190, &resources.assets:87193, &resources.assets:87194, &resources.assets:87197, &resources.assets:87198, &resources.assets:87201, &resources.assets:87202, &resources.assets:87207, &resources.assets:87217, &resources.assets:87210, &resources.assets:87211, &resources.assets:87215, &resources.assets:87219, &resources.assets:87272, &resources.assets:87275, &resources.assets:87204, &resources.assets:80025, &resources.assets:80001, &resources.assets:80007, &resources.assets:13500, &globalgamemanagers.assets:13500, &resources.assets:87213, &resources.assets:87214, &resources.assets:87218, &resources.assets:80000, &resources.assets:87220, &resources.assets:87221]},"
         " {m_Object: &resources.assets:87276, m_Dependencies: [&resources.assets:87277, &resources.assets:87278, &resources.assets:87280, &resources.assets:87284, &resources.assets:87296, &resources.assets:87300, &resources.assets:87304, &resources.assets:87308, &resources.assets:87312, &resources.assets:87318, &resources.assets:87321, &resources.assets:87335, &resources.assets:87363, &resources.assets:87366, &resources.assets:87369, &globalgamemanagers.assets:5061, &resources.assets:87286, &resources.assets:87288, &resources.assets:87290, &resources.assets:87292, &resources.assets:87294, &resources.assets:87364, &resources.assets:87279, &resources.assets:87283, &resources.assets:87295, &resources.assets:87299, &resources.assets:87303, &resources.assets:87307, &resources.assets:87311, &resources.assets:87317, &resources.assets:87320, &resources.assets:87324, &resources.assets:87328, &resources.assets:87334, &resources.assets:87338, &resources.assets:87342, &resources.assets:87362, &resources.assets:87365, &resources.assets:87368, &resources.assets:87285, &resources.assets:87287, &resources.assets:87289, &resources.assets:87291, &resources.assets:87293, &globalgamemanagers.assets:5050, &resources.assets:87367, &resources.assets:87281, &resources.assets:87282, &resources.assets:87297, &resources.assets:87298, &resources.assets:87301, &resources.assets:87302, &resources.assets:87305, &resources.assets:87306, &resources.assets:87309, &resources.assets:87310, &resources.assets:87313, &resources.assets:87314, &resources.assets:87319, &resources.assets:87329, &resources.assets:87322, &resources.assets:87323, &resources.assets:87327, &resources.assets:87331, &resources.assets:87336, &resources.assets:87337, &resources.assets:87341, &resources.assets:87370, &resources.assets:87316, &resources.assets:80025, &resources.assets:80001, &resources.assets:80007, &resources.assets:13500, &globalgamemanagers.assets:13500, &resources.assets:87325, &resources.assets:87326, &resources.assets:87330, &globalgamemanagers.assets:13503, &resources.assets:87339, &resources.assets:87343, &resources.assets:87340, &resources.assets:87344, &resources.assets:80000, &resources.assets:87332, &resources.assets:87333, &resources.assets:3610, &resources.assets:3601, &resources.assets:3605]},"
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
         " {m_Object: &resources.assets:18000, m_Dependencies: [&resources.assets:18001, &resources.assets:18002, &resources.assets:38500, &resources.assets:18004, &resources.assets:18007, &resources.assets:18010, &resources.assets:18014, &resources.assets:18018, &resources.assets:18021, &resources.assets:18024, &resources.assets:18027, &resources.assets:18030, &resources.assets:38502, &resources.assets:38505, &resources.assets:38508, &resources.assets:38511, &resources.assets:38514, &resources.assets:38517, &resources.assets:38520, &resources.assets:38524, &resources.assets:38528, &resources.assets:38532, &resources.assets:38535, &resources.assets:38538, &resources.assets:38541, &resources.assets:38545, &resources.assets:38549, &resources.assets:38553, &globalgamemanagers.assets:8005, &resources.assets:38503, &resources.assets:38504, &resources.assets:38507, &resources.assets:38510, &resources.assets:38518, &resources.assets:38525, &resources.assets:38533, &resources.assets:38536, &resources.assets:38539, &resources.assets:38529, &resources.assets:18019, &resources.assets:38521, &resources.assets:38515, &globalgamemanagers.assets:33005, &resources.assets:38552, &resources.assets:18003, &resources.assets:18006, &resources.assets:18009, &resources.assets:18013, &resources.assets:18017, &resources.assets:18020, &resources.assets:18023, &resources.assets:18026, &resources.assets:18029, &resources.assets:18032, &resources.assets:38501, &resources.assets:38513, &resources.assets:38516, &resources.assets:38519, &resources.assets:38523, &resources.assets:38527, &resources.assets:38531, &resources.assets:38534, &resources.assets:38537, &resources.assets:38540, &resources.assets:38544, &resources.assets:38548, &globalgamemanagers.assets:3862, &resources.assets:5504, &resources.assets:38506, &resources.assets:38509, &resources.assets:38512, &globalgamemanagers.assets:3865, &resources.assets:5505, &resources.assets:38554, &resources.assets:18005, &resources.assets:18008, &resources.assets:18011, &resources.assets:18012, &resources.assets:18015, &resources.assets:18016, &resources.assets:18022, &resources.assets:18025, &resources.assets:18028, &resources.assets:18031, &resources.assets:18034, &resources.assets:38542, &resources.assets:38543, &resources.assets:38546, &resources.assets:38547, &resources.assets:38550, &resources.assets:5502, &globalgamemanagers.assets:3861, &resources.assets:5501, &globalgamemanagers.assets:3864, &globalgamemanagers.assets:14000, &resources.assets:18033, &resources.assets:5503, &globalgamemanagers.assets:3800, &resources.assets:5500, &resources.assets:18035, &resources.assets:18036, &resources.assets:18037, &globalgamemanagers.assets:7518]},"
         " {m_Object: &resources.assets:18038, m_Dependencies: [&resources.assets:18039, &resources.assets:18040, &resources.assets:18042, &resources.assets:18045, &resources.assets:18048, &resources.assets:18052, &resources.assets:18056, &resources.assets:18059, &resources.assets:18062, &resources.assets:18065, &resources.assets:18068, &globalgamemanagers.assets:8006, &resources.assets:18063, &resources.assets:18041, &resources.assets:18044, &resources.assets:18047, &resources.assets:18051, &resources.assets:18055, &resources.assets:18058, &resources.assets:18061, &resources.assets:18064, &resources.assets:18067, &resources.assets:18070, &globalgamemanagers.assets:3865, &resources.assets:5505, &resources.assets:18043, &resources.assets:18046, &resources.assets:18049, &resources.assets:18050, &resources.assets:18053, &resources.assets:18054, &resources.assets:18057, &resources.assets:18060, &resources.assets:18066, &resources.assets:18069, &resources.assets:18072, &resources.assets:5502, &globalgamemanagers.assets:3864, &resources.assets:5504, &globalgamemanagers.assets:3862, &globalgamemanagers.assets:14000, &resources.assets:18071, &resources.assets:5503, &globalgamemanagers.assets:3861, &resources.assets:5501, &resources.assets:18073, &resources.assets:18074, &resources.assets:18075, &globalgamemanagers.assets:3800, &resources.assets:5500, &globalgamemanagers.assets:7518]},"
         " {m_Object: &resources.assets:18084, m_Dependencies: [&resources.assets:18085, &resources.assets:18086, &resources.assets:18088, &resources.assets:18091, &resources.assets:18094, &resources.assets:18098, &resources.assets:18102, &resources.assets:18106, &resources.assets:18109, &resources.assets:18112, &resources.assets:18115, &resources.assets:18118, &resources.assets:18121, &resources.assets:18124, &globalgamemanagers.assets:18002, &resources.assets:18127, &resources.assets:18132, &resources.assets:18119, &resources.assets:18122, &resources.assets:18116, &resources.assets:18113, &resources.assets:18087, &resources.assets:18090, &resources.assets:18093, &resources.assets:18097, &resources.assets:18101, &resources.assets:18105, &resources.assets:18108, &resources.assets:18111, &resources.assets:18114, &resources.assets:18117, &resources.assets:18120, &resources.assets:18123, &resources.assets:18126, &resources.assets:18128, &resources.assets:18129, &resources.assets:18130, &resources.assets:18131, &resources.assets:18133, &resources.assets:18134, &resources.assets:18135, &resources.assets:18136, &globalgamemanagers.assets:11501, &resources.assets:5505, &globalgamemanagers.assets:3862, &resources.assets:5504, &resources.assets:18089, &resources.assets:18092, &resources.assets:18095, &resources.assets:18096, &resources.assets:18099, &resources.assets:18100, &resources.assets:18103, &resources.assets:18104, &resources.assets:18107, &resources.assets:18110, &resources.assets:18125, &globalgamemanagers.assets:7518, &resources.assets:5502, &globalgamemanagers.assets:3864, &globalgamemanagers.assets:3861, &resources.assets:5501, &globalgamemanagers.assets:14000, &resources.assets:5503, &globalgamemanagers.assets:3800, &resources.assets:5500]},"
         " {m_Object: &resources.assets:24500, m_Dependencies: [&resources.assets:24501, &resources.assets:24502, &resources.assets:24504, &resources.assets:24507, &resources.assets:24510, &resources.assets:24514, &resources.assets:24518, &resources.assets:24522, &resources.assets:24526, &resources.assets:24529, &resources.assets:24533, &resources.assets:24537, &resources.assets:24541, &resources.assets:24544, &resources.assets:24547, &resources.assets:24550, &resources.assets:24553, &globalgamemanagers.assets:8007, &resources.assets:24551, &resources.assets:24556, &resources.assets:24561, &resources.assets:24566, &resources.assets:24545, &resources.assets:24548, &resources.assets:24538, &resources.assets:24530, &resources.assets:24534, &resources.assets:24542, &resources.assets:24503, &resources.assets:24506, &resources.assets:24509, &resources.assets:24513, &resources.assets:24517, &resources.assets:24521, &resources.assets:24525, &resources.assets:24528, &resources.assets:24532, &resources.assets:24536, &resources.assets:24540, &resources.assets:24543, &resources.assets:24546, &resources.assets:24549, &resources.assets:24552, &resources.assets:24555, &globalgamemanagers.assets:3862, &resources.assets:5504, &resources.assets:24557, &resources.assets:24558, &resources.assets:24559, &resources.assets:24560, &resources.assets:24562, &resources.assets:24563, &resources.assets:24564, &resources.assets:24565, &resources.assets:24567, &resources.assets:24568, &resources.assets:24569, &resources.assets:24570, &globalgamemanagers.assets:3865, &resources.assets:5505, &resources.assets:24505, &resources.assets:24508, &resources.assets:24511, &resources.assets:24512, &resources.assets:24515, &resources.assets:24516, &resources.assets:24519, &resources.assets:24520, &resources.assets:24523, &resources.assets:24527, &resources.assets:24554, &resources.assets:5502, &globalgamemanagers.assets:3861, &resources.assets:5501, &globalgamemanagers.assets:7518, &globalgamemanagers.assets:3864, &globalgamemanagers.assets:14000, &resources.assets:5503, &globalgamemanagers.assets:3800, &resources.assets:5500]},"
         " {m_Object: &resources.assets:34075, m_Dependencies: [&resources.assets:34076, &resources.assets:34077, &resources.assets:34079, &resources.assets:34082, &resources.assets:34085, &resources.assets:34088, &resources.assets:34091, &globalgamemanagers.assets:7504, &resources.assets:34089, &resources.assets:34092, &resources.assets:34083, &resources.assets:34086, &resources.assets:34078, &resources.assets:34081, &resources.assets:34084, &resources.assets:34087, &resources.assets:34090, &globalgamemanagers.assets:3862, &resources.assets:5504, &globalgamemanagers.assets:3865, &resources.assets:5505, &resources.assets:34080, &resources.assets:5502, &globalgamemanagers.assets:3861, &resources.assets:5501, &globalgamemanagers.assets:3864, &resources.assets:5503, &globalgamemanagers.assets:3800, &resources.assets:5500]},"
         " {m_Object: &resources.assets:34133, m_Dependencies: [&resources.assets:34134, &resources.assets:34135, &resources.assets:34136, &resources.assets:34137, &resources.assets:34139, &resources.assets:34142, &resources.assets:34146, &resources.assets:34150, &resources.assets:34153, &resources.assets:34157, &resources.assets:34160, &globalgamemanagers.assets:33005, &resources.assets:34156, &globalgamemanagers.assets:7518, &globalgamemanagers.assets:34003, &resources.assets:34163, &resources.assets:34174, &resources.assets:34138, &resources.assets:34141, &resources.assets:34145, &resources.assets:34149, &resources.assets:34152, &resources.assets:34159, &resources.assets:34162, &resources.assets:34158, &resources.assets:34164, &resources.assets:34165, &resources.assets:34166, &resources.assets:34175, &resources.assets:34176, &resources.assets:34177, &resources.assets:34140, &resources.assets:34143, &resources.assets:34144, &resources.assets:34147, &resources.assets:34148, &resources.assets:34151, &resources.assets:34154, &resources.assets:34155, &resources.assets:34161, &globalgamemanagers.assets:3862, &resources.assets:5504, &resources.assets:34168, &resources.assets:34171, &resources.assets:34179, &resources.assets:34182, &globalgamemanagers.assets:3865, &resources.assets:5505, &globalgamemanagers.assets:14000, &resources.assets:5502, &globalgamemanagers.assets:3861, &resources.assets:5501, &resources.assets:34167, &resources.assets:34170, &resources.assets:34178, &resources.assets:34181, &globalgamemanagers.assets:3864, &resources.assets:5503, &globalgamemanagers.assets:3800, &resources.assets:5500, &resources.assets:34169, &resources.assets:34172, &resources.assets:34173, &resources.assets:34180, &resources.assets:34183, &resources.assets:34184]},"
         " {m_Object: &resources.assets:34185, m_Dependencies: [&resources.assets:34186, &resources.assets:34187, &resources.assets:34189, &resources.assets:34192, &resources.assets:34229, &resources.assets:34240, &resources.assets:34251, &globalgamemanagers.assets:34004, &resources.assets:34197, &resources.assets:34250, &resources.assets:34188, &resources.assets:34191, &resources.assets:34196, &resources.assets:34228, &resources.assets:34233, &resources.assets:34236, &resources.assets:34239, &resources.assets:34244, &resources.assets:34247, &resources.assets:34253, &resources.assets:34256, &resources.assets:34260, &resources.assets:34195, &globalgamemanagers.assets:34007, &resources.assets:34198, &resources.assets:34190, &resources.assets:34193, &resources.assets:34194, &resources.assets:34199, &resources.assets:34209, &resources.assets:34219, &resources.assets:34230, &resources.assets:34231, &resources.assets:34232, &resources.assets:34235, &resources.assets:34241, &resources.assets:34242, &resources.assets:34243, &resources.assets:34246, &resources.assets:34252, &resources.assets:34255, &resources.assets:34259, &resources.assets:34264, &resources.assets:34267, &resources.assets:34200, &globalgamemanagers.assets:3862, &resources.assets:5504, &globalgamemanagers.assets:3860, &globalgamemanagers.assets:34009, &resources.assets:34202, &resources.assets:34205, &resources.assets:34208, &resources.assets:34212, &resources.assets:34215, &resources.assets:34218, &resources.assets:34222, &resources.assets:34225, &globalgamemanagers.assets:7518, &resources.assets:34234, &resources.assets:34237, &resources.assets:34238, &resources.assets:34245, &resources.assets:34248, &resources.assets:34249, &resources.assets:34254, &resources.assets:34257, &resources.assets:34258, &resources.assets:34261, &resources.assets:34262, &resources.assets:34263, &resources.assets:34266, &globalgamemanagers.assets:34006, &resources.assets:34206, &resources.assets:5502, &globalgamemanagers.assets:3861, &resources.assets:5501, &resources.assets:34201, &resources.assets:34204, &resources.assets:34210, &resources.assets:34211, &resources.assets:34214, &resources.assets:34220, &resources.assets:34221, &resources.assets:34224, &globalgamemanagers.assets:3865, &resources.assets:5505, &globalgamemanagers.assets:14000, &resources.assets:34265, &resources.assets:34268, &resources.assets:34269, &resources.assets:5503, &globalgamemanagers.assets:3800, &resources.assets:5500, &resources.assets:34203, &resources.assets:34207, &resources.assets:34216, &resources.assets:34213, &resources.assets:34217, &resources.assets:34226, &resources.assets:34223, &resources.assets:34227, &globalgamemanagers.assets:3864]}]\n"},
        {"globalgamemanagers.assets",
         "object PreloadData 1\n  m_Assets: [&3250, &3800, &3801, &3802, &3803, &3804, &3805,"
         " &39300, &\"orvex default resources\":62, &\"orvex default resources\":64,"
         " &\"orvex default resources\":65, &\"orvex default resources\":66,"
         " &\"orvex default resources\":102, &\"orvex default resources\":105,"
         " &\"orvex default resources\":10770, &\"orvex default resources\":10771,"
         " &\"orvex default resources\":10772, &\"orvex default resources\":10780,"
         " &\"orvex default resources\":10781, &\"orvex default resources\":10782,"
         " &sharedassets0.assets:3, &2, &2900, &3000, &3300, &3301, &3302, &3700, &3303, &3304,"
         " &3305, &3306, &4000, &4100, &3860, &3861, &3862, &3863, &3864, &3865, &3900, &3901,"
         " &3902, &5050, &5051, &5052, &5053, &5054, &5060, &5061, &5062, &5063, &5064, &5130,"
         " &5131, &5132, &5100, &5101, &5200, &5201, &5202, &5203, &6000, &6001, &6002, &6003,"
         " &6004, &6005, &6006, &6007, &6008, &6009, &6010, &6011, &6012, &6013, &6014, &6015,"
         " &6016, &6017, &6018, &6019, &6020, &6021, &6022, &11500, &11501, &7500, &7501, &7502,"
         " &7503, &7504, &7505, &7506, &7507, &7508, &7509, &7510, &7511, &7512, &7513, &7514,"
         " &7515, &7516, &7517, &7518, &7519, &7000, &8500, &8502, &8503, &8504, &8505, &8001,"
         " &8002, &8003, &8004, &8005, &8006, &8007, &8008, &8009, &8010, &18001, &18002, &9500,"
         " &11000, &11001, &11002, &11003, &11005, &11006, &11007, &13500, &13501, &13502, &13503,"
         " &20500, &17500, &17501, &17502, &17503, &37500, &14000, &23500, &23501, &23000, &36000,"
         " &31000, &33000, &33001, &33002, &33003, &33004, &33005, &34000, &34001, &34002, &34003,"
         " &34004, &34005, &34006, &34007, &34009, &37000, &37100, &37101, &37102, &38000, &39000,"
         " &39001, &39301, &39302, &39303, &39700, &39701, &39600, &39800, &40100, &40101,"
         " &40300, &\"orvex default resources\":10773, &\"orvex default resources\":10774,"
         " &\"orvex default resources\":10775]\n"},
        {"sharedassets0.assets",
         "object PreloadData 1\n  m_Assets: [&globalgamemanagers.assets:2, &4, &7, &5, &8,"
         " &globalgamemanagers.assets:2900, &globalgamemanagers.assets:3000, &10, &6,"
         " &resources.assets:3610, &3, &globalgamemanagers.assets:4000,"
         " &globalgamemanagers.assets:4100, &4101, &globalgamemanagers.assets:3800,"
         " &globalgamemanagers.assets:3861, &globalgamemanagers.assets:3864,"
         " &globalgamemanagers.assets:3860, &globalgamemanagers.assets:3863,"
         " &globalgamemanagers.assets:3862, &globalgamemanagers.assets:3865,"
         " &globalgamemanagers.assets:3900, &globalgamemanagers.assets:3901,"
         " &globalgamemanagers.assets:3902, &globalgamemanagers.assets:3700, &2, &9,"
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

TEST_F(BundleReadBack, AStreamedTextureKeepsItsPixelsInAFileOfItsOwnThatItNames)
{
    const TestContent content;
    content.Write("spot.texture", "radial 2 streamed\n");
    content.Write("plain.texture", "falloff 2\n");
    content.Write("things.objects", "object Texture2D 1 from \"spot.texture\"\n"
                                    "object Texture2D 2 from \"plain.texture\"\n");
    const ToolRun build = content.Build(data.Path());
    ASSERT_EQ(build.status, 0) << build.errors;

    EXPECT_EQ(ReadWholeFile(data / "spot.resS"), std::string("\xff\xff\xff\x4b\xff\xff\xff\x4b"
                                                            "\xff\xff\xff\x4b\xff\xff\xff\x4b",
                                                            16));
    EXPECT_FALSE(std::filesystem::exists(data / "plain.resS"));
    BuildMessages messages;
    FileDescription expected;
    expected.name = "things";
    ParseDescriptionText("object Texture2D 1\n  m_Width: 2\n  m_Height: 2\n  m_CompleteImageSize: 16\n"
                         "  \"image data\": \"\"\n"
                         "  m_StreamData: {offset: 0, size: 16, path: \"spot.resS\"}\n"
                         "object Texture2D 2\n  m_Width: 2\n  \"image data\": \"\\xff\\xff\\xff\\xbf\\xff\\xff\\xff\\x40\"\n"
                         "  m_StreamData: {offset: 0, size: 0, path: \"\"}\n",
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

TEST_F(BundleReadBack, APackageAndAGraphsBakedOutputImportAsTheKitComputesThem)
{
    const std::string package = "graph Checks\n"
                                "  input 1 $outputsize int2 2 1\n"
                                "  output 2 diffuse\n"
                                "    checker 2 1 1 1 1 0 0 0 1\n"
                                "    gradient vertical 0.5 0.5 0.5 1 1 1 1 1\n"
                                "end\n";
    const TestContent content;
    content.Write("tiles.tkg", package);
    content.Write("things.objects", "object SubstanceArchive 1 from \"tiles.tkg\"\n"
                                    "object ProceduralTexture 2 from \"tiles.tkg:Checks\"\n"
                                    "  m_Mipmaps: 1\n");
    const ToolRun build = content.Build(data.Path());
    ASSERT_EQ(build.status, 0) << build.errors;

    StoredFile file = Open(data.Path() + "/things");
    ASSERT_NE(file, nullptr);
    FieldData archive;
    ASSERT_TRUE(Decode(*file, 1, archive));
    EXPECT_EQ(StoredByteArray(archive, "m_PackageData"), std::vector<uint8_t>(package.begin(), package.end()));
    texkit::GraphRenderRequest request;
    request.graph = "Checks";
    request.mipmaps = true;
    texkit::GraphRenderResult expected;
    std::string error;
    ASSERT_TRUE(texkit::RenderGraph(package, request, expected, error)) << error;
    EXPECT_EQ(expected.pixels.size(), (8u + 2u + 1u) * 4u);
    FieldData texture;
    ASSERT_TRUE(Decode(*file, 2, texture));
    EXPECT_EQ(StoredByteArray(texture, "m_BakedData"), expected.pixels);

    content.Write("bad.tkg", "graph A\n  output 1 o\nend\n");
    content.Write("things.objects", "object ProceduralTexture 2 from \"bad.tkg:A\"\n"
                                    "object ProceduralTexture 3 from \"tiles.tkg:Nothing\"\n");
    const ToolRun refused = content.Build(data.Path());
    EXPECT_EQ(refused.status, 1);
    EXPECT_THAT(refused.errors, ::testing::HasSubstr("bad.tkg:3: output \"o\" has no layer"));
    EXPECT_THAT(refused.errors, ::testing::HasSubstr("tiles.tkg:0: no graph \"Nothing\""));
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
