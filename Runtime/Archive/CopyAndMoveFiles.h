#pragma once

#include <cstdint>

class FileEntryData;

// Copying and moving files and folder trees between any two file-system
// handlers. A move renames inside one handler where it can and otherwise
// copies and deletes; a failed move leaves the destination as it was.

enum CopyFileOptions : uint32_t
{
    // Delete the destination (recursively) before copying.
    kCopyDeleteDestinationFirst = 1,
    // A file whose destination already exists counts as copied and is left alone.
    kCopyKeepExistingDestination = 4,
};

enum MoveFileOptions : uint32_t
{
    // The low two bits equal to this value: keep a backup of an existing
    // destination until the move has succeeded.
    kMoveKeepBackup = 2,
};

bool CopyFileOrDirectory(FileEntryData& from, FileEntryData& to, uint32_t options);
bool MoveFileOrDirectory(FileEntryData& from, FileEntryData& to, uint32_t options);
// The copy-and-delete fallback of MoveFileOrDirectory. The copy goes to a side
// path next to the destination and replaces the destination only once it is
// complete, so a failure never truncates or removes what was there.
bool MoveFileOrDirectoryByCopy(FileEntryData& from, FileEntryData& to, uint32_t options);
