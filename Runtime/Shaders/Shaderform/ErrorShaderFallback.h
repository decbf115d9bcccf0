#pragma once

#include <vector>

class Shader;

namespace Shaderform
{
class Pass;

// How drawing reaches the error shader when a pass has no usable variant. The
// shader asset installs the getter once it can load the error shader; until
// then (and in programs without shader assets) such passes draw nothing.
using ErrorShaderPassGetter = Pass* (*)();
void SetErrorShaderPassGetter(ErrorShaderPassGetter getter);
// Pass 0 of the error shader's active subshader, or null.
Pass* GetErrorShaderPass();

// Shaders whose variants failed while drawing, for the next pending-change
// pass: those whose failures removed variants get their subshaders checked
// again; the others switch to the error shader. Each shader is listed once.
void QueueSubShaderRecheck(Shader* shader);
void QueueErrorShaderSwitch(Shader* shader);
// Takes a shader that is going away off both lists.
void ForgetPendingShaderChanges(Shader* shader);
// Hands over and empties the lists.
void TakePendingShaderChanges(std::vector<Shader*>& subShaderRechecks,
                              std::vector<Shader*>& errorShaderSwitches);
} // namespace Shaderform
