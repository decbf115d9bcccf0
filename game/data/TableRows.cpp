/*
 * Turns table text into rows and rows back into files. Reading goes from LoadTableText through
 * VerifiedTableRows to TableRow for each row. Writing wraps the rows with SaveDigest, the same
 * helper that checks them on reading, so both sides must keep to one envelope format.
 */
#include "game/data/TableRows.h"

#include "game/common/GameNames.h"
#include "game/data/JsonText.h"
#include "game/data/RecordFields.h"
#include "game/data/ResourceText.h"
#include "game/data/SaveDigest.h"
#include "game/data/WholeFile.h"
#include "platform/brisol/File.h"
#include "scriptapi/Application.h"

namespace Game
{
Ref<brisol::String> LoadTableText(const GameLogger& logger, const char* table, const char* resourceName)
{
    Ref<brisol::String> text = LoadResourceText(resourceName);
    if (text.IsNull())
        logger.Warning(std::string(table) + " table missing: " + resourceName);
    return text;
}

Ref<JsonList> VerifiedTableRows(const Ref<brisol::String>& text)
{
    Ref<JsonObject> envelope = AsJsonObject(JsonText::Deserialize(text.Get()));
    // The digest is checked before the data is taken out, so rows that fail it never reach a
    // caller.
    if (!SaveDigest::Verify(envelope))
        return nullptr;
    Ref<brisol::Object> data;
    TryGetEntry(envelope, kDigestDataKey, data);
    return AsJsonList(data);
}

Ref<JsonObject> TableRow(const Ref<brisol::Object>& row)
{
    Ref<JsonObject> record = AsJsonObject(row);
    // A null row has no class to ask for, so the error names Object as its source type.
    if (record.IsNull())
        brisol::RaiseInvalidCast(row.IsNull() ? brisol::ClassOf<brisol::Object>() : row->GetClass(),
                                 brisol::ClassOf<JsonObject>());
    return record;
}

void WriteTableToDataPath(const GameLogger& logger, const char* table, const char* fileName,
                          const Ref<JsonList>& rows)
{
    const std::string separator(1, static_cast<char>(brisol::Path::get_DirectorySeparatorChar()));
    const std::string path = brisol::StringToUTF8(OrvexEngine::Application::get_dataPath().Get()) +
                             separator + kTableWriteFolder + separator + fileName;
    std::string error;
    // A failed write raises nothing and returns nothing to the caller; the warning is its only
    // sign.
    if (!WriteWholeFile(path, JsonCodec::SerializeUTF8(Ref<brisol::Object>(SaveDigest::Wrap(rows).Get())),
                        &error))
        logger.Warning(std::string(table) + " table not written: " + error);
}
} // namespace Game
