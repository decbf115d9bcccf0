#include "Runtime/Archive/CopyAndMoveFiles.h"

#include "Runtime/Allocator/Memory.h"
#include "Runtime/Logging/LogAssert.h"
#include "Runtime/Utilities/FormatString.h"
#include "Runtime/Utilities/PathNameUtility.h"
#include "Runtime/VirtualFileSystem/CopyFileContents.h"
#include "Runtime/VirtualFileSystem/FileEntryData.h"
#include "Runtime/VirtualFileSystem/SameFile.h"

#include <string>

namespace
{
// Where a move stages its copy, where it parks a replaced destination, where a
// backup of the destination is kept, and where a folder is moved aside before
// it is deleted.
constexpr const char kStagingExtension[] = "part";
constexpr const char kReplacedExtension[] = "old";
constexpr const char kBackupExtension[] = "bak";
constexpr const char kMovedAsideExtension[] = "tmp";

// The backup is left out of the device backup.
constexpr uint32_t kBackupFlagsMask = 11;
constexpr uint32_t kBackupFlagsValues = 3;

constexpr char kCleanupFailedMessage[] =
    "Unable to cleanup copied data after failed file move operation from '%s' to '%s'.";
constexpr char kRollbackFailedMessage[] = "Error while rolling data back after failed file move operation "
                                          "from '%s' to '%s'. Backup is located at '%s'";
constexpr char kDestinationHoldsSourceMessage[] =
    "Cannot copy '%s' over '%s': the destination holds the source.";
constexpr char kBackupNotDeletedMessage[] =
    "Unable to delete backup after file move operation from '%s' to '%s'.";

bool ServedBySameHandler(const FileEntryData& a, const FileEntryData& b)
{
    return a.handler != nullptr && a.handler == b.handler && a.accessorHandler == b.accessorHandler;
}

bool IsCrossHandlerFailure(FileSystemError error)
{
    return error == FileSystemError::CrossDevice || error == FileSystemError::NotSupported;
}

std::string SidePath(const FileEntryData& entry, const char* extension)
{
    return AppendPathNameExtension(entry.path, extension);
}

void ReportCleanupFailure(const FileEntryData& from, const FileEntryData& to)
{
    ReportLogMessage(FormatString(kCleanupFailedMessage, from.path, to.path).c_str(), 0, "", 0,
                     kLogModeError);
}

void ReportRollbackFailure(const FileEntryData& from, const FileEntryData& to, const char* backupPath)
{
    ReportLogMessage(FormatString(kRollbackFailedMessage, from.path, to.path, backupPath).c_str(), 0, "", 0,
                     kLogModeRegistryError);
}

bool CopyDirectory(FileEntryData& from, FileEntryData& to)
{
    // Listed before the destination is made, so a destination inside the
    // source never lists itself.
    FileEnumerationList items(kMemDynamicArray);
    uint32_t counter = 0;
    from.handler->Enumerate(from, items, false, &counter, kFileEnumerationKeepAll);
    to.CreateAsDirectory();
    for (const FileEnumerationEntry& item : items)
    {
        FileEntryData source(item.path);
        const std::string destinationPath = AppendPathName(to.path, source.GetFileName());
        FileEntryData destination(destinationPath.c_str());
        if (!CopyFileOrDirectory(source, destination, kCopyDeleteDestinationFirst))
            return false;
    }
    return true;
}

// Deletes what a failed move copied; true when nothing of it is left.
bool DiscardCopy(FileEntryData& copy, const FileEntryData& from, const FileEntryData& to)
{
    if (!copy.Exists() || copy.Delete(true))
        return true;
    ReportCleanupFailure(from, to);
    return false;
}

void DeleteLeftover(FileEntryData& entry)
{
    if (entry.Exists())
        entry.Delete(true);
}

enum class SourceRemoval
{
    Removed,
    // The source is as it was (or was restored): the destination copy can go.
    Kept,
    // Rolling back failed: the destination copy is the only complete one.
    OnlyCopyLeft,
};

SourceRemoval RemoveCopiedDirectory(FileEntryData& from, FileEntryData& to)
{
    FileEntryData movedAside(SidePath(from, kMovedAsideExtension).c_str());
    FileEntryData* removed = &movedAside;
    if (!ServedBySameHandler(movedAside, from))
    {
        from.lastError = FileSystemError::CrossDevice;
        removed = &from;
    }
    else if (!from.handler->Move(from, movedAside))
    {
        if (!IsCrossHandlerFailure(from.lastError))
            return SourceRemoval::Kept;
        removed = &from;
    }
    if (removed->Delete(true))
        return SourceRemoval::Removed;

    from.lastError = removed->lastError;
    if (CopyFileOrDirectory(to, from, kCopyKeepExistingDestination))
        return SourceRemoval::Kept;
    ReportRollbackFailure(from, to, to.path);
    return SourceRemoval::OnlyCopyLeft;
}

SourceRemoval RemoveCopiedSource(FileEntryData& from, FileEntryData& to)
{
    if (from.handler == nullptr)
        return SourceRemoval::Kept;
    if (from.IsDirectory())
        return RemoveCopiedDirectory(from, to);
    return from.Delete(false) ? SourceRemoval::Removed : SourceRemoval::Kept;
}

// Puts the finished copy in the destination's place. A destination that
// existed is parked beside it until the move is complete. Handlers that cannot
// rename the copy (folders in memory) get it copied over a destination that did
// not exist.
bool InstallStagedCopy(FileEntryData& staging, FileEntryData& to, FileEntryData& replaced,
                       bool hadDestination, const FileEntryData& from)
{
    if (hadDestination)
    {
        DeleteLeftover(replaced);
        if (!to.handler->Move(to, replaced))
            return false;
    }
    if (to.handler->Move(staging, to))
        return true;
    if (hadDestination)
    {
        if (!to.handler->Move(replaced, to))
            ReportRollbackFailure(from, to, replaced.path);
        return false;
    }
    if (!CopyFileOrDirectory(staging, to, 0))
    {
        DiscardCopy(to, from, to);
        return false;
    }
    DiscardCopy(staging, from, to);
    return true;
}
} // namespace

