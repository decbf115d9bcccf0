#pragma once

#include <cstdint>

class Object;

// What objects and references ask of the manager of serialized files. The
// manager installs itself when it is created; until then nothing has been
// loaded from a file, and the object functions answer exactly that: no object
// is persistent, no id can be loaded, and references carry instance ids.
class PersistentManagerInterface
{
public:
    virtual ~PersistentManagerInterface() = default;

    // Forgets the object's place in its file; mode 1 also records it as
    // destroyed there.
    virtual void MakeObjectUnpersistent(int32_t instanceID, int32_t mode) = 0;
    // Loads the object of a positive id with everything it references.
    virtual Object* ReadObject(int32_t instanceID) = 0;
    // Resolves a reference while object data is being read.
    virtual Object* ObjectForReadThreadSafe(int32_t instanceID) = 0;
    // An object read but not yet integrated, or null; never loads.
    virtual Object* FindReadObjectThreadSafe(int32_t instanceID) = 0;
    virtual bool IsObjectLoadable(int32_t instanceID) = 0;
    // Relative to the file being written; all zero for an id without file.
    virtual void InstanceIDToPersistentIdentifier(int32_t instanceID, int32_t& fileID, int64_t& pathID) = 0;
    // Relative to the file being read; allocates an id for a new pair.
    virtual int32_t PersistentIdentifierToInstanceID(int32_t fileID, int64_t pathID) = 0;
};

// Null until a manager is installed. The installer owns the manager and
// uninstalls it (null) before destroying it.
PersistentManagerInterface* GetPersistentManagerInterface();
void SetPersistentManagerInterface(PersistentManagerInterface* manager);
