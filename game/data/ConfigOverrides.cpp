/*
 * Keeps four class-wide tables of configuration overrides, one per value type, and moves them
 * between a saved file, a server list and GameConfig. Load fills the tables from the file, and
 * ReceiveServerList fills them from the server's items and then saves them. Both add values
 * through AddValue, so the same parsing and duplicate rules hold for either source. ApplyToConfig
 * then pushes the tables into the store. A type number from 0 to 3 selects the table throughout,
 * so the enum, the word list and the member list in Load must keep one order.
 */
#include "game/data/ConfigOverrides.h"

#include "game/common/GameNames.h"
#include "game/data/GameConfig.h"
#include "game/data/JsonText.h"
#include "game/data/SaveDigest.h"
#include "game/data/WholeFile.h"
#include "platform/brisol/ClassStatics.h"
#include "platform/brisol/File.h"
#include "platform/brisol/Format.h"
#include "platform/brisol/NumberParse.h"
#include "scriptapi/Application.h"

#include <array>

namespace Game
{
namespace
{
template <typename T>
Ref<ConfigOverrides::Table<T>> NewTable()
{
    return brisol::New<ConfigOverrides::Table<T>>();
}
brisol::ClassStatic<Ref<ConfigOverrides::Table<bool>>> s_Booleans(&NewTable<bool>);
brisol::ClassStatic<Ref<ConfigOverrides::Table<int32_t>>> s_Integers(&NewTable<int32_t>);
brisol::ClassStatic<Ref<ConfigOverrides::Table<float>>> s_Floats(&NewTable<float>);
brisol::ClassStatic<Ref<ConfigOverrides::Table<Ref<brisol::String>>>> s_Texts(&NewTable<Ref<brisol::String>>);
// Has no initial value, so it stays null until Awake runs; the static methods therefore test
// Logger() before writing.
brisol::ClassStatic<std::shared_ptr<GameLogger>> s_Logger;

Ref<brisol::String> Text(const char* text)
{
    return brisol::NewStringFromUTF8(text);
}

// Goes through text so that a value can arrive in more than one JSON form: the number 5 and the
// string "5" both become "5", which AddValue then parses.
Ref<brisol::String> TextForm(const Ref<brisol::Object>& value)
{
    return Text(brisol::ObjectToText(value.Get()).c_str());
}

// These numbers double as positions in kWords and in the member array of Load, so reordering one
// means reordering all three.
enum TypeWord
{
    kBoolean = 0,
    kInteger = 1,
    kFloat = 2,
    kText = 3,
};

// The match is exact, including case. The result is the TypeWord number, or -1 for an unknown
// word. Callers must filter out -1, because AddValue and EmptyTable send any number outside the
// first three to the text table.
int TypeOfWord(const std::string& word)
{
    static const std::array<const char*, 4> kWords = {kOverrideTypeBoolean, kOverrideTypeInteger,
                                                      kOverrideTypeFloat, kOverrideTypeText};
    for (size_t index = 0; index < kWords.size(); ++index)
    {
        if (word == kWords[index])
            return static_cast<int>(index);
    }
    return -1;
}

// Adds one value by its text form; raises as the platform's parsing and the
// table's duplicate test do.
void AddValue(int type, const Ref<brisol::String>& key, const Ref<brisol::Object>& value)
{
    switch (type)
    {
    case kBoolean:
        (*s_Booleans)->Add(key, brisol::ParseBoolean(TextForm(value).Get()));
        break;
    case kInteger:
        (*s_Integers)->Add(key, brisol::ParseInt32(TextForm(value).Get()));
        break;
    case kFloat:
        (*s_Floats)->Add(key, brisol::ParseSingle(TextForm(value).Get()));
        break;
    default:
    {
        // Texts are not converted as the other types are: a number or boolean here raises
        // InvalidCast. A null value passes the test and is stored as a null text.
        Ref<brisol::String> text = AsJsonString(value);
        if (text.IsNull() && !value.IsNull())
            brisol::RaiseInvalidCast(value->GetClass(), brisol::ClassOf<brisol::String>());
        (*s_Texts)->Add(key, text);
        break;
    }
    }
}

void EmptyTable(int type)
{
    switch (type)
    {
    case kBoolean:
        (*s_Booleans)->Clear();
        break;
    case kInteger:
        (*s_Integers)->Clear();
        break;
    case kFloat:
        (*s_Floats)->Clear();
        break;
    default:
        (*s_Texts)->Clear();
        break;
    }
}

std::string MessageOf(const brisol::ScriptException& raised)
{
    return brisol::StringToUTF8(raised.GetException()->m_Message.Get());
}
} // namespace

BRISOL_REGISTER(ConfigOverrides, "Bilm", "Game")
void ConfigOverrides::Bind(brisol::ClassBuilder<ConfigOverrides>&) {}

void ConfigOverrides::Awake()
{
    s_Logger = std::make_shared<GameLogger>(GetClass()->GetFullName());
}

GameLogger* ConfigOverrides::Logger()
{
    return s_Logger->get();
}

const Ref<ConfigOverrides::Table<bool>>& ConfigOverrides::Booleans()
{
    return *s_Booleans;
}
const Ref<ConfigOverrides::Table<int32_t>>& ConfigOverrides::Integers()
{
    return *s_Integers;
}
const Ref<ConfigOverrides::Table<float>>& ConfigOverrides::Floats()
{
    return *s_Floats;
}
const Ref<ConfigOverrides::Table<Ref<brisol::String>>>& ConfigOverrides::Texts()
{
    return *s_Texts;
}

std::string ConfigOverrides::FilePath()
{
    return PersistentFilePath(kOverrideFileName);
}

void ConfigOverrides::Load()
{
    // Having no file is a normal state, such as before the first save, so it returns without a
    // warning and leaves the tables as they are.
    const Ref<brisol::String> path = Text(FilePath().c_str());
    if (!brisol::File::Exists(path))
        return;
    try
    {
        Ref<JsonObject> envelope = AsJsonObject(JsonText::Deserialize(brisol::File::ReadAllText(path).Get()));
        // The digest is checked before the data member is read, so an envelope that fails it
        // changes no table.
        if (envelope.IsNull() || !SaveDigest::Verify(envelope))
            return;
        Ref<JsonObject> data = AsJsonObject(envelope->get_Item(Text(kDigestDataKey)));
        if (data.IsNull())
            return;
        const std::array<const char*, 4> members = {kOverrideBooleans, kOverrideIntegers, kOverrideFloats,
                                                    kOverrideTexts};
        // All four members are looked up before any table is emptied. A member that is missing or
        // is no dictionary leaves a null entry here.
        std::array<Ref<JsonObject>, 4> tables;
        for (size_t type = 0; type < members.size(); ++type)
        {
            Ref<brisol::Object> member;
            data->TryGetValue(Text(members[type]), member);
            tables[type] = AsJsonObject(member);
        }
        for (size_t type = 0; type < tables.size(); ++type)
        {
            // A null entry skips the emptying too, so that type keeps the values it already had.
            if (tables[type].IsNull())
                continue;
            EmptyTable(static_cast<int>(type));
            tables[type]->ForEach([&](const Ref<brisol::String>& key, const Ref<brisol::Object>& value)
                                  { AddValue(static_cast<int>(type), key, value); });
        }
    }
    catch (const brisol::ScriptException& raised)
    {
        if (Logger() != nullptr)
            Logger()->Warning("Configuration overrides not loaded: " + MessageOf(raised));
    }
}

// Each table goes to the setter of its own type, all at kLayer. It reads only the tables in
// memory, so they have to be filled first, as LoadAndApply does by its order.
void ConfigOverrides::ApplyToConfig()
{
    Booleans()->ForEach([](const Ref<brisol::String>& key, bool value)
                        { GameConfig::SetBool(key->ToUTF8(), value, kLayer); });
    Integers()->ForEach([](const Ref<brisol::String>& key, int32_t value)
                        { GameConfig::SetInt(key->ToUTF8(), value, kLayer); });
    Floats()->ForEach([](const Ref<brisol::String>& key, float value)
                      { GameConfig::SetFloat(key->ToUTF8(), value, kLayer); });
    Texts()->ForEach([](const Ref<brisol::String>& key, const Ref<brisol::String>& value)
                     { GameConfig::SetString(key->ToUTF8(), brisol::StringToUTF8(value.Get()), kLayer); });
}

void ConfigOverrides::LoadAndApply()
{
    Load();
    ApplyToConfig();
}

// Writes the member names that Load looks up, inside the envelope that SaveDigest::Verify checks
// there. All four tables are written even when empty, so a later Load also empties the matching
// ones.
void ConfigOverrides::Save()
{
    Ref<JsonObject> data = NewJsonObject();
    data->Add(Text(kOverrideBooleans), Ref<brisol::Object>(Booleans().Get()));
    data->Add(Text(kOverrideIntegers), Ref<brisol::Object>(Integers().Get()));
    data->Add(Text(kOverrideFloats), Ref<brisol::Object>(Floats().Get()));
    data->Add(Text(kOverrideTexts), Ref<brisol::Object>(Texts().Get()));
    const std::string text = JsonCodec::SerializeUTF8(Ref<brisol::Object>(SaveDigest::Wrap(data).Get()));
    std::string error;
    if (!WriteWholeFile(FilePath(), text, &error) && Logger() != nullptr)
        Logger()->Error("Configuration overrides not saved: " + error);
}

// Any status but 200 returns before the tables are touched, so a failed request keeps the current
// overrides.
void ConfigOverrides::ReceiveServerList(const Ref<JsonList>& list, int32_t status)
{
    if (status != 200)
        return;
    // Emptying comes before the list is examined, so a null list clears the tables just as an
    // empty one does. It also keeps keys from the previous list from counting as duplicates when
    // they are sent again.
    for (int type = kBoolean; type <= kText; ++type)
        EmptyTable(type);
    if (list.IsNull() || list->get_Count() == 0)
        return;
    const Ref<brisol::String> typeKey = Text(kOverrideItemType);
    const Ref<brisol::String> keyKey = Text(kOverrideItemKey);
    const Ref<brisol::String> valueKey = Text(kOverrideItemValue);
    for (int32_t index = 0; index < list->get_Count(); ++index)
    {
        Ref<JsonObject> item = AsJsonObject(list->get_Item(index));
        // An item needs all three members; one without them is passed over without a message, as
        // is one with an unknown type word.
        if (item.IsNull() || !item->ContainsKey(typeKey) || !item->ContainsKey(keyKey) ||
            !item->ContainsKey(valueKey))
            continue;
        const int type = TypeOfWord(brisol::ObjectToText(item->get_Item(typeKey).Get()));
        if (type < 0)
            continue;
        // Caught per item so that one bad value costs only itself. With an integer item "abc"
        // between two good ones, the parse raises, the error is logged and both neighbours are
        // still added. A key repeated within one type ends here too, so its first value stays.
        try
        {
            AddValue(type, TextForm(item->get_Item(keyKey)), item->get_Item(valueKey));
        }
        catch (const brisol::ScriptException& raised)
        {
            if (Logger() != nullptr)
                Logger()->Error("Configuration override skipped: " + MessageOf(raised));
        }
    }
    Save();
    ApplyToConfig();
}
} // namespace Game
