#pragma once

// The toolkit's way to the game's localisation service. The toolkit sits
// below the game, so it reaches the service's class and members by name,
// never by header: without that class registered, every key stands for
// itself and the language is empty.

#include "platform/brisol/Array.h"
#include "platform/brisol/Object.h"
#include "platform/brisol/String.h"

namespace Toolkit::LocalizationLink
{

// The service the toolkit uses, found or created by the service itself.
brisol::Ref<brisol::Object> Instance();
// The current language's text for the key (the key when the table lacks it).
brisol::Ref<brisol::String> Get(const brisol::Ref<brisol::String>& key);
brisol::Ref<brisol::String> CurrentLanguage();
// Switches the service to the language (it re-localises what it tracks).
void SetCurrentLanguage(const brisol::Ref<brisol::String>& language);
// The number written by the pattern in the current language's way (by the
// service's number format); the invariant form without the service.
brisol::Ref<brisol::String> FormatNumber(double value, const char* pattern);
// The service's language assets in order, none when it has no list.
brisol::Ref<brisol::Array> LanguageAssets();
// The two values the service keeps for the current language, which a game
// label carries along.
brisol::Ref<brisol::Object> LanguageDataA();
brisol::Ref<brisol::Object> LanguageDataB();

} // namespace Toolkit::LocalizationLink
