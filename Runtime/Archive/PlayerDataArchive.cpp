#include "Runtime/Archive/PlayerDataArchive.h"

#include "Runtime/Archive/ArchiveFileSystem.h"
#include "Runtime/Logging/Console.h"
#include "Runtime/VirtualFileSystem/FileEntryData.h"
#include "Runtime/VirtualFileSystem/FileSystem.h"
#include "Runtime/VirtualFileSystem/LabelledObject.h"

void MountPlayerDataArchive(FileSystem& fileSystem, const char* mountPoint, const char* archivePath)
{
    FileEntryData archiveFile(archivePath);
    if (archiveFile.handler == nullptr || !archiveFile.Exists())
        return;
    if (fileSystem.GetPlayerArchive() != nullptr)
    {
        PrintConsole("Player data archive is already mounted!\n");
        return;
    }
    ArchiveFileSystem* archive = NewObjectWithLabel<ArchiveFileSystem>(kMemFile, mountPoint);
    if (archive != nullptr && archive->MountArchive(archivePath, nullptr) &&
        fileSystem.InstallPlayerArchive(archive))
        return;
    PrintConsole("Failed to install Player data archive: %s!\n", archivePath);
    DeleteObjectWithLabel(archive, kMemFile);
}
