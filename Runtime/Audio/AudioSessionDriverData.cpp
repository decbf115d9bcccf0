/*
 * Derives the audio session's category and sharing flag from two player settings, or gives the
 * struct's defaults while there are no settings.
 */
#include "Runtime/Audio/AudioSessionDriverData.h"

#include "Runtime/BaseClasses/ManagerTable.h"
#include "Runtime/Player/PlayerSettings.h"

AudioSessionDriverData AudioSessionDriverDataFor(bool prepareForRecording, bool overrideOtherAudio)
{
    AudioSessionDriverData data;
    // Recording wins over the override for the category: with both set it is 4, yet othersMayPlay
    // is still 0, as that depends on the override alone.
    data.sessionCategory = prepareForRecording ? 4u : overrideOtherAudio ? 2u : 1u;
    data.othersMayPlay = overrideOtherAudio ? 0 : 1;
    return data;
}

AudioSessionDriverData CurrentAudioSessionDriverData()
{
    // Read through the manager table: the player library sits above this one.
    const auto* settings = static_cast<const PlayerSettings*>(GetManagerByIndex(kPlayerSettings));
    if (settings == nullptr)
        return AudioSessionDriverData();
    return AudioSessionDriverDataFor(settings->prepareIOSForRecording, settings->overrideIPodMusic);
}
