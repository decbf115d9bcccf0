#pragma once

#include <string>

namespace brisol
{

struct Method;

// The calling thread's stack of script methods entered through invocation:
// pushed and popped by the invoker thunks, read when an exception is raised.
class ScriptFrame
{
public:
    explicit ScriptFrame(const Method& method);
    ~ScriptFrame();
    ScriptFrame(const ScriptFrame&) = delete;
    ScriptFrame& operator=(const ScriptFrame&) = delete;
};

// One line "Namespace.Class:Method()" per frame, innermost first.
std::string CaptureScriptStackText();
int GetScriptFrameDepth();

} // namespace brisol
