#pragma once

#include <cstddef>
#include <cstdint>

// The number of entropy-coded bytes in a JPEG file's scans: the bytes after
// each start-of-scan header up to the next marker that is not a restart.
// Tables, comments, application segments and bytes between segments carry no
// pixels and are not counted; a file cut short counts the scan bytes it
// holds. Whatever the bytes, the walk ends within the data given.
size_t CountJpegScanBytes(const uint8_t* data, size_t size);
