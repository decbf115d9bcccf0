/*
 * Checks how an environment's materials and music are found by name and put into the controller's
 * sets. The device tier gives a name suffix, the loader tries the suffixed names before the plain
 * one, and the materials it finds go into records held by the run controller. Environment sets are
 * refilled on each load, while fixed sets are loaded once and kept. Resources are planted under
 * the names to be tried, so a missing one exercises the fallback.
 */
#include "Runtime/Audio/AudioClassList.h"
#include "Runtime/Audio/AudioClip.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Shaders/ShaderClassList.h"
#include "Runtime/Shaders/ShaderInternalCallList.h"
#include "game/gameplay/RunController.h"
#include "tests/game/gameplay/Frames/EnvironmentFixture.h"

#include <gtest/gtest.h>

namespace
{
using brisol::Ref;
using Game::EnvironmentSwitcher;
using Game::MaterialSetKind;

// Environment 1's materials "H1" to "H8" (set A takes 1, 3, 5, 7), each in
// the quality variants the test provides, and the fixed sets' materials.
class EnvironmentMaterialTest : public EnvironmentTest
{
protected:
    void SetUp() override
    {
        RegisterShaderClasses();
        RegisterAudioClasses();
        EnvironmentTest::SetUp();
        RegisterShaderInternalCalls(nullptr);
        ProvideCatalogue({{"Harbour", "harbour"}});
        std::string names;
        // The definition's fields text5 to text12 carry the names H1 to H8: for i = 1 the field is
        // text5, for i = 8 it is text12.
        for (int i = 1; i <= 8; ++i)
            names += ", \"text" + std::to_string(i + 4) + "\": \"H" + std::to_string(i) + "\"";
        ProvideDefinition("Harbour", 1, "\"text15\": \"HarbourMusic\"" + names);
        m_Manager = NewManager();
        m_Controller = Make("Run")->AddComponent<Game::GameController>();
        m_Switcher = Make("Switcher")->AddComponent<EnvironmentSwitcher>();
    }

    ::Material* ProvideMaterial(const std::string& name)
    {
        ::Material* material = FrameFixture::Make<::Material>();
        // The name is what the tests later read back through NameOf, so it carries the suffix and
        // tells which variant was found.
        material->SetName(name.c_str());
        ProvideObject(name, material->GetInstanceID());
        return material;
    }

    static std::string NameOf(const Ref<OrvexEngine::Material>& material)
    {
        // A slot without a material reads as a dash, so an empty slot can be compared like a name.
        return material.IsNull() ? "-" : material->get_name()->ToUTF8();
    }

