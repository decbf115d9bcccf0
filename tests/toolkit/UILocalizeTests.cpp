/*
 * Checks that labels, scaled objects, companion labels and a language list follow the language
 * service. A double is registered under the service's class name, so toolkit code that looks it up
 * by name gets the same instance the tests adjust. A language change takes two steps: the double's
 * language is set, then a refresh message makes the object under test ask the service again. The
 * double counts its lookups, which shows when a label answered from its cache instead.
 */
#include "tests/toolkit/WidgetFrameFixture.h"

#include "Runtime/BaseClasses/TagManager.h"

#include "platform/brisol/Array.h"
#include "platform/brisol/Boxing.h"
#include "platform/brisol/ClassLibrary.h"
#include "platform/brisol/ClassStatics.h"
#include "platform/brisol/Format.h"
#include "platform/brisol/StringFunctions.h"
#include "scriptapi/Component.h"
#include "toolkit/ToolkitLiterals.h"
#include "toolkit/UILanguageSelection.h"
#include "toolkit/UILocalize.h"
#include "toolkit/UIPopupList.h"
#include "toolkit/UITextLabel.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <map>
#include <string>

namespace ToolkitLocalisation
{

// Stands in for the game's localisation service, which the toolkit finds by
// name: two languages with one key each (and one English key that comes
// with a later table), a count of lookups, numbers with the language's
// group separator, language assets when given and a pair of values per
// language.
class LocalizationServiceDouble : public brisol::Object
{
    BRISOL_CLASS(LocalizationServiceDouble, brisol::Object)

public:
    // Makes the service on first use and keeps it in the class static, so a field changed by a
    // test is seen by the toolkit's next call.
    static brisol::Ref<LocalizationServiceDouble> GetOrCreateInstance()
    {
        if (!*s_Instance)
            *s_Instance = brisol::New<LocalizationServiceDouble>();
        return *s_Instance;
    }
    // Matches the key joined with the current language, such as "greeting@French". With no match
    // it returns the key itself, which is how a caller can tell that no text was found. "later"
    // comes back unchanged until laterLoaded is set, and after that only in English.
    brisol::Ref<brisol::String> Get(brisol::Ref<brisol::String> key)
    {
        // Counted before the match, so lookups that find nothing count too.
        ++lookups;
        const std::string wanted = key->ToUTF8() + "@" + language;
        if (wanted == "greeting@English")
            return brisol::NewStringFromUTF8("Hello");
        if (wanted == "greeting@French")
            return brisol::NewStringFromUTF8("Bonjour");
        if (wanted == "later@English" && laterLoaded)
            return brisol::NewStringFromUTF8("Later");
        return key;
    }
    brisol::Ref<brisol::String> get_currentLanguage() { return brisol::NewStringFromUTF8(language.c_str()); }
    void set_currentLanguage(brisol::Ref<brisol::String> value) { language = value->ToUTF8(); }
    // Formats the value with the pattern, then turns the commas into dots for French: 1234567
    // gives "1,234,567" and then "1.234.567".
    brisol::Ref<brisol::String> FormatNumber(double value, brisol::Ref<brisol::String> pattern)
    {
        const brisol::Ref<brisol::Object> arguments[] = {brisol::Box(value)};
        std::string text = brisol::FormatCompositeUTF8(pattern->ToUTF8().c_str(), arguments, 1);
        if (language == "French")
            std::replace(text.begin(), text.end(), ',', '.');
        return brisol::NewStringFromUTF8(text.c_str());
    }
    brisol::Ref<brisol::Array> get_languageAssets() { return languageAssets; }
    // The language is part of the value, so a test can tell which language was current when a
    // label fetched it.
    brisol::Ref<brisol::Object> get_languageDataA() { return brisol::NewStringFromUTF8((language + " A").c_str()); }
    brisol::Ref<brisol::Object> get_languageDataB() { return brisol::NewStringFromUTF8((language + " B").c_str()); }

