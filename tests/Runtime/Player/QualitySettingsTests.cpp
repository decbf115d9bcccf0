#include "Runtime/PlatformEntry/PlayerPrefs.h"
#include "Runtime/Player/PlayerClassList.h"
#include "Runtime/Player/QualitySettings.h"
#include "Runtime/Serialize/ObjectMemoryCopy.h"
#include "tests/support/ObjectTablesFixture.h"
#include "tests/support/TemporaryHome.h"

#include <gtest/gtest.h>

namespace
{
// The preferences store is opened once per process: the program's one
// temporary home holds it, and each test starts without the quality key.
class Quality : public ObjectTablesFixture
{
protected:
    static void SetUpTestSuite()
    {
        s_Home = new TemporaryFolder();
        s_HomeVariable = new ScopedEnvironmentVariable("ORVEX_HOME", s_Home->Path().c_str());
    }
    static void TearDownTestSuite()
    {
        delete s_HomeVariable;
        delete s_Home;
    }
    void RegisterTestClasses() override { RegisterPlayerClasses(); }
    void SetUp() override
    {
        ObjectTablesFixture::SetUp();
        PlayerPrefs::DeleteKey("OrvexGraphicsQuality");
    }

    // A manager as a load leaves it: the stored record, checked and awoken.
    QualitySettings* Load(const dynamic_array<uint8_t>& stored)
    {
        QualitySettings* loaded = Make<QualitySettings>();
        ReadObjectFromVector(*loaded, stored);
        loaded->CheckConsistency();
        loaded->AwakeFromLoad(kDidLoadFromDisk);
        return loaded;
    }

    static TemporaryFolder* s_Home;
    static ScopedEnvironmentVariable* s_HomeVariable;
};
TemporaryFolder* Quality::s_Home = nullptr;
ScopedEnvironmentVariable* Quality::s_HomeVariable = nullptr;

TEST_F(Quality, AChosenLevelIsClampedStoredAndRestoredByTheNextLoad)
{
    QualitySettings* settings = Make<QualitySettings>();
    settings->Reset();
    settings->SetCurrentIndex(0, false);
    dynamic_array<uint8_t> stored(kMemTempAlloc);
    WriteObjectToVector(*settings, stored);

    settings->SetCurrentIndex(9, false);
    EXPECT_EQ(settings->GetQualityLevel(), 5);
    EXPECT_EQ(PlayerPrefs::GetInt("OrvexGraphicsQuality", -7), 5);
    // The stored record says level 0; the preference wins.
    EXPECT_EQ(Load(stored)->GetQualityLevel(), 5);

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
    const QualitySettings* loaded = Load(stored);
    EXPECT_EQ(loaded->GetQualityLevel(), 5);
    ASSERT_EQ(loaded->GetLevels().size(), 6u);
    EXPECT_EQ(loaded->GetCurrent().particleRaycastBudget, 4096);
    EXPECT_EQ(loaded->GetLevels()[2].lodBias, 0.7f);
}

TEST_F(Quality, ConsistencySnapsEveryValueAndAnEmptyListGetsGood)
{
    QualitySettings* settings = Make<QualitySettings>();
    settings->CheckConsistency();
    ASSERT_EQ(settings->GetLevels().size(), 1u);
    EXPECT_STREQ(settings->GetCurrent().name.c_str(), "Good");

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
