#pragma once

#include "Runtime/Serialize/MemoryCacheReader.h"
#include "Runtime/Serialize/MemoryCacheWriter.h"
#include "Runtime/Serialize/SafeReadTransfer.h"
#include "Runtime/Serialize/StreamWriteTransfer.h"
#include "Runtime/Serialize/TypeTree.h"
#include "Runtime/Serialize/TypeTreeGenTransfer.h"

// Lets a reader address an object as a root value of its class's type.
template <class Target>
struct ObjectAsRoot
{
    Target* target;
    static const char* GetTypeString() { return Target::GetClassStringStatic(); }
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer)
    {
        target->Transfer(transfer);
    }
};

// Writes a struct laid out as an older version of a class stored it, with its
// type tree, and reads it into an object of the class as a file of that
// version would be read (by the safe reader, through the stored tree).
template <class OldLayout, class Target>
void ReadAsOldLayout(OldLayout& old, Target& object)
{
    TypeTree tree;
    TypeTreeGenTransfer generator(tree, 0, &old, sizeof(old));
    generator.Transfer(old, "Base");
    dynamic_array<uint8_t> bytes;
    {
        MemoryCacheWriter provider(bytes);
        StreamWriteTransfer writer;
        writer.GetCachedWriter().InitWrite(provider);
        writer.Transfer(old, "Base");
        writer.GetCachedWriter().CompleteWriting();
    }
    ObjectAsRoot<Target> root{&object};
    SafeReadTransfer reader;
    CachedReader& cache = reader.SetupForReading(tree.Root(), 0, bytes.size(), 0, kMemTempAlloc);
    MemoryCacheReader provider(bytes);
    cache.InitRead(provider, 0, bytes.size());
    reader.Transfer(root, "Base");
    cache.End();
}
