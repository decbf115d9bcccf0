/*
 * Edits the links and settings of the mix tree that the mixer walks for every block. The API calls
 * take the system's recursive lock, so a change from another thread waits until the current block
 * is mixed, while a callback already holding the lock can still call in. Groups and units are
 * linked by plain pointers, each with at most one parent or group, so adding one elsewhere moves
 * it.
 */
#include "platform/audiokit/KitChannelGroup.h"

#include "platform/audiokit/KitSystem.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace audiokit
{
ChannelGroup::ChannelGroup(System& system, std::string name) : m_System(system), m_Name(std::move(name)) {}

int ChannelGroup::release()
{
    std::lock_guard<std::recursive_mutex> lock(m_System.Lock());
    // The guard holds the system's mutex, not a member, so it can still unlock after the delete.
    m_System.ForgetGroup(this); // deletes this
    return kOk;
}

// With B under A, B.addGroup(A) climbs from B to A and is refused; the two would otherwise hold
// each other, cut off from A's old parent.
int ChannelGroup::addGroup(ChannelGroup* group)
{
    std::lock_guard<std::recursive_mutex> lock(m_System.Lock());
    if (!group || group == this)
        return kErrInvalidParam;
    // Only a group with children can hold this one below it; a new leaf
    // needs no walk up a deep tree.
    if (!group->m_Children.empty())
        for (ChannelGroup* up = m_Parent; up; up = up->m_Parent)
            if (up == group)
                return kErrInvalidParam;
    if (group->m_Parent)
        group->m_Parent->DetachChild(group);
    group->m_Parent = this;
    m_Children.push_back(group);
    return kOk;
}

int ChannelGroup::getParentGroup(ChannelGroup** parent)
{
    std::lock_guard<std::recursive_mutex> lock(m_System.Lock());
    if (!parent)
        return kErrInvalidParam;
    *parent = m_Parent;
    return kOk;
}

int ChannelGroup::addDSP(DSP* dsp, void* /*connection*/)
{
    std::lock_guard<std::recursive_mutex> lock(m_System.Lock());
    if (!dsp)
        return kErrInvalidParam;
    if (dsp->Group())
        dsp->Group()->DetachDSP(dsp);
    dsp->SetGroup(this);
    // The vector's back is the chain's head: the mixer runs from the front, so this unit gets the
    // others' result.
    m_Chain.push_back(dsp);
    return kOk;
}

int ChannelGroup::getNumDSPs(int* count)
{
    std::lock_guard<std::recursive_mutex> lock(m_System.Lock());
    if (!count)
        return kErrInvalidParam;
    *count = int(m_Chain.size());
    return kOk;
}

int ChannelGroup::setVolume(float volume)
{
    std::lock_guard<std::recursive_mutex> lock(m_System.Lock());
    // NaN or infinity becomes silence, as it would spread through the sums of the groups above.
    m_Volume = std::isfinite(volume) ? volume : 0.0f;
    return kOk;
}

int ChannelGroup::getVolume(float* volume)
{
    std::lock_guard<std::recursive_mutex> lock(m_System.Lock());
    if (!volume)
        return kErrInvalidParam;
    *volume = m_Volume;
    return kOk;
}

int ChannelGroup::setMute(bool mute)
{
    std::lock_guard<std::recursive_mutex> lock(m_System.Lock());
    m_Mute = mute;
    return kOk;
}

int ChannelGroup::setPaused(bool paused)
{
    std::lock_guard<std::recursive_mutex> lock(m_System.Lock());
    m_Paused = paused;
    return kOk;
}

int ChannelGroup::getName(char* name, int length)
{
    std::lock_guard<std::recursive_mutex> lock(m_System.Lock());
    if (!name || length <= 0)
        return kErrInvalidParam;
    // With length 4, "Music" gives "Mus" and the terminator.
    const size_t n = std::min(m_Name.size(), size_t(length - 1));
    std::memcpy(name, m_Name.data(), n);
    name[n] = '\0';
    return kOk;
}

void ChannelGroup::DetachDSP(DSP* dsp)
{
    // The unit's own group pointer is left to the caller: addDSP overwrites it, DSP::remove clears
    // it.
    m_Chain.erase(std::remove(m_Chain.begin(), m_Chain.end(), dsp), m_Chain.end());
}

void ChannelGroup::DetachChild(ChannelGroup* child)
{
    m_Children.erase(std::remove(m_Children.begin(), m_Children.end(), child), m_Children.end());
    child->m_Parent = nullptr;
}
} // namespace audiokit
