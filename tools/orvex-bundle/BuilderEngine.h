#pragma once

// The engine as the builder runs it: every class the player carries, the
// persistent manager that assigns the objects their files, and the scripting
// bridge with the script assemblies, so script components get their fields.

#include <cstdint>

// Starts the engine in this process; StopBuilderEngine deletes every object
// made since and takes it down again.
void StartBuilderEngine();
void StopBuilderEngine();

class Object;

// Makes an object of the class with the instance id, registered, persistent
// (it belongs to a file) and reset.
// A manager's constructor may claim its slot in the manager table; the
// builder's own managers keep theirs.
Object* ProduceContentObject(int32_t classID, int32_t instanceID);
