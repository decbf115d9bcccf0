#pragma once

#include <optional>
#include <ostream>
#include <string>

class AnimationClip;

// The object tables with the animation classes, for writing and reading clip
// files in this process.
void PrepareClipObjects();

// A serialized file holding one AnimationClip (local id 1).
bool WriteClipFile(AnimationClip& clip, const std::string& outPath, std::ostream& messages);

// Lists the clip of such a file: its range, wrap mode and sample rate, its
// curves with their keys and its events; with `at`, each curve's value then.
bool DumpClipFile(const std::string& path, std::optional<float> at, std::ostream& out);
