/*
 * Ties a skinned renderer to the animator that drives it and runs the jobs that turn the
 * animator's skeleton into bone matrices. EnsureBound finds the animator and maps the mesh's bone
 * names to skeleton nodes; MakeJob then describes one request, which goes to either Schedule or
 * RunNow. The jobs read the binding's index array in place, so Clear waits for the scheduled one
 * before emptying it. Events from the animator clear the binding, and the next EnsureBound starts
 * afresh.
 */
#include "Runtime/Meshes/Skinning/SkinAnimatorBinding.h"

#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/Files/Crc32.h"
#include "Runtime/Jobs/JobQueue.h"
#include "Runtime/Jobs/JobSystem.h"
#include "Runtime/Logging/LogAssert.h"
#include "Runtime/Meshes/Mesh.h"
#include "Runtime/Modules/IAnimation.h"
#include "Runtime/Transform/Transform.h"

#include <cstring>

namespace
{
// The animator on the renderer's object, else on its nearest ancestor that has one.
Component* FindAnimator(const Transform& start)
{
    // Starts with the renderer's own object, so an animator there wins over one on a parent.
    for (const Transform* transform = &start; transform != nullptr; transform = transform->GetParent())
    {
        if (GameObject* gameObject = transform->GetGameObjectPtr())
        {
            if (Component* animator = gameObject->QueryComponentDerivedFrom(ClassID::Animator))
                return animator;
        }
    }
    return nullptr;
}

// The CRC-32 of the names from below `ancestor` down to `node`, '/' between them.
uint32_t RelativePathHash(const Transform& ancestor, const Transform& node)
{
    // Collected from the node upwards and hashed in reverse. With the ancestor Hero and the node
    // at Hero/Body/Head, the hashed text is "Body/Head"; the ancestor's own name is left out.
    std::vector<const Transform*> path;
    for (const Transform* step = &node; step != nullptr && step != &ancestor; step = step->GetParent())
        path.push_back(step);
    uint32_t state = Crc32Begin();
    for (auto step = path.rbegin(); step != path.rend(); ++step)
    {
        if (step != path.rbegin())
            state = Crc32Update(state, "/", 1);
        const char* name = (*step)->GetName();
        state = Crc32Update(state, name, strlen(name));
    }
    return Crc32Finish(state);
}

// Points at the animator's own fence, so a caller can replace it as well as wait on it. Null when
// there is no animation module.
JobFence* EvaluationFenceOf(Object& animator)
{
    IAnimation* animation = GetIAnimation();
    return animation != nullptr ? animation->GetEvaluationFence(animator) : nullptr;
}
} // namespace

// While bound, the mesh is not looked at, so a caller that changes the mesh must call Clear first.
// A false answer leaves no animator bound.
bool SkinAnimatorBinding::EnsureBound(const Mesh* mesh, const Component& renderer)
{
    if (IsBound())
        return true;
    Clear();
    if (mesh == nullptr)
        return false;
    const std::vector<uint32_t>& boneNames = mesh->GetBoneNameHashes();
    // Each bone needs both a skeleton node and a bind pose under the same index, so 3 names with 2
    // bind poses are refused.
    if (boneNames.size() != mesh->GetBindPoses().size())
    {
        ReportLogMessage("Bones do not match bindpose.", 0, __FILE__, __LINE__, kLogModeError,
                         mesh->GetInstanceID());
        return false;
    }
    const Transform* transform =
        renderer.GetGameObjectPtr() != nullptr ? renderer.GetGameObject().QueryTransform() : nullptr;
    Component* animator = transform != nullptr ? FindAnimator(*transform) : nullptr;
    // Without the module's pose job a bound skin could not be drawn at all;
    // unbound it is drawn as the mesh is.
    IAnimation* animation = GetIAnimation();
    if (animator == nullptr || animation == nullptr || GetAnimatorPoseJobFunction() == nullptr)
        return false;

    uint16_t root = 0;
    // A renderer on the animator's own object keeps root index 0. Any other has to be found in the
    // skeleton, by the mesh's root bone name if it has one, else by its path below the animator.
    if (animator->GetGameObjectPtr() != renderer.GetGameObjectPtr())
    {
        uint32_t key = mesh->GetRootBoneNameHash();
        if (key == 0)
            key = RelativePathHash(animator->GetGameObject().GetTransform(), *transform);
        if (key == 0 || !animation->MapBonesToSkeleton(*animator, &key, 1, &root))
            return false;
    }
    m_RootSkeletonIndex = root;
    // Sized beforehand, because the mapping writes one index per bone name straight into the
    // array.
    m_SkeletonIndices.resize(boneNames.size());
    if (!animation->MapBonesToSkeleton(*animator, boneNames.data(), static_cast<int32_t>(boneNames.size()),
                                       m_SkeletonIndices.data()))
    {
        m_SkeletonIndices.clear();
        return false;
    }
    // Set only once every lookup has succeeded, so a failed attempt leaves no event subscription
    // behind.
    m_Animator = animator;
    Object::AddEvent(animator, &SkinAnimatorBinding::OnAnimatorEvent, this);
    return IsBound();
}

