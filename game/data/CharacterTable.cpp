/*
 * Turns the verified rows of a character table into definitions appended to the caller's list. The
 * shipped variant loads the text first and then follows the same path.
 */
#include "game/data/CharacterTable.h"

#include "game/common/GameNames.h"
#include "game/data/TableRows.h"

namespace Game
{
bool LoadCharacterTable(const Ref<brisol::String>& text, const Ref<CharacterList>& into)
{
    Ref<JsonList> rows = VerifiedTableRows(text);
    if (rows.IsNull())
        return false;
    // Rows are added as they are built, so if one raises, those before it stay in the list.
    for (int32_t index = 0; index < rows->get_Count(); ++index)
        into->Add(brisol::New<CharacterDefinition>(TableRow(rows->get_Item(index))));
    return true;
}

bool LoadShippedCharacters(const GameLogger& logger, const Ref<CharacterList>& into)
{
    Ref<brisol::String> text = LoadTableText(logger, "Character", kCharacterTableName);
    return !text.IsNull() && LoadCharacterTable(text, into);
}
} // namespace Game
