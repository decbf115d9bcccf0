#pragma once
// Stands in for NSUserDefaults' standard defaults: one dictionary of typed
// values (ValueCoding.h), kept in memory and written to one file,
// "<application home>/Library/Preferences/<bundle identifier>.defaults".
//
// A write goes to a temporary file beside it, is flushed to the disk and then
// renamed over the old file, so a write cut short (a crash, a kill) leaves the
// previous file whole. A file that cannot be read as defaults is reported once
// on standard error and the store starts empty; it is replaced at the next
// write.

#include "platform/foundation/Value.h"

#include <mutex>
#include <optional>
#include <string>

namespace foundation
{
// A defaults file beyond this size is refused as garbled.
constexpr size_t kMaxDefaultsFileBytes = 256u << 20;

class UserDefaults
{
public:
    // The store of the application home (SearchPaths.h); loaded on first use.
    static UserDefaults& Standard();

    // A store kept in `path` (tests and tools); loaded at once.
    explicit UserDefaults(std::string path);

    const std::string& GetPath() const { return m_Path; }

    std::optional<Value> ObjectForKey(const std::string& key);
    // A null value removes the key. A value the file cannot hold (nested deeper
    // than kMaxValueDepth) is refused with false, and the store is unchanged.
    bool SetObject(const std::string& key, const Value& value);
    void RemoveObject(const std::string& key);
    Dictionary GetDictionaryRepresentation();

    // The value when it is a text, else the default.
    std::string GetString(const std::string& key, const std::string& defaultValue);
    void SetString(const std::string& key, const std::string& value);

    // Writes the file when anything changed since the last write. False when
    // the file could not be written (the old file is then left as it was).
    bool Synchronize();

    // Reads the file again, dropping changes that were not written.
    void Reload();

private:
    void LoadLocked();
    bool WriteLocked();

    std::mutex m_Mutex;
    std::string m_Path;
    Dictionary m_Values;
    bool m_Dirty = false;
};

// Where the standard store lives; empty when no home can be determined.
std::string GetStandardUserDefaultsPath();
} // namespace foundation
