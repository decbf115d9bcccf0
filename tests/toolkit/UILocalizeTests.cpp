#include "tests/toolkit/WidgetFrameFixture.h"

#include "Runtime/BaseClasses/TagManager.h"

#include "platform/brisol/ClassLibrary.h"
#include "platform/brisol/ClassStatics.h"
#include "platform/brisol/StringFunctions.h"
#include "scriptapi/Component.h"
#include "toolkit/ToolkitLiterals.h"
#include "toolkit/UILocalize.h"
#include "toolkit/UITextLabel.h"

#include <gmock/gmock.h>

#include <map>
#include <string>

namespace ToolkitLocalisation
{

// Stands in for the game's localisation service, which the toolkit finds by
// name: two languages with one key each, and a count of lookups.
class LocalizationServiceDouble : public brisol::Object
{
    BRISOL_CLASS(LocalizationServiceDouble, brisol::Object)

public:
    static brisol::Ref<LocalizationServiceDouble> GetOrCreateInstance()
    {
        if (!*s_Instance)
            *s_Instance = brisol::New<LocalizationServiceDouble>();
        return *s_Instance;
    }
    brisol::Ref<brisol::String> Get(brisol::Ref<brisol::String> key)
    {
        ++lookups;
        const std::string wanted = key->ToUTF8() + "@" + language;
        if (wanted == "greeting@English")
            return brisol::NewStringFromUTF8("Hello");
        if (wanted == "greeting@French")
            return brisol::NewStringFromUTF8("Bonjour");
        return key;
    }
    brisol::Ref<brisol::String> get_currentLanguage() { return brisol::NewStringFromUTF8(language.c_str()); }

    std::string language = "English";
    int lookups = 0;

private:
    static brisol::ClassStatic<brisol::Ref<LocalizationServiceDouble>> s_Instance;
};

brisol::ClassStatic<brisol::Ref<LocalizationServiceDouble>> LocalizationServiceDouble::s_Instance;

BRISOL_REGISTER_NAMED(LocalizationServiceDouble, "Bilm", "Game", "LocalizationService")
void LocalizationServiceDouble::Bind(brisol::ClassBuilder<LocalizationServiceDouble>& c)
{
    c.Method<&LocalizationServiceDouble::GetOrCreateInstance>("GetOrCreateInstance");
    c.Method<&LocalizationServiceDouble::Get>("Get");
    c.Method<&LocalizationServiceDouble::get_currentLanguage>("get_currentLanguage");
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

class LocalisedLabels : public WidgetFrameFixture
{
protected:
    void RegisterTestClasses() override { brisol::RegisterClasses<LocalizationServiceDouble>(); }

    // The project's tags hold the one localised objects are found by.
    void SetUp() override
    {
        WidgetFrameFixture::SetUp();
        TagManager* tags = Make<TagManager>();
        tags->Reset();
        tags->RegisterDefaultTag(TagManager::kFirstUserTag, Toolkit::Literals::kLocalizeTag);
        SetManagerInTable(kTagManager, tags);
    }

    // A label showing `key`, past its first frame.
    Ref<UILocalize> LocalisedLabel(const char* key)
    {
        Ref<GameObject> object = AddChild("title");
        object->AddComponent<Toolkit::UITextLabel>();
        Ref<UILocalize> localize = object->AddComponent<UILocalize>();
        localize->key = brisol::NewStringFromUTF8(key);
        Frame(kFrameSeconds);
        return localize;
    }
    static std::string Shown(const Ref<UILocalize>& localize)
    {
        return localize->GetComponent<Toolkit::UITextLabel>()->get_text()->ToUTF8();
    }
    static void ChangeLanguage(const char* language, const Ref<UILocalize>& localize)
    {
        LocalizationServiceDouble::GetOrCreateInstance()->language = language;
        localize->get_gameObject()->SendMessage(
            brisol::NewStringFromUTF8(Toolkit::Literals::kLanguageRefreshMessage),
            LocalizationServiceDouble::GetOrCreateInstance(),
            OrvexEngine::SendMessageOptions::DontRequireReceiver);
    }
};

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
    EXPECT_TRUE(title->CompareTag(brisol::NewStringFromUTF8(Toolkit::Literals::kLocalizeTag)));
}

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

} // namespace
