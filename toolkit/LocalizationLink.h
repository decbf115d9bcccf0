#pragma once

// The toolkit's way to the game's localisation service. The toolkit sits
// below the game, so it reaches the service's class and members by name,
// never by header: without that class registered, every key stands for
// itself and the language is empty.

#include "platform/brisol/Object.h"
#include "platform/brisol/String.h"

namespace Toolkit::LocalizationLink
{

// The service the toolkit uses, found or created by the service itself.
brisol::Ref<brisol::Object> Instance();
// The current language's text for the key (the key when the table lacks it).
brisol::Ref<brisol::String> Get(const brisol::Ref<brisol::String>& key);
brisol::Ref<brisol::String> CurrentLanguage();

} // namespace Toolkit::LocalizationLink
