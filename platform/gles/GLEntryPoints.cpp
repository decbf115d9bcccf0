#include "platform/gles/GLEntryPoints.h"

#include <EGL/egl.h>
#include <dlfcn.h>

namespace gles
{
void* LookupGLEntryPoint(const char* name, bool extensionConfirmed)
{
    // Opened once; never closed, the handle is the running program itself.
    static void* const program = dlopen(nullptr, RTLD_LOCAL | RTLD_LAZY);
    void* found = program != nullptr ? dlsym(program, name) : nullptr;
    if (found == nullptr && extensionConfirmed)
        found = reinterpret_cast<void*>(eglGetProcAddress(name));
    return found;
}
} // namespace gles
