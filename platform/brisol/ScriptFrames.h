#pragma once

#include <string>

namespace brisol
{

struct Method;

namespace detail
{
// Deeper frames are counted but not named: recursion never grows the record.
constexpr int kMaxRecordedFrames = 256;

struct FrameStack
{
    const Method* frames[kMaxRecordedFrames];
    int depth;
};

// Read on every invocation: constant-initialised, so no call reaches it.
inline constinit thread_local FrameStack t_Frames{};
} // namespace detail

// The calling thread's stack of script methods entered through invocation:
// pushed and popped by the invoker thunks, read when an exception is raised.
class ScriptFrame
{
public:
    explicit ScriptFrame(const Method& method)
    {
        detail::FrameStack& stack = detail::t_Frames;
        if (stack.depth < detail::kMaxRecordedFrames)
            stack.frames[stack.depth] = &method;
        ++stack.depth;
    }
    ~ScriptFrame() { --detail::t_Frames.depth; }
    ScriptFrame(const ScriptFrame&) = delete;
    ScriptFrame& operator=(const ScriptFrame&) = delete;
};

// One line "Namespace.Class:Method()" per frame, innermost first.
std::string CaptureScriptStackText();
int GetScriptFrameDepth();

} // namespace brisol
