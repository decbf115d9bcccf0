/*
 * Reads and writes one preference entry under the key from get_key, in one of two modes. Awake
 * picks the mode by looking for a checkbox on the same object. With one, its change delegate
 * drives SaveState and OnDisable writes nothing; without one, OnEnable and OnDisable work on the
 * checkboxes found among the children. A single box is stored as a true or false text, a group as
 * the object name of its checked box.
 */
#include "toolkit/UISavedOption.h"

#include "platform/brisol/Array.h"
#include "platform/brisol/Delegate.h"
#include "platform/brisol/StringFunctions.h"
#include "scriptapi/PlayerPrefs.h"
#include "toolkit/ToolkitLiterals.h"

namespace Toolkit
{

using brisol::Ref;
using brisol::String;

namespace
{

// Compares the characters, not the references, so a stored text can match a newly made string.
bool SameText(const Ref<String>& text, const Ref<String>& other)
{
    return brisol::StringToUTF8(text.Get()) == brisol::StringToUTF8(other.Get());
}

} // namespace

BRISOL_REGISTER(UISavedOption, "Bilm", "")
void UISavedOption::Bind(brisol::ClassBuilder<UISavedOption>& c)
{
    c.Field("saveKey", &UISavedOption::saveKey);
    c.Field("checkbox", &UISavedOption::checkbox);
    c.Field("stateHandler", &UISavedOption::stateHandler);
    c.Method<&UISavedOption::Awake>("Awake");
    c.Method<&UISavedOption::OnEnable>("OnEnable");
    c.Method<&UISavedOption::OnDisable>("OnDisable");
    c.Method<&UISavedOption::OnDestroy>("OnDestroy");
    c.Method<&UISavedOption::SaveState>("SaveState");
}

// Without a saveKey the key is the prefix plus the object's name, so two such options on objects
// of the same name share one entry, and a renamed object no longer finds its old one.
Ref<String> UISavedOption::get_key()
{
    if (!brisol::IsNullOrEmpty(saveKey.Get()))
        return saveKey;
    return brisol::Concat(brisol::NewStringFromUTF8(Literals::kSavedOptionKeyPrefix).Get(),
                          get_gameObject()->get_name().Get());
}

void UISavedOption::Awake()
{
    checkbox = GetComponent<UICheckbox>();
    if (!checkbox)
        return;
    stateHandler =
        brisol::MakeDelegate<UICheckboxStateHandler, &UISavedOption::SaveState>(Ref<UISavedOption>(this));
    checkbox->onStateChange = Ref<UICheckboxStateHandler>::FromObject(
        brisol::Delegate::Combine(checkbox->onStateChange, stateHandler).Get());
}

void UISavedOption::OnEnable()
{
    const Ref<String> stored = OrvexEngine::PlayerPrefs::GetString(get_key());
    // With nothing stored yet, the boxes keep the state they have.
    if (brisol::IsNullOrEmpty(stored.Get()))
        return;
    if (checkbox)
    {
        checkbox->set_isChecked(SameText(stored, brisol::NewStringFromUTF8(Literals::kTrueText)));
        return;
    }
    Ref<brisol::Array> boxes = GetComponentsInChildren<UICheckbox>();
    // Every box is given a value, so a stored name that matches none passes false to them all.
    for (size_t index = 0; !boxes.IsNull() && index < boxes->GetLength(); ++index)
        if (Ref<UICheckbox> box = Ref<UICheckbox>::FromObject(boxes->GetObject(index).Get()))
            box->set_isChecked(SameText(box->get_gameObject()->get_name(), stored));
}

void UISavedOption::OnDisable()
{
    if (checkbox)
        return;
    Ref<brisol::Array> boxes = GetComponentsInChildren<UICheckbox>();
    for (size_t index = 0; !boxes.IsNull() && index < boxes->GetLength(); ++index)
    {
        Ref<UICheckbox> box = Ref<UICheckbox>::FromObject(boxes->GetObject(index).Get());
        if (box && box->get_isChecked())
        {
            // The first checked box in the array ends the search; with none checked, the earlier
            // entry stays.
            OrvexEngine::PlayerPrefs::SetString(get_key(), box->get_gameObject()->get_name());
            return;
        }
    }
}

// A destroyed option must not keep writing the checkbox's changes.
void UISavedOption::OnDestroy()
{
    if (checkbox && stateHandler)
        checkbox->onStateChange = Ref<UICheckboxStateHandler>::FromObject(
            brisol::Delegate::Remove(checkbox->onStateChange, stateHandler).Get());
}

void UISavedOption::SaveState(bool checked)
{
    OrvexEngine::PlayerPrefs::SetString(get_key(),
                                        brisol::NewStringFromUTF8(checked ? Literals::kTrueText : Literals::kFalseText));
}

} // namespace Toolkit
