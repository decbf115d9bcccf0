#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

class Object;

// One row of the built-in resource file's table: the name and class engine
// code asks for, and where the object sits in the file.
struct BuiltinResourceRow
{
    const char* name;
    int32_t classID;
    int64_t localIdentifier;
};

// Every built-in resource, in registration order. The bundle builder writes
// the file from the same table.
std::span<const BuiltinResourceRow> GetBuiltinResourceRows();

// The engine's built-in resources (internal shaders, the default font,
// primitive meshes, the GUI skin), served to engine code by class id and
// name. Main thread only.
class BuiltinResourceManager
{
public:
    // The built-in file's path name; the persistent manager maps it to the
    // file of the data folder.
    static constexpr const char* kResourcePath = "Library/orvex default resources";
    // The file's name in the data folder.
    static constexpr const char* kResourceFileName = "orvex default resources";

    // Registers every row with the instance id of its object in the built-in
    // file, sorts the table and allows every resource to be served.
    void InitializeResources();
    // Adds one resource (replacing one of the same name and class); the table
    // stays sorted.
    void RegisterResource(int32_t classID, const std::string& name, int32_t instanceID);
    void SetAllowLoadingAll(bool allow) { m_AllowLoadingAll = allow; }

    // The instance id registered for that class and name, or 0.
    int32_t GetInstanceID(int32_t classID, const std::string& name) const;
    // The object, loaded when needed. Until every resource is allowed only a
    // few are served (null otherwise, silently). A registered resource that
    // is missing or of another class logs "The resource <name> could not be
    // loaded from the resource file!" and gives null.
    Object* GetResource(int32_t classID, const std::string& name) const;

    // Deletes every built-in object still alive and empties the table.
    void UnloadAll();

private:
    struct Resource
    {
        std::string name;
        int32_t classID;
        int32_t instanceID;
    };

    std::vector<Resource>::const_iterator LowerBound(int32_t classID, const std::string& name) const;

    std::vector<Resource> m_Resources;
    bool m_AllowLoadingAll = false;
};

BuiltinResourceManager& GetBuiltinResourceManager();
