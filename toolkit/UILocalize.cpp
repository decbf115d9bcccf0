#include "toolkit/UILocalize.h"

#include "platform/brisol/New.h"
#include "platform/brisol/StringFunctions.h"
#include "scriptapi/Transform.h"
#include "toolkit/LocalizationLink.h"
#include "toolkit/ToolkitLiterals.h"
#include "toolkit/UISprite.h"
#include "toolkit/UITextLabel.h"

namespace Toolkit
{

using brisol::Ref;
using brisol::String;

namespace
{

constexpr float UILocalize::*kLanguageScales[11] = {
    &UILocalize::languageScale1,  &UILocalize::languageScale2, &UILocalize::languageScale3,
    &UILocalize::languageScale4,  &UILocalize::languageScale5, &UILocalize::languageScale6,
    &UILocalize::languageScale7,  &UILocalize::languageScale8, &UILocalize::languageScale9,
    &UILocalize::languageScale10, &UILocalize::languageScale11};

} // namespace

BRISOL_REGISTER(UILocalize, "Bilm", "")
void UILocalize::Bind(brisol::ClassBuilder<UILocalize>& c)
{
    c.Field("key", &UILocalize::key);
    c.Field("languageScale1", &UILocalize::languageScale1);
    c.Field("languageScale2", &UILocalize::languageScale2);
    c.Field("languageScale3", &UILocalize::languageScale3);
    c.Field("languageScale4", &UILocalize::languageScale4);
    c.Field("languageScale5", &UILocalize::languageScale5);
    c.Field("languageScale6", &UILocalize::languageScale6);
    c.Field("languageScale7", &UILocalize::languageScale7);
    c.Field("languageScale8", &UILocalize::languageScale8);
    c.Field("languageScale9", &UILocalize::languageScale9);
    c.Field("languageScale10", &UILocalize::languageScale10);
    c.Field("languageScale11", &UILocalize::languageScale11);
    c.Field("lastLanguage", &UILocalize::lastLanguage);
    c.Field("started", &UILocalize::started);
    c.Field("textCache", &UILocalize::textCache);
    c.Method<&UILocalize::Start>("Start");
    c.Method<&UILocalize::OnEnable>("OnEnable");
    c.Method<&UILocalize::OnLanguageRefresh>("OnLanguageRefresh");
    c.Method<&UILocalize::Localize>("Localize");
    c.Method<&UILocalize::SetKey>("SetKey");
}

void UILocalize::ctor()
{
    textCache = brisol::New<LanguageTables>();
}

void UILocalize::Start()
{
    get_gameObject()->set_tag(brisol::NewStringFromUTF8(Literals::kLocalizeTag));
    started = true;
    Localize();
}

void UILocalize::OnEnable()
{
    if (started)
        Localize();
}

void UILocalize::OnLanguageRefresh(Ref<brisol::Object>)
{
    if (!brisol::StringEquals(lastLanguage.Get(), LocalizationLink::CurrentLanguage().Get()))
        Localize();
}

void UILocalize::SetKey(Ref<String> value)
{
    key = value;
    Localize();
}

Ref<String> UILocalize::TextFor(const Ref<String>& language)
{
    Ref<TextTable> texts;
    if (!textCache->TryGetValue(language, texts))
    {
        texts = brisol::New<TextTable>();
        textCache->set_Item(language, texts);
    }
    Ref<String> text;
    if (!texts->TryGetValue(key, text))
    {
        text = LocalizationLink::Get(key);
        texts->set_Item(key, text);
    }
    return text;
}

void UILocalize::Localize()
{
    const Ref<String> language = LocalizationLink::CurrentLanguage();
    if (key)
    {
        const Ref<String> text = TextFor(language);
        if (Ref<UITextLabel> label = GetComponent<UITextLabel>())
        {
            label->set_text(text);
        }
        else if (Ref<UISprite> sprite = GetComponent<UISprite>())
        {
            sprite->set_spriteName(text);
            sprite->SnapToPixels();
        }
    }
    lastLanguage = language;
    ApplyLanguageScale();
}

void UILocalize::ApplyLanguageScale()
{
    for (int index = 0; index < 11; ++index)
    {
        const float scale = this->*kLanguageScales[index];
        if (scale > 0.0f &&
            brisol::StringEquals(lastLanguage.Get(),
                                 brisol::NewStringFromUTF8(Literals::kLanguageNames[index]).Get()))
            get_transform()->set_localScale(OrvexEngine::Vector3(scale, scale, 1.0f));
    }
}

} // namespace Toolkit
