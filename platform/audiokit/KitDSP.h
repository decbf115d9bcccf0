#pragma once

// A DSP unit: a description's callbacks run on every mixed block of the
// channel group whose chain holds it, unless it is bypassed.

#include <cstdint>

namespace audiokit
{
class ChannelGroup;
class System;

struct DSPState
{
    class DSP* instance = nullptr;
    void* pluginData = nullptr;
};

struct DSPParameterDesc
{
    float min = 0.0f;
    float max = 0.0f;
    float defaultValue = 0.0f;
    char name[16] = {};
    char label[16] = {};
    const char* description = nullptr;
};

struct DSPDescription
{
    char name[32] = {};
    uint32_t version = 0;
    int channels = 0; // 0: any
    int (*create)(DSPState* state) = nullptr;
    int (*release)(DSPState* state) = nullptr;
    int (*reset)(DSPState* state) = nullptr;
    // Fills `out` (length frames × outChannels) from `in` (length × inChannels).
    int (*read)(DSPState* state, float* in, float* out, unsigned int length, int inChannels, int outChannels) = nullptr;
    int (*setPosition)(DSPState* state, unsigned int position) = nullptr;
    int (*setParameter)(DSPState* state, int index, float value) = nullptr;
    int (*getParameter)(DSPState* state, int index, float* value, char* valueText) = nullptr;
    int numParameters = 0;
    DSPParameterDesc* parameterDescs = nullptr;
    void* userData = nullptr;
};

class DSP
{
public:
    DSP(System& system, const DSPDescription& description);

    int release();
    int remove();
    int setBypass(bool bypass);
    int getBypass(bool* bypass);
    int setUserData(void* userData);
    int getUserData(void** userData);
    int getInfo(char* name, uint32_t* version, int* channels);
    int setParameter(int index, float value);
    int getParameter(int index, float* value, char* valueText, int valueTextLength);
    int reset();

    // Mixer side (kit lock held): processes `buffer` in place.
    void Process(float* buffer, float* scratch, unsigned int frames, int channels);
    const DSPDescription& Description() const { return m_Description; }
    bool Bypassed() const { return m_Bypass; }
    void SetGroup(ChannelGroup* group) { m_Group = group; }
    ChannelGroup* Group() const { return m_Group; }
    int Create();

private:
    System& m_System;
    DSPDescription m_Description;
    DSPState m_State;
    bool m_Bypass = false;
    ChannelGroup* m_Group = nullptr;
};
} // namespace audiokit
