#pragma once
// The catalogue file of a network stand-in: which placements (zones, tags,
// names) have an ad, and of which kind. Lines "name = kind", split at the
// last "=" (names such as URLs may hold one); "#" starts a comment; blanks
// around both sides are dropped. A stand-in reads it in place of the
// network's ad server.

#include <map>
#include <optional>
#include <string>

namespace adcatalogue
{
using Catalogue = std::map<std::string, std::string>;

// Nothing when the file cannot be read or a line is not of that form.
std::optional<Catalogue> ReadCatalogue(const std::string& path);
} // namespace adcatalogue
