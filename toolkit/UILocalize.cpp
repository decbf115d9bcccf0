/*
 * Puts a key's text, or a formatted number, on whatever the object has to show it: a text label,
 * else a sprite, and also a game label if one was made. Start, OnEnable, a language refresh,
 * SetKey and SetFormat all end in Localize, which picks the text, delivers it, records the
 * language in lastLanguage and then applies that language's scale. TextFor answers from textCache,
 * which is kept per language and then per key, before it asks LocalizationLink.
 */
#include "toolkit/UILocalize.h"

#include "platform/brisol/New.h"
#include "platform/brisol/StringFunctions.h"
#include "scriptapi/GameObject.h"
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

// Entry i belongs to Literals::kLanguageNames[i], so both tables must keep the same order and
// length. ApplyLanguageScale walks them with one index.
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
    c.Field("useGameLabel", &UILocalize::useGameLabel);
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
    c.Field("gameLabel", &UILocalize::gameLabel);
    c.Field("useFormat", &UILocalize::useFormat);
    c.Field("formatValue", &UILocalize::formatValue);
    c.Field("lastLanguage", &UILocalize::lastLanguage);
    c.Field("started", &UILocalize::started);
    c.Field("textCache", &UILocalize::textCache);
    c.Method<&UILocalize::Start>("Start");
    c.Method<&UILocalize::OnEnable>("OnEnable");
    c.Method<&UILocalize::OnLanguageRefresh>("OnLanguageRefresh");
    c.Method<&UILocalize::Localize>("Localize");
    c.Method<&UILocalize::SetKey>("SetKey");
    c.Method<&UILocalize::SetFormat>("SetFormat");
}

void UILocalize::ctor()
{
    // TextFor uses the cache without a null check, so it has to exist before the first Localize.
    textCache = brisol::New<LanguageTables>();
}

void UILocalize::Start()
{
    get_gameObject()->set_tag(brisol::NewStringFromUTF8(Literals::kLocalizeTag));
    // From here on OnEnable localises too. Before this point it does nothing, which leaves the
    // first pass to Start.
    started = true;
    // Made before Localize, so that the first pass already fills the new game label.
    if (useGameLabel)
        MakeGameLabel();
    Localize();
}

void UILocalize::MakeGameLabel()
{
    // The widget may be missing. The companion is then still made, but keeps its own colour and
    // pivot.
    Ref<UIWidget> widget = GetComponent<UIWidget>();
    if (widget)
        widget->set_enabled(false);
    Ref<OrvexEngine::Transform> own = get_transform();
    Ref<OrvexEngine::GameObject> companion = brisol::New<OrvexEngine::GameObject>(
        brisol::Concat(get_gameObject()->get_name().Get(), brisol::NewStringFromUTF8(Literals::kGameLabelNameSuffix).Get()));
    Ref<OrvexEngine::Transform> placed = companion->get_transform();
    // Parented first, because the local position, rotation and scale copied below are relative to
    // the parent. As a sibling under the same parent, the companion lands where the object is,
    // apart from the depth shift.
    placed->set_parent(own->get_parent());
    // In front of the object, so the game label draws over where it was.
    placed->set_localPosition(own->get_localPosition() - OrvexEngine::Vector3(0.0f, 0.0f, 4.0f));
    placed->set_localRotation(own->get_localRotation());
    placed->set_localScale(own->get_localScale());
    companion->set_layer(get_gameObject()->get_layer());
    gameLabel = companion->AddComponent<UIGameLabel>();
    if (widget)
    {
        gameLabel->set_color(widget->get_color());
        gameLabel->set_pivot(widget->get_pivot());
    }
    gameLabel->set_extraValue(50);
    Ref<UILocalize> companionLocalize = companion->AddComponent<UILocalize>();
    // The key is copied once; a later SetKey on this object reaches the game label through the
    // gameLabel field, not through the companion's key.
    companionLocalize->key = key;
    companionLocalize->Localize();
}

void UILocalize::OnEnable()
{
    if (started)
        Localize();
}

void UILocalize::OnLanguageRefresh(Ref<brisol::Object>)
{
    // Skipped when the language shown last is still the current one, so a refresh for the same
    // language costs only a string comparison.
    if (!brisol::StringEquals(lastLanguage.Get(), LocalizationLink::CurrentLanguage().Get()))
        Localize();
}

void UILocalize::SetKey(Ref<String> value)
{
    // Cleared because Localize prefers the number to the key while this is set.
    useFormat = false;
    key = value;
    Localize();
}

void UILocalize::SetFormat(double value)
{
    // The key is kept but not shown, as the number takes precedence in Localize.
    useFormat = true;
    formatValue = value;
    Localize();
}

// Looks in the language's table first and makes an empty one on the first request for that
// language. The key must not be null here; Localize ensures this by calling it only when a key is
// set and no number is to be shown.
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
        // A key the service answers with itself has no text yet (a table not
        // loaded when a list filled its rows): asked again next time, never
        // kept in place of the text.
        if (!brisol::StringEquals(text.Get(), key.Get()))
            texts->set_Item(key, text);
    }
    return text;
}

void UILocalize::Localize()
{
    // Read once, so that the cache table used and the language recorded at the end are the same.
    const Ref<String> language = LocalizationLink::CurrentLanguage();
    // With neither a number nor a key the text is left alone, but the language is still recorded
    // and the scale applied.
    if (useFormat || key)
    {
        const Ref<String> text =
            useFormat ? LocalizationLink::FormatNumber(formatValue, Literals::kFormatPattern) : TextFor(language);
        // A text label wins over a sprite: the sprite name changes only when the object has no
        // label.
        if (Ref<UITextLabel> label = GetComponent<UITextLabel>())
        {
            label->set_text(text);
        }
        else if (Ref<UISprite> sprite = GetComponent<UISprite>())
        {
            sprite->set_spriteName(text);
            sprite->SnapToPixels();
        }
        if (gameLabel)
        {
            gameLabel->set_text(text);
            gameLabel->set_languageDataA(LocalizationLink::LanguageDataA());
            gameLabel->set_languageDataB(LocalizationLink::LanguageDataB());
        }
    }
    // Must come before ApplyLanguageScale, which compares the names with lastLanguage.
    lastLanguage = language;
    ApplyLanguageScale();
}

void UILocalize::ApplyLanguageScale()
{
    for (int index = 0; index < 11; ++index)
    {
        // A scale of 0.8 paired with the current language sets the local scale to (0.8, 0.8, 1).
        // Unset entries are passed over before any name string is built.
        const float scale = this->*kLanguageScales[index];
        if (scale > 0.0f &&
            brisol::StringEquals(lastLanguage.Get(),
                                 brisol::NewStringFromUTF8(Literals::kLanguageNames[index]).Get()))
            get_transform()->set_localScale(OrvexEngine::Vector3(scale, scale, 1.0f));
    }
}

} // namespace Toolkit
