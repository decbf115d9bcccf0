/*
 * Offers the available languages in a popup list and passes the player's choice on to
 * LocalizationLink. Start finds the list on the same object, fills it, then names this object and
 * OnLanguageSelected as the target of the list's message.
 */
#include "toolkit/UILanguageSelection.h"

#include "platform/brisol/Array.h"
#include "platform/brisol/New.h"
#include "scriptapi/Object.h"
#include "toolkit/LocalizationLink.h"
#include "toolkit/ToolkitLiterals.h"

namespace Toolkit
{

using brisol::Ref;

BRISOL_REGISTER(UILanguageSelection, "Bilm", "")
void UILanguageSelection::Bind(brisol::ClassBuilder<UILanguageSelection>& c)
{
    c.Field("list", &UILanguageSelection::list);
    c.Method<&UILanguageSelection::Start>("Start");
    c.Method<&UILanguageSelection::OnLanguageSelected>(Literals::kLanguageSelectedMessage);
}

void UILanguageSelection::Start()
{
    list = GetComponent<UIPopupList>();
    if (!list)
        return;
    // Filled and given its selection before the receiver and message name are assigned below.
    FillList();
    list->eventReceiver = get_gameObject();
    // The same literal registers OnLanguageSelected in Bind; the two must stay equal for the
    // message to find the method.
    list->functionName = brisol::NewStringFromUTF8(Literals::kLanguageSelectedMessage);
}

void UILanguageSelection::FillList()
{
    Ref<brisol::Array> languages = LocalizationLink::LanguageAssets();
    if (languages.IsNull())
        return;
    // Cleared only once the languages are known, so a null array leaves the existing items in
    // place.
    list->items->Clear();
    for (size_t index = 0; index < languages->GetLength(); ++index)
        if (Ref<OrvexEngine::Object> language = Ref<OrvexEngine::Object>::FromObject(languages->GetObject(index).Get()))
            list->items->Add(language->get_name());
    list->set_selection(LocalizationLink::CurrentLanguage());
}

void UILanguageSelection::OnLanguageSelected(Ref<brisol::String> language)
{
    LocalizationLink::SetCurrentLanguage(language);
}

} // namespace Toolkit
