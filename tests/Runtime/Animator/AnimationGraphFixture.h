/*
 * Provides what the animation tests need to build small playable graphs and run them like an
 * animator. ValueLayout defines the five value slots and their defaults, ValuesPlayable is a leaf
 * that writes chosen values into them, and EvaluatingPlayer owns the output and runs the prepare,
 * reset, evaluate and finalise steps. AnimationGraphFixture ties them together through one
 * evaluation constant and one counting allocator. A test makes playables, hands the root to Own,
 * connects inputs with Feed, and runs the graph with PlayFrames or EvaluateRoot. The fixture's
 * destructor then expects every block to have been returned.
 */
#pragma once

#include "Runtime/Animator/AnimationPlayable.h"
#include "Runtime/Animator/Halvane/ValueArray.h"
#include "tests/Runtime/Director/DirectorTestDoubles.h"
#include "tests/support/CountingRecordAllocator.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <set>
#include <vector>

using namespace halvane::animation;

// Two floats, a position, a rotation and an int, in that order.
struct ValueLayout
{
    ValueLayout()
    {
        constant = CreateValueArrayConstant(kFloatValue, 5, storage);
        const uint32_t kinds[] = {kFloatValue, kFloatValue, kPositionValue, kQuaternionValue, kIntValue};
        uint32_t perKind[11] = {};
        for (uint32_t i = 0; i < 5; ++i)
        {
            ValueConstant& slot = constant->m_ValueArray.data()[i];
            slot.m_Type = kinds[i];
            // An index counts within its own kind: the two floats get 0 and 1, and the position,
            // rotation and int each get 0. Tests therefore address the int as int 0, not as slot
            // 4.
            slot.m_Index = perKind[kinds[i]]++;
        }
        // The kinds have to be settled before this call, because the array is sized by how many
        // slots of each kind the constant lists.
        defaults = CreateValueArray(*constant, storage);
        defaults->m_FloatValues.data()[0] = 7.0f;
        defaults->m_FloatValues.data()[1] = -1.0f;
        defaults->m_PositionValues.data()[0] = float4{1.0f, 2.0f, 3.0f, 0.0f};
        defaults->m_IntValues.data()[0] = 40;
    }

    // Kept apart from the fixture's allocator, so the layout's own blocks do not show up in its
    // live count.
    CountingAllocator storage;
    ValueArrayConstant* constant = nullptr;
    ValueArray* defaults = nullptr;
};

// What one leaf writes when evaluated: only the slots it names.
struct LeafValues
{
    float float0 = 0.0f;
    bool writesFloat0 = true;
    bool writesFloat1 = false;
    float float1 = 0.0f;
    int32_t int0 = 0;
    bool writesInt0 = false;
    float4 velocity{};
    float4 motionQ{0.0f, 0.0f, 0.0f, 1.0f};
    float gravity = 0.0f;
    // Muscles (index, value) and the first left-hand finger value, written
    // when the graph is human.
    std::vector<std::pair<uint32_t, float>> muscles{};
    float leftFinger = 0.0f;
};

// A leaf that writes fixed values, as a clip would.
class ValuesPlayable final : public AnimationPlayable
{
public:
    explicit ValuesPlayable(LeafValues values) : values(values) {}

    void Evaluate(const EvaluationConstant& constant, const EvaluationInput& input,
                  EvaluationOutput& output) override
    {
        ++evaluations;
        lastLayerFlag = input.m_LayerFlag;
        lastBaseValues = input.m_BaseValues;
        // A value and its mark go together. Without the mark, a mixer or the finalisation takes
        // the slot as unwritten and the default replaces the value.
        if (values.writesFloat0)
        {
            output.m_Values->m_FloatValues.data()[0] = values.float0;
            output.m_ValuesMask->m_FloatValues.data()[0] = 1;
        }
        if (values.writesFloat1)
        {
            output.m_Values->m_FloatValues.data()[1] = values.float1;
            output.m_ValuesMask->m_FloatValues.data()[1] = 1;
        }
        if (values.writesInt0)
        {
            output.m_Values->m_IntValues.data()[0] = values.int0;
            output.m_ValuesMask->m_IntValues.data()[0] = 1;
        }
        if (constant.m_IsHuman && output.m_HumanPose != nullptr)
        {
            for (const auto& [muscle, value] : values.muscles)
                output.m_HumanPose->m_DoFArray[muscle] = value;
            output.m_HumanPose->m_LeftHandPose.m_DoFArray[0] = values.leftFinger;
        }
        if (constant.HasMotionOutput())
        {
            output.m_MotionOutput->m_Velocity = values.velocity;
            output.m_MotionOutput->m_MotionX.q = values.motionQ;
            output.m_MotionOutput->m_GravityWeight = values.gravity;
        }
    }

    LeafValues values;
    int evaluations = 0;
    uint8_t lastLayerFlag = 0;
    // What the last evaluation was handed, kept so a test can compare the pointer; the leaf does
    // not read through it.
    const ValueArray* lastBaseValues = nullptr;
};

