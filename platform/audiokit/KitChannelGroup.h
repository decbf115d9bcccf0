#pragma once

// A channel group: a node of the mix tree. Its block is the sum of its child
// groups and its channels, run through its DSP chain, times its volume.

#include <string>
#include <vector>

namespace audiokit
{
class DSP;
class System;

class ChannelGroup
{
public:
    ChannelGroup(System& system, std::string name);

    int release();
    int addGroup(ChannelGroup* group);
    int getParentGroup(ChannelGroup** parent);
    // Adds the unit at the head of the chain: it processes after the units
    // already there.
    int addDSP(DSP* dsp, void* connection);
    int getNumDSPs(int* count);
    int setVolume(float volume);
    int getVolume(float* volume);
    int setMute(bool mute);
    int setPaused(bool paused);
    int getName(char* name, int length);

    // Mixer side (kit lock held).
    const std::vector<ChannelGroup*>& Children() const { return m_Children; }
    const std::vector<DSP*>& Chain() const { return m_Chain; }
    float MixVolume() const { return m_Mute ? 0.0f : m_Volume; }
    bool Paused() const { return m_Paused; }
    ChannelGroup* Parent() const { return m_Parent; }
    void DetachDSP(DSP* dsp);
    void DetachChild(ChannelGroup* child);

private:
    System& m_System;
    std::string m_Name;
    ChannelGroup* m_Parent = nullptr;
    std::vector<ChannelGroup*> m_Children;
    std::vector<DSP*> m_Chain;
    float m_Volume = 1.0f;
    bool m_Mute = false;
    bool m_Paused = false;
};
} // namespace audiokit
