/*
 * Covers the per-environment settings: finding them by name, the stages that hold their values,
 * and the way run progress applies a stage to the track generator. Settings are components on
 * prefabs planted as resources; a name without its own prefab falls back to the default one. A
 * stage keeps keys and values in two parallel lists. The last test joins these parts through the
 * manager and the run controller.
 */
#include "Runtime/Mono/ScriptingObjectBridge.h"
#include "game/gameplay/RunController.h"
#include "game/services/EnvironmentSettings.h"
#include "game/track/TrackGenerator.h"
#include "platform/brisol/Exception.h"
#include "tests/game/gameplay/Frames/EnvironmentFixture.h"

#include <gtest/gtest.h>

namespace
{
using brisol::Ref;
using Game::EnvironmentSettings;
using Game::SettingStage;
using Game::SettingValue;

class EnvironmentSettingsTest : public EnvironmentTest
{
protected:
    Ref<EnvironmentSettings> ProvideSettings(const std::string& path)
    {
        Ref<OrvexEngine::GameObject> prefab = Make(path.c_str());
        // The resource is registered by the game object's ID, so the component added next is found
        // on that same object.
        ProvideObject(path, ScriptingObjectGetInstanceID(prefab.Get()));
        return prefab->AddComponent<EnvironmentSettings>();
    }
};

TEST_F(EnvironmentSettingsTest, SettingsLoadOncePerNameAndAnUnknownNameGetsTheDefault)
{
    const Ref<EnvironmentSettings> defaults = ProvideSettings(Game::kDefaultEnvironmentSettingsName);
    const Ref<EnvironmentSettings> harbour = ProvideSettings(std::string(Game::kEnvironmentSettingsPrefix) + "Harbour");
    EXPECT_EQ(EnvironmentSettings::GetForName(Text("Harbour")).Get(), harbour.Get());
    // With the resource removed, only a held reference can still give Harbour's settings.
    m_Resources->m_Container.erase("environments/settings/harbour");
    EXPECT_EQ(EnvironmentSettings::GetForName(Text("Harbour")).Get(), harbour.Get()) << "held, not loaded again";
    EXPECT_EQ(EnvironmentSettings::GetForName(Text("Nowhere")).Get(), defaults.Get());
    EXPECT_EQ(EnvironmentSettings::GetDefaultSettings().Get(), defaults.Get());
    EXPECT_EQ(EnvironmentSettings::GetForCurrentEnvironment().Get(), defaults.Get()) << "no manager";
}

TEST_F(EnvironmentSettingsTest, SettingsThatAreNoGameObjectOrNoDefaultRaise)
{
    // No default prefab has been planted, and there is nothing further to fall back on, so the
    // call raises.
    EXPECT_THROW(EnvironmentSettings::GetDefault(), brisol::ScriptException);
    // A resource exists under the name but is text, which must raise a cast exception rather than
    // pass for an unknown name.
    ProvideText(std::string(Game::kEnvironmentSettingsPrefix) + "Harbour", "not a prefab");
    try
    {
        EnvironmentSettings::GetForName(Text("Harbour"));
        ADD_FAILURE() << "no raise";
    }
    catch (const brisol::ScriptException& raised)
    {
        EXPECT_EQ(raised.GetException()->GetClass(), brisol::InvalidCastException::StaticClass());
    }
}

TEST_F(EnvironmentSettingsTest, AStageKeepsItsKeysAndValuesInStep)
{
    Ref<SettingStage> stage = brisol::New<SettingStage>();
    const Ref<SettingValue> speed = SettingValue::Make(Text("speed"), 2.5f, 0);
    stage->Add(Text("speed"), speed);
    stage->Add(Text("speed"), SettingValue::Make(Text("speed"), 9.0f, 0));
    EXPECT_EQ(stage->Get(Text("speed")).Get(), speed.Get()) << "adding a present key keeps the old value";
    m_Log.Take();
    EXPECT_TRUE(stage->Get(Text("missing")).IsNull());
    EXPECT_EQ(MessagesOfType(kLogTypeWarning).size(), 1u);

    stage->Insert(Text("first"), SettingValue::Make(Text("first"), 1.0f, 1), 0);
    // Position 0 puts the key in front, and 99 lies beyond the end and means append, giving first,
    // speed, last.
    stage->Insert(Text("last"), SettingValue::Make(Text("last"), 1.0f, 0), 99);
    EXPECT_EQ(stage->Count(), 3);
    EXPECT_EQ(stage->Keys->get_Item(0)->ToUTF8(), "first");
    EXPECT_EQ(stage->Keys->get_Item(2)->ToUTF8(), "last");
    stage->Remove(Text("first"));
    // Setting an absent key adds nothing: three entries less the removed one leave two, in both
    // lists. The value read for "last" shows that the lists still line up after the removal.
    stage->Set(Text("absent"), speed);
    EXPECT_EQ(stage->Count(), 2);
    EXPECT_EQ(stage->Values->get_Count(), 2);
    EXPECT_EQ(stage->Get(Text("last"))->FloatValue, 1.0f);

    // Kind 1 makes a flag: any non-zero number such as 0.5 reads as true and is not kept as a
    // float, so FloatValue stays 0.
    const Ref<SettingValue> flag = SettingValue::Make(Text("f"), 0.5f, 1);
    EXPECT_TRUE(flag->BoolValue);
    EXPECT_EQ(flag->FloatValue, 0.0f);
    EXPECT_FALSE(SettingValue::Make(Text("f"), 0.0f, 1)->BoolValue);
}
} // namespace

