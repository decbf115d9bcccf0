#pragma once

class FileEntryData;

// True when both entries name one and the same file or directory, however it
// is spelt: for the device's own files the device and inode decide ("a/./b",
// a link, a relative and an absolute path), for any other handler the
// absolute path within that one handler. A copy onto itself would truncate
// the source before reading it.
bool NameTheSameFile(FileEntryData& first, FileEntryData& second);

// True when `folder` is one of the folders above `item` (by the same rule), so
// that deleting the folder would delete the item too.
bool LiesInside(FileEntryData& item, FileEntryData& folder);
