/*
 * Checks how a quality level is chosen, stored, restored, brought into range and applied to
 * textures and the screen. Many tests fill a QualitySettings, write it to bytes and load them into
 * a new object, where AwakeFromLoad lets the player's stored preference override the level in the
 * record. The structs for earlier versions write the field names and version numbers of their
 * time, and SafeReadOlderRecord turns them into current settings. The preference, the texture
 * settings and the screen manager are shared by the whole process, so the order of changes and
 * checks matters.
 */
#include "Runtime/PlatformEntry/PlayerPrefs.h"
#include "Runtime/PlatformEntry/ScreenManager.h"
#include "Runtime/Textures/Texture.h"
#include "Runtime/Player/PlayerClassList.h"
#include "Runtime/Player/QualitySettings.h"
#include "Runtime/Serialize/ObjectMemoryCopy.h"
#include "tests/support/ObjectTablesFixture.h"
#include "tests/support/OlderRecordRead.h"
#include "platform/foundation/UserDefaults.h"
#include "tests/support/ProgramHome.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
// The preferences store is opened once per process: the program's one
// temporary home holds it, and each test starts without the quality key.
class Quality : public ObjectTablesFixture
{
protected:
    void RegisterTestClasses() override { RegisterPlayerClasses(); }
    void SetUp() override
    {
        ObjectTablesFixture::SetUp();
        // A search backwards from position 0 can match only at the very start, so a result of 0
        // means that the store lies inside the temporary home. This is asserted before the key is
        // deleted, so that no other store is changed.
        ASSERT_EQ(foundation::UserDefaults::Standard().GetPath().rfind(ProgramHome(), 0), 0u);
        PlayerPrefs::DeleteKey("OrvexGraphicsQuality");
    }

    // A manager as a load leaves it: the stored record, awoken (loading runs
    // no separate consistency pass).
    QualitySettings* Load(const dynamic_array<uint8_t>& stored)
    {
        QualitySettings* loaded = Make<QualitySettings>();
        ReadObjectFromVector(*loaded, stored);
        loaded->AwakeFromLoad(kDidLoadFromDisk);
        return loaded;
    }
};

TEST_F(Quality, AChosenLevelIsClampedStoredAndRestoredByTheNextLoad)
{
    QualitySettings* settings = Make<QualitySettings>();
    settings->Reset();
    // The stored bytes are to say level 0, so that they disagree with the preference written
    // further down.
    settings->SetCurrentIndex(0, false);
    dynamic_array<uint8_t> stored(kMemTempAlloc);
    WriteObjectToVector(*settings, stored);

    // There are six levels, so index 9 is clamped to 5, and it is the clamped index that is kept
    // as the preference.
    settings->SetCurrentIndex(9, false);
    EXPECT_EQ(settings->GetQualityLevel(), 5);
    EXPECT_EQ(PlayerPrefs::GetInt("OrvexGraphicsQuality", -7), 5);
    // The stored record says level 0; the preference wins.
    EXPECT_EQ(Load(stored)->GetQualityLevel(), 5);

    // The preference is clamped again on loading, since it may hold any number: -3 gives level 0
    // and 40 gives level 5.
    const struct
    {
        int32_t preference, restored;
    } cases[] = {{-3, 0}, {2, 2}, {40, 5}};
    for (const auto& c : cases)
    {
        PlayerPrefs::SetInt("OrvexGraphicsQuality", c.preference);
        EXPECT_EQ(Load(stored)->GetQualityLevel(), c.restored) << c.preference;
    }
    settings->SetCurrentIndex(-1, false);
    EXPECT_EQ(settings->GetQualityLevel(), 0);
}

TEST_F(Quality, ALoadWithoutAPreferenceKeepsTheStoredLevel)
{
    QualitySettings* settings = Make<QualitySettings>();
    settings->Reset();
    EXPECT_EQ(settings->GetQualityLevel(), 5);
    EXPECT_STREQ(settings->GetLevels()[3].name.c_str(), "Good");
    dynamic_array<uint8_t> stored(kMemTempAlloc);
    WriteObjectToVector(*settings, stored);
    // The set-up has deleted the preference, so the 5 found after this load can only come from the
    // record.
    const QualitySettings* loaded = Load(stored);
    EXPECT_EQ(loaded->GetQualityLevel(), 5);
    ASSERT_EQ(loaded->GetLevels().size(), 6u);
    EXPECT_EQ(loaded->GetCurrent().particleRaycastBudget, 4096);
    EXPECT_EQ(loaded->GetLevels()[2].lodBias, 0.7f);
}

