#pragma once

#include <cstdint>
#include <cstdio>
#include <string>

struct DumpOptions
{
    std::string file;
    uint64_t offset = 0; // where the serialized file starts inside FILE
    bool trees = false;  // print the stored type trees
    bool oneObject = false;
    int64_t object = 0; // with oneObject: the local id to dump
    bool json = false;
};

// Prints the file's header, metadata and objects on `out`. Answers the
// process exit status: 0, or 1 after a message on standard error naming the
// check that failed.
int DumpSerializedFile(const DumpOptions& options, FILE* out);
