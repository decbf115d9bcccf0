#pragma once

#include "Runtime/VirtualFileSystem/FileSystemHandler.h"

// The file-system error for a C error number after a failed open, close or rename.
FileSystemError FileSystemErrorFromErrno(int error);
