/*
 * Runs whole animators, from scene and controller to the written transform, and checks what a
 * frame or a fixed step leaves behind. Most tests build a scene, add an animator with its settings
 * changed by a callback, run frames, and read the x of child "a", which state A holds at 1 and
 * state B at 3. Script calls and built-in moves are counted in logs shared between cases, so loops
 * reset the log before each case. Loops also disable their animators at the end of a case, since
 * the scene is not destroyed there and would otherwise take part in the next case's frames.
 */
#include "Runtime/Animator/AnimatorControllerPlayable.h"
#include "Runtime/Animator/Halvane/SkeletonMatrices.h"
#include "Runtime/BaseClasses/DestroyObject.h"
#include "Runtime/Jobs/JobSystem.h"
#include "tests/Runtime/Animator/AnimatorRig.h"
#include "tests/support/HeldBatchDeleteWorker.h"
#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

namespace
{
using AnimatorTest = AnimatorFixture;

TEST_F(AnimatorTest, ATriggeredControllerMovesTheChildAlongTheBlendedClips)
{
    Scene scene = MakeScene();
    Animator& animator = AddAnimator(*scene.root, scene.controller);
    // Binding is what builds the controller playable, so it is checked before the playable is
    // used.
    ASSERT_TRUE(animator.EnsureBound());
    ASSERT_NE(animator.GetControllerPlayable(), nullptr);

    RunFrame();
    EXPECT_NEAR(X(*scene.a), 1.0f, 1e-4f) << "state A holds a at 1";

    AnimatorControllerPlayable& controller = *animator.GetControllerPlayable();
    EXPECT_EQ(controller.SetTrigger(kGoTrigger), AnimatorControllerPlayable::kParameterDone);
    RunFrame();
    // Starts as true so that a GetBool that wrote nothing would fail the check too.
    bool go = true;
    controller.GetBool(kGoTrigger, go);
    EXPECT_FALSE(go) << "the update consumed the trigger";
    EXPECT_NEAR(X(*scene.a), 1.0f, 1e-4f) << "no progress in the frame the transition starts";

    RunFrame();
    // The second frame of the transition is 0.4 of the way from 1 to 3: 0.6 + 1.2 = 1.8. At 0.4 a
    // frame the transition is over two frames later, so the three below are enough.
    EXPECT_NEAR(X(*scene.a), 0.6f * 1.0f + 0.4f * 3.0f, 1e-4f);
    for (int i = 0; i < 3; ++i)
        RunFrame();
    EXPECT_FALSE(controller.IsInTransition(0));
    EXPECT_NEAR(X(*scene.a), 3.0f, 1e-4f);
}

// The evaluation runs one job per animator: the outcome may not depend on
// how many workers take them.
TEST_F(AnimatorTest, ManyAnimatorsGiveTheSameResultsWithAndWithoutWorkers)
{
    // With 0 workers the jobs run on the thread that waits for them; with 3 they may run side by
    // side.
    for (int32_t workers : {0, 3})
    {
        SCOPED_TRACE(workers);
        JobSystem::Create("animators", "worker", workers);
        std::vector<Scene> scenes;
        std::vector<Animator*> animators;
        for (int i = 0; i < 8; ++i)
        {
            scenes.push_back(MakeScene());
            animators.push_back(&AddAnimator(*scenes.back().root, scenes.back().controller));
        }
        RunFrame();
        // Only the even animators are triggered, so neighbours in the same batch must end up with
        // different results, and a pose that reached the wrong animator would show.
        for (size_t i = 0; i < animators.size(); i += 2)
            animators[i]->GetControllerPlayable()->SetTrigger(kGoTrigger);
        // The first frame starts the transition at no progress, the second takes it to 0.4: the
        // even children stand at 1.8, the odd ones still at 1.
        RunFrame();
        RunFrame();
        for (size_t i = 0; i < scenes.size(); ++i)
            EXPECT_NEAR(X(*scenes[i].a), i % 2 == 0 ? 1.8f : 1.0f, 1e-4f) << i;
        DestroyJobSystem();
        for (Animator* animator : animators)
            animator->SetEnabled(false);
    }
}

TEST_F(AnimatorTest, AFixedStepAnimatorRunsOnlyInsideTheFixedStep)
{
    Scene scene = MakeScene();
    // 9 is a value neither clip gives, so it stays only if nothing writes the child.
    scene.a->SetLocalPosition(Vector3f(9.0f, 0.0f, 0.0f));
    AddAnimator(*scene.root, scene.controller,
                [](Animator& animator) { animator.Settings().m_UpdateMode = kAnimatorUpdatePerFixedStep; });
    RunFrame();
    EXPECT_FLOAT_EQ(X(*scene.a), 9.0f) << "the frame's stages leave a fixed-step animator alone";
    RunFixedStep();
    EXPECT_NEAR(X(*scene.a), 1.0f, 1e-4f);
}

TEST_F(AnimatorTest, APausedFrameKeepsTheFirstEvaluationPending)
{
    struct Case
    {
        float step;
        bool firstEvalAfter;
    };
    // A step of 0 stands for the paused frame. It must leave m_FirstEval set, so that the first
    // frame with real time still counts as the first; a step of 0.1 clears it.
    for (const Case& c : {Case{0.0f, true}, Case{0.1f, false}})
    {
        SCOPED_TRACE(c.step);
        // The step is shared by the frames that follow, so it is set before the scene is built and
        // run.
        Step() = c.step;
        Scene scene = MakeScene();
        Animator& animator = AddAnimator(*scene.root, scene.controller);
        RunFrame();
        ASSERT_NE(animator.GetAvatarMemory(), nullptr);
        EXPECT_EQ(animator.GetAvatarMemory()->m_FirstEval, c.firstEvalAfter);
        animator.SetEnabled(false);
    }
}

// Without renderers a culled animator counts as hidden: skipping everything
// while hidden, it still evaluates its first frame, and only that one.
TEST_F(AnimatorTest, AnAnimatorCulledWhollyWhileHiddenEvaluatesOnlyItsFirstFrame)
{
    struct Case
    {
        int32_t cullingMode;
        int movesAfterThreeFrames;
    };
    // Skipping only the write-back still moves the animator each frame, hence 3; skipping
    // everything leaves just the first evaluation, hence 1.
    for (const Case& c : {Case{kAnimatorAlwaysAnimate, 3}, Case{kAnimatorSkipWriteBackWhenHidden, 3},
                          Case{kAnimatorSkipAllWhenHidden, 1}})
    {
        SCOPED_TRACE(c.cullingMode);
        Moves() = MoveLog();
        Scene scene = MakeScene();
        // The script's move count stands in for the number of evaluated frames, which the
        // transform could not tell for a hidden animator.
        scene.root->AddComponentInternal(&Produce<MoveScript>());
        Animator& animator = AddAnimator(*scene.root, scene.controller,
                                         [&](Animator& a) { a.Settings().m_CullingMode = c.cullingMode; });
        EXPECT_EQ(animator.IsVisible(), c.cullingMode == kAnimatorAlwaysAnimate);
        for (int i = 0; i < 3; ++i)
            RunFrame();
        EXPECT_EQ(Moves().moves, c.movesAfterThreeFrames);
        animator.SetEnabled(false);
    }
}

// Culled wholly while hidden, the animator is brought up to date the moment
// one of its renderers is seen, without waiting for the next frame.
TEST_F(AnimatorTest, ACulledAnimatorIsUpdatedAtOnceWhenItsRendererIsSeen)
{
    Scene scene = MakeScene();
    SeenRenderer& renderer = Produce<SeenRenderer>();
    // The renderer sits on the child, not on the animator's own object: the animator has to find
    // it below itself.
    scene.a->GetGameObject().AddComponentInternal(&renderer);
    Animator& animator = AddAnimator(*scene.root, scene.controller,
                                     [](Animator& a) { a.Settings().m_CullingMode = kAnimatorSkipAllWhenHidden; });
    scene.a->SetLocalPosition(Vector3f(9.0f, 0.0f, 0.0f));
    // Two frames cover both hidden cases: the first, which is evaluated without its pose being
    // written, and a later one, which is skipped.
    RunFrame();
    RunFrame();
    EXPECT_FLOAT_EQ(X(*scene.a), 9.0f) << "hidden: nothing written";

    // No frame runs between this call and the check of x, so the pose must be written inside the
    // call.
    renderer.RendererBecameVisible();
    EXPECT_TRUE(animator.IsVisible());
    EXPECT_NEAR(X(*scene.a), 1.0f, 1e-4f) << "written as it is seen";

    renderer.RendererBecameInvisible();
    // Moved away again, as the child already stands at 1 and a further write would not be seen.
    scene.a->SetLocalPosition(Vector3f(9.0f, 0.0f, 0.0f));
    RunFrame();
    EXPECT_FLOAT_EQ(X(*scene.a), 9.0f) << "culled again";
}

// Loaded while its game object is inactive, the animator starts once the
// object is activated, culled or not.
TEST_F(AnimatorTest, AnAnimatorLoadedInactiveAnimatesOnceActivated)
{
    for (int32_t cullingMode : {kAnimatorAlwaysAnimate, kAnimatorSkipAllWhenHidden})
    {
        SCOPED_TRACE(cullingMode);
        Scene scene = MakeScene();
        SeenRenderer& renderer = Produce<SeenRenderer>();
        scene.a->GetGameObject().AddComponentInternal(&renderer);
        // Deactivated before the animator is added, so that the animator comes up on an inactive
        // object.
        scene.root->SetActive(false);
        Animator& animator =
            AddAnimator(*scene.root, scene.controller, [&](Animator& a) { a.Settings().m_CullingMode = cullingMode; });
        scene.root->SetActive(true);
        // Made visible before the frame: for the culled mode a hidden first frame would not write
        // the child.
        renderer.RendererBecameVisible();
        RunFrame();
        EXPECT_NEAR(X(*scene.a), 1.0f, 1e-4f);
        animator.SetEnabled(false);
    }
}

TEST_F(AnimatorTest, AScriptHandlingTheMoveTakesOverTheBuiltInRootMotion)
{
    struct Case
    {
        bool script;
        int builtinMoves;
    };
    for (const Case& c : {Case{true, 0}, Case{false, 1}})
    {
        SCOPED_TRACE(c.script);
        Moves() = MoveLog();
        Scene scene = MakeScene();
        if (c.script)
            scene.root->AddComponentInternal(&Produce<MoveScript>());
        // The body is there in both cases, so the script alone decides whether the built-in move
        // is offered: not at all with it, once without it.
        scene.root->AddComponentInternal(&Produce<BodyDouble>());
        Animator& animator =
            AddAnimator(*scene.root, scene.controller, [](Animator& a) { a.Settings().m_ApplyRootMotion = true; });
        RunFrame();
        EXPECT_EQ(Moves().builtinMoves, c.builtinMoves);
        animator.SetEnabled(false);
    }
}

TEST_F(AnimatorTest, ABodyTakingTheBuiltInMoveLeavesTheTransformToIt)
{
    struct Case
    {
        bool taken;
        bool transformWritten;
    };
    for (const Case& c : {Case{true, false}, Case{false, true}})
    {
        SCOPED_TRACE(c.taken);
        Moves() = MoveLog();
        // Set after the log is replaced, which would otherwise overwrite it.
        Moves().takeBuiltin = c.taken;
        Scene scene = MakeScene(Listener::kAll);
        scene.root->AddComponentInternal(&Produce<BodyDouble>());
        Animator& animator =
            AddAnimator(*scene.root, scene.controller, [](Animator& a) { a.Settings().m_ApplyRootMotion = true; });
        // Drops the messages left by building the scene, so that the search below sees those of
        // the frame alone.
        TakeMessages();
        RunFrame();
        const std::vector<std::string> messages = TakeMessages();
        // The prefix names the root because the clip writes child "a" in either case, and that
        // message must not count as a root move.
        const bool written =
            std::find_if(messages.begin(), messages.end(), [](const std::string& m)
                         { return m.starts_with("OnTransformChanged root"); }) != messages.end();
        EXPECT_EQ(written, c.transformWritten);
        animator.SetEnabled(false);
    }
}

// A script destroying the animator from its move handler may not free it
// under the update: the destruction is refused, the frame goes on.
TEST_F(AnimatorTest, DestroyingTheAnimatorFromItsMoveHandlerIsRefusedAndTheFrameGoesOn)
{
    Scene scene = MakeScene();
    scene.root->AddComponentInternal(&Produce<MoveScript>());
    Animator& animator = AddAnimator(*scene.root, scene.controller);
    // The id is kept instead of the pointer, so that looking the object up tells whether it lives
    // without touching freed memory.
    const int32_t id = animator.GetInstanceID();
    Moves().onMove = [id] { DestroyObjectWithChecks(FindLiveObject(id)); };
    LogCapture log;
    RunFrame();
    EXPECT_NE(FindLiveObject(id), nullptr);
    EXPECT_EQ(Moves().moves, 1);
    EXPECT_FALSE(log.TakeMessages().empty()) << "the refusal is reported";
    // Without the handler's request the next frame is an ordinary one; the count going from 1 to 2
    // shows that the animator is still being updated.
    Moves().onMove = nullptr;
    RunFrame();
    EXPECT_EQ(Moves().moves, 2);
    EXPECT_NEAR(X(*scene.a), 1.0f, 1e-4f);
}

// Each layer asking for an IK pass gets its own call, in layer order; a
// layer without one gets none.
TEST_F(AnimatorTest, AHumanoidCallsItsIKHandlerOncePerIKLayerInLayerOrder)
{
    struct Case
    {
        std::vector<bool> ikLayers;
        std::vector<int32_t> calls;
    };
    // The calls list layer indices, not a running count: with IK on the second layer alone the one
    // call is for layer 1.
    for (const Case& c : {Case{{true, true}, {0, 1}}, Case{{false, true}, {1}}, Case{{true, false}, {0}}})
    {
        // The list is shared by all the scripts, so calls of an earlier case would be counted
        // again.
        IKScript::Layers().clear();
        Scene scene = MakeScene();
        Animator& animator = AddHumanoidWithIKLayers(scene, c.ikLayers);
        ASSERT_TRUE(animator.IsHumanoid());
        RunFrame();
        EXPECT_EQ(IKScript::Layers(), c.calls);
        animator.SetEnabled(false);
    }
}

TEST_F(AnimatorTest, DestroyingTheAnimatorFromItsIKHandlerIsRefusedAndTheLayersGoOn)
{
    Scene scene = MakeScene();
    Animator& animator = AddHumanoidWithIKLayers(scene, {true, true});
    const int32_t id = animator.GetInstanceID();
    // The handler asks for the destruction at layer 0 already, so layer 1 being called afterwards
    // shows that the loop over the layers went on with a live animator.
    IKScript::OnIK() = [id] { DestroyObjectWithChecks(FindLiveObject(id)); };
    LogCapture log;
    RunFrame();
    EXPECT_NE(FindLiveObject(id), nullptr);
    EXPECT_EQ(IKScript::Layers(), (std::vector<int32_t>{0, 1}));
    EXPECT_FALSE(log.TakeMessages().empty()) << "the refusal is reported";
}

// Without its transform hierarchy the animator poses the skeleton as
// matrices, which skins read, and places the exposed children from them.
TEST_F(AnimatorTest, AnOptimizedHierarchyPlacesTheExposedChildFromTheSkeletonMatrices)
{
    Scene scene = MakeScene();
    // Raising the root by 2 tells world space from local space: the child's local y stays 0 while
    // its matrix must have 2.
    scene.root->GetTransform().SetPosition(Vector3f(0.0f, 2.0f, 0.0f));
    HeldAvatar& avatar = Produce<HeldAvatar>();
    xform childRest;
    childRest.t = float4{0.0f, 0.0f, 4.0f, 0.0f};
    // The poses are in node order with the root first, so childRest, 4 along z, belongs to "a".
    avatar.MakeGeneric({"a"}, {xform{}, childRest});
    Animator& animator = AddAnimator(*scene.root, scene.controller,
                                     [&](Animator& a)
                                     {
                                         a.SetAvatarReference(PPtr<Avatar>(&avatar));
                                         a.Settings().m_HasTransformHierarchy = false;
                                     });
    ASSERT_TRUE(animator.EnsureBound());
    RunFrame();

    EXPECT_NEAR(X(*scene.a), 1.0f, 1e-4f);
    EXPECT_NEAR(scene.a->GetLocalPosition().z, 0.0f, 1e-4f) << "the clip animates the whole position";
    // The matrices are read only once this flag says the write-back has filled them.
    ASSERT_TRUE(animator.GetAvatarMemory()->m_SkeletonPoseOutputReady);
    const auto matrices = animator.GetAvatarOutput()->m_SkeletonMatrices->Matrices();
    ASSERT_EQ(matrices.size(), 2u);
    // Node 1 is "a": the root's (0, 2, 0) plus the clip's x of 1 gives x = 1 and y = 2.
    EXPECT_NEAR(matrices[1].t.x, 1.0f, 1e-4f);
    EXPECT_NEAR(matrices[1].t.y, 2.0f, 1e-4f) << "in world space, under the root";
}

// Destroyed through the batch-delete worker, the animator lets go of its
// graph's binding and its job on the destroying thread: the director's next
// frames, run while the worker still holds the animator's memory, never
// reach it.
TEST_F(AnimatorTest, AnAnimatorDeletedOnTheBatchWorkerLeavesTheDirectorOnTheDestroyingThread)
{
    Scene scene = MakeScene();
    Scene other = MakeScene();
    Animator& animator = AddAnimator(*scene.root, scene.controller);
    Animator& playing = AddAnimator(*other.root, other.controller);
    RunFrame();
    // Taken while the animator lives and afterwards only compared, never followed.
    DirectorPlayer* player = &animator;
    {
        HeldBatchDeleteWorker worker;
        // Destroying the root object takes its animator along.
        DestroyObjectWithChecks(scene.root);
        // Bindings waiting to be deleted may still be in the list; the others must no longer name
        // the destroyed player.
        for (PlayableGraphBinding* binding : GetDirectorManager().GetFrameClockList())
            if (!binding->GetFrameData().pendingDelete)
                for (const DirectorPlayer* bound : binding->GetPlayers())
                    EXPECT_NE(bound, player);
        RunFrame();
        // The worker now runs the destructor while the main thread goes on
        // changing the director's lists.
        worker.LetGo();
        // Disabling and enabling the other animator changes the director's lists, which the
        // destructor on the worker must therefore not touch.
        playing.SetEnabled(false);
        RunFrame();
        playing.SetEnabled(true);
        RunFrame();
    }
    RunFrame();
    EXPECT_NEAR(X(*other.a), 1.0f, 1e-4f) << "the other animator plays on";
}

TEST_F(AnimatorTest, AnotherRootPlayableForgetsTheControllerForGood)
{
    Scene scene = MakeScene();
    Animator& animator = AddAnimator(*scene.root, scene.controller);
    ASSERT_NE(animator.GetControllerPlayable(), nullptr);

    // Even a null playable replaces the controller's. The rebind below checks that this lasts, as
    // binding would otherwise build a playable from the controller again.
    animator.SetRootPlayable(nullptr);
    EXPECT_EQ(animator.GetControllerPlayable(), nullptr);
    EXPECT_EQ(animator.GetRuntimeController(), nullptr);
    animator.Rebind();
    EXPECT_EQ(animator.GetControllerPlayable(), nullptr) << "the next binding builds none";
    EXPECT_TRUE(scene.controller->m_Users.empty()) << "nor does it listen to the controller";
}

// The animator hears of its assets' changes: a change clears the bindings,
// the next update's gate builds them again.
TEST_F(AnimatorTest, AnAssetChangeClearsTheBindingsUntilTheNextUpdate)
{
    Scene scene = MakeScene();
    Animator& animator = AddAnimator(*scene.root, scene.controller);
    // The controller lists its users by instance id. Comparing the whole list also rules out a
    // second entry for the same animator.
    ASSERT_EQ(scene.controller->m_Users, std::vector<int32_t>{animator.GetInstanceID()});

    for (const MessageIdentifier* message :
         {&kOnDidModifyAnimatorController, &kOnDidModifyMotion, &kOnDidDeleteMotion, &kOnDidModifyAvatar})
    {
        SCOPED_TRACE(message->messageName);
        // Each message must meet a bound animator, or the cleared state below would prove nothing.
        ASSERT_TRUE(animator.EnsureBound());
        animator.GetGameObject().SendMessage(*message);
        EXPECT_FALSE(animator.IsBound());
        // Clearing the bindings also takes the animator off the controller's list; binding again
        // in the next frame puts it back.
        EXPECT_TRUE(scene.controller->m_Users.empty());
        RunFrame();
        EXPECT_TRUE(animator.IsBound());
        EXPECT_NEAR(X(*scene.a), 1.0f, 1e-4f);
    }

    // The last frame left the animator bound, so it is destroyed while still listed as a user.
    DestroyObjectWithChecks(&animator);
    EXPECT_TRUE(scene.controller->m_Users.empty()) << "a destroyed animator leaves the user list";
}
} // namespace
