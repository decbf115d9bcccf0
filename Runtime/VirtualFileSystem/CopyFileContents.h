#pragma once

class FileEntryData;

// Copies the bytes of one file into another, through the handlers that serve
// each entry, in bounded chunks. The destination is created or truncated.
// False unless every byte of the source arrived and the destination closed
// cleanly: a source that ends early or a destination that takes fewer bytes
// than offered fails the copy instead of leaving a silently shorter file.
// A destination that is the source itself is refused (see below).
bool CopyFileContents(FileEntryData& from, FileEntryData& to);

// True, with an error reported and the destination's lastError set, when both
// entries name the same file: opening the destination for writing would empty
// the source before a byte of it was read.
bool RefuseCopyOntoItself(FileEntryData& from, FileEntryData& to);
