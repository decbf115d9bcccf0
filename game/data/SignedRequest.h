#pragma once

// The player's signed requests: a JSON body in one form field and, in a
// header, the MD5 of the body followed by the signing text the server
// shares, so the server can tell the game's requests from others. Without a
// configured signing text nothing is sent.

#include "game/data/WebRequest.h"

#include <string>

namespace Game
{
// The request to the address, or null without a signing text.
Ref<WebRequest> BuildSignedRequest(const std::string& address, const std::string& body,
                                   WebRequestCallback callback);
// True when the request to the player path was handed to the request queue.
bool SendSignedRequest(const std::string& body, WebRequestCallback callback);

// The localisation service's download language code (empty without one).
std::string DownloadLanguageCode();
// The body of the language-only requests: {"language":"<code>"}, the code of
// the localisation service's download language (empty without the service).
std::string LanguageRequestBody();

// The reply text of a finished transfer (empty for anything but a transfer).
Ref<brisol::String> TransferText(const Ref<brisol::Object>& transfer);
} // namespace Game
