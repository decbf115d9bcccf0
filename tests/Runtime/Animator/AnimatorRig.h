/*
 * Supplies the fixture and the component doubles for animator tests. A test calls MakeScene,
 * attaches an animator with AddAnimator and then steps with RunFrame or RunFixedStep, which
 * advance the director's clocks before running their stages. The doubles are reached through
 * class-wide message handlers that capture nothing, so what they hear and how they react is kept
 * in function-level statics. Those outlive a test, which is why SetUp resets them.
 */
#pragma once

// An animator over a small scene: a root with child "a", two compiled clips
// that each hold "a" at one x, and a controller asset playing them in two
// states, A to B on the trigger "Go". The director runs the frames on a
// stepped clock.

#include "Runtime/Animator/Animator.h"
#include "Runtime/Animator/AnimatorControllerPlayable.h"
#include "Runtime/Animator/AvatarRecordCreation.h"
#include "Runtime/Animator/Halvane/Skeleton.h"
#include "Runtime/Camera/CameraClassList.h"
#include "Runtime/Camera/Renderer.h"
#include "Runtime/Director/DirectorManager.h"
#include "tests/Runtime/Animation/Binding/ClipSetFixture.h"
#include "tests/Runtime/Animator/HeldController.h"
#include "tests/Runtime/Director/DirectorTestDoubles.h"

#include <algorithm>
#include <functional>
#include <memory>
#include <vector>

// What the game object's scripts would hear of the animator's root motion.
struct MoveLog
{
    int moves = 0;
    int builtinMoves = 0;
    // Runs inside the message, after the count has gone up, so a test can change the animator or
    // the scene in the middle of its update.
    std::function<void()> onMove;
    // The answer BodyDouble gives to the sender: true claims the move for the body.
    bool takeBuiltin = false;
};

// One log shared by all components of a test; the counts don't tell which object was moved.
inline MoveLog& Moves()
{
    static MoveLog log;
    return log;
}

// Handles "OnAnimatorMove", as a script that moves the object itself.
class MoveScript : public Component
{
    ORVEX_DECLARE_CLASS(MoveScript, Component, 263, false)
public:
    MoveScript(MemLabelId label, ObjectCreationMode mode) : Component(label, mode) {}
    static void InitializeClass()
    {
        RegisterMessageHandler(
            kClassID, kOnAnimatorMove,
            [](Object*, int, MessageData&)
            {
                ++Moves().moves;
                if (Moves().onMove)
                    Moves().onMove();
            },
            kOnAnimatorMove.parameterType);
    }
};

// Takes "OnAnimatorMoveBuiltin", as a physics body would.
class BodyDouble : public Component
{
    ORVEX_DECLARE_CLASS(BodyDouble, Component, 264, false)
public:
    BodyDouble(MemLabelId label, ObjectCreationMode mode) : Component(label, mode) {}
    static void InitializeClass()
    {
        RegisterMessageHandler(
            kClassID, kOnAnimatorMoveBuiltin,
            [](Object*, int, MessageData& data)
            {
                ++Moves().builtinMoves;
                // The payload belongs to the sender and carries the answer back, so it must be an
                // AnimatorMoveData, as the registered parameter type states.
                static_cast<AnimatorMoveData*>(data.GetPayload())->taken = Moves().takeBuiltin;
            },
            kOnAnimatorMoveBuiltin.parameterType);
    }
};

// Hears "OnAnimatorIK" with the layer it is called for.
class IKScript : public Component
{
    ORVEX_DECLARE_CLASS(IKScript, Component, 265, false)
public:
    IKScript(MemLabelId label, ObjectCreationMode mode) : Component(label, mode) {}
    // Gathers the layer indices in call order across all IKScript components, until the next SetUp
    // clears them.
    static std::vector<int32_t>& Layers()
    {
        static std::vector<int32_t> layers;
        return layers;
    }
    static std::function<void()>& OnIK()
    {
        static std::function<void()> handler;
        return handler;
    }
    static void InitializeClass()
    {
        RegisterMessageHandler(
            kClassID, kOnAnimatorIK,
            [](Object*, int, MessageData& data)
            {
                // Logged before the handler is called, so the handler already finds its own layer
                // at the end of the list.
                Layers().push_back(data.GetInt());
                if (OnIK())
                    OnIK()();
            },
            kOnAnimatorIK.parameterType);
    }
};

// A renderer the test makes seen and unseen.
class SeenRenderer : public Renderer
{
    ORVEX_DECLARE_CLASS(SeenRenderer, Renderer, 267, false)
public:
    SeenRenderer(MemLabelId label, ObjectCreationMode mode) : Renderer(label, mode, 1) {}
    void Render(int32_t, const BindingSlotSet&) override {}
};

