#include "game/common/LanguageNames.h"
#include "game/data/LocalizationService.h"
#include "platform/brisol/Closure.h"
#include "platform/brisol/Invoke.h"
#include "platform/foundation/DeviceProfile.h"
#include "Runtime/BaseClasses/ManagerTable.h"
#include "Runtime/BaseClasses/TagManager.h"
#include "Runtime/Mono/ScriptingObjectBridge.h"
#include "Runtime/Mono/TextAsset.h"
#include "scriptapi/GameObject.h"
#include "tests/game/data/Frames/GameFrameFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace
{
using brisol::Ref;
using Game::LocalizationService;

class LocalizationTest : public GameFrameTest
{
protected:
    void SetUp() override
    {
        GameFrameTest::SetUp();
        // The game's project defines the tag of the objects that re-localise.
        TagManager* tags = FrameFixture::Make<TagManager>();
        SetManagerInTable(kTagManager, tags);
        tags->RegisterDefaultTag(TagManager::kFirstUserTag, Game::kLocalizeTag);
        m_SavedProfile = foundation::GetDeviceProfile();
    }
    void TearDown() override
    {
        foundation::SetDeviceProfile(m_SavedProfile);
        GameFrameTest::TearDown();
    }

    void SetDeviceLanguages(std::vector<std::string> languages)
    {
        foundation::DeviceProfile profile = m_SavedProfile;
        profile.languages = std::move(languages);
        foundation::SetDeviceProfile(profile);
    }

    Ref<OrvexEngine::TextAsset> Table(const char* name, const std::string& text)
    {
        ::TextAsset* asset = FrameFixture::Make<::TextAsset>();
        asset->SetName(name);
        asset->SetScriptText(text);
        return Ref<OrvexEngine::TextAsset>::FromObject(ScriptingWrapperFor(asset).Get());
    }

    // A service with one table per name, each holding "name = <its name>".
    Ref<LocalizationService> Service(const std::vector<const char*>& tableNames, bool preferStarting = true)
    {
        Ref<OrvexEngine::GameObject> holder = Make("Localization");
        Ref<LocalizationService> service = holder->AddComponent<LocalizationService>();
        service->preferStartingLanguage = preferStarting;
        service->languages = brisol::NewArray(OrvexEngine::TextAsset::StaticClass(), tableNames.size());
        for (size_t index = 0; index < tableNames.size(); ++index)
            service->languages->SetObject(index, Table(tableNames[index], std::string("name = ") + tableNames[index]).Get());
        return service;
    }

    static std::string Utf8(const Ref<brisol::String>& text) { return text.IsNull() ? "(null)" : text->ToUTF8(); }
    static const char* Language(size_t index) { return Game::kLanguages[index].name; }

    foundation::DeviceProfile m_SavedProfile;
};

TEST_F(LocalizationTest, TheDeviceTagSelectsTheLanguage)
{
    const std::pair<std::vector<std::string>, size_t> cases[] = {
        {{"zh-tw", "en"}, 7}, {{"zh-Hans"}, 8}, {{"zh"}, 8},  {{"fr-CA"}, 1}, {{"jp"}, 9},
        {{"ja-JP"}, 9},       {{"xx-YY"}, 0},   {{"FR"}, 0},  {{"f"}, 0},     {{}, 0},
    };
    for (const auto& [languages, expected] : cases)
    {
        SetDeviceLanguages(languages);
        Ref<LocalizationService> service = Service({}, false);
        EXPECT_EQ(Utf8(service->get_currentLanguage()), Language(expected))
            << (languages.empty() ? "(none)" : languages.front());
        OrvexEngine::Object::DestroyImmediate(Ref<OrvexEngine::Object>(service->get_gameObject().Get()));
    }
}

TEST_F(LocalizationTest, AnEmptyStartingLanguageBecomesTheFirstTablesName)
{
    Ref<LocalizationService> service = Service({"German", "English"});
    EXPECT_EQ(Utf8(service->get_currentLanguage()), "German");
    EXPECT_EQ(Utf8(service->startingLanguage), "German");
    EXPECT_FALSE(service->isReady) << "reading the language loads nothing";
}

TEST_F(LocalizationTest, SwitchingLoadsTheTableOnceAndRaisesTheEventWithTheRequestedName)
{
    Ref<LocalizationService> service = Service({"English", "French"});
    std::vector<std::string> events;
    auto handler = brisol::MakeClosure<Game::LanguageChangedHandler>(
        [](std::vector<std::string>* seen, Ref<brisol::String> name) { seen->push_back(name->ToUTF8()); }, &events);
    LocalizationService::add_LanguageChanged(handler);

    service->set_currentLanguage(Text("French"));
    EXPECT_EQ(Utf8(service->Get(Text("name"))), "French");
    EXPECT_TRUE(LocalizationService::IsReady());
    EXPECT_EQ(service->get_culture(), brisol::FindNumberCulture("fr-FR"));

    service->set_currentLanguage(Text("French"));
    EXPECT_EQ(events, (std::vector<std::string>{"French"})) << "the loaded language again changes nothing";

    service->set_currentLanguage(Text("Korean"));
    EXPECT_EQ(Utf8(service->get_LoadedLanguage()), "English") << "a language without a table falls back";
    EXPECT_EQ(Utf8(service->Get(Text("name"))), "English");
    EXPECT_EQ(events, (std::vector<std::string>{"French", "Korean"}));
    EXPECT_EQ(Utf8(service->Get(Text("missing.key"))), "missing.key");
    LocalizationService::remove_LanguageChanged(handler);
}

TEST_F(LocalizationTest, TheCycleVisitsElevenLanguagesAndEndsOnTheDefault)
{
    std::vector<const char*> names;
    for (const Game::LanguageRow& row : Game::kLanguages)
        names.push_back(row.name);
    Ref<LocalizationService> service = Service(names);
    for (int call = 1; call <= 10; ++call)
    {
        service->CycleLanguage();
        EXPECT_EQ(Utf8(service->get_LoadedLanguage()), Language(static_cast<size_t>(call)));
    }
    service->CycleLanguage();
    EXPECT_EQ(Utf8(service->get_LoadedLanguage()), Language(0));
    service->CycleLanguage();
    EXPECT_EQ(Utf8(service->get_LoadedLanguage()), Language(1));
}

TEST_F(LocalizationTest, CodesAreTheDefaultsForTheDefaultLanguageAndForNamesOutsideTheTable)
{
    Ref<LocalizationService> service = Service({});
    service->language = Text(Language(0));
    EXPECT_EQ(Utf8(service->GetLanguageCode()), Game::kLanguages[0].code);
    service->language = Text("Klingon");
    EXPECT_EQ(Utf8(service->GetLanguageCode()), Game::kLanguages[0].code);
    EXPECT_EQ(Utf8(service->GetDownloadLanguageCode()), Game::kLanguages[0].downloadCode);
    service->language = Text(Language(9));
    EXPECT_EQ(Utf8(service->GetLanguageCode()), Game::kLanguages[9].code);
    EXPECT_EQ(Utf8(service->GetDownloadLanguageCode()), Game::kLanguages[9].downloadCode);
}

TEST_F(LocalizationTest, TheToolkitReachesTheServiceByName)
{
    Ref<LocalizationService> service = Service({"English"});
    service->set_currentLanguage(Text("English"));
    const brisol::Class* klass = brisol::FindClassInAnyImage("Game", "LocalizationService");
    ASSERT_NE(klass, nullptr);
    Ref<brisol::Exception> raised;
    Ref<brisol::Object> found = brisol::InvokeStaticByName(klass, "GetOrCreateInstance", nullptr, 0, &raised);
    ASSERT_EQ(raised.Get(), nullptr);
    EXPECT_EQ(found.Get(), service.Get());
    const Ref<brisol::Object> key[] = {Text("name")};
    Ref<brisol::Object> text = brisol::InvokeByName(found.Get(), "Get", key, 1, &raised);
    EXPECT_EQ(Utf8(Ref<brisol::String>::FromObject(text.Get())), "English");
    Ref<brisol::Object> current = brisol::InvokeByName(found.Get(), "get_currentLanguage", nullptr, 0, &raised);
    EXPECT_EQ(Utf8(Ref<brisol::String>::FromObject(current.Get())), "English");
}

TEST_F(LocalizationTest, TheCountryIsTheDeviceRegion)
{
    Ref<LocalizationService> service = Service({});
    service->RefreshCountry();
    EXPECT_EQ(Utf8(service->get_countryCode()), "US");
}
} // namespace
