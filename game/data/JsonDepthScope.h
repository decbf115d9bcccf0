#pragma once

// Counts the lists and objects open around a read or a write. Past the
// nesting limit it throws `TooDeep`, which the outermost call turns into
// null: the stack never grows with the text, and a tree holding itself ends.

#include "game/data/JsonText.h"

namespace Game
{
template <typename TooDeep>
class JsonDepthScope
{
public:
    explicit JsonDepthScope(int& depth) : m_Depth(depth)
    {
        if (++m_Depth > kJsonMaxDepth)
        {
            --m_Depth;
            throw TooDeep();
        }
    }
    ~JsonDepthScope() { --m_Depth; }
    JsonDepthScope(const JsonDepthScope&) = delete;
    JsonDepthScope& operator=(const JsonDepthScope&) = delete;

private:
    int& m_Depth;
};
} // namespace Game
