#include "platform/brisol/ScriptFrames.h"

#include "platform/brisol/Class.h"

namespace brisol
{

namespace
{

// Deeper frames are counted but not named: recursion never grows the record.
constexpr int kMaxRecordedFrames = 256;

struct FrameStack
{
    const Method* frames[kMaxRecordedFrames];
    int depth = 0;
};

thread_local FrameStack t_Frames;

} // namespace

ScriptFrame::ScriptFrame(const Method& method)
{
    FrameStack& stack = t_Frames;
    if (stack.depth < kMaxRecordedFrames)
        stack.frames[stack.depth] = &method;
    ++stack.depth;
}

ScriptFrame::~ScriptFrame()
{
    --t_Frames.depth;
}

std::string CaptureScriptStackText()
{
    const FrameStack& stack = t_Frames;
    std::string text;
    const int recorded = stack.depth < kMaxRecordedFrames ? stack.depth : kMaxRecordedFrames;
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
    return t_Frames.depth;
}

} // namespace brisol
