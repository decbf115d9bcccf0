#pragma once

// What every shipped table's loader and writer does alike: the table's text
// from the resources, its rows once the digest envelope checks, each row as
// a dictionary, and the table written to the data folder while the game is
// being built.

#include "game/data/GameLogger.h"
#include "game/data/JsonTree.h"

namespace Game
{
// The resource's text; null after a warning that names the table and the
// resource.
Ref<brisol::String> LoadTableText(const GameLogger& logger, const char* table, const char* resourceName);
// Null when the envelope fails its digest or its data is no list.
Ref<JsonList> VerifiedTableRows(const Ref<brisol::String>& text);
// The row as a dictionary; another kind raises InvalidCast.
Ref<JsonObject> TableRow(const Ref<brisol::Object>& row);
// The rows in a digest envelope, written under the data folder's table
// folder; a failed write is warned.
void WriteTableToDataPath(const GameLogger& logger, const char* table, const char* fileName,
                          const Ref<JsonList>& rows);
} // namespace Game
