#pragma once

#include <optional>
#include <string>

// The local path a "file:" URL names ("file:///path" or
// "file://localhost/path", percent escapes decoded); null for any other URL,
// another host, a bad escape or a NUL, plain or encoded.
std::optional<std::string> LocalPathOfFileURL(const std::string& url);
