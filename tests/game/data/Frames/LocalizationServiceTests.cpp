/*
 * Runs the localization service on the headless player against language tables, fonts and device
 * profiles that the tests supply. The fixture puts a tag manager and a resource manager into the
 * engine's table, and its helpers build a service and fill in what it should find: text tables by
 * language name, fonts by resource path. A test then picks a language and compares the name asked
 * for, which the change event carries, with the language loaded, which may be the default instead.
 * The service is also driven by class and method name and through the toolkit's link.
 */
#include "Runtime/BaseClasses/ManagerTable.h"
#include "Runtime/BaseClasses/TagManager.h"
#include "Runtime/Mono/ScriptingObjectBridge.h"
#include "Runtime/Mono/TextAsset.h"
#include "Runtime/Resources/ResourceManager.h"
#include "Runtime/Textures/Texture2D.h"
#include "Runtime/Textures/TextureClasses.h"
#include "game/common/LanguageNames.h"
#include "game/data/LocalizationService.h"
#include "platform/brisol/ClassLibrary.h"
#include "platform/brisol/Closure.h"
#include "platform/brisol/Invoke.h"
#include "platform/foundation/DeviceProfile.h"
#include "scriptapi/GameObject.h"
#include "scriptapi/Texture2D.h"
#include "tests/game/data/Frames/GameFrameFixture.h"
#include "toolkit/LocalizationLink.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

// The screen that shows a language's picture, as the screens will have it.
namespace Game
{
// The service's headers know nothing of this class, so a picture can reach it only through the
// names registered below.
class ShaderFxScreen : public OrvexEngine::MonoBehaviour
{
    BRISOL_CLASS(ShaderFxScreen, OrvexEngine::MonoBehaviour)

public:
    void ShowLanguagePicture(Ref<OrvexEngine::Texture2D> texture) { shown.push_back(texture); }

    // Pictures in the order received; an empty list means that no language handed one over.
    std::vector<Ref<OrvexEngine::Texture2D>> shown;
};
} // namespace Game

// The registered names, not the C++ type, are what a lookup by name matches, so they must stay as
// the service spells them.
BRISOL_REGISTER_NAMED(Game::ShaderFxScreen, "Bilm", "Game", "ShaderFxScreen")
void Game::ShaderFxScreen::Bind(brisol::ClassBuilder<ShaderFxScreen>& c)
{
    c.Method<&ShaderFxScreen::ShowLanguagePicture>("ShowLanguagePicture");
}

namespace
{
using brisol::Ref;
using Game::LocalizationService;

// Derives from the stepped game fixture and adds the two engine managers the service depends on,
// plus builders for tables, fonts and label values.
class LocalizationTest : public GameFrameTest
{
protected:
    void SetUp() override
    {
        // Classes are registered ahead of the base set-up, the same order in which the base
        // registers its own before FrameFixture::SetUp.
        brisol::RegisterClasses<Game::ShaderFxScreen>();
        RegisterTextureClasses();
        GameFrameTest::SetUp();
        // The game's project defines the tag of the objects that re-localise.
        TagManager* tags = FrameFixture::Make<TagManager>();
        SetManagerInTable(kTagManager, tags);
        tags->RegisterDefaultTag(TagManager::kFirstUserTag, Game::kLocalizeTag);
        // The device profile is shared by the whole process, so it is kept here for TearDown to
        // put back; otherwise the languages of one test would choose the language of the next.
        m_SavedProfile = foundation::GetDeviceProfile();
        // Kept in a member because fonts and pictures are added to its container later, while a
        // test runs.
        m_Resources = FrameFixture::Make<ResourceManager>();
        SetManagerInTable(kResourceManager, m_Resources);
    }
    void TearDown() override
    {
        foundation::SetDeviceProfile(m_SavedProfile);
        GameFrameTest::TearDown();
    }

    // Starts from the saved profile and not the current one, so the other fields keep their values
    // and repeated calls do not build on each other.
    void SetDeviceLanguages(std::vector<std::string> languages)
    {
        foundation::DeviceProfile profile = m_SavedProfile;
        profile.languages = std::move(languages);
        foundation::SetDeviceProfile(profile);
    }

