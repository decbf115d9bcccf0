/*
 * Builds two fixed name lists, one of animator attributes and one of curve names, and hashes both
 * with CRC-32 through HashName. An attribute's index is its position in the list AttributeNames
 * assembles, so the order of its loops and of the tables they read is part of the contract. Lookup
 * runs from hash to index for attributes and from index to hash for curve names. Each hash table
 * is a function-local static, filled on the first call that needs it and only read after that.
 */
#include "Runtime/Animation/Clips/BuiltinAnimatorNames.h"

#include "Runtime/Files/Crc32.h"

#include <array>
#include <cstring>
#include <string>
#include <vector>

namespace
{
// Other tables pick bones by position here, so inserting or reordering an entry changes the names
// built from kGoalBones and kTranslationBones.
const char* const kBoneNames[] = {
    "Hips",         "LeftUpperLeg",  "RightUpperLeg", "LeftLowerLeg",  "RightLowerLeg", "LeftFoot",
    "RightFoot",    "Spine",         "Chest",         "Neck",          "Head",          "LeftShoulder",
    "RightShoulder", "LeftUpperArm", "RightUpperArm", "LeftLowerArm",  "RightLowerArm", "LeftHand",
    "RightHand",    "LeftToes",      "RightToes",     "LeftEye",       "RightEye",      "Jaw"};

// The explicit size rejects a 53rd name at compile time, but a dropped one would leave a null
// pointer that AttributeNames would turn into a string.
const char* const kMuscleNames[52] = {
    "Spine Front-Back", "Spine Left-Right", "Spine Twist Left-Right", "Chest Front-Back", "Chest Left-Right",
    "Chest Twist Left-Right", "Neck Nod Down-Up", "Neck Tilt Left-Right", "Neck Turn Left-Right",
    "Head Nod Down-Up", "Head Tilt Left-Right", "Head Turn Left-Right", "Left Eye Down-Up", "Left Eye In-Out",
    "Right Eye Down-Up", "Right Eye In-Out", "Jaw Close", "Jaw Left-Right", "Left Upper Leg Front-Back",
    "Left Upper Leg In-Out", "Left Upper Leg Twist In-Out", "Left Lower Leg Stretch",
    "Left Lower Leg Twist In-Out", "Left Foot Up-Down", "Left Foot Twist In-Out", "Left Toes Up-Down",
    "Right Upper Leg Front-Back", "Right Upper Leg In-Out", "Right Upper Leg Twist In-Out",
    "Right Lower Leg Stretch", "Right Lower Leg Twist In-Out", "Right Foot Up-Down", "Right Foot Twist In-Out",
    "Right Toes Up-Down", "Left Shoulder Down-Up", "Left Shoulder Front-Back", "Left Arm Down-Up",
    "Left Arm Front-Back", "Left Arm Twist In-Out", "Left Forearm Stretch", "Left Forearm Twist In-Out",
    "Left Hand Down-Up", "Left Hand In-Out", "Right Shoulder Down-Up", "Right Shoulder Front-Back",
    "Right Arm Down-Up", "Right Arm Front-Back", "Right Arm Twist In-Out", "Right Forearm Stretch",
    "Right Forearm Twist In-Out", "Right Hand Down-Up", "Right Hand In-Out"};

const char* const kFingerNames[] = {"Thumb", "Index", "Middle", "Ring", "Little"};
const char* const kFingerMuscleNames[] = {"1 Stretched", "Spread", "2 Stretched", "3 Stretched"};
// Positions in kBoneNames: LeftFoot, RightFoot, LeftHand, RightHand.
const int kGoalBones[] = {5, 6, 17, 18};
// Positions in kBoneNames: Spine, Chest, Neck, both upper legs, both shoulders. The order here,
// not the bone order, decides the attribute indices.
const int kTranslationBones[] = {7, 8, 9, 1, 2, 11, 12};

// The blocks add up to 155 names: 14 motion and root channels, 28 goal channels (from 14), 52
// muscles (from 42), 40 finger muscles (from 94) and 21 translation channels (from 134). A name
// added anywhere but at the end shifts each index after it.
std::vector<std::string> AttributeNames()
{
    std::vector<std::string> names;
    for (const char* channel : {"MotionT", "RootT"})
    {
        // Swaps the trailing T for a Q, so "MotionT" gives "MotionQ"; the three T axes come first,
        // then the four Q components.
        const std::string rotation = std::string(channel, std::strlen(channel) - 1) + "Q";
        for (const char* axis : {".x", ".y", ".z"})
            names.push_back(channel + std::string(axis));
        for (const char* axis : {".x", ".y", ".z", ".w"})
            names.push_back(rotation + axis);
    }
    for (int bone : kGoalBones)
    {
        for (const char* axis : {".x", ".y", ".z"})
            names.push_back(std::string(kBoneNames[bone]) + "T" + axis);
        for (const char* axis : {".x", ".y", ".z", ".w"})
            names.push_back(std::string(kBoneNames[bone]) + "Q" + axis);
    }
    for (const char* muscle : kMuscleNames)
        names.push_back(muscle);
    // The hand strings carry their own dot. "LeftHand.Thumb.Spread" is the second name of this
    // block, index 95, and the right hand starts 20 later, at 114.
    for (const char* hand : {"LeftHand.", "RightHand."})
        for (const char* finger : kFingerNames)
            for (const char* muscle : kFingerMuscleNames)
                names.push_back(std::string(hand) + finger + "." + muscle);
    for (int bone : kTranslationBones)
        for (const char* axis : {".x", ".y", ".z"})
            names.push_back(std::string(kBoneNames[bone]) + "TDOF" + axis);
    return names;
}

const char* const kCurveNames[] = {
    "T", "Q", "S", "A", "B", "C", "D", "E", "X", "Y", "Z", "W",
    "Result", "Min", "Max", "Value", "MinMin", "MinMax", "MaxMin", "MaxMax", "In", "Out",
    "RangeA", "RangeB", "RangeC", "RangeD", "RangeE", "WeightA", "WeightB", "WeightC", "WeightD", "WeightE",
    "OutA", "OutB", "OutC", "OutD", "OutE",
    "Num", "Den", "Rem", "DampTime", "DeltaTime", "PreviousValue", "GravityWeight",
    "SrcRefX", "DstRefX", "SrcPivotX", "DstPivotX", "RefWeight", "PivotWeight", "XI", "XO",
    "Condition", "StateTime", "StateSpeed", "StateExitTime", "DoTransition", "NextStateStartTime",
    "TransitionDuration", "TransitionOffset", "TransitionStartTime", "StateMachineWeight", "TransitionTime",
    "BlendWeight", "StateWeight",
    "StabilizeFeet", "RootX", "LeftFoot.WeightT", "LeftFoot.WeightR", "RightFoot.WeightT", "RightFoot.WeightR",
    "ComputeSource", "LookAt",
    "LeftFootX", "RightFootX", "LeftFootSpeedT", "LeftFootSpeedQ", "RightFootSpeedT", "RightFootSpeedQ",
    "LeftFootStableT", "LeftFootStableQ", "RightFootStableT", "RightFootStableQ", "RootSpeedT", "RootSpeedQ",
    "RootStableT", "RootStableQ", "LeftFootProjX", "RightFootProjX", "PlantFeet", "LeftFootSafeX",
    "RightFootSafeX",
    "PositionX", "PositionY", "PositionZ", "QuaternionX", "QuaternionY", "QuaternionZ", "QuaternionW",
    "ScaleX", "ScaleY", "ScaleZ", "DynamicCurve"};
constexpr int kCurveNameCount = sizeof(kCurveNames) / sizeof(kCurveNames[0]);
// Catches an added or removed name, but not a reordering, which would silently detach the
// BuiltinCurveName constants from their names.
static_assert(kCurveNameCount == 103);

// Hashes in attribute order; built once, read-only afterwards.
const std::vector<uint32_t>& AttributeHashes()
{
    static const std::vector<uint32_t> hashes = []
    {
        std::vector<uint32_t> result;
        for (const std::string& name : AttributeNames())
            result.push_back(HashName(name.c_str()));
        return result;
    }();
    return hashes;
}
} // namespace

// Hashes the bytes before the terminator; the name must be a non-null, terminated string.
uint32_t HashName(const char* name)
{
    return Crc32Finish(Crc32Update(Crc32Begin(), name, std::strlen(name)));
}

int GetBuiltinAnimatorAttributeIndex(uint32_t nameHash)
{
    // A linear scan over 155 hashes in which the first match wins. The hash of "RootT.x", for
    // example, comes after the seven motion channels and returns 7.
    const std::vector<uint32_t>& hashes = AttributeHashes();
    for (size_t i = 0; i < hashes.size(); ++i)
        if (hashes[i] == nameHash)
            return static_cast<int>(i);
    return -1;
}

uint32_t GetBuiltinCurveNameHash(int index)
{
    static const std::array<uint32_t, kCurveNameCount> hashes = []
    {
        std::array<uint32_t, kCurveNameCount> result{};
        for (int i = 0; i < kCurveNameCount; ++i)
            result[i] = HashName(kCurveNames[i]);
        return result;
    }();
    // The range test runs before the subscript, so a negative or too large index never reaches the
    // array.
    return index >= 0 && index < kCurveNameCount ? hashes[index] : 0;
}
