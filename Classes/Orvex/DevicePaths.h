#pragma once
// The application's folders as the engine asks the shell for them, and the
// backup-exclusion mark on files. Each path is computed on first use and kept
// for the rest of the process; the text stays valid and must not be freed.

// The main bundle's root folder.
const char* GetBundlePath();
// The user's documents, library and caches folders of the application.
// Null when the platform gives none.
const char* GetDocumentsPath();
const char* GetLibraryPath();
const char* GetCachesPath();

// exclude: marks the file or folder as not to be backed up; otherwise removes
// the mark. True when the system call succeeded, so removing a mark that is not
// there answers false.
bool SetExcludeFromBackup(const char* path, bool exclude);