    // The asset's name counts as much as its text, since the service takes it as the language's
    // name. The native asset is made first and then handed over as its script wrapper, the type
    // that the service's array holds.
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
        // With preferStarting false and no tables, the device's languages decide; with it true and
        // no starting language set, the first table's name does.
        Ref<OrvexEngine::GameObject> holder = Make("Localization");
        Ref<LocalizationService> service = holder->AddComponent<LocalizationService>();
        service->preferStartingLanguage = preferStarting;
        // The array is exactly as long as the list of names, so an empty list gives an empty array
        // and not a null one.
        service->languages = brisol::NewArray(OrvexEngine::TextAsset::StaticClass(), tableNames.size());
        for (size_t index = 0; index < tableNames.size(); ++index)
            service->languages->SetObject(
                index, Table(tableNames[index], std::string("name = ") + tableNames[index]).Get());
        return service;
    }

    // A toolkit font the resources hand out under the path.
    Ref<Toolkit::UIBitmapFont> ProvideFont(const std::string& path)
    {
        // The container maps the path to the instance ID of the font component, not of its game
        // object, so a load by that path yields the component itself.
        Ref<Toolkit::UIBitmapFont> font = Make(path.c_str())->AddComponent<Toolkit::UIBitmapFont>();
        m_Resources->m_Container.emplace(path, PPtr<Object>(ScriptingObjectGetInstanceID(font.Get())));
        return font;
    }

    static Ref<brisol::Array> Strings(const std::vector<std::string>& texts)
    {
        Ref<brisol::Array> array = brisol::NewArray(brisol::ClassOf<Ref<brisol::String>>(), texts.size());
        for (size_t index = 0; index < texts.size(); ++index)
            array->SetObject(index, Text(texts[index].c_str()).Get());
        return array;
    }

    // Font names "a<group>" and "b<group>" for every group (low resolution
    // alike), the fonts of the groups listed, and label values 10 + group
    // and 20 + group.
    void GiveFonts(const Ref<LocalizationService>& service, const std::vector<size_t>& groupsWithFonts)
    {
        // Names are given for every group but fonts only for those listed, so a name that leads to
        // no font is how a test makes a font missing. Group 2, for example, gets the names "a2"
        // and "b2" and the values 12 and 22.
        std::vector<std::string> namesA, namesB;
        service->labelValuesA = brisol::NewArray(brisol::ClassOf<int32_t>(), Game::kFontGroupCount);
        service->labelValuesB = brisol::NewArray(brisol::ClassOf<int32_t>(), Game::kFontGroupCount);
        for (size_t group = 0; group < Game::kFontGroupCount; ++group)
        {
            namesA.push_back("a" + std::to_string(group));
            namesB.push_back("b" + std::to_string(group));
            // The offsets 10 and 20 keep the two arrays apart: a 12 can only be group 2 of the
            // first, a 22 only group 2 of the second.
            service->labelValuesA->At<int32_t>(group) = 10 + static_cast<int32_t>(group);
            service->labelValuesB->At<int32_t>(group) = 20 + static_cast<int32_t>(group);
        }
        // Both resolutions share one array, so the results do not depend on which of them the
        // service picks for the device.
        service->fontsA = service->lowResolutionFontsA = Strings(namesA);
        service->fontsB = service->lowResolutionFontsB = Strings(namesB);
        for (size_t group : groupsWithFonts)
        {
            // Kept so that a test can check that a reference was given this very font and not
            // merely some font.
            m_FontsA[group] = ProvideFont(namesA[group]);
            m_FontsB[group] = ProvideFont(namesB[group]);
        }
        // The references start without a replacement; the service points them at the fonts of the
        // loaded language.
        service->fontReferenceA = Make("referenceA")->AddComponent<Toolkit::UIBitmapFont>();
        service->fontReferenceB = Make("referenceB")->AddComponent<Toolkit::UIBitmapFont>();
    }

    // A null string becomes readable text, so a comparison fails with a message instead of calling
    // through null.
    static std::string Utf8(const Ref<brisol::String>& text)
    {
        return text.IsNull() ? "(null)" : text->ToUTF8();
    }
    // Index 0 is the default language, the one the fallbacks end on.
    static const char* Language(size_t index) { return Game::kLanguages[index].name; }

    foundation::DeviceProfile m_SavedProfile;
    ResourceManager* m_Resources = nullptr;
    // Indexed by font group; the slots of groups without a font stay null.
    std::array<Ref<Toolkit::UIBitmapFont>, Game::kFontGroupCount> m_FontsA;
    std::array<Ref<Toolkit::UIBitmapFont>, Game::kFontGroupCount> m_FontsB;
};

// Font groups, not positions in the language table: 2 leads to the fonts "a2" and "b2".
constexpr size_t kRussianGroup = 2;
constexpr size_t kChineseSimplifiedGroup = 3;

