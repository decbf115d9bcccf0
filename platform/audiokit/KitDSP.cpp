/*
 * Runs a description's callbacks for one unit, handing each the same state. An absent callback is
 * skipped, and a failing create, reset or parameter callback is answered as kErrUnsupported. The
 * API calls share the mixer's lock, so another thread cannot change the unit in the middle of a
 * block.
 */
#include "platform/audiokit/KitDSP.h"

#include "platform/audiokit/KitSystem.h"

#include <cstring>

namespace audiokit
{
DSP::DSP(System& system, const DSPDescription& description) : m_System(system), m_Description(description)
{
    // Callbacks get only the state, so this is their way back to the unit and its user data.
    m_State.instance = this;
}

int DSP::Create()
{
    if (m_Description.create && m_Description.create(&m_State) != kOk)
        return kErrUnsupported;
    return kOk;
}

int DSP::release()
{
    std::lock_guard<std::recursive_mutex> lock(m_System.Lock());
    // The callback runs while the unit and its pluginData still exist; its result is not used, and
    // the unit goes either way.
    if (m_Description.release)
        m_Description.release(&m_State);
    m_System.ForgetDSP(this); // deletes this
    return kOk;
}

int DSP::remove()
{
    std::lock_guard<std::recursive_mutex> lock(m_System.Lock());
    if (m_Group)
        m_Group->DetachDSP(this);
    // The unit stays alive and can be added to a group again.
    m_Group = nullptr;
    return kOk;
}

int DSP::setBypass(bool bypass)
{
    std::lock_guard<std::recursive_mutex> lock(m_System.Lock());
    m_Bypass = bypass;
    return kOk;
}

int DSP::getBypass(bool* bypass)
{
    std::lock_guard<std::recursive_mutex> lock(m_System.Lock());
    if (!bypass)
        return kErrInvalidParam;
    *bypass = m_Bypass;
    return kOk;
}

int DSP::setUserData(void* userData)
{
    std::lock_guard<std::recursive_mutex> lock(m_System.Lock());
    m_Description.userData = userData;
    return kOk;
}

int DSP::getUserData(void** userData)
{
    std::lock_guard<std::recursive_mutex> lock(m_System.Lock());
    if (!userData)
        return kErrInvalidParam;
    *userData = m_Description.userData;
    return kOk;
}

int DSP::getInfo(char* name, uint32_t* version, int* channels)
{
    std::lock_guard<std::recursive_mutex> lock(m_System.Lock());
    // Copies the whole 32-byte field, so the caller's buffer must hold 32 bytes however short the
    // name is.
    if (name)
        std::memcpy(name, m_Description.name, sizeof(m_Description.name));
    if (version)
        *version = m_Description.version;
    if (channels)
        *channels = m_Description.channels;
    return kOk;
}

int DSP::setParameter(int index, float value)
{
    std::lock_guard<std::recursive_mutex> lock(m_System.Lock());
    // With numParameters at 3, indexes 0 to 2 pass; at 0 none does.
    if (index < 0 || index >= m_Description.numParameters)
        return kErrInvalidParam;
    if (m_Description.setParameter && m_Description.setParameter(&m_State, index, value) != kOk)
        return kErrUnsupported;
    return kOk;
}

int DSP::getParameter(int index, float* value, char* valueText, int /*valueTextLength*/)
{
    std::lock_guard<std::recursive_mutex> lock(m_System.Lock());
    if (index < 0 || index >= m_Description.numParameters)
        return kErrInvalidParam;
    if (m_Description.getParameter && m_Description.getParameter(&m_State, index, value, valueText) != kOk)
        return kErrUnsupported;
    return kOk;
}

int DSP::reset()
{
    std::lock_guard<std::recursive_mutex> lock(m_System.Lock());
    if (m_Description.reset && m_Description.reset(&m_State) != kOk)
        return kErrUnsupported;
    return kOk;
}

void DSP::Process(float* buffer, float* scratch, unsigned int frames, int channels)
{
    // The block stays as it came, so the sound passes through unchanged.
    if (m_Bypass || !m_Description.read)
        return;
    const size_t count = size_t(frames) * size_t(channels);
    // The callback reads and writes separate buffers, so the input moves to scratch, which must
    // hold frames × channels floats: 1024 for 512 stereo frames.
    std::memcpy(scratch, buffer, count * sizeof(float));
    m_Description.read(&m_State, scratch, buffer, frames, channels, channels);
}
} // namespace audiokit
