/*
 * Resolves instance ids through an in-memory table filled by Place and BeginWrite. Lookups made
 * between BeginWrite and EndWrite collect the other files they meet, and EndWrite hands over that
 * list, whose order the returned file ids depend on.
 */
#pragma once

#include "Runtime/Serialize/SerializedFileWriteTarget.h"

#include <map>
#include <string>
#include <utility>
#include <vector>

// A write target over a plain table of (file path, local id) per instance id,
// standing in for the persistent manager in writer tests.
class MapWriteTarget : public SerializedFileWriteTarget
{
public:
    // Declares an object that lives in another file.
    void Place(int32_t instanceID, const std::string& pathName, int64_t localID)
    {
        m_Places[instanceID] = {pathName, localID};
    }

    void BeginWrite(const char* pathName, const std::vector<WrittenObject>& objects) override
    {
        m_Writing = pathName;
        // File ids start again at 1 for each write, while m_Places is kept, so a later file can
        // refer to objects written earlier.
        m_Externals.clear();
        for (const WrittenObject& object : objects)
            Place(object.instanceID, pathName, object.localID);
    }

    void InstanceIDToPersistentIdentifier(int32_t instanceID, int32_t& fileID, int64_t& localID) override
    {
        fileID = 0;
        localID = 0;
        auto found = m_Places.find(instanceID);
        // Id 0 and unplaced ids both leave file 0, local id 0.
        if (instanceID == 0 || found == m_Places.end())
            return;
        localID = found->second.second;
        if (found->second.first == m_Writing)
            return;
        for (size_t i = 0; i < m_Externals.size(); ++i)
            if (m_Externals[i].pathName == found->second.first)
            {
                fileID = static_cast<int32_t>(i + 1);
                return;
            }
        ExternalFileRef external;
        external.pathName = found->second.first;
        m_Externals.push_back(external);
        // Taken after the push, so the first other file gets 1 and the second 2; 0 stays for the
        // file being written.
        fileID = static_cast<int32_t>(m_Externals.size());
    }

    void EndWrite(std::vector<ExternalFileRef>& externals) override
    {
        externals = m_Externals;
        m_Writing.clear();
    }

private:
    std::map<int32_t, std::pair<std::string, int64_t>> m_Places;
    std::string m_Writing;
    std::vector<ExternalFileRef> m_Externals;
};
