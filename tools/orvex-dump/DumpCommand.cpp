/*
 * Prints a serialized file as a header, metadata and a list of objects through a DumpWriter, which
 * hides whether text or JSON comes out. The file is opened and a requested object looked up before
 * anything is written, so those failures leave the output empty. Each object's bytes are then
 * decoded by walking a type tree, either the one stored in the file or one generated from the
 * engine class. An object that cannot be decoded is reported but does not stop the dump; it only
 * turns the exit status into 1.
 */
#include "DumpTool.h"
#include "DumpWriter.h"
#include "FieldPrinter.h"
#include "TypeTreeLine.h"

#include "Runtime/BaseClasses/ClassRegistry.h"
#include "Runtime/BaseClasses/Object.h"
#include "Runtime/Files/FileUtilities.h"
#include "Runtime/Serialize/SerializedFile.h"
#include "Runtime/Serialize/TypeTreeGenTransfer.h"
#include "Runtime/Utilities/dynamic_array.h"

#include <map>
#include <memory>

namespace
{
// Returns the exit status, so a caller can report and leave in one statement.
int Failure(const std::string& message)
{
    std::fprintf(stderr, "orvex-dump: %s\n", message.c_str());
    return 1;
}

// A SerializedFile is given back through Release, so the unique_ptr must not use a plain delete.
struct FileReleaser
{
    void operator()(SerializedFile* file) const { file->Release(); }
};

// Independent of the host's byte order: 00 00 01 2c gives 300. The casts come before the shifts
// because a byte promotes to a signed int, where a high byte shifted by 24 could reach the sign
// bit.
uint32_t BigEndianWord(const uint8_t* bytes)
{
    return (uint32_t(bytes[0]) << 24) | (uint32_t(bytes[1]) << 16) | (uint32_t(bytes[2]) << 8) | bytes[3];
}

std::string HashText(const uint32_t (&words)[4])
{
    // Four words of eight hex digits and the terminator need 33 bytes. The zero padding keeps the
    // text at a fixed width.
    char text[40];
    std::snprintf(text, sizeof(text), "%08x%08x%08x%08x", words[0], words[1], words[2], words[3]);
    return text;
}

std::string ClassName(int32_t classID)
{
    const char* name = ClassIDToName(classID);
    return name != nullptr && *name != 0 ? name : "unknown";
}

class FileDumper
{
public:
    FileDumper(SerializedFile& file, DumpWriter& out, const DumpOptions& options)
        : m_File(file), m_Out(out), m_Options(options)
    {
    }

    void Header()
    {
        // The sizes are taken from the raw header bytes, read at the offset where the serialized
        // file starts. They are decoded as big-endian whatever byte order the file reports for
        // itself, which is printed separately below.
        uint8_t bytes[kSerializedFileHeaderSize];
        m_File.GetCacheReader().DirectRead(bytes, m_File.GetReadOffset(), sizeof(bytes));
        m_Out.BeginObject("header");
        m_Out.Number("metadataSize", Digits(BigEndianWord(bytes)));
        m_Out.Number("fileSize", Digits(BigEndianWord(bytes + 4)));
        m_Out.Number("version", Digits(m_File.GetVersion()));
        m_Out.Number("dataOffset", Digits(BigEndianWord(bytes + 12)));
        m_Out.Text("byteOrder", m_File.IsBigEndian() ? "big-endian" : "little-endian");
        m_Out.EndObject();
    }

