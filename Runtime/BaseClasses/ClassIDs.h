/*
 * Gives every engine class a number through one macro list, which the enum expands into constants
 * such as ClassID::GameObject. The list takes the name of another macro and applies it to each
 * name and id pair, so other tables can be built from the same list without copying it. The two
 * constants at the end belong to the same number space. kClassIDTableWidth is the exclusive upper
 * bound, used by ClassRegistry.cpp as the row length of its derivation bits, and kNoClassID lies
 * below every valid id, so it can never match a listed class.
 */
#pragma once

#include <cstdint>

// The fixed class id of every engine class. Files, type trees and the content
// tools name classes by these numbers, so they never change. An id listed here
// is only a number: a class exists once its code registers it
// (EngineClassList.h).
#define ORVEX_ENGINE_CLASS_IDS(X)                                                                            \
    X(Object, 0)                                                                                             \
    X(GameObject, 1)                                                                                         \
    X(Component, 2)                                                                                          \
    X(LevelGameManager, 3)                                                                                   \
    X(Transform, 4)                                                                                          \
    X(TimeManager, 5)                                                                                        \
    X(GlobalGameManager, 6)                                                                                  \
    X(Behaviour, 8)                                                                                          \
    X(GameManager, 9)                                                                                        \
    X(AudioManager, 11)                                                                                      \
    X(ParticleAnimator, 12)                                                                                  \
    X(InputManager, 13)                                                                                      \
    X(EditorExtension, 18)                                                                                   \
    X(Camera, 20)                                                                                            \
    X(Material, 21)                                                                                          \
    X(MeshRenderer, 23)                                                                                      \
    X(Renderer, 25)                                                                                          \
    X(Texture, 27)                                                                                           \
    X(Texture2D, 28)                                                                                         \
    X(GraphicsSettings, 30)                                                                                  \
    X(MeshFilter, 33)                                                                                        \
    X(Mesh, 43)                                                                                              \
    X(QualitySettings, 47)                                                                                   \
    X(Shader, 48)                                                                                            \
    X(TextAsset, 49)                                                                                         \
    X(Rigidbody, 54)                                                                                         \
    X(PhysicsManager, 55)                                                                                    \
    X(Collider, 56)                                                                                          \
    X(MeshCollider, 64)                                                                                      \
    X(BoxCollider, 65)                                                                                       \
    X(AnimationClip, 74)                                                                                     \
    X(LegacyParticleCollider, 76)                                                                            \
    X(TagManager, 78)                                                                                        \
    X(AudioListener, 81)                                                                                     \
    X(AudioSource, 82)                                                                                       \
    X(AudioClip, 83)                                                                                         \
    X(RenderTexture, 84)                                                                                     \
    X(ParticleEmitter, 88)                                                                                   \
    X(Cubemap, 89)                                                                                           \
    X(Avatar, 90)                                                                                            \
    X(GUILayer, 92)                                                                                          \
    X(ScriptMapper, 94)                                                                                      \
    X(Animator, 95)                                                                                          \
    X(TrailRenderer, 96)                                                                                     \
    X(DelayedCallManager, 98)                                                                                \
    X(RenderSettings, 104)                                                                                   \
    X(Light, 108)                                                                                            \
    X(Animation, 111)                                                                                        \
    X(MonoBehaviour, 114)                                                                                    \
    X(MonoScript, 115)                                                                                       \
    X(MonoManager, 116)                                                                                      \
    X(Texture3D, 117)                                                                                        \
    X(Projector, 119)                                                                                        \
    X(LineRenderer, 120)                                                                                     \
    X(FlareLayer, 124)                                                                                       \
    X(Font, 128)                                                                                             \
    X(PlayerSettings, 129)                                                                                   \
    X(NamedObject, 130)                                                                                      \
    X(GUITexture, 131)                                                                                       \
    X(GUIText, 132)                                                                                          \
    X(GUIElement, 133)                                                                                       \
    X(PhysicMaterial, 134)                                                                                   \
    X(SphereCollider, 135)                                                                                   \
    X(CapsuleCollider, 136)                                                                                  \
    X(SkinnedMeshRenderer, 137)                                                                              \
    X(BuildSettings, 141)                                                                                    \
    X(AssetBundle, 142)                                                                                      \
    X(ResourceManager, 147)                                                                                  \
    X(NetworkView, 148)                                                                                      \
    X(NetworkManager, 149)                                                                                   \
    X(PreloadData, 150)                                                                                      \
    X(MasterServerInterface, 155)                                                                            \
    X(LightmapSettings, 157)                                                                                 \
    X(Flare, 160)                                                                                            \
    X(AudioBehaviour, 180)                                                                                   \
    X(ProceduralMaterial, 185)                                                                               \
    X(ProceduralTexture, 186)                                                                                \
    X(SubstanceArchive, 187)                                                                                 \
    X(ParticleSystem, 198)                                                                                   \
    X(ParticleSystemRenderer, 199)                                                                           \
    X(Motion, 207)                                                                                           \
    X(RectTransform, 224)                                                                                    \
    X(SampleClip, 271)                                                                                       \
    X(RuntimeInitializeOnLoadManager, 300)                                                                   \
    X(DirectorPlayer, 320)

// ClassID::GameObject == 1 and so on.
namespace ClassID
{
// The enum is unscoped, so its values convert to int32_t without a cast and can be passed straight
// to functions that take an id, such as ClassIDToRTTI. The namespace supplies the qualification
// and keeps an enumerator like Object apart from the class of that name. Every enumerator has an
// explicit value, so adding, moving or removing a list entry shifts no other id, and gaps such as
// 7 and 10 are harmless. The compiler rejects a name listed twice but accepts two names with the
// same number, so the uniqueness of a new id has to be checked by hand.
enum : int32_t
{
// Turns one list entry into one enumerator: X(GameObject, 1) becomes "GameObject = 1,". The comma
// belongs to the helper because the list has no separators of its own, and the one left after the
// last entry is allowed in an enum. Macros ignore braces and namespaces, so defining the helper
// inside the enum does not confine it. The #undef after its single use is what keeps the name from
// reaching every file that includes this header.
#define ORVEX_DECLARE_CLASS_ID(name, id) name = id,
    // Expands to the whole body of the enum, from "Object = 0," to "DirectorPlayer = 320,". A new
    // class needs one more X line in the list, with a trailing backslash on every line but the
    // last, or the macro ends early. Its id may be at most 326 while kClassIDTableWidth is 327.
    // With an id of 327 the class could still get a record, but BuildClassDerivationMatrix stops
    // before it and IsClassRegistered answers false, so a larger id needs a larger width first.
    ORVEX_ENGINE_CLASS_IDS(ORVEX_DECLARE_CLASS_ID)
#undef ORVEX_DECLARE_CLASS_ID
};
} // namespace ClassID

// Class ids are below this bound: it is the width of the derivation table.
// Classes that exist only in tests take free ids below it too.
constexpr int32_t kClassIDTableWidth = 327;

// No class id at all (an unknown class name, the base of a root class).
constexpr int32_t kNoClassID = -1;
