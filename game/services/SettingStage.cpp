/*
 * A stage works as a small ordered map kept in two parallel lists: a key's index in Keys is also
 * the index of its value in Values, found by a linear search. Changes to the stage go to both
 * lists at the same index to keep the pairs together. Adding never replaces a value and setting
 * never adds a key.
 */
#include "game/services/SettingStage.h"

#include "platform/brisol/TypeKind.h"
#include "scriptapi/Debug.h"

#include <algorithm>

namespace Game
{
BRISOL_REGISTER(SettingValue, "Bilm", "Game")
void SettingValue::Bind(brisol::ClassBuilder<SettingValue>& c)
{
    c.Flags(brisol::kClassSerializable);
    c.Field("Name", &SettingValue::Name);
    c.Field("FloatValue", &SettingValue::FloatValue);
    c.Field("BoolValue", &SettingValue::BoolValue);
    c.Field("ValueType", &SettingValue::ValueType);
    c.Field("SecondFlag", &SettingValue::SecondFlag);
}

void SettingValue::ctor()
{
    Name = brisol::NewStringFromUTF8("");
    BoolValue = true;
    SecondFlag = true;
}

Ref<SettingValue> SettingValue::Make(Ref<brisol::String> name, float x, uint8_t type)
{
    Ref<SettingValue> value = brisol::New<SettingValue>();
    value->Name = std::move(name);
    value->ValueType = type;
    // The type picks the one field that x goes into: 2.5 with type 0 is stored as FloatValue,
    // while 2.5 with type 1 makes BoolValue true.
    if (type == 1)
        value->BoolValue = x != 0.0f;
    else
        value->FloatValue = x;
    return value;
}

BRISOL_REGISTER(SettingStage, "Bilm", "Game")
void SettingStage::Bind(brisol::ClassBuilder<SettingStage>& c)
{
    c.Flags(brisol::kClassSerializable);
    c.Field("Threshold", &SettingStage::Threshold);
    c.Field("Names", &SettingStage::Names);
    c.Field("Keys", &SettingStage::Keys);
    c.Field("Values", &SettingStage::Values);
}

void SettingStage::ctor()
{
    Names = brisol::New<TextList>();
    Keys = brisol::New<TextList>();
    Values = brisol::New<ValueList>();
}

int32_t SettingStage::IndexOf(const Ref<brisol::String>& key)
{
    for (int32_t i = 0; i < Keys->get_Count(); ++i)
        if (brisol::StringEquals(Keys->get_Item(i).Get(), key.Get()))
            return i;
    return -1;
}

Ref<SettingValue> SettingStage::Get(Ref<brisol::String> key)
{
    const int32_t index = IndexOf(key);
    // Keys and Values are separate public fields and can differ in length, so a key with no value
    // at its index is treated like a missing one.
    if (index >= 0 && index < Values->get_Count())
        return Values->get_Item(index);
    const std::string text = (key.IsNull() ? std::string() : key->ToUTF8()) + " is no setting of this stage";
    OrvexEngine::Debug::LogWarning(Ref<brisol::Object>(brisol::NewStringFromUTF8(text.c_str()).Get()));
    return nullptr;
}

void SettingStage::Set(Ref<brisol::String> key, Ref<SettingValue> value)
{
    const int32_t index = IndexOf(key);
    // An unknown key is ignored without a warning; a new one has to come in through Add or Insert.
    if (index >= 0 && index < Values->get_Count())
        Values->set_Item(index, std::move(value));
}

bool SettingStage::Contains(Ref<brisol::String> key)
{
    return IndexOf(key) >= 0;
}

int32_t SettingStage::Count()
{
    return Keys->get_Count();
}

void SettingStage::Add(Ref<brisol::String> key, Ref<SettingValue> value)
{
    // The first value wins: adding 5 under a key that already holds 3 leaves the 3.
    if (IndexOf(key) >= 0)
        return;
    Keys->Add(std::move(key));
    Values->Add(std::move(value));
}

// An index past either list's end is clamped to it, so the lists stay
// parallel instead of one insert raising after the other succeeded.
void SettingStage::Insert(Ref<brisol::String> key, Ref<SettingValue> value, int32_t index)
{
    if (IndexOf(key) >= 0)
        return;
    // With three pairs, an index of 7 becomes 3 and appends, and an index of -2 becomes 0.
    const int32_t end = std::min(Keys->get_Count(), Values->get_Count());
    const int32_t at = std::clamp(index, 0, end);
    Keys->Insert(at, std::move(key));
    Values->Insert(at, std::move(value));
}

void SettingStage::Remove(Ref<brisol::String> key)
{
    const int32_t index = IndexOf(key);
    if (index < 0)
        return;
    // The value goes from the same index as the key, so the pairs behind them move up together.
    Keys->RemoveAt(index);
    if (index < Values->get_Count())
        Values->RemoveAt(index);
}
} // namespace Game
