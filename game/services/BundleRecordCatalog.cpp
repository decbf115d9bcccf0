#include "game/services/BundleRecordCatalog.h"

#include "game/common/BundleNames.h"
#include "game/data/JsonText.h"
#include "game/data/RecordFields.h"
#include "game/data/TableRows.h"
#include "platform/brisol/ClassStatics.h"
#include "platform/brisol/Exception.h"

namespace Game
{
namespace
{
brisol::ClassStatic<Ref<BundleRecordCatalog::RecordList>> s_Records(
    +[]() { return brisol::New<BundleRecordCatalog::RecordList>(); });

void ReadText(const Ref<JsonObject>& dictionary, const char* key, Ref<brisol::String>& field)
{
    Ref<brisol::Object> value;
    if (!TryGetEntry(dictionary, key, value))
        return;
    Ref<brisol::String> text = AsJsonString(value);
    if (text.IsNull())
        brisol::RaiseInvalidCast(value.IsNull() ? brisol::ClassOf<brisol::Object>() : value->GetClass(),
                                 brisol::ClassOf<brisol::String>());
    field = text;
}
} // namespace

BRISOL_REGISTER(BundleRecord, "Bilm", "Game")
void BundleRecord::Bind(brisol::ClassBuilder<BundleRecord>& c)
{
    c.Field("contentVersion", &BundleRecord::contentVersion);
    c.Field("bundleName", &BundleRecord::bundleName);
    c.Field("versionTag", &BundleRecord::versionTag);
}

void BundleRecord::ctor()
{
    contentVersion = brisol::NewStringFromUTF8("");
    bundleName = brisol::NewStringFromUTF8("");
    versionTag = brisol::NewStringFromUTF8("");
}

void BundleRecord::ReadDictionary(const Ref<JsonObject>& dictionary)
{
    ReadText(dictionary, kBundleRecordContentKey, contentVersion);
    ReadText(dictionary, kBundleRecordBundleKey, bundleName);
    ReadText(dictionary, kBundleRecordTagKey, versionTag);
}

Ref<JsonObject> BundleRecord::ToDictionary() const
{
    Ref<JsonObject> dictionary = NewJsonObject();
    dictionary->Add(Key(kBundleRecordContentKey), contentVersion);
    dictionary->Add(Key(kBundleRecordBundleKey), bundleName);
    dictionary->Add(Key(kBundleRecordTagKey), versionTag);
    return dictionary;
}

Ref<brisol::String> BundleRecord::ToJson() const
{
    return JsonText::Serialize(Ref<brisol::Object>(ToDictionary()));
}

BRISOL_REGISTER(BundleRecordCatalog, "Bilm", "Game")
void BundleRecordCatalog::Bind(brisol::ClassBuilder<BundleRecordCatalog>& c)
{
    c.Method<&BundleRecordCatalog::Load>("Load");
    c.Method<&BundleRecordCatalog::Save>("Save");
}

GameLogger& BundleRecordCatalog::Logger()
{
    static GameLogger logger("Game.BundleRecordCatalog");
    return logger;
}

Ref<BundleRecordCatalog::RecordList> BundleRecordCatalog::Records()
{
    return *s_Records;
}

void BundleRecordCatalog::Load()
{
    (*s_Records)->Clear();
    const Ref<brisol::String> text = LoadTableText(Logger(), "Bundle record", kBundleRecordTableName);
    if (!text.IsNull())
        LoadFromText(text);
}

void BundleRecordCatalog::LoadFromText(const Ref<brisol::String>& text)
{
    (*s_Records)->Clear();
    Ref<JsonList> rows;
    try
    {
        rows = VerifiedTableRows(text);
    }
    catch (const brisol::ScriptException& raised)
    {
        Logger().Warning("The bundle records do not parse: " + raised.GetException()->GetMessageUTF8());
    }
    if (rows.IsNull())
    {
        Logger().Warning("The bundle records fail their check: none are used");
        return;
    }
    for (const Ref<brisol::Object>& row : *rows)
    {
        const Ref<JsonObject> dictionary = AsJsonObject(row);
        if (dictionary.IsNull())
            continue;
        Ref<BundleRecord> record = brisol::New<BundleRecord>();
        try
        {
            record->ReadDictionary(dictionary);
        }
        catch (const brisol::ScriptException& raised)
        {
            Logger().Warning("A bundle record is skipped: " + raised.GetException()->GetMessageUTF8());
            continue;
        }
        (*s_Records)->Add(record);
    }
}

Ref<BundleRecord> BundleRecordCatalog::Find(const Ref<brisol::String>& contentVersion,
                                            const Ref<brisol::String>& bundleName)
{
    for (const Ref<BundleRecord>& record : **s_Records)
    {
        if (brisol::StringEquals(record->contentVersion.Get(), contentVersion.Get()) &&
            brisol::StringEquals(record->bundleName.Get(), bundleName.Get()))
            return record;
    }
    return nullptr;
}

void BundleRecordCatalog::Save()
{
    Ref<JsonList> rows = NewJsonList();
    for (const Ref<BundleRecord>& record : **s_Records)
        rows->Add(Ref<brisol::Object>(record->ToDictionary()));
    WriteTableToDataPath(Logger(), "Bundle record", kBundleRecordFile, rows);
}
} // namespace Game