    void Metadata()
    {
        const SerializedFileMetadata& metadata = m_File.GetMetadata();
        m_Out.BeginObject("metadata");
        m_Out.Text("versionText", metadata.engineVersion);
        m_Out.Number("targetPlatform", Digits(metadata.targetPlatform));
        m_Out.Number("typeTrees", metadata.hasTypeTrees ? "1" : "0");
        m_Out.BeginList("types");
        for (const auto& [typeID, type] : metadata.types)
            Type(typeID, type);
        m_Out.EndList();
        m_Out.BeginList("externals");
        for (size_t i = 0; i < metadata.externals.size(); ++i)
        {
            const ExternalFileRef& external = metadata.externals[i];
            m_Out.BeginObject(nullptr);
            // External files are numbered from 1 in list order, so the first entry has fileID 1.
            m_Out.Number("fileID", Digits(static_cast<int64_t>(i + 1)));
            m_Out.Text("path", external.pathName);
            m_Out.Number("type", Digits(external.type));
            m_Out.Text("identifier", HashText(external.identifier));
            m_Out.EndObject();
        }
        m_Out.EndList();
        m_Out.BeginList("scriptTypes");
        for (const ScriptTypeRef& script : metadata.scriptTypes)
        {
            m_Out.BeginObject(nullptr);
            m_Out.Number("fileID", Digits(script.localFileID));
            m_Out.Number("pathID", Digits(script.localID));
            m_Out.EndObject();
        }
        m_Out.EndList();
        m_Out.EndObject();
    }

    // False when an object cannot be decoded; the message is already out.
    bool Objects()
    {
        bool ok = true;
        m_Out.BeginList("objects");
        for (const auto& [localID, info] : m_File.GetObjects())
        {
            // The decoding call stands left of && so that later objects are still dumped after one
            // has failed.
            if (!m_Options.oneObject || localID == m_Options.object)
                ok = Object(localID, info) && ok;
        }
        m_Out.EndList();
        return ok;
    }

private:
    void Type(int32_t typeID, const SerializedType& type)
    {
        m_Out.BeginObject(nullptr);
        m_Out.Number("typeID", Digits(typeID));
        // A negative type id is not looked up as a class; such a type is labelled as a script and
        // identified by its hash instead.
        m_Out.Text("class", typeID >= 0 ? ClassName(typeID) : "script");
        if (typeID < 0)
            m_Out.Text("scriptIDHash", HashText(type.scriptIDHash));
        if (m_Options.trees && type.typeTree != nullptr)
            Tree(*type.typeTree);
        m_Out.EndObject();
    }

    void Tree(const TypeTree& tree)
    {
        m_Out.BeginList("tree");
        for (uint32_t i = 0; i < tree.NodeCount(); ++i)
            m_Out.Text(nullptr, TypeTreeLine(tree, i));
        m_Out.EndList();
    }

    // The tree the data is decoded with: the stored one, else the class's own.
    const TypeTree* DecodingTree(const SerializedObjectInfo& info)
    {
        // The stored tree is preferred because it describes the data as it was written, while the
        // class's own layout may differ from it.
        const SerializedType* type = m_File.FindType(info.typeID);
        if (type != nullptr && type->typeTree != nullptr)
            return type->typeTree.get();
        // Finding an entry is not the same as finding a tree: a null entry records a class without
        // a usable layout, so it is not tried again for each of its objects.
        auto cached = m_ClassTrees.find(info.classID);
        if (cached != m_ClassTrees.end())
            return cached->second.get();
        std::unique_ptr<TypeTree> tree;
        const ClassRTTI* rtti = ClassIDToRTTI(info.classID);
        // The layout comes from a live instance, so the class must be known, concrete and have a
        // factory. The instance serves only to generate the tree and is deleted right after.
        if (rtti != nullptr && rtti->factory != nullptr && !rtti->isAbstract)
        {
            ::Object* object = ::Object::Produce(info.classID, 0, kMemBaseObject, kCreateObjectDefault);
            if (object != nullptr)
            {
                tree = std::make_unique<TypeTree>(kMemTypeTree);
                GenerateTypeTree(*object, *tree, kNoTransferInstructionFlags);
                DeleteObjectUnderLock(object);
            }
        }
        // The map keeps ownership, so the returned pointer stays valid as long as the dumper; it
        // is null when no tree could be made.
        return (m_ClassTrees[info.classID] = std::move(tree)).get();
    }

