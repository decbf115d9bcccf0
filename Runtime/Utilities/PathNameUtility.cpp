/*
 * Builds and cuts path text by searching for separators and copying the wanted part. The functions
 * share no state and can be called in any order. Most return a new string, but the separator
 * conversion edits its argument in place and the prefix skip returns a pointer into the caller's
 * text, valid only as long as that text.
 */
#include "Runtime/Utilities/PathNameUtility.h"

#include <algorithm>

std::string AppendPathName(std::string_view base, std::string_view name)
{
    // Besides returning the other side unchanged, these two checks keep back() and front() below
    // from being called on empty views.
    if (base.empty())
        return std::string(name);
    if (name.empty())
        return std::string(base);

    std::string result;
    result.reserve(base.size() + name.size() + 1);
    result.append(base);
    const bool baseEndsWithSlash = base.back() == '/';
    const bool nameBeginsWithSlash = name.front() == '/';
    // Two slashes lose one, none gains one, and a single one needs nothing: "a/" with "/b", "a"
    // with "b", and "a/" with "b" all give "a/b".
    if (baseEndsWithSlash && nameBeginsWithSlash)
        name.remove_prefix(1);
    else if (!baseEndsWithSlash && !nameBeginsWithSlash)
        result.push_back('/');
    result.append(name);
    return result;
}

std::string AppendPathNameExtension(std::string_view path, std::string_view extension)
{
    std::string result(path);
    if (!extension.empty())
    {
        result.push_back('.');
        result.append(extension);
    }
    return result;
}

std::string GetPathNameExtension(std::string_view path)
{
    // Looking for both characters at once finds whichever comes last. In "a.b/c" that is the
    // slash, so the dot of the directory name is not taken for an extension.
    const size_t found = path.find_last_of("/.");
    if (found == std::string_view::npos || path[found] == '/')
        return std::string();
    return std::string(path.substr(found + 1));
}

std::string DeletePathNameExtension(std::string_view path)
{
    const size_t dot = path.rfind('.');
    if (dot == std::string_view::npos)
        return std::string(path);
    const size_t slash = path.rfind('/');
    // A dot before the last slash belongs to a directory, so "a.b/c" stays whole.
    if (slash != std::string_view::npos && slash >= dot)
        return std::string(path);
    return std::string(path.substr(0, dot));
}

std::string GetLastPathNameComponent(std::string_view path)
{
    const size_t slash = path.rfind('/');
    if (slash == std::string_view::npos)
        return std::string(path);
    return std::string(path.substr(slash + 1));
}

std::string DeleteLastPathNameComponent(std::string_view path, std::string_view separators)
{
    // Trailing separators are passed over first, so "a/b//" loses its "b" just as "a/b" does.
    const size_t lastKept = path.find_last_not_of(separators);
    if (lastKept == std::string_view::npos)
        return std::string();

    const size_t separator = path.find_last_of(separators, lastKept);
    if (separator == std::string_view::npos)
        return std::string();

    // Steps back over the whole run of separators. For "a//b/" lastKept is 3, separator is 2 and
    // beforeRun is 0, which leaves "a".
    const size_t beforeRun = path.find_last_not_of(separators, separator);
    // Only separators stand before the component, so the root remains, written as "/" whichever
    // separators were passed in.
    if (beforeRun == std::string_view::npos)
        return std::string("/");
    return std::string(path.substr(0, beforeRun + 1));
}

std::string DeleteFirstPathNameComponent(std::string_view path)
{
    const size_t slash = path.find('/');
    if (slash == std::string_view::npos)
        return std::string();
    return std::string(path.substr(slash + 1));
}

std::string StripLeadingSlash(std::string_view path)
{
    if (path.size() > 1 && path[0] == '/' && path[1] != '/')
        path.remove_prefix(1);
    return std::string(path);
}

void ConvertSeparatorsToForwardSlashes(std::string& path)
{
    std::replace(path.begin(), path.end(), '\\', '/');
}

const char* SkipPathPrefix(const char* path, const char* prefix, size_t prefixLength, PathPrefixMode mode)
{
    const std::string_view wholePath(path);
    // The explicit length means prefix needs no terminator, but it must have at least prefixLength
    // readable characters.
    const std::string_view wanted(prefix, prefixLength);

    size_t position = 0;
    if (mode == kPathPrefixAtStart)
    {
        if (wholePath.starts_with(wanted))
            position = prefixLength;
    }
    else
    {
        const size_t found = wholePath.find(wanted);
        if (found != std::string_view::npos)
            position = found + prefixLength;
    }

    // With path "x/res//a" and prefix "res" found anywhere, position is 5 here and ends at 7, on
    // the "a". The size check stops at the terminator, so the result may point to an empty text.
    while (position < wholePath.size() && wholePath[position] == '/')
        ++position;
    return path + position;
}

std::vector<std::string> SplitText(const char* text, size_t length, char separator)
{
    std::vector<std::string> pieces;
    const std::string_view whole(text, length);
    size_t start = 0;
    while (start < whole.size())
    {
        size_t end = whole.find(separator, start);
        // The last piece has no separator after it; ending it at the size moves start past the
        // size and finishes the loop.
        if (end == std::string_view::npos)
            end = whole.size();
        if (end > start)
            pieces.emplace_back(whole.substr(start, end - start));
        start = end + 1;
    }
    return pieces;
}
