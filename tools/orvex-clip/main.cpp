// orvex-clip: checks and bakes clip descriptions into legacy animation clips.
//   orvex-clip check FILE...
//   orvex-clip bake FILE -o OUT [--compressed]
//   orvex-clip dump OUT [--at T]
#include "Runtime/Animation/Clips/AnimationClip.h"
#include "tools/orvex-clip/ClipFile.h"
#include "tools/orvex-clip/ClipText.h"

#include <charconv>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <memory>
#include <string>

namespace
{
// Status 2 marks a wrong command line, as opposed to 1 for a command that ran and failed.
int Usage()
{
    std::fprintf(stderr, "usage: orvex-clip check FILE...\n"
                         "       orvex-clip bake FILE -o OUT [--compressed]\n"
                         "       orvex-clip dump OUT [--at T]\n");
    return 2;
}

// Lets unique_ptr own engine objects, which are destroyed through DeleteObjectUnderLock instead of
// a plain delete.
struct ObjectDeleter
{
    void operator()(Object* object) const { DeleteObjectUnderLock(object); }
};

std::unique_ptr<AnimationClip, ObjectDeleter> NewClip(const std::string& path)
{
    std::unique_ptr<AnimationClip, ObjectDeleter> clip(static_cast<AnimationClip*>(
        Object::Produce(ClassID::AnimationClip, 0, kMemBaseObject, kCreateObjectFromNonMainThread)));
    // The clip is named after its description, not the output: "clips/walk.txt" gives "walk".
    clip->SetName(std::filesystem::path(path).stem().string().c_str());
    return clip;
}

int Bake(const std::string& path, const std::string& outPath, bool compressed)
{
    const auto clip = NewClip(path);
    if (!ParseClipFile(path, *clip, std::cerr))
        return 1;
    // Either the text or the option can switch compression on, and neither can switch it off for
    // the other.
    clip->m_Compressed = clip->m_Compressed || compressed;
    return WriteClipFile(*clip, outPath, std::cerr) ? 0 : 1;
}

int Dump(int argc, char** argv)
{
    std::optional<float> at;
    if (argc == 5 && std::strcmp(argv[3], "--at") == 0)
    {
        float value = 0.0f;
        const char* end = argv[4] + std::strlen(argv[4]);
        const auto result = std::from_chars(argv[4], end, value);
        // The whole argument has to be a number, so "1s" ends in the usage text.
        if (result.ec != std::errc() || result.ptr != end)
            return Usage();
        at = value;
    }
    else if (argc != 3)
    {
        return Usage();
    }
    return DumpClipFile(argv[2], at, std::cout) ? 0 : 1;
}
} // namespace

int main(int argc, char** argv)
{
    if (argc < 3)
        return Usage();
    // Has to precede the commands, which create, write or read clip objects and need the class
    // tables.
    PrepareClipObjects();
    const std::string command = argv[1];
    if (command == "check")
    {
        bool ok = true;
        // The parse stands left of && so that each file is checked and reported even after an
        // earlier one failed. The temporary clip lives until the end of the statement.
        for (int i = 2; i < argc; ++i)
            ok = ParseClipFile(argv[i], *NewClip(argv[i]), std::cerr) && ok;
        return ok ? 0 : 1;
    }
    if (command == "bake" && (argc == 5 || argc == 6) && std::strcmp(argv[3], "-o") == 0)
    {
        if (argc == 6 && std::strcmp(argv[5], "--compressed") != 0)
            return Usage();
        return Bake(argv[2], argv[4], argc == 6);
    }
    if (command == "dump")
        return Dump(argc, argv);
    return Usage();
}