    bool Object(int64_t localID, const SerializedObjectInfo& info)
    {
        m_Out.BeginObject(nullptr);
        m_Out.Number("localID", Digits(localID));
        m_Out.Number("classID", Digits(info.classID));
        m_Out.Text("class", ClassName(info.classID));
        m_Out.Number("typeID", Digits(info.typeID));
        m_Out.Number("scriptTypeIndex", Digits(info.scriptTypeIndex));
        m_Out.Number("byteStart", Digits(info.byteStart));
        m_Out.Number("byteSize", Digits(info.byteSize));

        // Collects the reason instead of returning early, so the lists and objects begun on the
        // writer are also ended when decoding fails.
        std::string failure;
        const TypeTree* tree = DecodingTree(info);
        if (tree == nullptr)
            failure = "no stored type tree and class " + Digits(info.classID) + " has no layout of its own";
        else
        {
            // The range lies inside the file: the reader checked it against the data bound.
            dynamic_array<uint8_t> data(kMemTempAlloc);
            data.resize_with_value(info.byteSize);
            // byteStart counts from the start of the serialized file, which may itself lie inside
            // a larger one, so the read offset is added.
            const size_t position = m_File.GetReadOffset() + info.byteStart;
            m_File.GetCacheReader().DirectRead(data.data(), position, data.size());
            FieldPrinter printer(m_Out, m_File.IsBigEndian());
            m_Out.BeginList("fields");
            size_t consumed = 0;
            if (const char* error = WalkTypeTreeData(tree->Root(), data.data(), data.size(), position,
                                                     m_File.IsBigEndian(), printer, consumed))
                failure = error;
            else if (consumed != data.size())
                failure = "the type tree accounts for " + Digits(static_cast<int64_t>(consumed)) +
                          " of its " + Digits(info.byteSize) + " bytes";
            // Runs after a failed walk too, which may have stopped inside nested fields; these
            // have to end before the list that holds them.
            printer.CloseOpenFields();
            m_Out.EndList();
        }
        // The reason is put into the dump beside the fields decoded so far, and below also on
        // standard error.
        if (!failure.empty())
            m_Out.Text("error", failure);
        m_Out.EndObject();
        if (failure.empty())
            return true;
        Failure("object " + Digits(localID) + ": " + failure);
        return false;
    }

    SerializedFile& m_File;
    DumpWriter& m_Out;
    const DumpOptions& m_Options;
    // Layouts generated by DecodingTree, by class id, so that each class is instantiated at most
    // once per dump.
    std::map<int32_t, std::unique_ptr<TypeTree>> m_ClassTrees;
};
} // namespace

int DumpSerializedFile(const DumpOptions& options, FILE* out)
{
    if (!FileExists(options.file.c_str()))
        return Failure("cannot open " + options.file + ": no such file");
    // Declared before the writer and the dumper, so it is released after them; the dumper keeps
    // references to both.
    std::unique_ptr<SerializedFile, FileReleaser> file(SerializedFile::Create());
    const int result = file->Open(options.file.c_str(), nullptr, SerializedFile::kDefaultBlockSize, 0,
                                  static_cast<size_t>(options.offset), -1);
    if (result != kSerializedFileOpenSuccess)
        return Failure("cannot read " + options.file + ": " +
                       (file->GetFailedCheck() != nullptr ? file->GetFailedCheck() : "unknown failure"));
    if (options.oneObject && !file->HasObject(options.object))
        return Failure("no object with local id " + Digits(options.object));

    std::unique_ptr<DumpWriter> writer = options.json ? MakeJsonDumpWriter(out) : MakeTextDumpWriter(out);
    writer->Text("file", options.file);
    FileDumper dumper(*file, *writer, options);
    dumper.Header();
    dumper.Metadata();
    const bool ok = dumper.Objects();
    // Also called when an object failed, so that the output is completed in either case.
    writer->Finish();
    return ok ? 0 : 1;
}
