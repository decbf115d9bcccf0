/*
 * Writes an animation clip to a serialized file of its own and prints such a file as readable
 * text. Both directions rest on one fixed local ID: WriteClipFile stores the clip under it, and
 * DumpClipFile looks there for an AnimationClip before reading anything. The dump recreates the
 * object in memory, wakes it, then goes through its curves and events. PrepareClipObjects sets up
 * the class tables and has to run before clips are created or read.
 */
#include "tools/orvex-clip/ClipFile.h"

#include "Runtime/Animation/AnimationClassList.h"
#include "Runtime/Animation/Clips/AnimationClip.h"
#include "Runtime/BaseClasses/EngineClassList.h"
#include "Runtime/Serialize/MemoryCacheReader.h"
#include "Runtime/Serialize/SerializedFile.h"
#include "Runtime/Serialize/SerializedFileWriter.h"
#include "Runtime/Serialize/SerializedObjectRead.h"
#include "Runtime/Serialize/SingleFileWriteTarget.h"

#include <fstream>
#include <iterator>
#include <memory>

namespace
{
// Written and looked up by the same constant; with a different value, files written earlier would
// be refused as not being clip files.
constexpr int64_t kClipLocalID = 1;

// Lets unique_ptr give the file back through Release instead of delete, on every return path.
struct FileReleaser
{
    void operator()(SerializedFile* file) const { file->Release(); }
};

struct ObjectDeleter
{
    void operator()(Object* object) const { DeleteObjectUnderLock(object); }
};

// A value outside the listed ones, 3 for example, prints as "unknown" and does not stop the dump.
const char* WrapModeName(int32_t mode)
{
    switch (mode)
    {
    case 0:
        return "NoWrap";
    case 1:
        return "ClampOnce";
    case 2:
        return "Repeat";
    case 4:
        return "BackAndForth";
    case 8:
        return "HoldLast";
    default:
        return "unknown";
    }
}

// Must stand above PrintCurve: a plain float brings no argument-dependent lookup, so the template
// finds only the overloads declared before it.
void PrintValue(std::ostream& out, float value)
{
    out << value;
}
void PrintValue(std::ostream& out, const Vector3f& value)
{
    out << "(" << value.x << ", " << value.y << ", " << value.z << ")";
}
void PrintValue(std::ostream& out, const Quaternionf& value)
{
    out << "(" << value.x << ", " << value.y << ", " << value.z << ", " << value.w << ")";
}

template <class Curve>
void PrintCurve(std::ostream& out, const char* kind, const std::string& path, Curve& curve,
                std::optional<float> at)
{
    out << "  " << kind << " \"" << path << "\": " << curve.m_Curve.size() << " keys\n";
    for (const auto& key : curve.m_Curve)
    {
        out << "    key " << key.time << " ";
        PrintValue(out, key.value);
        out << " in ";
        PrintValue(out, key.inSlope);
        out << " out ";
        PrintValue(out, key.outSlope);
        out << "\n";
    }
    // Without a requested time only the keys are printed. A curve with no keys is never evaluated.
    if (at && !curve.m_Curve.empty())
    {
        out << "    at " << *at << ": ";
        PrintValue(out, curve.EvaluateClamp(*at));
        out << "\n";
    }
}
} // namespace

// The order counts: the object tables first, then the two registrations, and the derivation matrix
// once the classes are registered.
void PrepareClipObjects()
{
    InitializeObjectTables();
    RegisterEngineClasses();
    RegisterAnimationClasses();
    BuildClassDerivationMatrix();
}

bool WriteClipFile(AnimationClip& clip, const std::string& outPath, std::ostream& messages)
{
    SingleFileWriteTarget target;
    SerializedFileWriter writer(target);
    writer.AddObject(kClipLocalID, clip);
    dynamic_array<uint8_t> bytes(kMemTempAlloc);
    std::ofstream file(outPath, std::ios::binary);
    // A file that could not be opened needs no test of its own, as writing to it fails too. If
    // serializing fails, write is not called, and the same message covers both cases.
    const bool written =
        writer.WriteToMemory(outPath.c_str(), bytes) &&
        file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    if (!written)
    {
        messages << outPath << ":0: cannot write the file\n";
        return false;
    }
    return true;
}

bool DumpClipFile(const std::string& path, std::optional<float> at, std::ostream& out)
{
    // Read whole: the tool runs without the engine's asynchronous reads.
    std::ifstream input(path, std::ios::binary);
    const std::string contents((std::istreambuf_iterator<char>(input)), std::istreambuf_iterator<char>());
    // Declared ahead of file, and therefore destroyed after it, so the buffer outlasts the reader
    // opened on it.
    dynamic_array<uint8_t> bytes(kMemTempAlloc);
    for (char byte : contents)
        bytes.push_back(static_cast<uint8_t>(byte));
    std::unique_ptr<SerializedFile, FileReleaser> file(SerializedFile::Create());
    // Reading through istreambuf_iterator leaves the stream's state alone, so !input still tells
    // whether the open failed, not that the end was reached. The class is asked for only once the
    // file has opened.
    if (!input || file->OpenFromReader(std::make_unique<MemoryCacheReader>(bytes), path.c_str(), 0, 0, -1) !=
                      kSerializedFileOpenSuccess ||
        file->StoredClassID(kClipLocalID) != ClassID::AnimationClip)
    {
        out << path << ":0: not a clip file\n";
        return false;
    }
    std::unique_ptr<Object, ObjectDeleter> object(
        Object::Produce(ClassID::AnimationClip, 0, kMemBaseObject, kCreateObjectFromNonMainThread));
    // The cast holds because the object was produced as an AnimationClip and the stored class was
    // checked above.
    AnimationClip& clip = static_cast<AnimationClip&>(*object);
    bool safeRead = false;
    ReadObjectData(*file, kClipLocalID, false, safeRead, clip);
    // Done after the data is read and before anything is queried, so the time range and curves
    // printed below are those of a loaded clip.
    clip.AwakeFromLoad(kDidLoadFromDisk);

    const std::pair<float, float> range = clip.GetTimeRange();
    out << "clip \"" << clip.GetName() << "\": range " << range.first << " " << range.second << ", wrap "
        << WrapModeName(clip.m_WrapMode) << ", sample rate " << clip.m_SampleRate
        << (clip.m_Compressed ? ", compressed" : "") << (clip.m_Legacy ? ", legacy" : "") << "\n";
    for (QuaternionCurve& curve : clip.m_RotationCurves)
        PrintCurve(out, "rotation", curve.path, curve.curve, at);
    for (Vector3Curve& curve : clip.m_EulerCurves)
        PrintCurve(out, "euler", curve.path, curve.curve, at);
    for (Vector3Curve& curve : clip.m_PositionCurves)
        PrintCurve(out, "position", curve.path, curve.curve, at);
    for (Vector3Curve& curve : clip.m_ScaleCurves)
        PrintCurve(out, "scale", curve.path, curve.curve, at);
    // Float curves get a line of their own first, since a path alone does not tell which class and
    // attribute they drive. "(script)" appears when the curve refers to a script object, that is,
    // when its instance ID is not 0.
    for (FloatCurve& curve : clip.m_FloatCurves)
    {
        out << "  class " << curve.classID << " " << curve.attribute
            << (curve.script.GetInstanceID() != 0 ? " (script)" : "") << "\n";
        PrintCurve(out, "float", curve.path, curve.curve, at);
    }
    for (const AnimationEvent& event : clip.m_Events)
        out << "  event " << event.time << " " << event.functionName << " float " << event.floatParameter
            << " int " << event.intParameter << " string \"" << event.data << "\"\n";
    return true;
}
