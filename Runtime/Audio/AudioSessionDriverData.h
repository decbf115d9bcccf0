#pragma once

// The driver data the kit's start takes for a phone's audio session: the
// session's category and whether other apps' audio may go on playing. Only
// an output with such a session reads it; none of this kit's outputs has one.

#include <cstdint>

struct AudioSessionDriverData
{
    uint32_t sessionCategory = 1; // 1 ambient, 2 the game's audio alone, 4 playing and recording
    uint8_t reserved = 0;
    uint8_t othersMayPlay = 1;
};

AudioSessionDriverData AudioSessionDriverDataFor(bool prepareForRecording, bool overrideOtherAudio);
// From the player settings; the defaults before they are loaded.
AudioSessionDriverData CurrentAudioSessionDriverData();