TEST_F(LocalizationTest, TheDeviceTagSelectsTheLanguage)
{
    // Each row pairs the device's languages, in order of preference, with an index into the
    // language table. "zh-tw" has an entry apart from plain "zh", while "fr-CA" falls to its first
    // part, "fr". Matching minds the case and needs a whole code, so "FR" and "f" both end on the
    // default, as do an unknown tag and an empty list.
    const std::pair<std::vector<std::string>, size_t> cases[] = {
        {{"zh-tw", "en"}, 7}, {{"zh-Hans"}, 8}, {{"zh"}, 8}, {{"fr-CA"}, 1}, {{"jp"}, 9},
        {{"ja-JP"}, 9},       {{"xx-YY"}, 0},   {{"FR"}, 0}, {{"f"}, 0},     {{}, 0},
    };
    for (const auto& [languages, expected] : cases)
    {
        SetDeviceLanguages(languages);
        // No tables and no preferred starting language, so nothing but the device profile can
        // decide.
        Ref<LocalizationService> service = Service({}, false);
        EXPECT_EQ(Utf8(service->get_currentLanguage()), Language(expected))
            << (languages.empty() ? "(none)" : languages.front());
        // Destroyed at once, so that the next row's service is the only one in the scene and works
        // out its language from the new profile.
        OrvexEngine::Object::DestroyImmediate(Ref<OrvexEngine::Object>(service->get_gameObject().Get()));
    }
}

TEST_F(LocalizationTest, AnEmptyStartingLanguageBecomesTheFirstTablesName)
{
    // The starting language is left unset. German comes first, so the answer cannot be mistaken
    // for the default, English.
    Ref<LocalizationService> service = Service({"German", "English"});
    EXPECT_EQ(Utf8(service->get_currentLanguage()), "German");
    // The choice is also written back to the field, not just returned.
    EXPECT_EQ(Utf8(service->startingLanguage), "German");
    EXPECT_FALSE(service->isReady) << "reading the language loads nothing";
}

TEST_F(LocalizationTest, SwitchingLoadsTheTableOnceAndRaisesTheEventWithTheRequestedName)
{
    Ref<LocalizationService> service = Service({"English", "French"});
    std::vector<std::string> events;
    // The closure holds a pointer to the local list, so the handler has to be removed before the
    // test returns.
    auto handler = brisol::MakeClosure<Game::LanguageChangedHandler>(
        [](std::vector<std::string>* seen, Ref<brisol::String> name) { seen->push_back(name->ToUTF8()); },
        &events);
    // The event belongs to the class and not to this service, hence the static call.
    LocalizationService::add_LanguageChanged(handler);

    // Each table holds its own name under "name", so reading that key tells which table is in use.
    service->set_currentLanguage(Text("French"));
    EXPECT_EQ(Utf8(service->Get(Text("name"))), "French");
    EXPECT_TRUE(LocalizationService::IsReady());
    EXPECT_EQ(service->get_culture(), brisol::FindNumberCulture("fr-FR"));

    // Asking for the loaded language again raises no second event: the list still holds a single
    // "French".
    service->set_currentLanguage(Text("French"));
    EXPECT_EQ(events, (std::vector<std::string>{"French"})) << "the loaded language again changes nothing";

    // No Korean table exists, so English is loaded, yet the event carries "Korean". Listeners that
    // need the language in use must ask the service.
    service->set_currentLanguage(Text("Korean"));
    EXPECT_EQ(Utf8(service->get_LoadedLanguage()), "English") << "a language without a table falls back";
    EXPECT_EQ(Utf8(service->Get(Text("name"))), "English");
    EXPECT_EQ(events, (std::vector<std::string>{"French", "Korean"}));
    // A key without an entry comes back as itself, so a missing text shows on screen as its key.
    EXPECT_EQ(Utf8(service->Get(Text("missing.key"))), "missing.key");
    LocalizationService::remove_LanguageChanged(handler);
}

TEST_F(LocalizationTest, TheCycleVisitsElevenLanguagesAndEndsOnTheDefault)
{
    std::vector<const char*> names;
    for (const Game::LanguageRow& row : Game::kLanguages)
        names.push_back(row.name);
    Ref<LocalizationService> service = Service(names);
    // Fonts are provided so that no language falls back for want of one, which would break the
    // cycle.
    GiveFonts(service, {0, 1, 2, 3, 4});
    for (int call = 1; call <= 10; ++call)
    {
        // The first call moves from entry 0 to entry 1 and the tenth reaches entry 10.
        service->CycleLanguage();
        EXPECT_EQ(Utf8(service->get_LoadedLanguage()), Language(static_cast<size_t>(call)));
    }
    // The eleventh call wraps round to entry 0, and the twelfth starts over at entry 1.
    service->CycleLanguage();
    EXPECT_EQ(Utf8(service->get_LoadedLanguage()), Language(0));
    service->CycleLanguage();
    EXPECT_EQ(Utf8(service->get_LoadedLanguage()), Language(1));
}

