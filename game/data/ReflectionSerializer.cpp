/*
 * Copies an object's public instance fields to and from JSON objects keyed by field name, using
 * runtime class descriptions instead of code for each class. Writing gathers the fields into a
 * dictionary, which ToJson serializes. Reading walks the target's fields and writes into the
 * object's memory by offset, so a value must have the field's exact type before it is stored. List
 * fields recurse, since FillList calls FromJson for each element. A raise partway leaves the
 * fields already stored with their new values.
 */
#include "game/data/ReflectionSerializer.h"

#include "game/data/JsonText.h"
#include "platform/brisol/Class.h"
#include "platform/brisol/Exception.h"
#include "platform/brisol/Invoke.h"
#include "platform/brisol/New.h"
#include "platform/brisol/NumberParse.h"

#include <cstring>
#include <limits>
#include <vector>

namespace Game
{
namespace
{
Ref<brisol::String> Text(const char* text)
{
    return brisol::NewStringFromUTF8(text);
}

// Public instance fields, most derived class first, each class in its order.
std::vector<const brisol::Field*> PublicFields(const brisol::Class* klass)
{
    std::vector<const brisol::Field*> fields;
    // The walk stops before Object, so fields of the root class are not part of the output.
    for (; klass != nullptr && klass != brisol::Object::StaticClass(); klass = klass->GetParent())
    {
        for (const brisol::Field& field : klass->GetFields())
        {
            if (field.IsPublic() && (field.flags & brisol::kFieldStatic) == 0)
                fields.push_back(&field);
        }
    }
    return fields;
}

char* FieldAddress(brisol::Object* object, const brisol::Field& field)
{
    // The offset counts bytes from the start of the object, hence the cast to char* before adding.
    return reinterpret_cast<char*>(object) + field.offset;
}

Ref<brisol::Object> ReadField(brisol::Object* object, const brisol::Field& field)
{
    // A reference field is handed over as it is, so the result shares that object with the source.
    // A value field is raw memory and has to be boxed according to its type.
    if (field.holdsReference)
        return *reinterpret_cast<Ref<brisol::Object>*>(FieldAddress(object, field));
    return brisol::BoxValue(field.type, FieldAddress(object, field));
}

// Assigning through Ref runs its own assignment operator, which a byte copy as in StoreValue would
// bypass.
void StoreReference(brisol::Object* object, const brisol::Field& field, const Ref<brisol::Object>& value)
{
    *reinterpret_cast<Ref<brisol::Object>*>(FieldAddress(object, field)) = value;
}

template <typename T>
void StoreValue(brisol::Object* object, const brisol::Field& field, const T& value)
{
    // T must be the field's exact type, since the copy writes sizeof value bytes. Storing an
    // int64_t in an int32_t field would overwrite the four bytes after it, so callers convert
    // first.
    std::memcpy(FieldAddress(object, field), &value, sizeof value);
}

// A new object of the class with its parameterless constructor run; what
// the constructor raised is raised again.
Ref<brisol::Object> Construct(const brisol::Class* klass)
{
    Ref<brisol::Object> object = brisol::NewObject(klass);
    if (object.IsNull())
        brisol::Raise<brisol::MissingMethodException>("No parameterless constructor to make an element");
    // The constructor's exception comes back as a value. Without this test a partly constructed
    // object would be returned as if it were complete.
    if (Ref<brisol::Exception> raised = brisol::RunDefaultConstructor(object.Get()); !raised.IsNull())
        brisol::Raise(raised);
    return object;
}

// A list field of the field's own list class: each item a text holding one
// element's JSON object, added through the list's own adding operation.
void FillList(brisol::Object* target, const brisol::Field& field, const Ref<brisol::Object>& value)
{
    Ref<JsonList> items = AsJsonList(value);
    // The value itself is not null here, because FromDictionary raises on null before calling; the
    // error relies on that to name the value's class.
    if (items.IsNull())
        brisol::RaiseInvalidCast(value->GetClass(), brisol::ClassOf<JsonList>());
    // The list is built apart from the target and stored only at the end, so an item that raises
    // leaves the field's earlier list in place.
    Ref<brisol::Object> list = Construct(field.type);
    for (int32_t i = 0; i < items->get_Count(); ++i)
    {
        const Ref<brisol::Object> item = items->get_Item(i);
        Ref<brisol::String> text = AsJsonString(item);
        // A null item has no class to name, so the error reports Object for it.
        if (text.IsNull())
            brisol::RaiseInvalidCast(item.IsNull() ? brisol::Object::StaticClass() : item->GetClass(),
                                     brisol::String::StaticClass());
        Ref<brisol::Object> element = Construct(field.type->GetElementClass());
        // A text that holds no JSON object leaves the element at its defaults.
        ReflectionSerializer::FromJson(element, text.Get());
        Ref<brisol::Exception> raised;
        // The list's type is known only at run time, so Add is called by name. A failure arrives
        // in raised and must be raised again, or the element would be dropped without notice.
        brisol::InvokeByName(list.Get(), "Add", &element, 1, &raised);
        if (!raised.IsNull())
            brisol::Raise(raised);
    }
    StoreReference(target, field, list);
}

using KeyParser = Ref<brisol::Object> (*)(const brisol::String*);

// Binds the parser at compile time, so parsers with different result types share one signature and
// can be returned as a KeyParser.
template <typename K, K (*Parse)(const brisol::String*)>
Ref<brisol::Object> ParseBoxed(const brisol::String* text)
{
    return brisol::Box(Parse(text));
}

// The key class's parsing of a text; a class with none (texts among them)
// raises.
KeyParser KeyParserFor(const brisol::Class* keyClass)
{
    if (keyClass == brisol::ClassOf<int32_t>())
        return &ParseBoxed<int32_t, &brisol::ParseInt32>;
    if (keyClass == brisol::ClassOf<int64_t>())
        return &ParseBoxed<int64_t, &brisol::ParseInt64>;
    if (keyClass == brisol::ClassOf<float>())
        return &ParseBoxed<float, &brisol::ParseSingle>;
    if (keyClass == brisol::ClassOf<double>())
        return &ParseBoxed<double, &brisol::ParseDouble>;
    const std::string message = "Method not found: '" + keyClass->GetFullName() + ".Parse'.";
    brisol::Raise<brisol::MissingMethodException>(message.c_str());
}

// A dictionary field of the field's own dictionary class: keys parsed from
// their texts, values added as they arrived through the dictionary's own
// adding operation (which refuses values of another class and repeated keys).
void FillDictionary(brisol::Object* target, const brisol::Field& field, const Ref<brisol::Object>& value)
{
    // The parser is chosen before the value is examined, so an unsupported key class raises even
    // when there are no entries.
    const KeyParser parse = KeyParserFor(field.type->GetElementClass());
    Ref<JsonObject> entries = AsJsonObject(value);
    if (entries.IsNull())
        brisol::RaiseInvalidCast(value->GetClass(), brisol::ClassOf<JsonObject>());
    Ref<brisol::Object> dictionary = Construct(field.type);
    entries->ForEach(
        [&](const Ref<brisol::String>& key, const Ref<brisol::Object>& item)
        {
            // Only the key is converted: with int32_t keys the text "12" becomes a boxed 12. The
            // item is passed on with the type it already has.
            const Ref<brisol::Object> arguments[] = {parse(key.Get()), item};
            Ref<brisol::Exception> raised;
            brisol::InvokeByName(dictionary.Get(), "Add", arguments, 2, &raised);
            if (!raised.IsNull())
                brisol::Raise(raised);
        });
    // Reached only when each entry was added; a raise in the loop leaves the field's earlier
    // dictionary in place.
    StoreReference(target, field, dictionary);
}
} // namespace

GameLogger& ReflectionSerializer::Logger()
{
    // Created on first use, so logging does not depend on the order in which static objects are
    // initialized.
    static GameLogger logger("ReflectionSerializer");
    return logger;
}

Ref<JsonObject> ReflectionSerializer::ToDictionary(const Ref<brisol::Object>& object)
{
    if (object.IsNull())
        brisol::RaiseNullReference();
    Ref<JsonObject> dictionary = NewJsonObject();
    // Nested objects are not expanded here; they go in as references, and their written form is
    // left to JsonText.
    for (const brisol::Field* field : PublicFields(object->GetClass()))
        dictionary->Add(Text(field->name), ReadField(object.Get(), *field));
    return dictionary;
}

Ref<brisol::String> ReflectionSerializer::ToJson(const Ref<brisol::Object>& object)
{
    return JsonText::Serialize(Ref<brisol::Object>(ToDictionary(object).Get()));
}

void ReflectionSerializer::FromDictionary(const Ref<brisol::Object>& target,
                                          const Ref<JsonObject>& dictionary)
{
    // Tested before the target, so a null dictionary only logs a warning, even when the target is
    // null too.
    if (dictionary.IsNull())
    {
        Logger().Warning("No dictionary to read fields from");
        return;
    }
    if (target.IsNull())
        brisol::RaiseNullReference();
    // Looping over the fields means that an entry matching no field is passed over without a
    // warning.
    for (const brisol::Field* field : PublicFields(target->GetClass()))
    {
        Ref<brisol::Object> value;
        if (!dictionary->TryGetValue(Text(field->name), value))
        {
            Logger().Warning(std::string("Field missing: ") + field->name);
            continue;
        }
        // A present null ends the reading, whereas an absent key only warns and keeps the field's
        // value.
        if (value.IsNull())
            brisol::RaiseNullReference();
        const brisol::Class* valueClass = value->GetClass();
        // An exact class match is copied directly and skips the conversions below. A reference
        // field then shares the value with the dictionary.
        if (valueClass == field->type)
        {
            if (field->holdsReference)
                StoreReference(target.Get(), *field, value);
            else
                std::memcpy(FieldAddress(target.Get(), *field), brisol::UnboxValue(value.Get()),
                            field->type->GetValueSize());
            continue;
        }
        // Null unless the value is a boxed Int64, which is why both number conversions below test
        // it before reading through it.
        const int64_t* integer = brisol::Unbox<int64_t>(value.Get());
        if (field->type == brisol::ClassOf<int32_t>() && integer != nullptr)
        {
            // The range is checked before narrowing, which would otherwise change the number:
            // 2147483647 is stored, 2147483648 raises.
            if (*integer < std::numeric_limits<int32_t>::min() ||
                *integer > std::numeric_limits<int32_t>::max())
                brisol::Raise<brisol::OverflowException>(
                    "Value was either too large or too small for an Int32.");
            StoreValue(target.Get(), *field, static_cast<int32_t>(*integer));
            continue;
        }
        // Lets a whole number such as 3 fill a float field. Large ones are rounded: 16777217
        // becomes 16777216.
        if (field->type == brisol::ClassOf<float>() && integer != nullptr)
        {
            StoreValue(target.Get(), *field, static_cast<float>(*integer));
            continue;
        }
        if (field->type->IsSubclassOf(brisol::IList::StaticClass()))
        {
            // A list class that is not generic gives no element class to construct, so the field
            // is reported and keeps its value.
            if (field->type->IsGeneric())
                FillList(target.Get(), *field, value);
            else
                Logger().Warning(std::string("List field of no element type: ") + field->name);
            continue;
        }
        if (field->type->IsSubclassOf(brisol::IDictionary::StaticClass()))
        {
            if (field->type->IsGeneric())
                FillDictionary(target.Get(), *field, value);
            else
                Logger().Warning(std::string("Dictionary field of no key type: ") + field->name);
            continue;
        }
        // A mismatch that reaches this point is logged and the field keeps its value, so the
        // remaining fields are still read.
        Logger().WarningFormat("Field {0} of type {1} cannot take a {2}", field->name,
                               field->type->GetFullName().c_str(), valueClass->GetFullName().c_str());
    }
}

bool ReflectionSerializer::FromJson(const Ref<brisol::Object>& target, const brisol::String* text)
{
    Ref<JsonObject> dictionary = AsJsonObject(JsonText::Deserialize(text));
    // False means that the text gave no JSON object and the target was not touched. True means
    // only that an object was found, since its fields may still have been missing or skipped with
    // warnings.
    if (dictionary.IsNull())
        return false;
    FromDictionary(target, dictionary);
    return true;
}
} // namespace Game