    std::string language = "English";
    int lookups = 0;
    // Whether the table holds the key "later" yet.
    bool laterLoaded = false;
    // Null until a test fills it, which is the case where the language list must be left alone.
    brisol::Ref<brisol::Array> languageAssets;

private:
    static brisol::ClassStatic<brisol::Ref<LocalizationServiceDouble>> s_Instance;
};

brisol::ClassStatic<brisol::Ref<LocalizationServiceDouble>> LocalizationServiceDouble::s_Instance;

// Callers find the service by these strings rather than by the C++ names, so the class name and
// the bound method names must keep their spelling.
BRISOL_REGISTER_NAMED(LocalizationServiceDouble, "Bilm", "Game", "LocalizationService")
void LocalizationServiceDouble::Bind(brisol::ClassBuilder<LocalizationServiceDouble>& c)
{
    c.Method<&LocalizationServiceDouble::GetOrCreateInstance>("GetOrCreateInstance");
    c.Method<&LocalizationServiceDouble::Get>("Get");
    c.Method<&LocalizationServiceDouble::get_currentLanguage>("get_currentLanguage");
    c.Method<&LocalizationServiceDouble::set_currentLanguage>("set_currentLanguage");
    c.Method<&LocalizationServiceDouble::FormatNumber>("FormatNumber");
    c.Method<&LocalizationServiceDouble::get_languageAssets>("get_languageAssets");
    c.Method<&LocalizationServiceDouble::get_languageDataA>("get_languageDataA");
    c.Method<&LocalizationServiceDouble::get_languageDataB>("get_languageDataB");
}

} // namespace ToolkitLocalisation

namespace
{

using brisol::Ref;
using OrvexEngine::GameObject;
using OrvexEngine::Vector3;
using Toolkit::UILocalize;
using ToolkitLocalisation::LocalizationServiceDouble;

constexpr double kFrameSeconds = 1.0 / 60.0;

// Adds to the widget fixture the two things localised objects need: the service double and a tag
// table that knows their tag.
class LocalisedLabels : public WidgetFrameFixture
{
protected:
    void RegisterTestClasses() override { brisol::RegisterClasses<LocalizationServiceDouble>(); }

    // The project's tags hold the one localised objects are found by.
    void SetUp() override
    {
        WidgetFrameFixture::SetUp();
        // The tag has to be registered before a localised object is made, since such an object
        // must end up carrying it. It takes the first slot for user tags.
        TagManager* tags = Make<TagManager>();
        tags->Reset();
        tags->RegisterDefaultTag(TagManager::kFirstUserTag, Toolkit::Literals::kLocalizeTag);
        // Puts the filled tag manager into the engine's manager table.
        SetManagerInTable(kTagManager, tags);
    }

