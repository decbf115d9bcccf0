#pragma once
// View animations on only when they were on and `enabled` says so, for as
// long as the object lives; then as they were. Main thread only.

#include "platform/foundation/ViewTree.h"

namespace adnexa
{
class MPViewAnimationsSetting
{
public:
    explicit MPViewAnimationsSetting(bool enabled) : m_Saved(foundation::View::AreAnimationsEnabled())
    {
        foundation::View::SetAnimationsEnabled(m_Saved && enabled);
    }
    ~MPViewAnimationsSetting() { foundation::View::SetAnimationsEnabled(m_Saved); }
    MPViewAnimationsSetting(const MPViewAnimationsSetting&) = delete;
    MPViewAnimationsSetting& operator=(const MPViewAnimationsSetting&) = delete;

    bool saved() const { return m_Saved; }

private:
    bool m_Saved;
};
} // namespace adnexa
