/*
 * Turns an animator's skeleton pose into the bone matrices a skinning job asked for. The callback
 * acquires the pose together with a token, and WritePose fills the job's output, either with the
 * nodes' own matrices or with matrices relative to a root node and multiplied by the bind poses.
 * When no pose can be had, the output is filled with identities instead, so the skin finds a
 * matrix for each bone on both paths. The token and then the job are given up at the end.
 */
#include "Runtime/Animator/AnimatorPoseJobCallback.h"

#include "Runtime/Animator/AnimationModuleInterfaceAnimator.h"
#include "Runtime/Animator/AnimatorSkinningPose.h"
#include "Runtime/Animator/Halvane/AvatarRecords.h"
#include "Runtime/Animator/Halvane/FastMath.h"
#include "Runtime/Animator/Halvane/SkeletonMatrices.h"
#include "Runtime/Logging/LogAssert.h"
#include "Runtime/Math/Matrix4x4.h"
#include "Runtime/Meshes/SharedMeshData.h"
#include "Runtime/Meshes/Skinning/AnimatorPoseJob.h"

#include <span>

using namespace halvane::animation;

namespace
{
constexpr float kDegenerate = 0.000001f;

struct Vector
{
    float x, y, z;
};

Vector Axis(const float4& v)
{
    return {v.x, v.y, v.z};
}

float Dot(const Vector& a, const Vector& b)
{
    return a.x * b.x + a.y * b.y + a.z * b.z;
}

Vector Cross(const Vector& a, const Vector& b)
{
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}

Vector Scaled(const Vector& v, float s)
{
    return {v.x * s, v.y * s, v.z * s};
}

Vector Minus(const Vector& a, const Vector& b)
{
    return {a.x - b.x, a.y - b.y, a.z - b.z};
}

float Length(const Vector& v)
{
    const float squared = Dot(v, v);
    // The square times its reciprocal root is the length, as 4 * 0.5 = 2; zero is kept out because
    // its reciprocal root is not finite.
    return squared > 0.0f ? squared * halvane::math::FastRsqrt(squared) : 0.0f;
}

Matrix4x4f ToMatrix(const Vector& x, const Vector& y, const Vector& z, const Vector& t)
{
    Matrix4x4f m;
    const Vector columns[4] = {x, y, z, t};
    for (int c = 0; c < 4; ++c)
    {
        m.Get(0, c) = columns[c].x;
        m.Get(1, c) = columns[c].y;
        m.Get(2, c) = columns[c].z;
        m.Get(3, c) = c == 3 ? 1.0f : 0.0f;
    }
    return m;
}

Matrix4x4f ToMatrix(const NodeMatrix& node)
{
    return ToMatrix(Axis(node.x), Axis(node.y), Axis(node.z), Axis(node.t));
}

// The inverse of the node's placement without its scale, so the skin keeps
// the renderer's: the 3x3 part inverted, its first two axes made
// orthonormal, the third their cross product. Zero scale falls back to the
// identity axes rather than dividing by nothing.
Matrix4x4f RigidInverse(const NodeMatrix& node)
{
    const Vector c0 = Axis(node.x), c1 = Axis(node.y), c2 = Axis(node.z);
    // The adjugate's columns are the crosses of the matrix's columns, read as rows.
    const Vector r0 = Cross(c1, c2), r1 = Cross(c2, c0), r2 = Cross(c0, c1);
    // Negative for a mirrored node, which is why the test below looks at both signs.
    const float determinant = Dot(c0, r0);
    Vector first{1.0f, 0.0f, 0.0f};
    Vector second{0.0f, 1.0f, 0.0f};
    if (determinant > kDegenerate || determinant < -kDegenerate)
    {
        const float inverse = 1.0f / determinant;
        // Divided by the determinant, r0, r1 and r2 are the inverse's rows, so their x parts make
        // its first column and their y parts its second.
        first = Scaled(Vector{r0.x, r1.x, r2.x}, inverse);
        second = Scaled(Vector{r0.y, r1.y, r2.y}, inverse);
    }
    const float firstLength = Length(first);
    // Takes out of the second axis its part along the first, which a rotated node with non-uniform
    // scale leaves there. The first axis is not yet of unit length, hence the division by its
    // square: (2, 0, 0) and (1, 1, 0) give 2 / 4 = 0.5, and the second becomes (0, 1, 0).
    second = firstLength > kDegenerate
                 ? Minus(second, Scaled(first, Dot(first, second) / (firstLength * firstLength)))
                 : second;
    const float secondLength = Length(second);
    if (firstLength > kDegenerate && secondLength > kDegenerate)
    {
        first = Scaled(first, 1.0f / firstLength);
        second = Scaled(second, 1.0f / secondLength);
    }
    else
    {
        first = {1.0f, 0.0f, 0.0f};
        second = {0.0f, 1.0f, 0.0f};
    }
    // The cross product makes the axes right-handed, so a node's mirroring is dropped along with
    // its scale.
    const Vector third = Cross(first, second);
    const Vector position = Axis(node.t);
    // The position turned by the new axes; its negative brings the node's origin to zero. An
    // unrotated node at (3, 0, 0) with scale 2 gives about -3, not -1.5, because the scale is
    // already gone.
    const Vector moved{first.x * position.x + second.x * position.y + third.x * position.z,
                       first.y * position.x + second.y * position.y + third.y * position.z,
                       first.z * position.x + second.z * position.y + third.z * position.z};
    return ToMatrix(first, second, third, Scaled(moved, -1.0f));
}

const SkeletonMatrices* AcquirePose(Object* object, SkeletonMatrices*& token)
{
    // Cleared before the early returns, since the caller passes the token to the release on every
    // path.
    token = nullptr;
    const AnimatorForModules* animator = AsAnimatorForModules(object);
    if (animator == nullptr)
        return nullptr;
    const AvatarConstant* constant = animator->GetAvatarConstant();
    const AvatarOutput* output = animator->GetAvatarOutput();
    const AvatarMemory* memory = animator->GetAvatarMemory();
    if (constant == nullptr || output == nullptr || memory == nullptr)
        return nullptr;
    return AcquireAnimatorSkinningPose(*constant, *output, *memory, token);
}

// A node the skeleton no longer has (the avatar changed since binding) reads
// as the identity rather than past the pose.
Matrix4x4f NodeOrIdentity(std::span<const NodeMatrix> pose, uint32_t index)
{
    return index < pose.size() ? ToMatrix(pose[index]) : Matrix4x4f();
}

void WritePose(const AnimatorPoseJob& job, std::span<const NodeMatrix> pose)
{
    // World output uses neither the root index nor the bind poses.
    if (job.outputKind == AnimatorPoseJob::kWorld)
    {
        for (int32_t i = 0; i < job.boneCount; ++i)
            job.output[i] = NodeOrIdentity(pose, job.skeletonIndices[i]);
        return;
    }
    // With a root index outside the pose, the bones stay in the pose's own space.
    const Matrix4x4f toRoot =
        job.rootSkeletonIndex < pose.size() ? RigidInverse(pose[job.rootSkeletonIndex]) : Matrix4x4f();
    const std::vector<Matrix4x4f>* bindPoses =
        job.bindPoses != nullptr ? &job.bindPoses->m_BindPoses : nullptr;
    for (int32_t i = 0; i < job.boneCount; ++i)
    {
        Matrix4x4f relative;
        MultiplyMatrices4x4(toRoot, NodeOrIdentity(pose, job.skeletonIndices[i]), relative);
        // The bind pose is the rightmost factor, so it acts on a vertex before the bone does.
        // Bones past the end of the bind pose list go without one.
        if (bindPoses != nullptr && static_cast<size_t>(i) < bindPoses->size())
            MultiplyMatrices4x4(relative, (*bindPoses)[static_cast<size_t>(i)], job.output[i]);
        else
            job.output[i] = relative;
        job.output[i].Get(3, 0) = job.output[i].Get(3, 1) = job.output[i].Get(3, 2) = 0.0f;
        job.output[i].Get(3, 3) = 1.0f;
    }
}
} // namespace

void SkinningPoseCallback(void* userData)
{
    auto* job = static_cast<AnimatorPoseJob*>(userData);
    SkeletonMatrices* token = nullptr;
    if (const SkeletonMatrices* pose = AcquirePose(job->animator, token))
    {
        WritePose(*job, pose->Matrices());
    }
    else
    {
        ReportLogMessage("no animated pose. thread failure.", 0, __FILE__, __LINE__, kLogModeError, 0);
        for (int32_t i = 0; i < job->boneCount; ++i)
            job->output[i].SetIdentity();
    }
    // Released only once the matrices are written, because the pose may be one made for this job.
    ReleaseAnimatorSkinningPose(token);
    AnimatorPoseJob::Free(job);
}
