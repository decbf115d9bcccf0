#pragma once

#include "Runtime/GI/Enlighten/RadiosityData.h"
#include "Runtime/Utilities/Hash128.h"

#include <string_view>

// One reader per GI data file kind. Each opens folder/<GetGIFileName(guid,
// extension)>, reads the object and answers it, or null. A file that opens
// but does not read reports "Failed reading from: '%s'." with its file name
// unless silent; a file that does not open is reported by the opening. A
// length or count the file claims is never allocated beyond what the file
// still holds.
gikit::InputWorkspace* ReadInputWorkspaceChunk(std::string_view folder, const Hash128& guid, bool silent);
// The visibility bytes in kit memory (RadiosityData frees them).
uint8_t* ReadVisibilityChunk(std::string_view folder, const Hash128& guid, bool silent);
gikit::RadSystemCore* ReadSystemCoreChunk(std::string_view folder, const Hash128& guid, bool silent);
gikit::GeoRGBXTexture* ReadDirectionalityChunk(std::string_view folder, const Hash128& guid, bool silent);
FloatGrid* ReadFloatGridChunk(std::string_view folder, const Hash128& guid, bool silent);
gikit::ClusterAlbedoWorkspaceMaterialData* ReadMaterialDataChunk(std::string_view folder, const Hash128& guid,
                                                                 bool silent);
gikit::RadProbeSetCore* ReadProbeSetCoreChunk(std::string_view folder, const Hash128& guid, bool silent);
ProbeSetPositions* ReadProbePositionsChunk(std::string_view folder, const Hash128& guid, bool silent);