bool CopyFileOrDirectory(FileEntryData& from, FileEntryData& to, uint32_t options)
{
    if (from.handler == nullptr || to.handler == nullptr || RefuseCopyOntoItself(from, to))
        return false;
    if (options & kCopyDeleteDestinationFirst)
    {
        // Emptying a destination that holds the source would delete the source.
        if (LiesInside(from, to))
        {
            to.lastError = FileSystemError::Failure;
            ReportLogMessage(FormatString(kDestinationHoldsSourceMessage, from.path, to.path).c_str(), 0, "",
                             0, kLogModeError);
            return false;
        }
        to.handler->DeleteRecursive(to);
    }
    if (from.IsDirectory())
        return CopyDirectory(from, to);
    if ((options & kCopyKeepExistingDestination) && to.Exists())
        return true;
    // A handler that cannot copy inside itself (the memory file system) is
    // copied through accessors like any two handlers.
    if (ServedBySameHandler(from, to) && from.handler->Copy(from, to))
        return true;
    return CopyFileContents(from, to);
}

bool MoveFileOrDirectory(FileEntryData& from, FileEntryData& to, uint32_t options)
{
    if (ServedBySameHandler(from, to))
    {
        if (from.handler->Move(from, to))
            return true;
        if (!IsCrossHandlerFailure(from.lastError))
            return false;
    }
    else
    {
        from.lastError = FileSystemError::CrossDevice;
    }

    FileEntryData backup;
    bool hasBackup = false;
    if ((options & 3) == kMoveKeepBackup && to.Exists())
    {
        backup.SetPath(SidePath(to, kBackupExtension).c_str());
        if (!ServedBySameHandler(backup, to))
        {
            to.lastError = FileSystemError::CrossDevice;
            return false;
        }
        if (!to.handler->Move(to, backup))
            return false;
        backup.SetFlags(kBackupFlagsMask, kBackupFlagsValues);
        hasBackup = true;
    }

    if (MoveFileOrDirectoryByCopy(from, to, options))
    {
        if (hasBackup && !backup.Delete(true))
            ReportLogMessage(FormatString(kBackupNotDeletedMessage, from.path, to.path).c_str(), 0, "", 0,
                             kLogModeError);
        return true;
    }
    if (hasBackup && !backup.handler->Move(backup, to))
        ReportRollbackFailure(from, to, backup.path);
    return false;
}

bool MoveFileOrDirectoryByCopy(FileEntryData& from, FileEntryData& to, uint32_t options)
{
    // Installing the copy and then deleting the source would delete both.
    if (to.handler == nullptr || RefuseCopyOntoItself(from, to))
        return false;
    FileEntryData staging(SidePath(to, kStagingExtension).c_str());
    FileEntryData replaced(SidePath(to, kReplacedExtension).c_str());
    if (!ServedBySameHandler(staging, to) || !ServedBySameHandler(replaced, to))
    {
        to.lastError = FileSystemError::CrossDevice;
        return false;
    }

    // A side path left behind by an interrupted move holds nothing of value.
    DeleteLeftover(staging);
    if (!CopyFileOrDirectory(from, staging, options))
    {
        DiscardCopy(staging, from, to);
        return false;
    }
    const bool hadDestination = to.Exists();
    if (!InstallStagedCopy(staging, to, replaced, hadDestination, from))
    {
        DiscardCopy(staging, from, to);
        return false;
    }

    switch (RemoveCopiedSource(from, to))
    {
    case SourceRemoval::Removed:
        if (hadDestination)
            replaced.Delete(true);
        return true;
    case SourceRemoval::Kept:
        if (DiscardCopy(to, from, to) && hadDestination && !to.handler->Move(replaced, to))
            ReportRollbackFailure(from, to, replaced.path);
        return false;
    case SourceRemoval::OnlyCopyLeft:
        return false;
    }
    return false;
}