TEST_F(Quality, ARecordWithoutLevelsAwakensWithGoodEvenWithoutTheConsistencyPass)
{
    // Left without Reset, this object has no levels, and the record written from it holds an empty
    // list.
    QualitySettings* empty = Make<QualitySettings>();
    dynamic_array<uint8_t> stored(kMemTempAlloc);
    WriteObjectToVector(*empty, stored);
    // A preference of 4 lies past the single level that the awakening puts in, so the current
    // level has to end as 0.
    PlayerPrefs::SetInt("OrvexGraphicsQuality", 4);
    QualitySettings* loaded = Make<QualitySettings>();
    ReadObjectFromVector(*loaded, stored);
    loaded->AwakeFromLoad(kDidLoadFromDisk);
    ASSERT_EQ(loaded->GetLevels().size(), 1u);
    EXPECT_EQ(loaded->GetQualityLevel(), 0);
    EXPECT_STREQ(loaded->GetCurrent().name.c_str(), "Good");
}

TEST_F(Quality, ChoosingALevelBeforeThereAreAnyChangesNothing)
{
    const int savedLimit = Texture::GetGlobalMipLimit();
    QualitySettings* settings = Make<QualitySettings>();
    ASSERT_TRUE(settings->GetLevels().empty());
    // With no levels there is no range to clamp to. An index that would be valid later, a negative
    // one and one far too large must all leave the list, the level and the textures alone.
    for (const int32_t index : {0, 3, -1, 40})
    {
        settings->SetCurrentIndex(index, true);
        EXPECT_EQ(settings->GetQualityLevel(), 0) << index;
        EXPECT_TRUE(settings->GetLevels().empty()) << index;
    }
    // -7 is the fallback given to GetInt, so getting it back means that the key was never written.
    EXPECT_EQ(PlayerPrefs::GetInt("OrvexGraphicsQuality", -7), -7) << "no level was chosen";
    EXPECT_EQ(Texture::GetGlobalMipLimit(), savedLimit);
}

TEST_F(Quality, ConsistencySnapsEveryValueAndAnEmptyListGetsGood)
{
    QualitySettings* settings = Make<QualitySettings>();
    settings->CheckConsistency();
    ASSERT_EQ(settings->GetLevels().size(), 1u);
    EXPECT_STREQ(settings->GetCurrent().name.c_str(), "Good");

    // Each value set here is out of range. Most are moved to the nearest end, as 7 to 2 for
    // shadows and 11 to 10 for textureQuality. Values that fall between two allowed steps go down
    // to the lower one: 3 cascades become 2, 6 samples become 4 and 3 blend weights become 2.
    QualitySetting wild;
    wild.pixelLightCount = -2;
    wild.shadows = 7;
    wild.shadowCascades = 3;
    wild.antiAliasing = 6;
    wild.shadowDistance = -1.0f;
    wild.blendWeights = 3;
    wild.textureQuality = 11;
    wild.vSyncCount = -1;
    wild.lodBias = -0.5f;
    wild.maximumLODLevel = 9;
    settings->SetLevels({wild});
    settings->CheckConsistency();
    const QualitySetting& level = settings->GetCurrent();
    EXPECT_EQ(level.pixelLightCount, 0);
    EXPECT_EQ(level.shadows, 2);
    EXPECT_EQ(level.shadowCascades, 2);
    EXPECT_EQ(level.antiAliasing, 4);
    EXPECT_EQ(level.shadowDistance, 0.0f);
    EXPECT_EQ(level.blendWeights, 2);
    EXPECT_EQ(level.textureQuality, 10);
    EXPECT_EQ(level.vSyncCount, 0);
    EXPECT_EQ(level.lodBias, 0.0f);
    EXPECT_EQ(level.maximumLODLevel, 7);

    // SetAntiAliasing follows the same rule as the consistency pass: it takes the largest of 0, 2,
    // 4 and 8 that does not exceed the request, so 5 gives 4 and 64 gives 8.
    const struct
    {
        int32_t asked, snapped;
    } samples[] = {{1, 0}, {3, 2}, {5, 4}, {8, 8}, {64, 8}};
    for (const auto& c : samples)
    {
        settings->SetAntiAliasing(c.asked);
        EXPECT_EQ(settings->GetCurrent().antiAliasing, c.snapped) << c.asked;
    }
}
} // namespace

namespace
{
// Records of earlier versions, as they were stored.
struct LevelWithVSyncSwitch
{
    EngineString name = "Synced";
    bool syncToVBL = true;

