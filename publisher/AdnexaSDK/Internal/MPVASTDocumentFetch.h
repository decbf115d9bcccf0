#pragma once
// Fetches one VAST document a URL names: a plain GET on the main loop whose
// answer is the body of a successful (2xx) response, or nothing when the
// transfer fails, the server answers otherwise, the body passes the page
// bound (MPResponseHelpers.h), or the URL is neither http nor https (the
// transfer layer would read file: and speak gopher:, which a document from
// an ad server must never make it do). The answer comes on the main loop, a
// turn later at the earliest, exactly once. Start on the main thread.

#include <functional>
#include <optional>
#include <string>

namespace adnexa
{
using MPVASTDocumentAnswer = std::function<void(std::optional<std::string> body)>;

void MPFetchVASTDocument(const std::string& url, MPVASTDocumentAnswer answer);

bool MPVASTURLIsFetchable(const std::string& url);
} // namespace adnexa
