#pragma once
// Stands in for the platform's GL symbol lookup: the engine resolves its GL
// entry points by name at start-up so it runs on whatever the driver exports.

namespace gles
{
// The entry point `name` from the running program's symbols (which include
// the linked libGLESv2), or null. Only when the caller confirmed the name's
// extension is the driver asked too (eglGetProcAddress): it answers every
// "gl" name with a stub, which would hide names that do not exist.
void* LookupGLEntryPoint(const char* name, bool extensionConfirmed);
} // namespace gles
