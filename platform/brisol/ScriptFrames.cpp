#include "platform/brisol/ScriptFrames.h"

#include "platform/brisol/Class.h"

namespace brisol
{

std::string CaptureScriptStackText()
{
    const detail::FrameStack& stack = detail::t_Frames;
    std::string text;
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

int GetScriptFrameDepth()
{
    return static_cast<int>(detail::t_Frames.depth);
}

} // namespace brisol