namespace
{
using brisol::Ref;
using Game::EnvironmentSettings;
using Game::SettingStage;
using Game::SettingValue;

TEST_F(EnvironmentSettingsTest, TheDifficultyProgressEntersTheCurrentEnvironmentsStages)
{
    ProvideCatalogue({{"Harbour", "harbour"}});
    ProvideDefinition("Harbour", 1);
    // The default settings have no stages, so the levels seen below can only come from Harbour's
    // own settings.
    ProvideSettings(Game::kDefaultEnvironmentSettingsName);
    const Ref<EnvironmentSettings> settings =
        ProvideSettings(std::string(Game::kEnvironmentSettingsPrefix) + "Harbour");
    for (const auto& [threshold, level] : {std::pair{0.0f, 1.0f}, {100.0f, 2.0f}, {300.0f, 3.0f}})
    {
        Ref<SettingStage> stage = brisol::New<SettingStage>();
        stage->Threshold = threshold;
        stage->Add(Text("level"), SettingValue::Make(Text("level"), level, 0));
        // Only the middle stage names this value, which the last check relies on.
        if (threshold == 100.0f)
            stage->Add(Text("hazardsEnabled"), SettingValue::Make(Text("hazardsEnabled"), 1.0f, 1));
        settings->Stages->Add(stage);
    }
    NewManager();
    Ref<Game::TrackGenerator> generator = Make("Track")->AddComponent<Game::TrackGenerator>();
    Ref<Game::GameController> controller = Make("Run")->AddComponent<Game::GameController>();
    // A stage applies from its threshold on: 99.9 still gives level 1, 100 gives level 2. The
    // closing 50 after 300 shows that the stage also goes back when progress falls.
    const std::pair<float, int32_t> cases[] = {{0.0f, 1}, {99.9f, 1}, {100.0f, 2}, {299.9f, 2}, {300.0f, 3}, {50.0f, 1}};
    for (const auto& [progress, level] : cases)
    {
        controller->set_DifficultyProgress(progress);
        controller->UpdateDifficultyStage();
        EXPECT_EQ(generator->Level, level) << progress;
    }
    // The stage at 100 switched hazards on; neither the stage at 300 nor the return to the first
    // one names the value, so it stays on.
    EXPECT_TRUE(generator->HazardsEnabled) << "a stage changes only the values it names";
}
} // namespace
