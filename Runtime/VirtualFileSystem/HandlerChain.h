/*
 * Lets a list of file systems stand wherever a single one is expected, even as a member of another
 * chain. The member list is the only state, and its order is the priority. Two private helpers
 * hold the ways of choosing a member, by first success or by existence, and the overrides are
 * mostly built on them. Nothing here locks, so members have to be added before other threads use
 * the chain.
 */
#pragma once

#include "Runtime/Utilities/dynamic_array.h"
#include "Runtime/VirtualFileSystem/FileSystemHandler.h"

// Several handlers answering for one root, asked from the last added to the
// first. The member that opens a file binds the entry to itself, so reads and
// writes after Open go straight to that member. Members are not owned.
class HandlerChain : public FileSystemHandler
{
public:
    HandlerChain();

    // Null is ignored.
    void Add(FileSystemHandler* handler);
    // In the order of adding, so the last element is the one asked first. The reference shows
    // later additions, but an Add may move the elements and end any iterator or element pointer
    // taken from it.
    const dynamic_array<FileSystemHandler*>& GetHandlers() const { return m_Handlers; }

    bool Open(FileEntryData& entry, FileOpenMode mode, uint32_t flags) override;
    // This and the other operations that need an open file fail on the chain itself; they work
    // once Open has bound the entry to a member.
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
    // Works without an open file, since it looks the path up among the members; 0 when none has
    // it.
    uint64_t Size(FileEntryData& entry) override;

    bool CanHandle(const char* path) override;
    std::string ToAbsolutePath(const char* path) override;
    bool IsAbsolutePath(const char* path) override;
    void InitEntry(FileEntryData& entry) override;
    void ReleaseEntry(FileEntryData& entry) override;
    const char* GetName() const override { return "Chain"; }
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

private:
    // The last added member whose Exists is true, or null.
    FileSystemHandler* FirstMemberThatHas(FileEntryData& entry);

    // True as soon as one member, last added first, answers true.
    template <class Operation>
    bool AnyMember(Operation&& operation)
    {
        // The test comes before the decrement, so three members are visited as 2, 1, 0 and an
        // empty chain is not entered at all. A condition of index >= 0 would never end, because
        // size_t is unsigned.
        for (size_t index = m_Handlers.size(); index-- > 0;)
        {
            // Members after the first success are not called, which keeps an action such as a
            // delete or a move from being done twice.
            if (operation(*m_Handlers[index]))
                return true;
        }
        return false;
    }

    // Plain pointers that are never null, as Add drops null; each handler must outlive the chain's
    // use of it.
    dynamic_array<FileSystemHandler*> m_Handlers;
};