    Ref<Game::EnvironmentManager> m_Manager;
    Ref<Game::GameController> m_Controller;
    Ref<EnvironmentSwitcher> m_Switcher;
};

TEST_F(EnvironmentMaterialTest, TheDeviceTierPicksTheQualitySuffix)
{
    // Tiers do not rise evenly: 9 belongs with the low ones although 8 and 10 are high. Argument 0
    // gives an empty suffix whatever the tier.
    const std::pair<int32_t, const char*> cases[] = {{1, "_low"}, {2, "_low"}, {9, "_low"}, {3, "_mid"},
                                                     {5, "_mid"}, {6, "_high"}, {8, "_high"}, {10, "_high"}};
    for (const auto& [tier, suffix] : cases)
    {
        m_Controller->tierCache = tier;
        EXPECT_EQ(EnvironmentSwitcher::GetQualitySuffix(1)->ToUTF8(), suffix) << tier;
        EXPECT_EQ(EnvironmentSwitcher::GetQualitySuffix(0)->ToUTF8(), "") << tier;
    }
}

TEST_F(EnvironmentMaterialTest, AMaterialFallsBackToTheFirstSuffixAndAMissingOneIsLogged)
{
    // Tier 7 asks for the high variants. H1 and H5 have one, H3 is found only as H3_low, and H7
    // has none, so its slot stays empty and is named in exactly one warning.
    m_Controller->tierCache = 7;
    ProvideMaterial("H1_high");
    ProvideMaterial("H3_low");
    ProvideMaterial("H5_high");
    m_Log.Take();
    ASSERT_TRUE(EnvironmentSwitcher::LoadEnvironmentMaterials(1));
    const Ref<Game::MaterialSet> a = m_Controller->environmentMaterialSetA;
    ASSERT_FALSE(a.IsNull());
    EXPECT_EQ(NameOf(a->Material), "H1_high");
    EXPECT_EQ(NameOf(a->AltMaterial), "H3_low");
    EXPECT_EQ(NameOf(a->GroupMaterial(0)), "H5_high");
    EXPECT_EQ(NameOf(a->GroupMaterial(1)), "-");
    const std::vector<std::string> warnings = MessagesOfType(kLogTypeWarning);
    EXPECT_EQ(std::count_if(warnings.begin(), warnings.end(),
                            [](const std::string& w) { return w.find("H7") != std::string::npos; }),
              1);
    // The lookup by kind must return the same record, not a copy, or a later refill would not
    // reach its users.
    EXPECT_EQ(m_Controller->GetMaterialSet(static_cast<int32_t>(MaterialSetKind::NearOrdinary)).Get(), a.Get());
}

TEST_F(EnvironmentMaterialTest, ASecondLoadReloadsOnlyTheEnvironmentSets)
{
    m_Controller->tierCache = 7;
    ProvideMaterial("FixedNear");
    ASSERT_TRUE(EnvironmentSwitcher::LoadEnvironmentMaterials(1));
    const Ref<Game::MaterialSet> fixed = m_Controller->fixedMaterialSet1;
    const Ref<Game::MaterialSet> a = m_Controller->environmentMaterialSetA;
    EXPECT_EQ(NameOf(fixed->Material), "FixedNear");
    EXPECT_EQ(NameOf(a->Material), "-");

    ProvideMaterial("H1_high");
    // Container keys are lower case. With the resource gone, a second load of the fixed set would
    // leave its material empty, so the name still found below proves that it was not loaded again.
    m_Resources->m_Container.erase("fixednear");
    ASSERT_TRUE(EnvironmentSwitcher::LoadEnvironmentMaterials(1));
    EXPECT_EQ(m_Controller->fixedMaterialSet1.Get(), fixed.Get());
    EXPECT_EQ(NameOf(fixed->Material), "FixedNear") << "fixed sets load once";
    EXPECT_EQ(m_Controller->environmentMaterialSetA.Get(), a.Get()) << "the same record, refilled";
    EXPECT_EQ(NameOf(a->Material), "H1_high");

    EnvironmentSwitcher::ReleaseEnvironmentMaterials();
    EXPECT_EQ(NameOf(a->Material), "-");
    // Releasing empties the group slots but keeps the list at full length, so indexing by renderer
    // group stays valid.
    EXPECT_EQ(a->GroupMaterials->get_Count(), Game::kRendererGroupCount);
    EXPECT_EQ(NameOf(fixed->Material), "FixedNear");
}

TEST_F(EnvironmentMaterialTest, AnUnavailableEnvironmentLeavesEverySetAsItIs)
{
    m_Log.Take();
    // Environment 3 is not in the catalogue. The refusal comes before anything is loaded, so even
    // the fixed sets, which do not depend on the environment, remain null.
    EXPECT_FALSE(EnvironmentSwitcher::LoadEnvironmentMaterials(3));
    EXPECT_TRUE(m_Controller->fixedMaterialSet1.IsNull());
    EXPECT_EQ(MessagesOfType(kLogTypeError).size(), 1u);
}

TEST_F(EnvironmentMaterialTest, TheEnvironmentsMusicBecomesTheRunMusic)
{
    ::AudioClip* clip = FrameFixture::Make<::AudioClip>();
    clip->SetName("HarbourMusic");
    ProvideObject("HarbourMusic", clip->GetInstanceID());
    m_Switcher->SwapMusic(1);
    ASSERT_FALSE(m_Switcher->environmentMusic.IsNull());
    EXPECT_EQ(m_Switcher->environmentMusic->get_name()->ToUTF8(), "HarbourMusic");
    // Once the clip is gone, loading again must clear the field rather than keep the former music.
    m_Resources->m_Container.erase("harbourmusic");
    m_Switcher->LoadMusic(1);
    EXPECT_TRUE(m_Switcher->environmentMusic.IsNull());
}
} // namespace

namespace
{
TEST_F(EnvironmentMaterialTest, TheCoroutineFormFillsTheSetsAsTheSynchronousOne)
{
    // Tier 4 tries the middle variant first. H3 has only its plain name, which is reached after
    // both suffixed names have failed.
    m_Controller->tierCache = 4;
    ProvideMaterial("H1_mid");
    ProvideMaterial("H3");
    ProvideMaterial("SpecialFar");
    m_Switcher->StartCoroutine(m_Switcher->LoadEnvironmentMaterialsRoutine(1));
    // The routine runs as a coroutine on the switcher, so frames must pass before its results can
    // be expected.
    for (int frame = 0; frame < 5; ++frame)
        Frame(1.0 / 30);
    const Ref<Game::MaterialSet> a = m_Controller->environmentMaterialSetA;
    ASSERT_FALSE(a.IsNull());
    EXPECT_EQ(NameOf(a->Material), "H1_mid");
    EXPECT_EQ(NameOf(a->AltMaterial), "H3") << "the plain name after the first suffix";
    ASSERT_FALSE(m_Controller->fixedMaterialSet4.IsNull());
    EXPECT_EQ(NameOf(m_Controller->fixedMaterialSet4->Material), "SpecialFar");
}
} // namespace
