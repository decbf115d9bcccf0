#pragma once

#include <ostream>
#include <string>

class AnimationClip;

// The clip builder's text form of one legacy clip:
//
//   # from '#' to the end of the line is a comment
//   sample-rate 60
//   wrap Repeat                    # NoWrap, ClampOnce, Repeat, BackAndForth, HoldLast
//   compressed                     # store the rotation curves compressed
//   curve position "a"             # rotation (x y z w), euler, position, scale (x y z)
//   key 0 0 0 0                    # TIME VALUE..., linear tangents by default,
//   key 1 1 0 0 flat               # or flat, or slopes IN... OUT...
//   curve float "lamp" Light m_Intensity [script NAME]   # class by name or id
//   key 0 1
//   event 0.5 OnStep [float F] [int I] [string "S"]
//
// Paths and texts may be quoted ("" is the animated root itself). Key and
// event times must not go backwards. The clip is always a legacy clip.
//
// Fills `clip` (a fresh one) from the text; false after "file:line: text"
// messages. Script references name a loaded MonoScript by class name.
bool ParseClipText(const std::string& path, const std::string& text, AnimationClip& clip, std::ostream& messages);

// Reads the file and parses it.
bool ParseClipFile(const std::string& path, AnimationClip& clip, std::ostream& messages);
