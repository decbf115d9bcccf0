#pragma once

// System.IO's File and Path, as far as game scripts use them: whole-file text
// reads and writes (UTF-8, no byte-order mark written; one read is skipped),
// existence tests and deletion over POSIX calls.

#include "platform/brisol/Exception.h"
#include "platform/brisol/Registration.h"
#include "platform/brisol/String.h"

namespace brisol
{
class IOException : public SystemException
{
    BRISOL_CLASS(IOException, SystemException)
};
class FileNotFoundException : public IOException
{
    BRISOL_CLASS(FileNotFoundException, IOException)
};

class File : public Object
{
    BRISOL_CLASS(File, Object)

public:
    // False for null, the empty text and anything but a regular file.
    static bool Exists(Ref<String> path);
    // FileNotFoundException for a missing file, IOException when unreadable.
    static Ref<String> ReadAllText(Ref<String> path);
    // Creates or replaces the file; IOException when it cannot be written.
    static void WriteAllText(Ref<String> path, Ref<String> contents);
    // A missing file is no error; IOException when it cannot be removed.
    static void Delete(Ref<String> path);
};

class Path : public Object
{
    BRISOL_CLASS(Path, Object)

public:
    static char16_t get_DirectorySeparatorChar() { return u'/'; }
};
} // namespace brisol
