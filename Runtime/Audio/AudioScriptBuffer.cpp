#include "Runtime/Audio/AudioScriptBuffer.h"

#include "platform/audiokit/KitSystem.h"
#include "platform/brisol/Array.h"
#include "platform/brisol/Registration.h"

#include <algorithm>

ScriptBufferManager::ScriptBufferManager(audiokit::System& system) : m_System(system)
{
    Refresh();
}

void ScriptBufferManager::Refresh()
{
    Mutex::AutoLock lock(m_DSPMutex);
    unsigned int blockLength = 0;
    int blockCount = 0;
    m_System.getDSPBufferSize(&blockLength, &blockCount);
    int sampleRate = 0;
    int maxInputChannels = 0;
    m_System.getSoftwareFormat(&sampleRate, &maxInputChannels);
    // The kit mixes to stereo.
    const int outputChannels = 2;
    m_DSPArrayLength = size_t(blockLength) * size_t(std::max(outputChannels, maxInputChannels));
    // The reference is the array's only strong hold: replacing it frees the
    // previous array once no callback holds it.
    m_DSPArray = brisol::NewArray(brisol::ClassOf<float>(), m_DSPArrayLength);
}

ScriptingObjectRef ScriptBufferManager::GetDSPArray(size_t n)
{
    if (!m_DSPArray.IsNull() && m_DSPArrayLength == n)
        return m_DSPArray;
    return brisol::NewArray(brisol::ClassOf<float>(), n);
}
