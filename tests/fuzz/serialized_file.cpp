// A serialized file of arbitrary bytes opened from memory, and every object of
// a file that opens decoded by its type tree into both dump forms. The first
// byte chooses the options (low bit: a built-in resources file) and whether
// the dump is JSON (bit 1); the file follows.
#include "FuzzSupport.h"

#include "tools/orvex-dump/DumpWriter.h"
#include "tools/orvex-dump/FieldPrinter.h"

#include "Runtime/Serialize/MemoryCacheReader.h"
#include "Runtime/Serialize/SerializedFile.h"

#include <cstdio>
#include <memory>

namespace
{
FILE* NullOutput()
{
    static FILE* output = std::fopen("/dev/null", "w");
    return output;
}
} // namespace

int fuzz::TestOneInput(const uint8_t* data, size_t size)
{
    fuzz::SetUpProcess(false);
    fuzz::InputBytes input(data, size);
    const uint8_t control = input.TakeByte();
    dynamic_array<uint8_t> bytes;
    bytes.assign(input.Rest(), input.Rest() + input.RestSize());

    SerializedFile* file = SerializedFile::Create();
    const uint32_t options = (control & 1) != 0 ? kBuiltinResourcesFileOption : 0;
    if (file->OpenFromReader(std::make_unique<MemoryCacheReader>(bytes), "fuzz", options, 0, -1) ==
        kSerializedFileOpenSuccess)
    {
        std::unique_ptr<DumpWriter> out =
            (control & 2) != 0 ? MakeJsonDumpWriter(NullOutput()) : MakeTextDumpWriter(NullOutput());
        for (const auto& [localID, info] : file->GetObjects())
        {
            const TypeTree* tree = file->GetTypeTreeOfObject(localID);
            if (tree == nullptr)
                continue;
            dynamic_array<uint8_t> objectData;
            objectData.resize_with_value(info.byteSize);
            const size_t position = file->GetReadOffset() + info.byteStart;
            file->GetCacheReader().DirectRead(objectData.data(), position, objectData.size());
            FieldPrinter printer(*out, file->IsBigEndian());
            size_t consumed = 0;
            WalkTypeTreeData(tree->Root(), objectData.data(), objectData.size(), position,
                             file->IsBigEndian(), printer, consumed);
            printer.CloseOpenFields();
            if (consumed > objectData.size())
                std::abort();
        }
        out->Finish();
    }
    file->Release();
    return 0;
}