TEST_F(LocalizationTest, CodesAreTheDefaultsForTheDefaultLanguageAndForNamesOutsideTheTable)
{
    Ref<LocalizationService> service = Service({});
    // The field is set directly, past the setter, so no table is loaded and no fallback can
    // replace the name before the code is looked up.
    service->language = Text(Language(0));
    EXPECT_EQ(Utf8(service->GetLanguageCode()), Game::kLanguages[0].code);
    // A name outside the table gets the default's codes, not a null or an empty string.
    service->language = Text("Klingon");
    EXPECT_EQ(Utf8(service->GetLanguageCode()), Game::kLanguages[0].code);
    EXPECT_EQ(Utf8(service->GetDownloadLanguageCode()), Game::kLanguages[0].downloadCode);
    // A row other than the default shows that the name is really looked up.
    service->language = Text(Language(9));
    EXPECT_EQ(Utf8(service->GetLanguageCode()), Game::kLanguages[9].code);
    EXPECT_EQ(Utf8(service->GetDownloadLanguageCode()), Game::kLanguages[9].downloadCode);
}

TEST_F(LocalizationTest, TheToolkitReachesTheServiceByName)
{
    // The test depends on these exact strings: renaming a bound method would still compile but
    // break callers that go by name.
    Ref<LocalizationService> service = Service({"English"});
    service->set_currentLanguage(Text("English"));
    const brisol::Class* klass = brisol::FindClassInAnyImage("Game", "LocalizationService");
    ASSERT_NE(klass, nullptr);
    Ref<brisol::Exception> raised;
    Ref<brisol::Object> found = brisol::InvokeStaticByName(klass, "GetOrCreateInstance", nullptr, 0, &raised);
    ASSERT_EQ(raised.Get(), nullptr);
    // The lookup has to return the service already in the scene; a second one would have neither
    // its tables nor its language.
    EXPECT_EQ(found.Get(), service.Get());
    const Ref<brisol::Object> key[] = {Text("name")};
    Ref<brisol::Object> text = brisol::InvokeByName(found.Get(), "Get", key, 1, &raised);
    EXPECT_EQ(Utf8(Ref<brisol::String>::FromObject(text.Get())), "English");
    Ref<brisol::Object> current =
        brisol::InvokeByName(found.Get(), "get_currentLanguage", nullptr, 0, &raised);
    EXPECT_EQ(Utf8(Ref<brisol::String>::FromObject(current.Get())), "English");
}

TEST_F(LocalizationTest, TheCountryIsTheDeviceRegion)
{
    Ref<LocalizationService> service = Service({});
    service->RefreshCountry();
    EXPECT_EQ(Utf8(service->get_countryCode()), "US");
}
TEST_F(LocalizationTest, ALanguageDrawsWithItsGroupsFontsAndValuesAndReleasesTheOthers)
{
    Ref<LocalizationService> service = Service({"English", "Russian", "ChineseSimplified"});
    // Chinese Simplified, group 3, is deliberately left without fonts for the last part of the
    // test.
    GiveFonts(service, {0, kRussianGroup});
    service->set_currentLanguage(Text("Russian"));
    EXPECT_EQ(Utf8(service->get_LoadedLanguage()), "Russian");
    EXPECT_EQ(service->fontReferenceA->get_replacement().Get(), m_FontsA[kRussianGroup].Get());
    EXPECT_EQ(service->fontReferenceB->get_replacement().Get(), m_FontsB[kRussianGroup].Get());
    // 12 is 10 + 2 and 22 is 20 + 2, the values of the Russian group.
    EXPECT_EQ(brisol::UnboxOrRaise<int32_t>(service->get_languageDataA().Get()), 12);
    EXPECT_EQ(brisol::UnboxOrRaise<int32_t>(service->get_languageDataB().Get()), 22);

    service->set_currentLanguage(Text("English"));
    EXPECT_EQ(service->fontReferenceA->get_replacement().Get(), m_FontsA[0].Get());
    // The slots of the group left behind are emptied, so the service no longer holds on to fonts
    // it does not draw with.
    EXPECT_TRUE(service->loadedFontsA[kRussianGroup].IsNull());
    EXPECT_TRUE(service->loadedFontsB[kRussianGroup].IsNull());
    EXPECT_EQ(brisol::UnboxOrRaise<int32_t>(service->get_languageDataA().Get()), 10);

    // Its script draws with whatever the labels have: no fonts of its own
    // is not a failure.
    service->set_currentLanguage(Text("ChineseSimplified"));
    EXPECT_EQ(Utf8(service->get_LoadedLanguage()), "ChineseSimplified");
    // The replacement is cleared as well, or the labels would go on using the English font.
    EXPECT_TRUE(service->fontReferenceA->get_replacement().IsNull());
    EXPECT_EQ(brisol::UnboxOrRaise<int32_t>(service->get_languageDataA().Get()),
              10 + int32_t(kChineseSimplifiedGroup));
}

