#pragma once

#include "Runtime/VirtualFileSystem/LocalFileSystemHandler.h"

#include <string>

// The local handler over the C standard streams and the POSIX file calls. The
// open file of an entry is its FILE stream, kept in the entry's fileHandle.
// Paths are used as stored in the entry; only ToAbsolutePath and Move make them
// absolute. Offsets and sizes are 64-bit throughout.
class LocalFileSystemPosix : public LocalFileSystemHandler
{
public:
    bool Open(FileEntryData& entry, FileOpenMode mode, uint32_t flags) override;
    bool ReadAt(FileEntryData& entry, uint64_t position, uint64_t size, void* buffer,
                uint64_t* bytesRead) override;
    bool Read(FileEntryData& entry, uint64_t size, void* buffer, uint64_t* bytesRead) override;
    bool WriteAt(FileEntryData& entry, uint64_t position, uint64_t size, const void* data,
                 uint64_t* bytesWritten) override;
    bool Write(FileEntryData& entry, uint64_t size, const void* data, uint64_t* bytesWritten) override;
    bool Close(FileEntryData& entry) override;
    bool Seek(FileEntryData& entry, int64_t offset, FileSeekOrigin origin) override;
    uint64_t Position(FileEntryData& entry) override;
    bool SetLength(FileEntryData& entry, uint64_t length) override;
    uint64_t Size(FileEntryData& entry) override;

    bool CanHandle(const char* path) override;
    std::string ToAbsolutePath(const char* path) override;
    bool IsAbsolutePath(const char* path) override;
    void InitEntry(FileEntryData& entry) override;
    void ReleaseEntry(FileEntryData& entry) override;
    const char* GetName() const override { return "Local"; }
    bool GetParentDirectory(const char* path, std::string& parent) override;
    const char* GetLastPathComponent(const char* path) override;
    bool IsDirectory(FileEntryData& entry) override;
    bool QueryEntryFlag(FileEntryData& entry) override;
    bool IsSymLink(FileEntryData& entry) override;
    DateTime GetLastModificationTime(FileEntryData& entry) override;
    bool IsLocked(FileEntryData& entry) override;
    bool QueryPathFlag(FileEntryData& entry, uint32_t argument) override;
    bool SetFlags(FileEntryData& entry, uint32_t mask, uint32_t values) override;
    bool CreateAsFile(FileEntryData& entry) override;
    bool CreateAsDirectory(FileEntryData& entry) override;
    bool Delete(FileEntryData& entry, bool recursive) override;
    bool DeleteRecursive(FileEntryData& entry) override;
    bool ResolveSymLink(FileEntryData& entry, FileEntryData& target) override;
    bool Lock(FileEntryData& entry, FileLockMode mode) override;
    bool Copy(FileEntryData& from, FileEntryData& to) override;
    bool Move(FileEntryData& from, FileEntryData& to) override;
    FileEntryExtra GetEntryExtra(FileEntryData& entry) override;
    bool ProbeEntry(FileEntryData& entry, bool skip) override;
    bool Enumerate(FileEntryData& entry, FileEnumerationList& out, bool recursive, uint32_t* counter,
                   uint32_t flags) override;
    bool ReservedEntryOperation(FileEntryData& entry) override;
    bool Exists(FileEntryData& entry) override;

    // Empty in this engine: the application's own path comes from the bundle.
    std::string GetApplicationPath() override;
    std::string GetApplicationFolder() override;
    std::string GetManagedFolder() override;
    std::string GetDataFolder() override;
    // "Caches" inside the user's application-data folder, created when missing.
    std::string GetCachesFolder() override;
    std::string GetUserAppDataFolder() override;
    // "$HOME/.config/orvex3d", created (0700) when missing; empty without HOME.
    std::string GetUserConfigFolder() override;
    std::string GetLastErrorText() override;
    bool QueryVolumeFlag(const char* path, uint32_t flag) override;
    bool GetAvailableDiskSpace(const char* path, uint64_t& bytes) override;

protected:
    // $HOME, else the password entry of the current user; empty when neither
    // gives one (looked up again next time).
    const std::string& GetHomeFolder();

private:
    void BindPath(FileEntryData& entry, const char* path);

    std::string m_HomeFolder;
};
