#include "Importers.h"

#include "Runtime/Animation/Clips/AnimationClip.h"
#include "tools/orvex-clip/ClipText.h"

namespace
{
// A ".clip" file is the clip builder's description of one legacy clip.
bool ImportClip(const std::string& path, Object& object, std::ostream& messages)
{
    if (!object.IsDerivedFrom(ClassID::AnimationClip))
    {
        messages << path << ":0: a clip description imports only into an AnimationClip, not a "
                 << object.GetClassName() << "\n";
        return false;
    }
    return ParseClipFile(path, static_cast<AnimationClip&>(object), messages);
}
} // namespace

void RegisterClipImporter()
{
    RegisterImporter(".clip", &ImportClip);
}
