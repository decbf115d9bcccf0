/*
 * Checks the tuning component in two ways: the order and defaults of its declared fields, and
 * which component the static instance refers to. That instance outlives a single test, so the
 * fixture clears it on the way down as well as registering the classes on the way up.
 */
#include "game/common/GameClasses.h"
#include "game/gameplay/RunTuning.h"
#include "platform/brisol/New.h"
#include "scriptapi/ScriptAPIClasses.h"
#include "tests/support/ScriptedSceneFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
class RunTuningTest : public ScriptedSceneTest
{
protected:
    void SetUp() override
    {
        OrvexEngine::RegisterScriptAPIClasses();
        Game::RegisterGameClasses();
        ScriptedSceneTest::SetUp();
    }
    void TearDown() override
    {
        // The instance test expects no instance before its first Awake, so a reference left by an
        // earlier test would fail it. It is dropped before the base class tears down.
        Game::RunTuning::set_instance(nullptr);
        ScriptedSceneTest::TearDown();
    }
};

// Scenes store the values by position and name: the magnet's three values
// are the third to fifth, the two best distances the 19th and 20th.
TEST_F(RunTuningTest, FieldsKeepTheirSceneOrderAndDefaults)
{
    std::vector<std::string> names;
    for (const brisol::Field& field : brisol::ClassOf<Game::RunTuning>()->GetFields())
        if (field.declaringClass == brisol::ClassOf<Game::RunTuning>())
            names.emplace_back(field.name);
    // An assertion rather than an expectation: a shorter list stops the test here, before
    // names[19] could read past its end.
    ASSERT_EQ(names.size(), 33u);
    EXPECT_EQ(names[2], "magnetRangeSquared");
    EXPECT_EQ(names[3], "magnetPull");
    EXPECT_EQ(names[4], "magnetMaxSpeed");
    EXPECT_EQ(names[18], "bestDistanceA");
    EXPECT_EQ(names[19], "bestDistanceB");

    const brisol::Ref<Game::RunTuning> tuning = brisol::New<Game::RunTuning>();
    EXPECT_TRUE(tuning->BonusEnabled);
    EXPECT_EQ(tuning->BonusHeight, 2.75f);
    EXPECT_EQ(tuning->magnetRangeSquared, 1200.0f);
    EXPECT_EQ(tuning->accelerationRate, 150.0f);
    EXPECT_EQ(tuning->RingCountMax, 25);
    EXPECT_EQ(tuning->TokenLimit, 2);
    EXPECT_EQ(tuning->bestDistanceB, 1000.0f);
    EXPECT_TRUE(tuning->RingsEnabled);
    EXPECT_FALSE(tuning->RingKind1);
    // The comparison has no tolerance, and the double 0.1 is a different number from 0.1f, so the
    // suffix matters.
    EXPECT_EQ(tuning->TokenChance, 0.1f);
    EXPECT_EQ(tuning->ScoreBonusChance, 1.0f);
}

// Readers see the component that woke or was enabled last.
TEST_F(RunTuningTest, TheLastToWakeOrEnableIsTheInstance)
{
    const brisol::Ref<Game::RunTuning> first = brisol::New<Game::RunTuning>();
    const brisol::Ref<Game::RunTuning> second = brisol::New<Game::RunTuning>();
    // Creating the components sets no instance; the direct calls below do.
    EXPECT_FALSE(Game::RunTuning::get_instance());
    first->Awake();
    second->Awake();
    EXPECT_EQ(Game::RunTuning::get_instance(), second);
    // The first component takes over again although the second woke after it.
    first->OnEnable();
    EXPECT_EQ(Game::RunTuning::get_instance(), first);
}
} // namespace
