#pragma once

// What the character slot and row views share: the power-up a character
// brings and the two power-up widgets they show it with (entry 0 the icon,
// entry 1 a marker).

#include "game/data/CharacterDefinition.h"
#include "game/services/PowerUp.h"
#include "platform/brisol/List.h"
#include "scriptapi/Component.h"

namespace Game::CharacterPowerUpIcon
{
using WidgetList = brisol::List<brisol::Ref<OrvexEngine::Component>>;

inline constexpr int32_t kIconEntry = 0;
inline constexpr int32_t kMarkerEntry = 1;
// The icon of a character whose power-up the catalogue lacks.
inline constexpr char kDefaultIcon[] = "powerup_none";

// The catalogue's power-up of the character's kind; none for a negative
// kind, or, when bounded, for a kind not below the catalogue's count.
brisol::Ref<PowerUp> Find(const CharacterDefinition& character, bool bounded);
// The widget at the entry when it is alive, else null.
brisol::Ref<OrvexEngine::Component> Entry(const brisol::Ref<WidgetList>& widgets, int32_t entry);
// Names the icon sprite after the power-up (the default without one).
void ShowIcon(const brisol::Ref<OrvexEngine::Component>& icon, const brisol::Ref<PowerUp>& powerUp);
} // namespace Game::CharacterPowerUpIcon
