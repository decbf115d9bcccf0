#pragma once

#include <cstdint>

class Object;
class SerializedFile;
class TypeTree;

// Reads one object's data from its file into the object: with the stream read
// when the stored layout equals the class's (compared once per type and
// file), else with the safe read from the stored tree. References read
// resolve relative to the persistent manager's active file, through its
// thread-safe lookup. Returns the type's stored tree (null when none, or when
// the file does not hold the local id, in which case nothing is read).
const TypeTree* ReadObjectData(SerializedFile& file, int64_t localID, bool persistent, bool& safeRead,
                               Object& object);
