#pragma once

// The playable characters shipped as a table, for a state registry whose
// scene lists none.

#include "game/data/CharacterDefinition.h"
#include "game/data/GameLogger.h"
#include "platform/brisol/List.h"

namespace Game
{
using CharacterList = brisol::List<Ref<CharacterDefinition>>;

// Appends every row of the table text to the list; false when the table
// fails its digest or holds no list. A row that is no dictionary raises.
bool LoadCharacterTable(const Ref<brisol::String>& text, const Ref<CharacterList>& into);
// The same from the shipped resource; false after a warning when it is missing.
bool LoadShippedCharacters(const GameLogger& logger, const Ref<CharacterList>& into);
} // namespace Game