// An avatar asset holding the test humanoid, its skeleton the human's own.
class HeldAvatar final : public Avatar
{
    ORVEX_DECLARE_CLASS(HeldAvatar, Avatar, 266, false)
public:
    HeldAvatar(MemLabelId label, ObjectCreationMode mode) : Avatar(label, mode) {}
    // The destructor's body runs before the members go, so the constant is freed while the
    // allocator it came from and the blocks it was built from still exist.
    ~HeldAvatar() override { halvane::animation::DestroyAvatarConstant(m_Constant, m_Allocator); }

    // Call either this or MakeGeneric, once per avatar: both assign m_Constant outright.
    void MakeHumanoid()
    {
        m_Human = std::make_unique<animator_constants::HumanBlocks>(animator_constants::DescribeHumanoid());
        const auto& rest = m_Human->Get().m_HumanRestPose;
        // The pose is copied into m_Rest first, because m_RestPose is then pointed at that vector;
        // it must not be resized afterwards.
        m_Rest.assign(rest.data(), rest.data() + rest.size());
        animator_constants::PointAt(m_RestPose.m_X, m_Rest);
        m_Constant = halvane::animation::CreateAvatarConstant(&m_Human->Skeleton(), &m_RestPose, &m_RestPose,
                                                              &m_Human->Get(), nullptr, -1, xform{}, m_Allocator);
    }
    // A generic skeleton of the root and one child per path, at rest where
    // `rest` puts them (the root first).
    void MakeGeneric(const std::vector<const char*>& childPaths, std::vector<xform> rest)
    {
        // `rest` needs one entry more than childPaths. For the single path "a" there are two
        // nodes, the root with parent -1 and "a" with parent 0, and two entries in both m_Paths
        // and `rest`.
        animator_constants::SkeletonDescription description;
        description.nodes.push_back({-1, -1});
        m_Paths = {PathHash("")};
        for (const char* path : childPaths)
        {
            description.nodes.push_back({0, -1});
            m_Paths.push_back(PathHash(path));
        }
        m_Skeleton = std::make_unique<animator_constants::SkeletonBlocks>(std::move(description));
        m_Rest = std::move(rest);
        animator_constants::PointAt(m_RestPose.m_X, m_Rest);
        m_Constant = halvane::animation::CreateAvatarConstant(&m_Skeleton->Get(), &m_RestPose, &m_RestPose,
                                                              nullptr, nullptr, -1, xform{}, m_Allocator);
        // Set only now, as the constant must exist first. The hashes stay in m_Paths, in the same
        // order as the nodes.
        animator_constants::PointAt(m_Constant->m_SkeletonNameIDArray, m_Paths);
    }
    const halvane::animation::AvatarConstant* GetAsset() const override { return m_Constant; }

private:
    std::unique_ptr<animator_constants::SkeletonBlocks> m_Skeleton;
    std::vector<uint32_t> m_Paths;
    // Both creates and destroys m_Constant.
    halvane::memory::HalvaneAllocator m_Allocator{kMemAnimation};
    std::unique_ptr<animator_constants::HumanBlocks> m_Human;
    std::vector<xform> m_Rest;
    halvane::animation::SkeletonPose m_RestPose;
    halvane::animation::AvatarConstant* m_Constant = nullptr;
};

class AnimatorFixture : public ClipSetFixture
{
protected:
    void RegisterExtraClasses() override
    {
        ClipSetFixture::RegisterExtraClasses();
        RegisterEngineClassOf<HeldController>();
        RegisterEngineClassOf<MoveScript>();
        RegisterEngineClassOf<BodyDouble>();
        RegisterEngineClassOf<IKScript>();
        RegisterEngineClassOf<HeldAvatar>();
        RegisterCameraClasses();
        RegisterEngineClassOf<SeenRenderer>();
    }

    void SetUp() override
    {
        ClipSetFixture::SetUp();
        // Cleared here as well as in TearDown, so no test starts with counts or handlers from an
        // earlier one.
        Moves() = MoveLog();
        IKScript::Layers().clear();
        IKScript::OnIK() = nullptr;
        DirectorManager::Create();
        SetDirectorFrameTimeSource(&AnimatorFixture::Clock);
        Step() = 0.1f;
    }

    void TearDown() override
    {
        // Animators go first, newest to oldest, while the director they run under still exists.
        // They are looked up by instance id rather than through a stored pointer.
        for (auto it = m_Animators.rbegin(); it != m_Animators.rend(); ++it)
            DeleteObjectUnderLock(FindLiveObject(*it));
        SetDirectorFrameTimeSource(nullptr);
        DirectorManager::Destroy();
        Moves() = MoveLog();
        IKScript::OnIK() = nullptr;
        ClipSetFixture::TearDown();
    }

