#include "platform/brisol/ScriptFrames.h"

#include "platform/brisol/Class.h"

namespace brisol
{

std::string CaptureScriptStackText()
{
    const detail::FrameStack& stack = detail::t_Frames;
    std::string text;
    const int recorded = stack.depth < detail::kMaxRecordedFrames ? stack.depth : detail::kMaxRecordedFrames;
    for (int index = recorded - 1; index >= 0; --index)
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
    return detail::t_Frames.depth;
}

} // namespace brisol
