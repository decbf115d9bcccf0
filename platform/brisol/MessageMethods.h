/*
 * Provides the list of message names as a macro and a type trait that tells which class a member
 * function pointer belongs to. BRISOL_MESSAGE_METHODS applies the macro passed as X once to each
 * name, with nothing between the expansions, so X has to supply its own separators or semicolons.
 * One list can thus produce different code for each X, and a new name is added in this one place.
 * Each entry but the last needs its trailing backslash, or the macro ends early. The trait needs
 * only the pointer's type, so it costs nothing at run time.
 */
#pragma once

#include <type_traits>

// The methods the engine calls by name on a script class (its messages), and
// the runtime's own "Finalize". A class that declares one of them gets it
// registered by ClassBuilder without naming it in Bind: a message method that
// was declared but never bound would simply never be called.
#define BRISOL_MESSAGE_METHODS(X)                                                                            \
    X(Finalize)                                                                                              \
    X(Update)                                                                                                \
    X(LateUpdate)                                                                                            \
    X(FixedUpdate)                                                                                           \
    X(Awake)                                                                                                 \
    X(Start)                                                                                                 \
    X(Main)                                                                                                  \
    X(OnRenderObject)                                                                                        \
    X(OnEnable)                                                                                              \
    X(OnDisable)                                                                                             \
    X(OnDisableINTERNAL)                                                                                     \
    X(OnRenderImage)                                                                                         \
    X(OnDrawGizmos)                                                                                          \
    X(OnGUI)                                                                                                 \
    X(OnValidate)                                                                                            \
    X(OnSerializeNetworkView)                                                                                \
    X(OnNetworkInstantiate)                                                                                  \
    X(OnDestroy)                                                                                             \
    X(OnAudioFilterRead)                                                                                     \
    X(OnDidApplyAnimationProperties)                                                                         \
    X(OnStateEnter)                                                                                          \
    X(OnStateExit)                                                                                           \
    X(OnStateUpdate)                                                                                         \
    X(OnStateMove)                                                                                           \
    X(OnStateIK)                                                                                             \
    X(OnStateMachineEnter)                                                                                   \
    X(OnStateMachineExit)                                                                                    \
    X(OnTriggerEnter)                                                                                        \
    X(OnTriggerExit)                                                                                         \
    X(OnTriggerStay)                                                                                         \
    X(OnCollisionEnter)                                                                                      \
    X(OnCollisionExit)                                                                                       \
    X(OnCollisionStay)                                                                                       \
    X(OnCollisionEnter2D)                                                                                    \
    X(OnCollisionExit2D)                                                                                     \
    X(OnCollisionStay2D)                                                                                     \
    X(OnTriggerEnter2D)                                                                                      \
    X(OnTriggerExit2D)                                                                                       \
    X(OnTriggerStay2D)                                                                                       \
    X(OnJointBreak2D)                                                                                        \
    X(OnJointBreak)                                                                                          \
    X(OnTransformParentChanged)                                                                              \
    X(OnTransformChildrenChanged)                                                                            \
    X(OnParticleCollision)                                                                                   \
    X(OnBecameVisible)                                                                                       \
    X(OnBecameInvisible)                                                                                     \
    X(OnWillRenderObject)                                                                                    \
    X(OnPreCull)                                                                                             \
    X(OnPostRender)                                                                                          \
    X(OnPreRender)                                                                                           \
    X(OnControllerColliderHit)                                                                               \
    X(OnAnimatorMove)                                                                                        \
    X(OnAnimatorIK)                                                                                          \
    X(OnServerInitialized)                                                                                   \
    X(OnPlayerConnected)                                                                                     \
    X(OnConnectedToServer)                                                                                   \
    X(OnPlayerDisconnected)                                                                                  \
    X(OnDisconnectedFromServer)                                                                              \
    X(OnFailedToConnect)                                                                                     \
    X(OnFailedToConnectToMasterServer)                                                                       \
    X(OnDisconnectedFromMasterServer)                                                                        \
    X(OnMasterServerEvent)                                                                                   \
    X(OnLevelWasLoaded)                                                                                      \
    X(OnApplicationPause)                                                                                    \
    X(OnApplicationFocus)                                                                                    \
    X(OnApplicationQuit)                                                                                     \
    X(OnRectTransformRemoved)                                                                                \
    X(OnRectTransformDimensionsChange)                                                                       \
    X(OnCanvasGroupChanged)                                                                                  \
    X(OnCanvasHierarchyChanged)

namespace brisol::detail
{

// The class that declares a member function (void for anything else, such as
// a static function).
template <typename Pointer>
struct MemberFunctionClass
{
    using type = void;
};
// Matches any pointer to member function and yields the class named in its type. That is the
// declaring class, not the one used to spell the expression: if Base declares Update and Derived
// merely inherits it, the type of &Derived::Update is a pointer to member of Base, so the result
// is Base. The constraint turns away pointers to data members, which have the same form and would
// otherwise match; they get void. Const and noexcept member functions still count as functions and
// match. A pointer type that is itself const does not match and also gives void, so strip that
// qualifier first.
template <typename Declaring, typename Function>
requires std::is_function_v<Function>
struct MemberFunctionClass<Function Declaring::*>
{
    using type = Declaring;
};

} // namespace brisol::detail
