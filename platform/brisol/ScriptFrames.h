#pragma once

#include <string>
#include <vector>

namespace brisol
{

struct Method;

namespace detail
{
// Deeper frames are counted but not named: recursion never grows the record.
constexpr unsigned kMaxRecordedFrames = 256;

struct FrameStack
{
    // One more than is recorded: frames too deep to name are written to the
    // last, which is never read, so entering a frame needs no test.
    const Method* frames[kMaxRecordedFrames + 1];
    unsigned depth;
};

// Read on every invocation: constant-initialised, so no call reaches it.
inline constinit thread_local FrameStack t_Frames{};
} // namespace detail

// The calling thread's stack of script methods entered through invocation:
// pushed and popped around each call (by the invoker thunks, or by the caller
// of a frameless invoker), read when an exception is raised.
class ScriptFrame
{
public:
    explicit ScriptFrame(const Method& method) : m_Depth(detail::t_Frames.depth)
    {
        detail::FrameStack& stack = detail::t_Frames;
        stack.frames[m_Depth < detail::kMaxRecordedFrames ? m_Depth : detail::kMaxRecordedFrames] = &method;
        stack.depth = m_Depth + 1;
    }
    // Puts back the depth found on entry rather than counting down, so
    // consecutive calls do not each wait for the last one's count.
    ~ScriptFrame() { detail::t_Frames.depth = m_Depth; }
    ScriptFrame(const ScriptFrame&) = delete;
    ScriptFrame& operator=(const ScriptFrame&) = delete;

private:
    unsigned m_Depth;
};

// One line "Namespace.Class:Method()" per frame, innermost first.
std::string CaptureScriptStackText();
// The method of each recorded frame, innermost first.
std::vector<const Method*> CaptureScriptFrameMethods();
int GetScriptFrameDepth();

} // namespace brisol
