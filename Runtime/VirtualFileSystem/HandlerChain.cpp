/*
 * Passes file-system calls on to the added handlers, newest first, and turns their answers into
 * one. Actions and path tests end at the first member that answers true, while questions about an
 * existing item, such as its size or time, go only to the member that has it. Enumeration asks
 * every member. An entry starts out bound to the chain and a member's Open rebinds it, so the
 * chain keeps no open-file state and its own read, write and seek operations fail.
 */
#include "Runtime/VirtualFileSystem/HandlerChain.h"

#include "Runtime/VirtualFileSystem/FileEntryData.h"

#include <string>

HandlerChain::HandlerChain() : m_Handlers(kMemFile) {}

void HandlerChain::Add(FileSystemHandler* handler)
{
    // A handler added twice is kept twice, so it is asked twice and Enumerate lists its items
    // twice.
    if (handler != nullptr)
        m_Handlers.push_back(handler);
}

FileSystemHandler* HandlerChain::FirstMemberThatHas(FileEntryData& entry)
{
    for (size_t index = m_Handlers.size(); index-- > 0;)
    {
        // Uses the same test and order as the chain's Exists, so this returns null exactly when
        // Exists would answer false for the same state of the members.
        if (m_Handlers[index]->Exists(entry))
            return m_Handlers[index];
    }
    return nullptr;
}

bool HandlerChain::Open(FileEntryData& entry, FileOpenMode mode, uint32_t flags)
{
    // A member that fails leaves the entry to the next one, so the modes that create a missing
    // file can create it in the newest member that accepts the call, even when an older member
    // already has that path.
    return AnyMember([&](FileSystemHandler& member) { return member.Open(entry, mode, flags); });
}

bool HandlerChain::ReadAt(FileEntryData&, uint64_t, uint64_t, void*, uint64_t*)
{
    return false;
}

bool HandlerChain::Read(FileEntryData&, uint64_t, void*, uint64_t*)
{
    return false;
}

bool HandlerChain::WriteAt(FileEntryData&, uint64_t, uint64_t, const void*, uint64_t*)
{
    return false;
}

bool HandlerChain::Write(FileEntryData&, uint64_t, const void*, uint64_t*)
{
    return false;
}

bool HandlerChain::Close(FileEntryData&)
{
    // Closing an entry still bound to the chain succeeds because there is nothing to release.
    return true;
}

bool HandlerChain::Seek(FileEntryData&, int64_t, FileSeekOrigin)
{
    return false;
}

uint64_t HandlerChain::Position(FileEntryData&)
{
    return 0;
}

bool HandlerChain::SetLength(FileEntryData&, uint64_t)
{
    return false;
}

uint64_t HandlerChain::Size(FileEntryData& entry)
{
    // The member is chosen by existence and not by a non-zero size, because 0 is also the size of
    // an empty file. An empty file in a newer member therefore hides a longer one in an older
    // member.
    FileSystemHandler* member = FirstMemberThatHas(entry);
    return member != nullptr ? member->Size(entry) : 0;
}

bool HandlerChain::CanHandle(const char* path)
{
    return AnyMember([&](FileSystemHandler& member) { return member.CanHandle(path); });
}

std::string HandlerChain::ToAbsolutePath(const char* path)
{
    // Null becomes an empty string only for the comparison and the fallback; the members still
    // receive the null pointer.
    const std::string input = path != nullptr ? path : "";
    for (size_t index = m_Handlers.size(); index-- > 0;)
    {
        std::string converted = m_Handlers[index]->ToAbsolutePath(path);
        // An unchanged path counts as no answer. If the newest member returns "a" for "a" and the
        // next returns "/root/a", the result is "/root/a".
        if (converted != input)
            return converted;
    }
    return input;
}

bool HandlerChain::IsAbsolutePath(const char* path)
{
    return AnyMember([&](FileSystemHandler& member) { return member.IsAbsolutePath(path); });
}

void HandlerChain::InitEntry(FileEntryData& entry)
{
    // Both pointers name the chain, so path operations and the first Open arrive here.
    entry.handler = this;
    entry.accessorHandler = this;
}

// InitEntry attaches nothing but the two pointers, so there is nothing to free.
void HandlerChain::ReleaseEntry(FileEntryData&) {}

bool HandlerChain::GetParentDirectory(const char* path, std::string& parent)
{
    return AnyMember([&](FileSystemHandler& member) { return member.GetParentDirectory(path, parent); });
}

const char* HandlerChain::GetLastPathComponent(const char* path)
{
    for (size_t index = m_Handlers.size(); index-- > 0;)
    {
        if (const char* component = m_Handlers[index]->GetLastPathComponent(path))
            return component;
    }
    return nullptr;
}

