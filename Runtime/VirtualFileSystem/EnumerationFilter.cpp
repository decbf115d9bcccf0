/*
 * Tests the skip flags one after another against an item's hidden and directory attributes and
 * then its name, and drops the item at the first match. An item that no set flag matches is kept.
 */
#include "Runtime/VirtualFileSystem/EnumerationFilter.h"

#include "Runtime/Utilities/WordUtility.h"
#include "Runtime/VirtualFileSystem/FileSystemHandler.h"

#include <cstring>

bool IsFilteredOutOfListing(const FileEnumerationEntry& item, const char* name, uint32_t flags)
{
    if (flags == kFileEnumerationKeepAll)
        return false;
    const bool isDirectory = item.isDirectory;
    const bool isHidden = item.isHidden;
    if ((flags & kFileEnumerationSkipHiddenFiles) && isHidden && !isDirectory)
        return true;
    if ((flags & kFileEnumerationSkipHiddenDirectories) && isHidden && isDirectory)
        return true;
    if ((flags & kFileEnumerationSkipVisibleFiles) && !isHidden && !isDirectory)
        return true;
    if ((flags & kFileEnumerationSkipVisibleDirectories) && !isHidden && isDirectory)
        return true;
    const size_t length = std::strlen(name);
    // Applies to files and directories alike: ".git", "CVS" and "notes~" are all dropped. The
    // length test keeps an empty name from being read before its start.
    if ((flags & kFileEnumerationSkipIgnoredNames) &&
        (name[0] == '.' || StrICmp(name, "cvs") == 0 || (length > 0 && name[length - 1] == '~')))
        return true;
    return (flags & kFileEnumerationSkipTemporaryFiles) && !isDirectory &&
           EndsWithCaseInsensitive(name, length, ".tmp", 4);
}
