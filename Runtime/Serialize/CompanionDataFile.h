#pragma once

#include <cstddef>
#include <cstdint>

// A file of data that lives beside a serialized file (its resource files),
// read whole into memory when the serialized file is opened. The serialized
// file owns it.
class CompanionDataFile
{
public:
    // Reads the whole file at `path`; an unreadable file leaves it empty.
    explicit CompanionDataFile(const char* path);
    ~CompanionDataFile();
    CompanionDataFile(const CompanionDataFile&) = delete;
    CompanionDataFile& operator=(const CompanionDataFile&) = delete;

    const uint8_t* GetData() const { return m_Data; }
    size_t GetSize() const { return m_Size; }

private:
    uint8_t* m_Data = nullptr;
    size_t m_Size = 0;
};

// Companion data files are allocated under the File label.
CompanionDataFile* NewCompanionDataFile(const char* path);
void DeleteCompanionDataFile(CompanionDataFile* file);
