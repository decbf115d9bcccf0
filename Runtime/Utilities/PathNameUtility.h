#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

// Pure functions on engine path text. Engine paths use "/" as the separator;
// only ConvertSeparatorsToForwardSlashes knows "\". Nothing here touches the
// file system.

// base and name joined with exactly one "/" between them when both are
// non-empty. Only one leading "/" of name is dropped, so "a/" + "//b" keeps two.
std::string AppendPathName(std::string_view base, std::string_view name);

// path + "." + extension (given without its dot); the path alone when the
// extension is empty.
std::string AppendPathNameExtension(std::string_view path, std::string_view extension);

// The text after the last "." of the last component; empty when there is none.
std::string GetPathNameExtension(std::string_view path);

// The path without the extension of its last component. A name that is only an
// extension (".cfg") gives the empty text.
std::string DeletePathNameExtension(std::string_view path);

// The text after the last "/"; the whole path when it holds no "/".
std::string GetLastPathNameComponent(std::string_view path);

// The path without its last component and the separators before it, any of
// `separators` counting as one. "/abc" gives "/"; "abc" and "/" give "".
std::string DeleteLastPathNameComponent(std::string_view path, std::string_view separators = "/");

// The text after the first "/"; empty when the path has no "/".
std::string DeleteFirstPathNameComponent(std::string_view path);

// Drops one leading "/" unless the path is just "/" or begins with "//".
std::string StripLeadingSlash(std::string_view path);

void ConvertSeparatorsToForwardSlashes(std::string& path);

enum PathPrefixMode : int
{
    kPathPrefixAnywhere = 0,
    kPathPrefixAtStart = 1,
};

// Position in `path` after the first `prefixLength` characters of `prefix`
// (at the start of the path, or at their first occurrence anywhere) and after
// every "/" that follows. When the prefix is not found the "/" skipping starts
// at the beginning of the path.
const char* SkipPathPrefix(const char* path, const char* prefix, size_t prefixLength, PathPrefixMode mode);

// The non-empty pieces between separators, in order.
std::vector<std::string> SplitText(const char* text, size_t length, char separator);
