/*
 * Builds little-endian input for the sub-program decoder by appending to one growing byte buffer.
 * Each append returns the writer, so a record reads as one chain. RecordStart writes the leading
 * part of a record, and the caller then appends the bindings, parameter blocks and resources in
 * that order.
 */
#pragma once

#include "Runtime/Shaders/Shaderform/SubProgramRecord.h"

#include <cstdint>
#include <string>
#include <vector>

// Writes sub-program records and blobs the way the baker does.
class RecordWriter
{
public:
    RecordWriter& Word(uint32_t value)
    {
        for (int i = 0; i < 4; ++i)
            bytes.push_back(static_cast<uint8_t>(value >> (8 * i)));
        return *this;
    }
    // The length word holds the unpadded size, and zeros then fill up to a multiple of four. "abc"
    // takes 4 + 3 + 1 = 8 bytes, an empty text just its length word.
    RecordWriter& String(const std::string& text)
    {
        Word(static_cast<uint32_t>(text.size()));
        bytes.insert(bytes.end(), text.begin(), text.end());
        while (bytes.size() % 4 != 0)
            bytes.push_back(0);
        return *this;
    }
    RecordWriter& Parameter(const std::string& name, uint32_t baseType, uint32_t rows, uint32_t columns,
                            bool matrix, uint32_t index)
    {
        return String(name).Word(baseType).Word(rows).Word(columns).Word(matrix ? 1 : 0).Word(0).Word(index);
    }

    std::vector<uint8_t> bytes;
};

// Version, type, three unused words, keywords, code.
inline RecordWriter RecordStart(uint32_t type, const std::vector<std::string>& keywords, const std::string& code)
{
    RecordWriter writer;
    writer.Word(Shaderform::kSubProgramRecordVersion)
        .Word(type)
        .Word(0)
        .Word(0)
        .Word(0)
        .Word(static_cast<uint32_t>(keywords.size()));
    for (const std::string& keyword : keywords)
        writer.String(keyword);
    writer.String(code);
    return writer;
}

inline std::vector<uint8_t> MinimalBlob()
{
    RecordWriter record = RecordStart(5, {}, "abc");
    record.Word(0).Word(0);                    // source mask, no bindings
    record.Word(1).String("").Word(0).Word(0); // the global block: no parameters
    record.Word(0);                            // no resources
    RecordWriter blob;
    // The table has one entry: the record starts at byte 12, right behind these three words.
    blob.Word(1).Word(12).Word(static_cast<uint32_t>(record.bytes.size()));
    blob.bytes.insert(blob.bytes.end(), record.bytes.begin(), record.bytes.end());
    return blob.bytes;
}

