#pragma once

// Shows the localised text of a key in the label beside it (or the sprite of
// that name), or a number written the current language's way, and again
// after every language change; it can scale its object per language and
// hand its text to a game label it makes in place of its own widget. Texts
// are kept per language and key, so a language change shows the new
// language's text, not the first one looked up.

#include "platform/brisol/Dictionary.h"
#include "scriptapi/MonoBehaviour.h"
#include "toolkit/UITextLabel.h"

namespace Toolkit
{

class UILocalize : public OrvexEngine::MonoBehaviour
{
    BRISOL_CLASS(UILocalize, OrvexEngine::MonoBehaviour)

public:
    using TextTable = brisol::Dictionary<brisol::Ref<brisol::String>, brisol::Ref<brisol::String>>;
    using LanguageTables = brisol::Dictionary<brisol::Ref<brisol::String>, brisol::Ref<TextTable>>;

    void ctor();
    void Start();
    void OnEnable();
    void OnLanguageRefresh(brisol::Ref<brisol::Object> service);
    void Localize();
    void SetKey(brisol::Ref<brisol::String> value);
    // Shows the number instead of the key's text until the next SetKey.
    void SetFormat(double value);

    brisol::Ref<brisol::String> key;
    // At start: a game label beside the object takes over the text and the
    // object's own widget is switched off.
    bool useGameLabel;
    // The uniform scale of the object while the language is the paired
    // language name (Literals::kLanguageNames); 0 or less leaves it alone.
    float languageScale1;
    float languageScale2;
    float languageScale3;
    float languageScale4;
    float languageScale5;
    float languageScale6;
    float languageScale7;
    float languageScale8;
    float languageScale9;
    float languageScale10;
    float languageScale11;
    brisol::Ref<UIGameLabel> gameLabel;
    bool useFormat;
    double formatValue;
    brisol::Ref<brisol::String> lastLanguage;
    bool started;
    brisol::Ref<LanguageTables> textCache;

private:
    void ApplyLanguageScale();
    void MakeGameLabel();
    brisol::Ref<brisol::String> TextFor(const brisol::Ref<brisol::String>& language);
};

} // namespace Toolkit
