#pragma once

// What the audio asks of the run controller, the runner and the gameplay
// tuning, which live in the gameplay code: members found by name on the
// classes of those names (in the game's namespace), so that the services
// need no link to them.

#include "platform/brisol/Ref.h"
#include "scriptapi/MonoBehaviour.h"

#include <cstdint>
#include <string>

namespace Game::GameplayQueries
{
// The first live component of the game class of that name, or null.
brisol::Ref<OrvexEngine::MonoBehaviour> FindComponent(const char* className);
// The game's class of that name, or null when no such class is registered.
const brisol::Class* FindGameClass(const char* className);
// A boolean or float member without arguments, called by name; what it
// raises is raised.
bool Bool(const brisol::Ref<OrvexEngine::MonoBehaviour>& target, const char* member);
float Float(const brisol::Ref<OrvexEngine::MonoBehaviour>& target, const char* member);
int32_t Int(const brisol::Ref<OrvexEngine::MonoBehaviour>& target, const char* member);
// A text member without arguments; null reads as the empty text.
std::string Text(const brisol::Ref<OrvexEngine::MonoBehaviour>& target, const char* member);
// An object member without arguments, or with one integer argument.
brisol::Ref<brisol::Object> Member(const brisol::Ref<brisol::Object>& target, const char* member);
brisol::Ref<brisol::Object> Member(const brisol::Ref<brisol::Object>& target, const char* member,
                                   int32_t argument);
// A method taking one float, called by name; what it raises is raised.
void CallWith(const brisol::Ref<OrvexEngine::MonoBehaviour>& target, const char* member, float argument);
// A float field read by name; 0 when the object or the field is missing.
float FloatField(const brisol::Ref<OrvexEngine::MonoBehaviour>& target, const char* field);
int32_t IntField(const brisol::Ref<OrvexEngine::MonoBehaviour>& target, const char* field);

inline constexpr char kGameControllerClass[] = "GameController";
inline constexpr char kPlayerCharacterClass[] = "PlayerCharacter";
inline constexpr char kGameplayTuningClass[] = "GameplayTuning";
inline constexpr char kGameplayEffectClass[] = "GameplayEffect";
inline constexpr char kStateCacheClass[] = "EnvironmentManager";
// The runner's head start over a distance.
inline constexpr char kStartBoostMethod[] = "StartBoost";
// The controller's current base revive cost (an int field).
inline constexpr char kBaseReviveCostField[] = "BaseReviveCost";
} // namespace Game::GameplayQueries
