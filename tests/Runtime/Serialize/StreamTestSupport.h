#pragma once

#include "Runtime/Modules/GlobalCallbacks.h"
#include "Runtime/Utilities/dynamic_array.h"

#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

// Records every message the central log dispatches while it lives.
class StreamLogCapture
{
public:
    StreamLogCapture() { GetGlobalCallbacks().logMessage.Register(&Record); }
    ~StreamLogCapture()
    {
        GetGlobalCallbacks().logMessage.Unregister(&Record);
        Messages().clear();
    }
    const std::vector<std::string>& messages() const { return Messages(); }
    size_t Count(const std::string& text) const
    {
        size_t count = 0;
        for (const std::string& message : Messages())
            count += message == text ? 1 : 0;
        return count;
    }

private:
    static std::vector<std::string>& Messages()
    {
        static std::vector<std::string> messages;
        return messages;
    }
    static void Record(const std::string& message, const std::string&, LogType, bool)
    {
        Messages().push_back(message);
    }
};

inline std::string CorruptionMessage(const char* pathName)
{
    return std::string("The file '") + pathName +
           "' is corrupted! Remove it and launch orvex again!\n[Position out of bounds!]";
}

inline dynamic_array<uint8_t> Bytes(std::initializer_list<int> values)
{
    dynamic_array<uint8_t> bytes;
    for (int value : values)
        bytes.push_back(static_cast<uint8_t>(value));
    return bytes;
}

// 0, 1, 2, ... 255, 0, 1, ...: every position names itself modulo 256.
inline dynamic_array<uint8_t> CountingBytes(size_t size)
{
    dynamic_array<uint8_t> bytes;
    for (size_t i = 0; i < size; ++i)
        bytes.push_back(static_cast<uint8_t>(i));
    return bytes;
}

inline std::vector<int> AsInts(const dynamic_array<uint8_t>& bytes)
{
    return std::vector<int>(bytes.begin(), bytes.end());
}
