#pragma once

#include <string>

// The commands of orvex-archive. Each prints its result on standard output and
// its errors on standard error, and answers the process exit status.

struct PackOptions
{
    std::string directory;
    std::string output;
    // "none": one stored streamed block; "lz4": LZ4 chunks.
    std::string compression = "lz4";
    bool blocksInfoAtEnd = false;
    bool webSignature = false;
};

int PackArchive(const PackOptions& options);
// One line per node: path, offset, size, flags.
int ListArchive(const std::string& archive);
// The node's bytes on standard output.
int CatArchiveNode(const std::string& archive, const std::string& nodePath);
// Reads every block and checks every node against the data stream.
int VerifyArchive(const std::string& archive);

// Prints "orvex-archive: " and the message on standard error; answers 1.
int ReportToolError(const std::string& message);
