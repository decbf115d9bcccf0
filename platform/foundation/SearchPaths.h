#pragma once
// Stands in for Foundation's NSSearchPathForDirectoriesInDomains in the user
// domain, i.e. the application's container on the device.
//
// Every per-user folder lives under one configurable home:
//   ORVEX_HOME set:  Documents = $ORVEX_HOME/Documents, Library = $ORVEX_HOME/Library,
//                    Caches = $ORVEX_HOME/Library/Caches
//   otherwise:       Documents and Library under $XDG_DATA_HOME/<bundle identifier>,
//                    Caches = $XDG_CACHE_HOME/<bundle identifier>
// with the XDG defaults $HOME/.local/share and $HOME/.cache when those are unset
// or empty. The environment is read on every call, so a test may point the home
// at a temporary folder at any time.
//
// On the device these folders exist from installation on; here the first
// query that answers a folder creates it (with missing parents), so callers
// can rely on it the same way.

#include <string>

namespace foundation
{
// The directory numbers of the search-path query.
enum class SearchPathDirectory : int
{
    Library = 5,
    Documents = 9,
    Caches = 13,
};

// The folder's absolute path; empty when no home can be determined (no
// ORVEX_HOME, no XDG variable and no HOME) or for an unknown directory.
std::string SearchPathForDirectory(SearchPathDirectory directory);

// The folder that holds the application's per-user data: $ORVEX_HOME, else
// $XDG_DATA_HOME/<bundle identifier>. Not created. Empty when undeterminable.
std::string GetApplicationHomeFolder();

// mkdir -p with mode 0755; true when the folder exists afterwards.
bool CreateFolderWithParents(const std::string& path);
} // namespace foundation
