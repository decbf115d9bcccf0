#pragma once

// Gives the streamed texture uploads their share of this frame: the current
// quality level's time slice (milliseconds) and ring size (megabytes). Main
// thread; nothing without a device or before the meshes library started.
void UpdateAsyncUploadsFromQuality();
