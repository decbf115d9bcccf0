#pragma once

#include "Runtime/Serialize/SerializedFileWriteTarget.h"
#include "Runtime/Utilities/dynamic_array.h"

#include <cstdint>
#include <vector>

class Object;

// Variations of the written form that only tests ask for: files in the other
// byte order, or without type trees, as older tools wrote them.
struct SerializedFileWriterOptions
{
    bool bigEndian = false;
    bool typeTrees = true;
};

// Writes objects into a new serialized file of the current version: the
// engine's version text, this build target, one type (with its generated
// tree) per class or per script, objects ascending by local id, data at a
// multiple of 16 and each object at a multiple of 8, so that the padding
// readers apply on absolute positions matches what was written.
class SerializedFileWriter
{
public:
    explicit SerializedFileWriter(SerializedFileWriteTarget& target,
                                  SerializedFileWriterOptions options = {});

    void AddObject(int64_t localID, Object& object);

    // False (nothing written) when two objects share a local id.
    bool WriteToMemory(const char* pathName, dynamic_array<uint8_t>& bytes);
    bool WriteToFile(const char* path);

private:
    struct Entry
    {
        int64_t localID;
        Object* object;
    };

    SerializedFileWriteTarget& m_Target;
    SerializedFileWriterOptions m_Options;
    std::vector<Entry> m_Objects;
};