    static const char* GetTypeString() { return "QualitySetting"; }
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer)
    {
        // The version makes the reader convert the switch into a count: on becomes a vSyncCount of
        // 1, off becomes 0.
        transfer.SetVersion(1);
        transfer.Transfer(name, "name");
        transfer.Transfer(syncToVBL, "syncToVBL");
        // The levels are stored one after another in a list, so the single byte of the bool has to
        // be padded before the name of the next level.
        transfer.Align();
    }
};

struct QualitySettingsVersion5WithOldLevels
{
    int32_t m_CurrentQuality = 0;
    std::vector<LevelWithVSyncSwitch> m_QualitySettings = {LevelWithVSyncSwitch(), LevelWithVSyncSwitch()};

    static const char* GetTypeString() { return "QualitySettings"; }
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer)
    {
        // Versions are kept for each type, so a version 5 record can hold version 1 levels, and
        // the levels are converted on their own.
        transfer.SetVersion(5);
        transfer.Transfer(m_CurrentQuality, "m_CurrentQuality");
        transfer.Transfer(m_QualitySettings, "m_QualitySettings");
    }
};

// Version 4: levels in a list, one default level per target.
struct QualitySettingsVersion4
{
    std::vector<QualitySetting> m_QualitySettings = std::vector<QualitySetting>(6);
    bool storesMobileDefault = true;
    // The two defaults differ so that the test can tell which one was taken as the current level.
    int32_t m_DefaultMobileQuality = 4;
    int32_t m_DefaultStandaloneQuality = 1;

    static const char* GetTypeString() { return "QualitySettings"; }
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer)
    {
        transfer.SetVersion(4);
        transfer.Transfer(m_QualitySettings, "m_QualitySettings");
        transfer.Transfer(m_DefaultStandaloneQuality, "m_DefaultStandaloneQuality");
        // Leaves the field out of the stream altogether, which is not the same to the reader as a
        // stored default value.
        if (storesMobileDefault)
            transfer.Transfer(m_DefaultMobileQuality, "m_DefaultMobileQuality");
    }
};

// Version 2: the six levels as fields named after them (only two stored here).
struct QualitySettingsVersion2
{
    QualitySetting Good;
    QualitySetting Fastest;

    static const char* GetTypeString() { return "QualitySettings"; }
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer)
    {
        transfer.SetVersion(2);
        transfer.Transfer(Fastest, "Fastest");
        transfer.Transfer(Good, "Good");
    }
};

TEST_F(Quality, OlderVersionsTakeTheMobileDefaultTheBuiltinNamesAndTheNamedLevels)
{
    {
        SCOPED_TRACE("version 4 with six unnamed levels");
        QualitySettingsVersion4 older;
        QualitySettings* settings = Make<QualitySettings>();
        SafeReadOlderRecord(older, *settings);
        settings->AwakeFromLoad(kDidLoadFromDisk);
        // The mobile default 4 is taken and not the standalone 1; the awakening keeps it because
        // no preference is stored.
        EXPECT_EQ(settings->GetQualityLevel(), 4);
        ASSERT_EQ(settings->GetLevels().size(), 6u);
        // With exactly six levels the built-in names are given by position, so the last has to be
        // "Fantastic" although all six were made alike.
        EXPECT_STREQ(settings->GetLevels()[0].name.c_str(), "Fastest");
        EXPECT_STREQ(settings->GetLevels()[5].name.c_str(), "Fantastic");
    }
    {
        SCOPED_TRACE("version 4 without a mobile default, five levels");
        QualitySettingsVersion4 older;
        older.storesMobileDefault = false;
        older.m_QualitySettings.resize(5);
        QualitySettings* settings = Make<QualitySettings>();
        SafeReadOlderRecord(older, *settings);
        // The standalone default of 1 is not used in place of the missing mobile one; the level
        // falls back to 2. The settings were not awoken here, so this is the result of the read
        // alone.
        EXPECT_EQ(settings->GetQualityLevel(), 2);
        EXPECT_STREQ(settings->GetLevels()[0].name.c_str(), "Fastest") << "the record's own default name";
        EXPECT_EQ(settings->GetLevels().size(), 5u);
    }
    {
        SCOPED_TRACE("version 2 with named levels");
        QualitySettingsVersion2 older;
        older.Good.pixelLightCount = 7;
        QualitySettings* settings = Make<QualitySettings>();
        SafeReadOlderRecord(older, *settings);
        ASSERT_EQ(settings->GetLevels().size(), 6u);
        // The named fields are sorted into the built-in order, in which Good has index 3. Levels
        // the record lacks are filled in, so the list still has six.
        EXPECT_EQ(settings->GetLevels()[3].pixelLightCount, 7);
        EXPECT_EQ(settings->GetLevels()[4].pixelLightCount, 3) << "not stored: the built-in level";
        for (const QualitySetting& level : settings->GetLevels())
            EXPECT_EQ(level.shadowProjection, 0) << level.name.c_str();
        EXPECT_EQ(settings->GetQualityLevel(), 2);
    }
    {
        SCOPED_TRACE("version 1 levels with a vertical-sync switch");
        QualitySettingsVersion5WithOldLevels older;
        older.m_QualitySettings[1].syncToVBL = false;
        QualitySettings* settings = Make<QualitySettings>();
        SafeReadOlderRecord(older, *settings);
        ASSERT_EQ(settings->GetLevels().size(), 2u);
        EXPECT_EQ(settings->GetLevels()[0].vSyncCount, 1);
        EXPECT_EQ(settings->GetLevels()[1].vSyncCount, 0);
        EXPECT_STREQ(settings->GetLevels()[0].name.c_str(), "Synced");
    }
}