// Plays an animation graph as an animator would: at each stage-5 run the
// root is prepared, its output reset, evaluated and finalised.
class EvaluatingPlayer final : public DirectorPlayer
{
public:
    // The output's optional parts are chosen here, once, from the constant's flags. Setting root
    // motion or human on the constant afterwards would leave the output without the parts the
    // graph then writes to.
    EvaluatingPlayer(const EvaluationConstant& constant, halvane::memory::Allocator& allocator)
        : m_Constant(constant), m_Allocator(allocator)
    {
        output = CreateEvaluationOutput(*constant.m_ValueArrayConstant, constant.m_HasGenericRootMotion,
                                        constant.m_IsHuman, constant.m_WithoutBasePose, allocator);
        // Points at the player's own member, so a test can change avatarInput after construction
        // and the next evaluation sees it.
        input.m_AvatarInput = &avatarInput;
    }
    ~EvaluatingPlayer() override
    {
        CleanupBeforeDelete();
        DestroyEvaluationOutput(output, m_Allocator);
    }

    void ApplyStage() override { GetBinding()->SetStage(kStage); }
    void GetStageCallbacks(DirectorStageCallbackList& list) override
    {
        list.emplace_back(&EvaluateAll, kStage);
    }

    // The stage hands over its entries in one list; those of other player types are skipped by the
    // cast. A root that is not an animation playable becomes null, which EvaluateRoot ignores
    // without counting a frame.
    static void EvaluateAll(std::vector<DirectorEntry>* entries)
    {
        for (DirectorEntry& entry : *entries)
            if (auto* player = dynamic_cast<EvaluatingPlayer*>(entry.player))
                player->EvaluateRoot(dynamic_cast<AnimationPlayable*>(entry.root));
    }

    void EvaluateRoot(AnimationPlayable* root)
    {
        if (root == nullptr)
            return;
        ++frames;
        root->PrepareEvaluation(m_Constant, nullptr);
        // Finalising turns the marks round, from written to unwritten, so without this reset a
        // second frame would start with the wrong marks as well as the old values.
        ResetEvaluationOutput(m_Constant, *output);
        root->Evaluate(m_Constant, input, *output);
        FinalizeEvaluationOutput(m_Constant, input, *output);
    }

    float Muscle(uint32_t i) const { return output->m_HumanPose->m_DoFArray[i]; }
    float LeftFinger() const { return output->m_HumanPose->m_LeftHandPose.m_DoFArray[0]; }
    float Float(uint32_t i) const { return output->m_Values->m_FloatValues.data()[i]; }
    int32_t Int(uint32_t i) const { return output->m_Values->m_IntValues.data()[i]; }
    // After finalisation a set mark means the graph did not write the value.
    bool Unwritten(uint32_t floatIndex) const
    {
        return output->m_ValuesMask->m_FloatValues.data()[floatIndex] != 0;
    }

    static constexpr int32_t kStage = 5;
    halvane::animation::AvatarInput avatarInput;
    EvaluationInput input;
    EvaluationOutput* output = nullptr;
    int frames = 0;

private:
    // Held by reference: a test may change the constant between two evaluations, and it has to
    // outlive the player.
    const EvaluationConstant& m_Constant;
    halvane::memory::Allocator& m_Allocator;
};

class AnimationGraphFixture : public DirectorFixture
{
protected:
    AnimationGraphFixture()
    {
        constant.m_ValueArrayConstant = layout.constant;
        constant.m_DefaultValues = layout.defaults;
    }
    ~AnimationGraphFixture() override
    {
        // Destroys the owned roots with their trees while the allocator is still alive. A playable
        // that is neither owned nor connected below an owned root, or an array a test forgot,
        // makes the count below fail.
        for (AnimationPlayable* root : m_Roots)
            root->DestroyRecursive(allocator);
        EXPECT_EQ(allocator.LiveBlocks(), 0u);
    }

    template <class T, class... Arguments>
    T* Make(Arguments&&... arguments)
    {
        return CreateAnimationPlayable<T>(allocator, std::forward<Arguments>(arguments)...);
    }

    // The graph's root is destroyed with the fixture, the tree with it.
    void Own(AnimationPlayable* root) { m_Roots.push_back(root); }

    // Connects through the animation system's own edges, as weights given.
    template <class Mixer>
    void Feed(Mixer* mixer, const std::vector<std::pair<AnimationPlayable*, float>>& inputs)
    {
        // The -1 appends the source as a new input, so its weight belongs to the last index.
        // Repeated calls therefore add inputs after the earlier ones instead of replacing them.
        for (const auto& [source, weight] : inputs)
        {
            AnimationPlayable::ConnectWithoutDirty(source, mixer, 0, -1);
            Playable::SetInputWeight(mixer, mixer->GetInputCount() - 1, weight);
        }
    }

    // Binds the graph and runs `frames` director frames through a player.
    void PlayFrames(EvaluatingPlayer& player, AnimationPlayable* root, int frames)
    {
        // Binding has to come before the first frame, since the player only prepares, resets,
        // evaluates and finalises. The results stay in the player's output after Stop, for the
        // test to read.
        AllocateMemoryRecursive(root, constant);
        player.Play(root);
        for (int i = 0; i < frames; ++i)
            RunFrame();
        player.Stop();
    }

    CountingAllocator allocator;
    ValueLayout layout;
    EvaluationConstant constant;

private:
    std::vector<AnimationPlayable*> m_Roots;
};
