#pragma once
// Shared by the fuzz targets: a reader of the leading control bytes of an
// input, and the set-up every target does once per process.

#include "FuzzEntry.h"

#include "Runtime/Logging/Console.h"
#include "Runtime/VirtualFileSystem/FileSystem.h"

#include <cstdarg>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>

namespace fuzz
{
// Hands out the input's bytes front to back; past the end every value is 0.
class InputBytes
{
public:
    InputBytes(const uint8_t* data, size_t size) : m_Data(data), m_Size(size) {}

    uint8_t TakeByte() { return m_Position < m_Size ? m_Data[m_Position++] : 0; }
    uint32_t TakeU32()
    {
        uint32_t value = 0;
        for (int i = 0; i < 4; ++i)
            value = (value << 8) | TakeByte();
        return value;
    }
    // The next `count` bytes, fewer at the end.
    const uint8_t* Take(size_t count, size_t& taken)
    {
        taken = count < m_Size - m_Position ? count : m_Size - m_Position;
        const uint8_t* begin = m_Data + m_Position;
        m_Position += taken;
        return begin;
    }
    const uint8_t* Rest() const { return m_Data + m_Position; }
    size_t RestSize() const { return m_Size - m_Position; }

private:
    const uint8_t* m_Data;
    size_t m_Size;
    size_t m_Position = 0;
};

inline int DiscardConsoleText(int, const char*, va_list)
{
    return 0;
}

inline std::filesystem::path& ProcessHome()
{
    static std::filesystem::path home;
    return home;
}

inline void RemoveProcessHome()
{
    std::error_code ignored;
    std::filesystem::remove_all(ProcessHome(), ignored);
}

// Silences the console (reports of corrupt input are expected by the
// thousand) and, when asked, makes a process-wide file system whose home is a
// folder of this process under the system's temporary folder, removed when
// the process exits. Returns that folder.
inline const std::string& SetUpProcess(bool fileSystem)
{
    static const std::string home = [fileSystem]
    {
        SetConsoleCallback(&DiscardConsoleText);
        if (!fileSystem)
            return std::string();
        const std::filesystem::path folder =
            std::filesystem::temp_directory_path() / ("orvex-fuzz-" + std::to_string(getpid()));
        std::filesystem::create_directories(folder);
        ProcessHome() = folder;
        std::atexit(&RemoveProcessHome);
        setenv("HOME", folder.c_str(), 1);
        setenv("ORVEX_HOME", folder.c_str(), 1);
        CreateFileSystem();
        return folder.string();
    }();
    return home;
}
} // namespace fuzz
