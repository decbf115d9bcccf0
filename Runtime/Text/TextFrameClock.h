#pragma once

#include <cstdint>

// The frame count glyph records are stamped with. The time manager lives
// above the text library; it installs the reader of its frame count when its
// class registers. Without one every stamp is 0.
using TextFrameCountSource = int32_t (*)();
void SetTextFrameCountSource(TextFrameCountSource source);
int32_t GetTextFrameCount();
