/*
 * Reads the calling thread's frame record from the newest entry back to the oldest, as text or as
 * method pointers, without changing it.
 */
#include "platform/brisol/ScriptFrames.h"

#include "platform/brisol/Class.h"

namespace brisol
{

std::string CaptureScriptStackText()
{
    const detail::FrameStack& stack = detail::t_Frames;
    std::string text;
    // The depth counts past what is stored. At depth 300 only 256 frames are read, starting at
    // index 255, so the innermost 44 are absent from the result.
    const unsigned recorded =
        stack.depth < detail::kMaxRecordedFrames ? stack.depth : detail::kMaxRecordedFrames;
    for (unsigned index = recorded; index-- > 0;)
    {
        const Method* method = stack.frames[index];
        text += method->declaringClass->GetFullName();
        text += ':';
        text += method->name;
        text += "()\n";
    }
    return text;
}

std::vector<const Method*> CaptureScriptFrameMethods()
{
    const detail::FrameStack& stack = detail::t_Frames;
    const unsigned recorded =
        stack.depth < detail::kMaxRecordedFrames ? stack.depth : detail::kMaxRecordedFrames;
    std::vector<const Method*> methods;
    methods.reserve(recorded);
    for (unsigned index = recorded; index-- > 0;)
        methods.push_back(stack.frames[index]);
    return methods;
}

int GetScriptFrameDepth()
{
    return static_cast<int>(detail::t_Frames.depth);
}

} // namespace brisol
