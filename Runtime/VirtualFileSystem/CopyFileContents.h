#pragma once

class FileEntryData;

// Copies the bytes of one file into another, through the handlers that serve
// each entry, in bounded chunks. The destination is created or truncated.
// False unless every byte of the source arrived and the destination closed
// cleanly: a source that ends early or a destination that takes fewer bytes
// than offered fails the copy instead of leaving a silently shorter file.
bool CopyFileContents(FileEntryData& from, FileEntryData& to);
