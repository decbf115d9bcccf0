/*
 * Scans four-bone influence records and fails at the first index outside the bone count; zero
 * records pass.
 */
#include "Runtime/Meshes/SharedMeshData.h"
#include "Runtime/Meshes/Skinning/SkinStreams.h"

bool SkinInfluencesMatchBones(const BoneInfluence* influences, size_t count, int32_t boneCount)
{
    for (size_t v = 0; v < count; ++v)
        for (int32_t bone : influences[v].boneIndex)
            if (bone < 0 || bone >= boneCount)
                return false;
    return true;
}
