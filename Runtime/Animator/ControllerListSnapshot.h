#pragma once

#include <algorithm>
#include <array>
#include <span>
#include <vector>

class AnimatorControllerPlayable;

// A copy of an animator's controller list, walked while handlers may change
// the list. The one or few controllers an animator has stay on the stack:
// the update takes such a copy several times per animator and frame.
class ControllerListSnapshot
{
public:
    explicit ControllerListSnapshot(const std::vector<AnimatorControllerPlayable*>& list)
    {
        if (list.size() <= m_Inline.size())
        {
            std::copy(list.begin(), list.end(), m_Inline.begin());
            m_View = std::span(m_Inline.data(), list.size());
        }
        else
        {
            m_Spill = list;
            m_View = m_Spill;
        }
    }
    ControllerListSnapshot(const ControllerListSnapshot&) = delete;
    ControllerListSnapshot& operator=(const ControllerListSnapshot&) = delete;

    auto begin() const { return m_View.begin(); }
    auto end() const { return m_View.end(); }

private:
    std::array<AnimatorControllerPlayable*, 4> m_Inline{};
    std::vector<AnimatorControllerPlayable*> m_Spill;
    std::span<AnimatorControllerPlayable* const> m_View;
};
