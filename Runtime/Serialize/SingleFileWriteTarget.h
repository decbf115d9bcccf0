#pragma once

#include "Runtime/Serialize/SerializedFileWriteTarget.h"

#include <vector>

// The write target of a file that stands alone: references to its own objects
// come out as (0, local id); references to anything else stay empty until a
// builder places the files together.
class SingleFileWriteTarget : public SerializedFileWriteTarget
{
public:
    void BeginWrite(const char*, const std::vector<WrittenObject>& objects) override { m_Objects = objects; }
    void InstanceIDToPersistentIdentifier(int32_t instanceID, int32_t& fileID, int64_t& localID) override
    {
        fileID = 0;
        localID = 0;
        for (const WrittenObject& object : m_Objects)
            if (object.instanceID == instanceID && instanceID != 0)
                localID = object.localID;
    }
    void EndWrite(std::vector<ExternalFileRef>& externals) override { externals.clear(); }

private:
    std::vector<WrittenObject> m_Objects;
};
