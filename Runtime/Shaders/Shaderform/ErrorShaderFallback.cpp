/*
 * Parks shaders that failed while drawing in two file-level lists until a caller takes them, and
 * reaches the error shader's pass through an installed function. The lists hold bare pointers, so
 * a shader has to be forgotten here before it is destroyed.
 */
#include "Runtime/Shaders/Shaderform/ErrorShaderFallback.h"

#include <algorithm>

namespace Shaderform
{
namespace
{
ErrorShaderPassGetter g_ErrorShaderPassGetter = nullptr;
// Main thread only, like all drawing.
std::vector<Shader*> g_SubShaderRechecks;
std::vector<Shader*> g_ErrorShaderSwitches;

void AddOnce(std::vector<Shader*>& list, Shader* shader)
{
    if (shader != nullptr && std::find(list.begin(), list.end(), shader) == list.end())
        list.push_back(shader);
}
} // namespace

void SetErrorShaderPassGetter(ErrorShaderPassGetter getter)
{
    g_ErrorShaderPassGetter = getter;
}

Pass* GetErrorShaderPass()
{
    return g_ErrorShaderPassGetter != nullptr ? g_ErrorShaderPassGetter() : nullptr;
}

void QueueSubShaderRecheck(Shader* shader)
{
    AddOnce(g_SubShaderRechecks, shader);
}

void QueueErrorShaderSwitch(Shader* shader)
{
    AddOnce(g_ErrorShaderSwitches, shader);
}

void ForgetPendingShaderChanges(Shader* shader)
{
    std::erase(g_SubShaderRechecks, shader);
    std::erase(g_ErrorShaderSwitches, shader);
}

void TakePendingShaderChanges(std::vector<Shader*>& subShaderRechecks,
                              std::vector<Shader*>& errorShaderSwitches)
{
    // The swap hands over the queued shaders and brings the caller's old contents here, which the
    // clears then drop; shaders queued afterwards wait for the next call.
    subShaderRechecks.swap(g_SubShaderRechecks);
    errorShaderSwitches.swap(g_ErrorShaderSwitches);
    g_SubShaderRechecks.clear();
    g_ErrorShaderSwitches.clear();
}
} // namespace Shaderform
