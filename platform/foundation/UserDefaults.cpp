/*
 * Keeps a dictionary of values in memory and mirrors it to one file. Construction and Reload fill
 * the dictionary from the file, setters change memory alone and raise a dirty flag, and
 * Synchronize encodes the whole dictionary and replaces the file when that flag is up. One
 * non-recursive mutex guards the dictionary and the flag; the helpers whose names end in Locked
 * expect the caller to hold it.
 */
#include "platform/foundation/UserDefaults.h"

#include "platform/foundation/Bundle.h"
#include "platform/foundation/KeyValueText.h"
#include "platform/foundation/SearchPaths.h"
#include "platform/foundation/ValueCoding.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace foundation
{
namespace
{
bool WriteAll(int fd, const std::string& bytes)
{
    size_t written = 0;
    while (written < bytes.size())
    {
        // A write may take fewer bytes than asked: if 6 of 10 go out, the next call starts at
        // offset 6 with the last 4.
        const ssize_t result = write(fd, bytes.data() + written, bytes.size() - written);
        if (result < 0 && errno == EINTR)
            continue;
        if (result <= 0)
            return false;
        written += static_cast<size_t>(result);
    }
    return true;
}

// The new contents reach the disk under a temporary name and replace the old
// file in one rename; a reader sees either the old file or the new one.
bool ReplaceFile(const std::string& path, const std::string& bytes)
{
    const size_t slash = path.find_last_of('/');
    // A bare file name has no folder to create, and a slash at index 0 means the root, which
    // exists.
    if (slash != std::string::npos && slash > 0)
        CreateFolderWithParents(path.substr(0, slash));
    // A name of its own per write: two stores on one file never share it.
    std::string temporary = path + ".XXXXXX";
    // The X characters are overwritten in place, so the string then holds the real name. It lies
    // in the target's own folder because a rename is atomic only within one file system.
    const int fd = mkostemp(temporary.data(), O_CLOEXEC);
    if (fd < 0)
        return false;
    // Flushed before the rename, or a crash could leave the final name on contents that never
    // reached the disk.
    const bool written = WriteAll(fd, bytes) && fsync(fd) == 0;
    const bool closed = close(fd) == 0;
    if (!written || !closed || rename(temporary.c_str(), path.c_str()) != 0)
    {
        unlink(temporary.c_str());
        return false;
    }
    return true;
}
} // namespace

std::string GetStandardUserDefaultsPath()
{
    const std::string home = GetApplicationHomeFolder();
    if (home.empty())
        return std::string();
    return home + "/Library/Preferences/" + GetMainBundleIdentifier() + ".defaults";
}

UserDefaults& UserDefaults::Standard()
{
    static UserDefaults defaults(GetStandardUserDefaultsPath());
    return defaults;
}

UserDefaults::UserDefaults(std::string path) : m_Path(std::move(path))
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    LoadLocked();
}

void UserDefaults::LoadLocked()
{
    // Cleared first, so each early return below leaves an empty store with nothing to write.
    m_Values.clear();
    m_Dirty = false;
    if (m_Path.empty())
        return;
    std::string bytes;
    const FileRead read = ReadWholeFile(m_Path, bytes, kMaxDefaultsFileBytes);
    if (read == FileRead::Missing)
        return;
    // Stands for a read that ends as neither Missing nor Read; a failed decode puts its own
    // message here.
    std::string problem = "larger than " + std::to_string(kMaxDefaultsFileBytes) + " bytes";
    std::optional<Value> value;
    if (read == FileRead::Read)
        value = DecodeValue(bytes, &problem);
    if (value && value->As<Dictionary>() == nullptr)
        problem = "the top value is no dictionary";
    if (!value || value->As<Dictionary>() == nullptr)
    {
        std::fprintf(stderr, "defaults %s: %s; starting empty\n", m_Path.c_str(), problem.c_str());
        return;
    }
    m_Values = std::move(*value->As<Dictionary>());
}

void UserDefaults::Reload()
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    LoadLocked();
}

std::optional<Value> UserDefaults::ObjectForKey(const std::string& key)
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    auto found = m_Values.find(key);
    if (found == m_Values.end())
        return std::nullopt;
    return found->second;
}

bool UserDefaults::SetObject(const std::string& key, const Value& value)
{
    std::string encoded;
    if (!EncodeValue(value, encoded))
        return false;
    std::lock_guard<std::mutex> lock(m_Mutex);
    if (value.IsNull())
        m_Values.erase(key);
    else
        m_Values[key] = value;
    // Raised even when the key was absent or already held an equal value, unlike in RemoveObject.
    m_Dirty = true;
    return true;
}

void UserDefaults::RemoveObject(const std::string& key)
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    // The erase stands left of the || so that it runs even when the store is already dirty.
    m_Dirty = m_Values.erase(key) > 0 || m_Dirty;
}

Dictionary UserDefaults::GetDictionaryRepresentation()
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    return m_Values;
}

std::string UserDefaults::GetString(const std::string& key, const std::string& defaultValue)
{
    // ObjectForKey takes the lock itself, so locking here as well would deadlock. It returns a
    // copy, which keeps the text pointer below valid.
    std::optional<Value> value = ObjectForKey(key);
    const std::string* text = value ? value->As<std::string>() : nullptr;
    return text != nullptr ? *text : defaultValue;
}

void UserDefaults::SetString(const std::string& key, const std::string& value)
{
    SetObject(key, Value(value));
}

bool UserDefaults::WriteLocked()
{
    std::string bytes;
    if (m_Path.empty() || !EncodeValue(Value(m_Values), bytes))
        return false;
    return ReplaceFile(m_Path, bytes);
}

bool UserDefaults::Synchronize()
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    if (!m_Dirty)
        return true;
    // On failure the flag stays up, so the next call tries again.
    if (!WriteLocked())
        return false;
    m_Dirty = false;
    return true;
}
} // namespace foundation