bool HandlerChain::IsDirectory(FileEntryData& entry)
{
    FileSystemHandler* member = FirstMemberThatHas(entry);
    // The answer of the member that has the path is final: a file in a newer member hides a
    // directory of the same path in an older one.
    return member != nullptr && member->IsDirectory(entry);
}

bool HandlerChain::QueryEntryFlag(FileEntryData& entry)
{
    FileSystemHandler* member = FirstMemberThatHas(entry);
    return member != nullptr && member->QueryEntryFlag(entry);
}

bool HandlerChain::IsSymLink(FileEntryData& entry)
{
    FileSystemHandler* member = FirstMemberThatHas(entry);
    return member != nullptr && member->IsSymLink(entry);
}

DateTime HandlerChain::GetLastModificationTime(FileEntryData& entry)
{
    FileSystemHandler* member = FirstMemberThatHas(entry);
    // A default DateTime is zero, the value for an unknown time.
    return member != nullptr ? member->GetLastModificationTime(entry) : DateTime();
}

bool HandlerChain::IsLocked(FileEntryData& entry)
{
    // Asks beyond the member that has the path, so a lock seen by an older member counts too.
    return AnyMember([&](FileSystemHandler& member) { return member.IsLocked(entry); });
}

bool HandlerChain::QueryPathFlag(FileEntryData& entry, uint32_t argument)
{
    return AnyMember([&](FileSystemHandler& member) { return member.QueryPathFlag(entry, argument); });
}

bool HandlerChain::SetFlags(FileEntryData& entry, uint32_t mask, uint32_t values)
{
    return AnyMember([&](FileSystemHandler& member) { return member.SetFlags(entry, mask, values); });
}

bool HandlerChain::CreateAsFile(FileEntryData& entry)
{
    return AnyMember([&](FileSystemHandler& member) { return member.CreateAsFile(entry); });
}

bool HandlerChain::CreateAsDirectory(FileEntryData& entry)
{
    return AnyMember([&](FileSystemHandler& member) { return member.CreateAsDirectory(entry); });
}

bool HandlerChain::Delete(FileEntryData& entry, bool recursive)
{
    // Ends at the first member that deletes. A copy of the path in an older member stays, and
    // Exists may then still answer true.
    return AnyMember([&](FileSystemHandler& member) { return member.Delete(entry, recursive); });
}

bool HandlerChain::DeleteRecursive(FileEntryData& entry)
{
    // Members receive Delete with recursive set; their own DeleteRecursive is not called.
    return Delete(entry, true);
}

bool HandlerChain::ResolveSymLink(FileEntryData& entry, FileEntryData& target)
{
    return AnyMember([&](FileSystemHandler& member) { return member.ResolveSymLink(entry, target); });
}

bool HandlerChain::Lock(FileEntryData& entry, FileLockMode mode)
{
    return AnyMember([&](FileSystemHandler& member) { return member.Lock(entry, mode); });
}

bool HandlerChain::Copy(FileEntryData& from, FileEntryData& to)
{
    // One member must handle both entries. The chain does not copy from one member to another, so
    // it answers false when no single member can do it.
    return AnyMember([&](FileSystemHandler& member) { return member.Copy(from, to); });
}

bool HandlerChain::Move(FileEntryData& from, FileEntryData& to)
{
    return AnyMember([&](FileSystemHandler& member) { return member.Move(from, to); });
}

FileEntryExtra HandlerChain::GetEntryExtra(FileEntryData& entry)
{
    for (size_t index = m_Handlers.size(); index-- > 0;)
    {
        const FileEntryExtra extra = m_Handlers[index]->GetEntryExtra(entry);
        // All-zero extra information counts as no answer, and the search goes on.
        if (!extra.IsZero())
            return extra;
    }
    return FileEntryExtra();
}

bool HandlerChain::ProbeEntry(FileEntryData& entry, bool skip)
{
    return AnyMember([&](FileSystemHandler& member) { return member.ProbeEntry(entry, skip); });
}

bool HandlerChain::Enumerate(FileEntryData& entry, FileEnumerationList& out, bool recursive,
                             uint32_t* counter, uint32_t flags)
{
    // Every member lists into the same array, even after one has succeeded.
    bool any = false;
    for (size_t index = m_Handlers.size(); index-- > 0;)
    {
        // Results are appended without removing duplicates, so a path held by two members appears
        // twice. The flags and the counter go unchanged to each member.
        if (m_Handlers[index]->Enumerate(entry, out, recursive, counter, flags))
            any = true;
    }
    return any;
}

bool HandlerChain::ReservedEntryOperation(FileEntryData&)
{
    return false;
}

bool HandlerChain::Exists(FileEntryData& entry)
{
    return AnyMember([&](FileSystemHandler& member) { return member.Exists(entry); });
}
