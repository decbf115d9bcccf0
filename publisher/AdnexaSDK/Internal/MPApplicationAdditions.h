#pragma once
// The ad library's helpers on the application: which interface orientations
// it supports, as its information file lists them, and the status bar.
//
// Orientation masks have bit (1 << orientation) set: portrait 0x02, upside
// down 0x04, landscape right 0x08, landscape left 0x10.

namespace adnexa
{
// Whether one of the mask's orientations is listed under
// "UISupportedInterfaceOrientations" in the main bundle's Info.txt.
bool mp_supportsOrientationMask(int mask);
bool mp_doesOrientationMatchOrientationMask(int orientation, int mask);
// Hides the status bar (with a fade on the platform) or shows it.
void mp_preIOS7setApplicationStatusBarHidden(bool hidden);
} // namespace adnexa
