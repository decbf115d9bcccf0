#pragma once

// Gives the streamed texture uploads their share of this frame: the current
// quality level's time slice (milliseconds) and ring size (megabytes). Main
// thread; nothing without a device or before the meshes library started.
void UpdateAsyncUploadsFromQuality();

// Lets loads hold a streamed texture back until its pixels are uploaded, and
// step the uploads as they integrate.
void InstallPreloadUploadHooks();