void SkinAnimatorBinding::Clear()
{
    if (m_Animator == nullptr)
        return;
    Object::RemoveEvent(m_Animator, &SkinAnimatorBinding::OnAnimatorEvent, this);
    // The running job still reads m_SkeletonIndices and the animator, so it has to finish before
    // either is let go.
    CompleteSkinJob();
    m_SkeletonIndices.clear();
    m_RootSkeletonIndex = 0;
    m_Animator = nullptr;
}

// Returns null when unbound, without a pose function or without memory. The job must be passed on
// to Schedule or RunNow, whose pose function frees it, or be given to AnimatorPoseJob::Free.
AnimatorPoseJob* SkinAnimatorBinding::MakeJob(const Mesh& mesh, AnimatorPoseJob::OutputKind kind,
                                              void* output) const
{
    if (!IsBound() || GetAnimatorPoseJobFunction() == nullptr)
        return nullptr;
    AnimatorPoseJob* job = AnimatorPoseJob::Allocate();
    if (job == nullptr)
        return nullptr;
    job->animator = m_Animator;
    // Borrowed, not copied: the array must stay as it is until the job has run.
    job->skeletonIndices = m_SkeletonIndices.data();
    job->rootSkeletonIndex = m_RootSkeletonIndex;
    job->boneCount = static_cast<int32_t>(m_SkeletonIndices.size());
    // Only root-relative output multiplies by bind poses. The reference keeps them alive should
    // the mesh change meanwhile, and it is taken after the allocation so that a failed one has
    // nothing to release.
    job->bindPoses = kind == AnimatorPoseJob::kRootRelative ? mesh.AcquireSharedMeshData() : nullptr;
    job->outputKind = kind;
    job->output = static_cast<Matrix4x4f*>(output);
    return job;
}

// Needs a bound animator and a job that is not null.
JobFence SkinAnimatorBinding::Schedule(AnimatorPoseJob* job)
{
    // The previous job of this renderer needs no wait: it took the
    // evaluation's place, so the new one depends on it.
    JobFence* evaluation = EvaluationFenceOf(*m_Animator);
    const JobFence dependency = evaluation != nullptr ? *evaluation : JobFence{};
    ScheduleJobWithDependency(m_SkinJobFence, GetAnimatorPoseJobFunction(), job, dependency);
    // From here on, whoever waits for the animator's evaluation waits for this skin job too,
    // including RunNow and the next Schedule.
    if (evaluation != nullptr)
        *evaluation = m_SkinJobFence;
    return m_SkinJobFence;
}

// Runs the pose function on the calling thread, so the matrices are ready on return. The
// evaluation must be complete first, since the job reads its result.
void SkinAnimatorBinding::RunNow(AnimatorPoseJob* job) const
{
    if (JobFence* evaluation = EvaluationFenceOf(*m_Animator))
        CompleteJobFence(*evaluation);
    GetAnimatorPoseJobFunction()(job);
}

void SkinAnimatorBinding::CompleteSkinJob()
{
    if (!m_SkinJobFence.IsEmpty())
        CompleteJobFence(m_SkinJobFence);
    // Left empty, so a second call has nothing to wait for.
    m_SkinJobFence.Clear();
}

void SkinAnimatorBinding::OnAnimatorEvent(void* userData, Object*, int32_t eventID)
{
    // Cleared bindings may come back with another avatar, whose skeleton the
    // bone indices no longer fit: the next draw binds anew.
    if (eventID == kWillDestroyEvent || eventID == kAnimatorClearedBindingsEvent)
        static_cast<SkinAnimatorBinding*>(userData)->Clear();
}
