#pragma once

// The native plugins linked into the program that offer audio effects. They
// register once, at static start-up or before the audio manager refreshes its
// effect list; nothing unregisters.

struct EffectDefinition;

// Answers the plugin's effect definitions through `definitions` and their count.
using NativeAudioPluginEntry = int (*)(EffectDefinition*** definitions);

void RegisterNativeAudioPlugin(NativeAudioPluginEntry entry);
int GetNativePluginCount();
// The number of definitions plugin `index` offers, 0 for an index outside the list.
int GetNativePluginAudioEffects(int index, EffectDefinition*** definitions);