    // A label showing `key`, past its first frame.
    Ref<UILocalize> LocalisedLabel(const char* key)
    {
        Ref<GameObject> object = AddChild("title");
        object->AddComponent<Toolkit::UITextLabel>();
        Ref<UILocalize> localize = object->AddComponent<UILocalize>();
        // The key is set before the frame runs, because that first frame is when the label takes
        // its text.
        localize->key = brisol::NewStringFromUTF8(key);
        Frame(kFrameSeconds);
        return localize;
    }
    static std::string Shown(const Ref<UILocalize>& localize)
    {
        return localize->GetComponent<Toolkit::UITextLabel>()->get_text()->ToUTF8();
    }
    // Sets the service's field directly and then refreshes only the given object. Another object
    // would keep its old text until it got the message as well. With DontRequireReceiver, an
    // object without a handler is no error.
    static void ChangeLanguage(const char* language, const Ref<UILocalize>& localize)
    {
        LocalizationServiceDouble::GetOrCreateInstance()->language = language;
        localize->get_gameObject()->SendMessage(
            brisol::NewStringFromUTF8(Toolkit::Literals::kLanguageRefreshMessage),
            LocalizationServiceDouble::GetOrCreateInstance(),
            OrvexEngine::SendMessageOptions::DontRequireReceiver);
    }
};

// The two lookups are English in the first frame and French at the change. Going back to English,
// and setting the same key again, must both be answered without another lookup.
TEST_F(LocalisedLabels, ALabelShowsTheNewLanguageAfterAChangeAndBackAgain)
{
    Ref<UILocalize> title = LocalisedLabel("greeting");
    EXPECT_EQ(Shown(title), "Hello");
    ChangeLanguage("French", title);
    EXPECT_EQ(Shown(title), "Bonjour");
    ChangeLanguage("English", title);
    EXPECT_EQ(Shown(title), "Hello");
    EXPECT_EQ(LocalizationServiceDouble::GetOrCreateInstance()->lookups, 2) << "each language looked up once";
    title->SetKey(brisol::NewStringFromUTF8("greeting"));
    EXPECT_EQ(LocalizationServiceDouble::GetOrCreateInstance()->lookups, 2) << "the same key again is cached";
}

TEST_F(LocalisedLabels, AnUnknownKeyShowsItself)
{
    Ref<UILocalize> title = LocalisedLabel("menu.unknown");
    EXPECT_EQ(Shown(title), "menu.unknown");
    // The object was created without a tag of its own choosing, so this shows that the component
    // gave it one.
    EXPECT_TRUE(title->CompareTag(brisol::NewStringFromUTF8(Toolkit::Literals::kLocalizeTag)));
}

// A list fills its rows before the language's table is read: the key the
// service answered with is shown for now, and the text once the label is
// shown again after the table came.
TEST_F(LocalisedLabels, AKeyLookedUpBeforeItsTextLoadedShowsTheTextWhenShownAgain)
{
    Ref<UILocalize> title = LocalisedLabel("greeting");
    // The service answers "later" with the key itself. That answer is shown but must not be kept
    // as a found text, or the label would never ask again.
    title->SetKey(brisol::NewStringFromUTF8("later"));
    EXPECT_EQ(Shown(title), "later");
    LocalizationServiceDouble::GetOrCreateInstance()->laterLoaded = true;
    // Switching the object off and on is enough to make it look up again; no frame and no language
    // change takes place.
    title->get_gameObject()->SetActive(false);
    title->get_gameObject()->SetActive(true);
    EXPECT_EQ(Shown(title), "Later");
    // Taken after the text was found, so the check below covers only the repeated SetKey.
    const int lookups = LocalizationServiceDouble::GetOrCreateInstance()->lookups;
    title->SetKey(brisol::NewStringFromUTF8("later"));
    EXPECT_EQ(LocalizationServiceDouble::GetOrCreateInstance()->lookups, lookups) << "a found text is cached";
}

// The scale field numbered 3 pairs with the language name at index 2. In English the object keeps
// its own scale of 2; in the paired language x and y become 0.8 and z is 1. The object has no
// label, so scaling does not depend on one.
TEST_F(LocalisedLabels, TheObjectTakesItsScaleOnlyInThePairedLanguage)
{
    Ref<GameObject> object = AddChild("badge");
    object->get_transform()->set_localScale(Vector3(2.0f, 2.0f, 1.0f));
    Ref<UILocalize> localize = object->AddComponent<UILocalize>();
    localize->languageScale3 = 0.8f;
    Frame(kFrameSeconds);
    EXPECT_EQ(object->get_transform()->get_localScale(), Vector3(2.0f, 2.0f, 1.0f));
    ChangeLanguage(Toolkit::Literals::kLanguageNames[2], localize);
    EXPECT_EQ(object->get_transform()->get_localScale(), Vector3(0.8f, 0.8f, 1.0f));
}

TEST_F(LocalisedLabels, AFormattedNumberFollowsTheLanguageUntilTheNextKey)
{
    Ref<UILocalize> title = LocalisedLabel("greeting");
    // The number must be remembered, not just its text: the change to French formats 1234567
    // again. Setting a key ends this, and the label shows looked-up text once more.
    title->SetFormat(1234567.0);
    EXPECT_EQ(Shown(title), "1,234,567");
    ChangeLanguage("French", title);
    EXPECT_EQ(Shown(title), "1.234.567");
    title->SetKey(brisol::NewStringFromUTF8("greeting"));
    EXPECT_EQ(Shown(title), "Bonjour");
}

// With useGameLabel set, the object's own widget is switched off and a second object shows the
// text. That companion takes over the position, scale and colour, so the values here are chosen to
// differ from each other.
TEST_F(LocalisedLabels, AGameLabelTakesOverTheTextBesideTheSwitchedOffWidget)
{
    Ref<GameObject> object = AddChild("title");
    object->get_transform()->set_localPosition(Vector3(10.0f, 20.0f, 30.0f));
    object->get_transform()->set_localScale(Vector3(2.0f, 3.0f, 1.0f));
    Ref<Toolkit::UITextLabel> own = object->AddComponent<Toolkit::UITextLabel>();
    own->set_color(OrvexEngine::Color(1.0f, 0.0f, 0.0f, 1.0f));
    Ref<UILocalize> localize = object->AddComponent<UILocalize>();
    localize->key = brisol::NewStringFromUTF8("greeting");
    localize->useGameLabel = true;
    Frame(kFrameSeconds);

    EXPECT_FALSE(own->get_enabled());
    // An ASSERT, because the lines below go through this label and could not run without it.
    ASSERT_FALSE(localize->gameLabel.IsNull());
    Ref<Toolkit::UIGameLabel> label = localize->gameLabel;
    // The two children are the original object and its companion, which hangs beside it and not
    // below it.
    EXPECT_EQ(root->get_transform()->get_childCount(), 2) << "exactly one companion";
    Ref<GameObject> companion = label->get_gameObject();
    EXPECT_EQ(companion->get_name()->ToUTF8(), std::string("title") + Toolkit::Literals::kGameLabelNameSuffix);
    EXPECT_EQ(companion->get_transform()->get_parent().Get(), root->get_transform().Get());
    // x and y are carried over, while z goes from 30 to 26.
    EXPECT_EQ(companion->get_transform()->get_localPosition(), Vector3(10.0f, 20.0f, 26.0f));
    EXPECT_EQ(companion->get_transform()->get_localScale(), Vector3(2.0f, 3.0f, 1.0f));
    EXPECT_EQ(label->get_color(), OrvexEngine::Color(1.0f, 0.0f, 0.0f, 1.0f));
    EXPECT_EQ(label->get_extraValue(), 50);
    EXPECT_EQ(label->get_text()->ToUTF8(), "Hello");
    EXPECT_EQ(Ref<brisol::String>::FromObject(label->get_languageDataA().Get())->ToUTF8(), "English A");
    EXPECT_FALSE(companion->GetComponent<UILocalize>().IsNull()) << "the companion localises itself too";

    // Only the original object gets the message, yet the companion's text and language data must
    // change with it.
    ChangeLanguage("French", localize);
    EXPECT_EQ(label->get_text()->ToUTF8(), "Bonjour");
    EXPECT_EQ(Ref<brisol::String>::FromObject(label->get_languageDataB().Get())->ToUTF8(), "French B");
}

// Covers the list twice: first with no language assets, then with an array that has a gap. The
// pick is made by sending the popup's own message by hand.
TEST_F(LocalisedLabels, TheLanguageSelectionListsTheServicesLanguagesAndSwitchesToThePickedOne)
{
    Ref<GameObject> object = AddChild("languages");
    Ref<Toolkit::UIPopupList> popup = object->AddComponent<Toolkit::UIPopupList>();
    popup->items->Add(brisol::NewStringFromUTF8("unchanged"));
    object->AddComponent<Toolkit::UILanguageSelection>();
    Frame(kFrameSeconds);
    ASSERT_EQ(popup->items->get_Count(), 1) << "without language assets the list is left alone";
    EXPECT_EQ(popup->items->get_Item(0)->ToUTF8(), "unchanged");

    Ref<LocalizationServiceDouble> service = LocalizationServiceDouble::GetOrCreateInstance();
    // Three slots, of which only 0 and 2 are filled. Slot 1 stays null to show that a gap adds no
    // row.
    service->languageAssets = brisol::NewArray(brisol::ClassOf<OrvexEngine::Object>(), 3);
    std::vector<Ref<GameObject>> assets;
    for (size_t index : {0u, 2u})
    {
        // The asset's name is what the list shows and what a pick hands to the service.
        assets.push_back(brisol::New<GameObject>(brisol::NewStringFromUTF8(index == 0 ? "English" : "French")));
        service->languageAssets->SetObject(index, assets.back().Get());
    }
    // A new object is used so that its first frame runs with the assets already there. The "old"
    // entry must be replaced, not added to.
    Ref<GameObject> second = AddChild("second languages");
    Ref<Toolkit::UIPopupList> filled = second->AddComponent<Toolkit::UIPopupList>();
    filled->items->Add(brisol::NewStringFromUTF8("old"));
    second->AddComponent<Toolkit::UILanguageSelection>();
    Frame(kFrameSeconds);
    ASSERT_EQ(filled->items->get_Count(), 2) << "the empty asset is passed over";
    EXPECT_EQ(filled->items->get_Item(0)->ToUTF8(), "English");
    EXPECT_EQ(filled->items->get_Item(1)->ToUTF8(), "French");
    EXPECT_EQ(filled->get_selection()->ToUTF8(), "English");
    EXPECT_EQ(filled->eventReceiver.Get(), second.Get());

    // Sends what the popup would send on a pick: its function name with the chosen text, to the
    // object set as its receiver.
    second->SendMessage(filled->functionName, brisol::NewStringFromUTF8("French"),
                        OrvexEngine::SendMessageOptions::DontRequireReceiver);
    EXPECT_EQ(service->language, "French");
}

} // namespace