// Whether a quality change left a resolution request to apply (and applies it).
bool ResolutionReapplied()
{
    // Asking also uses up the request, so a call whose result is ignored serves to clear whatever
    // is left over.
    return GetScreenManager()->ApplyPendingResolution();
}

TEST_F(Quality, SamplesOrVSyncChangesReapplyTheScreenResolutionOnlyWhenExpensiveChangesAreAllowed)
{
    QualitySettings* settings = Make<QualitySettings>();
    settings->Reset();
    CreateScreenManager();
    // Levels 3 and 4 differ in samples or vertical sync, as do 0 and 3, while 4 and 5 do not. The
    // third row repeats the first change with expensive changes forbidden, and no request may
    // result.
    const struct
    {
        int32_t from, to;
        bool expensive;
        bool reapplied;
    } cases[] = {{3, 4, true, true}, {4, 5, true, false}, {3, 4, false, false}, {0, 3, true, true}};
    for (const auto& c : cases)
    {
        settings->SetCurrentIndex(c.from, false);
        // Clears any request left by the move to the starting level, so that only the second
        // change is measured.
        ResolutionReapplied();
        settings->SetCurrentIndex(c.to, c.expensive);
        EXPECT_EQ(ResolutionReapplied(), c.reapplied) << c.from << " to " << c.to << " expensive " << c.expensive;
    }
    settings->SetCurrentIndex(3, false);
    // The setters take no flag for expensive changes and ask for the resolution whenever the
    // snapped value is new: 3 becomes 2 samples, and asking for 2 again leaves no request.
    settings->SetAntiAliasing(3);
    EXPECT_EQ(settings->GetCurrent().antiAliasing, 2);
    EXPECT_TRUE(ResolutionReapplied());
    settings->SetAntiAliasing(2);
    EXPECT_FALSE(ResolutionReapplied()) << "an unchanged value changes nothing";
    // The count is clamped before it is stored, so 5 becomes 2.
    settings->SetVSyncCount(5);
    EXPECT_EQ(settings->GetCurrent().vSyncCount, 2);
    EXPECT_TRUE(ResolutionReapplied());
    ReleaseScreenManager();
}
TEST_F(Quality, ALevelSetsTheTexturesMipLimitAndAnisotropicFiltering)
{
    // Both settings are static in Texture and would outlive this test, so they are saved here and
    // put back at the end.
    const int savedLimit = Texture::GetGlobalMipLimit();
    const int savedMode = Texture::GetAnisotropicFilteringMode();
    QualitySettings* settings = Make<QualitySettings>();
    settings->Reset();
    // The rows pass through all three filtering modes, 0, 1 and 2, and of these levels only level
    // 0 drops a mip.
    const struct
    {
        int32_t level;
        int mipLimit, anisotropicMode;
    } cases[] = {{0, 1, 0}, {2, 0, 1}, {5, 0, 2}};
    for (const auto& c : cases)
    {
        settings->SetCurrentIndex(c.level, false);
        EXPECT_EQ(Texture::GetGlobalMipLimit(), c.mipLimit) << c.level;
        EXPECT_EQ(Texture::GetAnisotropicFilteringMode(), c.anisotropicMode) << c.level;
    }
    Texture::SetGlobalMipLimit(savedLimit, false);
    Texture::SetAnisotropicFiltering(savedMode);
}
} // namespace