    // Static because the director takes the clock as a plain function, which has no fixture to
    // ask. A test may assign to it to change the length of the following frames.
    static float& Step()
    {
        static float step = 0.1f;
        return step;
    }

    static DirectorFrameTime Clock()
    {
        DirectorFrameTime time = SteppedDirectorClock();
        // Replaces just the two deltas and leaves the rest to the stepped clock. The fixed step
        // stays at 0.1 whatever Step() says.
        time.deltaTime = Step();
        time.fixedDeltaTime = 0.1f;
        return time;
    }

    // A root holding child "a", the two clips and the controller over them.
    struct Scene
    {
        GameObject* root = nullptr;
        Transform* a = nullptr;
        HeldController* controller = nullptr;
    };

    Scene MakeScene(Listener rootListener = Listener::kNone)
    {
        Scene scene;
        scene.root = &MakeObject("root", rootListener);
        scene.a = &MakeTransform("a", &scene.root->GetTransform(), Listener::kNone);
        AnimationClip& first = HoldAtX(1.0f);
        AnimationClip& second = HoldAtX(3.0f);
        scene.controller = &Produce<HeldController>();
        // The order of the clips matters: the first state holds "a" at 1, the second at 3, so a
        // half-way blend would read 2.
        scene.controller->Compile(TwoStateController(), {&first, &second});
        return scene;
    }

    AnimationClip& HoldAtX(float x)
    {
        // One position binding takes three values, x, y and z; only x differs between clips.
        return MakeClip(ClipSpec({TransformRecord("a", kBindTransformPosition)}, 0, {x, 0.0f, 0.0f}));
    }

    // Added and loaded as a scene load would, after the game object's other
    // components.
    Animator& AddAnimator(GameObject& gameObject, HeldController* controller,
                          std::function<void(Animator&)> configure = {})
    {
        Object* object = Object::Produce(Animator::kClassID, 0, kMemBaseObject, kCreateObjectDefault);
        // Noted at once, so that TearDown deletes the animator even if the test stops early.
        m_Animators.push_back(object->GetInstanceID());
        Animator& animator = *static_cast<Animator*>(object);
        // Reset comes before the controller and `configure`, so that it can't undo their settings.
        // Both are in place before the component is added and woken, and so are seen by the first
        // load.
        animator.Reset();
        animator.SetControllerReference(PPtr<Object>(controller));
        if (configure)
            configure(animator);
        gameObject.AddComponentInternal(&animator);
        animator.AwakeFromLoad(kDidLoadFromDisk);
        return animator;
    }

    void RunFrame()
    {
        GetDirectorManager().AdvanceFrameClocks();
        // The frame's stages only; 0 and 1 belong to RunFixedStep, so a test chooses which kind of
        // update an animator gets.
        for (int32_t stage : {2, 3, 4, 5, 6})
            GetDirectorManager().RunStage(stage);
    }

    void RunFixedStep()
    {
        GetDirectorManager().AdvanceFixedClocks();
        for (int32_t stage : {0, 1})
            GetDirectorManager().RunStage(stage);
    }

    // A humanoid whose controller has two layers asking for IK passes, and
    // a script hearing them.
    Animator& AddHumanoidWithIKLayers(Scene& scene, const std::vector<bool>& ikLayers)
    {
        ControllerDescription description = TwoStateController();
        // Gives the second layer a machine of its own, a copy of the first one.
        description.machines.push_back(description.machines[0]);
        description.layers.clear();
        for (size_t i = 0; i < ikLayers.size(); ++i)
        {
            animator_constants::LayerDescription layer;
            // Layer i plays machine i, so ikLayers must not be longer than the list of machines.
            // With {true, false}, layer 0 on machine 0 asks for the IK pass and layer 1 on machine
            // 1 does not.
            layer.stateMachine = uint32_t(i);
            layer.ikPass = ikLayers[i];
            description.layers.push_back(layer);
        }
        // Compiled again with the clips the scene already has, and before the animator is added,
        // so that it binds to the layered controller from the start.
        scene.controller->Compile(description, scene.controller->GetAnimationClips());
        HeldAvatar& avatar = Produce<HeldAvatar>();
        avatar.MakeHumanoid();
        scene.root->AddComponentInternal(&Produce<IKScript>());
        return AddAnimator(*scene.root, scene.controller,
                           [&](Animator& a) { a.SetAvatarReference(PPtr<Avatar>(&avatar)); });
    }

    // Local, not world, x: the value the clips animate.
    static float X(const Transform& transform) { return transform.GetLocalPosition().x; }

    std::vector<int32_t> m_Animators;
};
