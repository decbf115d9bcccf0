#pragma once

#include "Runtime/Serialize/SerializedFileFormat.h"

#include <cstdint>
#include <vector>

// What the serialized-file writer needs from whoever maps instance ids to
// (file, local id): the persistent manager in the engine, a plain table in
// tools and tests.
class SerializedFileWriteTarget
{
public:
    struct WrittenObject
    {
        int64_t localID;
        int32_t instanceID;
    };

    virtual ~SerializedFileWriteTarget() = default;

    // Makes the file being written the write target and maps every written
    // object to (that file, its local id), so references inside the file come
    // out as (0, local id).
    virtual void BeginWrite(const char* pathName, const std::vector<WrittenObject>& objects) = 0;
    // A reference relative to the write target: (0, 0) for an id no file
    // holds; objects of other files get the file ids of externals, 1 on.
    virtual void InstanceIDToPersistentIdentifier(int32_t instanceID, int32_t& fileID, int64_t& localID) = 0;
    // Ends the write and hands back the write target's externals in file-id
    // order (file id n is element n - 1).
    virtual void EndWrite(std::vector<ExternalFileRef>& externals) = 0;
};