TEST_F(LocalizationTest, ALanguageMissingOneOfItsFontsFallsBackToTheDefault)
{
    Ref<LocalizationService> service = Service({"English", "Russian"});
    GiveFonts(service, {0});
    // Only "a2" exists and "b2" does not: half a pair is enough to refuse the language.
    m_FontsA[kRussianGroup] = ProvideFont("a2");
    std::vector<std::string> events;
    auto handler = brisol::MakeClosure<Game::LanguageChangedHandler>(
        [](std::vector<std::string>* seen, Ref<brisol::String> name) { seen->push_back(name->ToUTF8()); },
        &events);
    LocalizationService::add_LanguageChanged(handler);
    service->set_currentLanguage(Text("Russian"));
    LocalizationService::remove_LanguageChanged(handler);
    EXPECT_EQ(Utf8(service->get_LoadedLanguage()), "English");
    EXPECT_EQ(Utf8(service->Get(Text("name"))), "English");
    // As with a missing table, the event names the language requested, not the one loaded.
    EXPECT_EQ(events, std::vector<std::string>{"Russian"});
}

TEST_F(LocalizationTest, TheToolkitFormatsNumbersAndListsTheLanguagesThroughTheService)
{
    Ref<LocalizationService> service = Service({"English", "German", "French"});
    // No language has been chosen yet, and the number is already grouped the English way.
    EXPECT_EQ(Utf8(Toolkit::LocalizationLink::FormatNumber(1234567.0, "{0:N0}")), "1,234,567");
    // German comes first so that both rows are real changes: the points must appear and then give
    // way to commas again.
    const std::vector<std::pair<const char*, const char*>> cases = {{"German", "1.234.567"},
                                                                    {"English", "1,234,567"}};
    for (const auto& [language, expected] : cases)
    {
        Toolkit::LocalizationLink::SetCurrentLanguage(Text(language));
        EXPECT_EQ(Utf8(service->get_LoadedLanguage()), language);
        EXPECT_EQ(Utf8(Toolkit::LocalizationLink::FormatNumber(1234567.0, "{0:N0}")), expected) << language;
    }
    Ref<brisol::Array> assets = Toolkit::LocalizationLink::LanguageAssets();
    ASSERT_FALSE(assets.IsNull());
    EXPECT_EQ(assets->GetLength(), 3u);
    // GiveFonts is not called here, so there are no label values and the link answers a boxed 0.
    EXPECT_EQ(brisol::UnboxOrRaise<int32_t>(Toolkit::LocalizationLink::LanguageDataA().Get()), 0);
}
TEST_F(LocalizationTest, ALanguageWithAPictureHandsItToThePictureScreen)
{
    // The screen stands in the scene before the language changes, since the picture is handed over
    // during the switch.
    Ref<Game::ShaderFxScreen> screen = Make("Title")->AddComponent<Game::ShaderFxScreen>();
    ::Texture2D* picture = FrameFixture::Make<::Texture2D>();
    ASSERT_NE(picture, nullptr);
    // The path is the shared prefix plus the picture's name, and the container again holds an
    // instance ID.
    m_Resources->m_Container.emplace(std::string(Game::kLanguagePicturePrefix) + "title_tr",
                                     PPtr<Object>(picture->GetInstanceID()));
    Ref<LocalizationService> service = Service({"English", "French", "Turkish"});
    service->set_currentLanguage(Text("French"));
    // No picture is provided for French, and the screen is not called at all, not even with null.
    EXPECT_TRUE(screen->shown.empty());
    service->set_currentLanguage(Text("Turkish"));
    ASSERT_EQ(screen->shown.size(), 1u);
    // The screen holds a script wrapper and the test a native texture, so the two are compared by
    // instance ID.
    EXPECT_EQ(ScriptingObjectGetInstanceID(screen->shown[0].Get()), picture->GetInstanceID());
}
} // namespace
