/*
 * Translates a C errno value into a FileSystemError by a fixed switch: zero means no error, and
 * numbers without a case collapse into the general Failure.
 */
#include "Runtime/VirtualFileSystem/LocalFileErrors.h"

#include <cerrno>

FileSystemError FileSystemErrorFromErrno(int error)
{
    switch (error)
    {
    case 0:
        return FileSystemError::None;
    case EPERM:
    case EACCES:
        return FileSystemError::AccessDenied;
    case ENOENT:
        return FileSystemError::NotFound;
    case EXDEV:
        return FileSystemError::CrossDevice;
    case ENAMETOOLONG:
        return FileSystemError::PathTooLong;
    default:
        return FileSystemError::Failure;
    }
}
