/*
 * Declares the component that holds one tween's state, the static calls that work on tweens, and
 * the inline code that turns loose C++ arguments into an argument table. A variadic Hash call
 * sends each argument through a HashArgument::From overload, stores the results in order in an
 * object array and hands that to the array form of Hash. Table-based calls take such a table,
 * which is why their short forms can be thin wrappers. While a tween runs, Ease maps its start and
 * end values through the chosen curve at the current percentage. The launched tables and the
 * camera fade object are shared by all tweens.
 */
#pragma once

// TweenLibrary: one script component per running tween. Entry points clean an
// argument table, name its type and method words and launch a component on
// the object to animate; the component reads its table back when it wakes,
// waits out its delay, resolves conflicts with the object's other tweens,
// generates its start and end values, applies its curve every frame, and
// loops, ping-pongs or disposes of itself, sending its callbacks by message
// name. The static side also holds the tween list, the control operations,
// paths, the camera fade and the immediate (per-call) updates.

#include "platform/brisol/ArrayList.h"
#include "platform/brisol/ClassLibrary.h"
#include "platform/brisol/ClassStatics.h"
#include "platform/brisol/Enumerator.h"
#include "platform/brisol/Hashtable.h"
#include "scriptapi/AudioClip.h"
#include "scriptapi/AudioSource.h"
#include "scriptapi/Color.h"
#include "scriptapi/GameObject.h"
#include "scriptapi/MonoBehaviour.h"
#include "scriptapi/Rect.h"
#include "scriptapi/Texture2D.h"
#include "scriptapi/Transform.h"
#include "scriptapi/Vector2.h"
#include "scriptapi/Vector3.h"
#include "tween/EasingCurves.h"
#include "tween/TweenEnums.h"
#include "tween/TweenLiterals.h"
#include "tween/TweenPath.h"

#include <type_traits>
#include <utility>
#include <vector>

namespace Tween
{

using brisol::Ref;
using OrvexEngine::Color;
using OrvexEngine::GameObject;
using OrvexEngine::Rect;
using OrvexEngine::Transform;
using OrvexEngine::Vector2;
using OrvexEngine::Vector3;

// Values every part of the library falls back to.
struct TweenDefaults
{
    static constexpr float time = 1.0f;
    static constexpr float delay = 0.0f;
    static constexpr NamedColor namedColor = NamedColor::MainColor;
    // Also the curve Ease falls back on when a tween has none of its own.
    static constexpr EaseType easeType = EaseType::SineOut;
    // Move and rotate updates work in world space unless the table carries its own flag.
    static constexpr bool isLocal = false;
    static constexpr OrvexEngine::Space space = OrvexEngine::Space::Self;
    static constexpr Color color{1.0f, 1.0f, 1.0f, 1.0f};
    // Factor from a caller's time to the smoothing time of the immediate updates: a time of 2
    // gives 0.1.
    static constexpr float updateTimePercentage = 0.05f;
    // Smoothing time when no time key is given. It equals a time of 1 multiplied by the factor
    // above, so changing one without the other makes an omitted time differ from a time of 1.
    static constexpr float updateTime = 0.05f;
    static constexpr int32_t cameraFadeDepth = 999999;
    static constexpr float lookAhead = 0.05f;
    static constexpr bool useRealTime = false;
    // Up direction for LookUpdate when the table names none.
    static inline const Vector3 up{0.0f, 1.0f, 0.0f};
};

// Everything one running tween needs is in the instance fields, while the static members share the
// tween list and the fade object. The immediate updates use no instance: the animated object's own
// state is their starting point on each call. Fields have empty initialisers, so a new component
// holds zeros, nulls and empty vectors until its arguments are read.
class TweenLibrary : public OrvexEngine::MonoBehaviour
{
    BRISOL_CLASS(TweenLibrary, OrvexEngine::MonoBehaviour)

public:
    using ApplyStep = void (TweenLibrary::*)();

    // Argument tables.
    static Ref<brisol::Hashtable> Hash(Ref<brisol::ArrayOf<Ref<brisol::Object>>> args);
    // The constraint sends a lone argument that converts to an object array to the overload above.
    // Without it, a type merely convertible to that array would match this template better, and
    // the whole list would be wrapped as a single element. An empty call is allowed and gives an
    // empty list.
    template <typename... Values>
    requires(!(sizeof...(Values) == 1 &&
               (std::is_convertible_v<Values, Ref<brisol::ArrayOf<Ref<brisol::Object>>>> &&
                ...))) static Ref<brisol::Hashtable> Hash(Values&&... values);
    static Ref<brisol::Hashtable> CleanArgs(Ref<brisol::Hashtable> args);
    static void Launch(Ref<GameObject> target, Ref<brisol::Hashtable> args);
    static Ref<brisol::String> GenerateID();

    // Entry points: the table forms, then the short forms.
    static void Prepare(Ref<GameObject> target);
    static void CameraFadeFrom(Ref<brisol::Hashtable> args);
    static void CameraFadeFrom(float amount, float time);
    static void CameraFadeTo(Ref<brisol::Hashtable> args);
    static void CameraFadeTo(float amount, float time);
    static void ValueTo(Ref<GameObject> target, Ref<brisol::Hashtable> args);
    static void FadeFrom(Ref<GameObject> target, Ref<brisol::Hashtable> args);
    static void FadeFrom(Ref<GameObject> target, float alpha, float time);
    static void FadeTo(Ref<GameObject> target, Ref<brisol::Hashtable> args);
    static void FadeTo(Ref<GameObject> target, float alpha, float time);
    static void ColorFrom(Ref<GameObject> target, Ref<brisol::Hashtable> args);
    static void ColorFrom(Ref<GameObject> target, Color color, float time);
    static void ColorTo(Ref<GameObject> target, Ref<brisol::Hashtable> args);
    static void ColorTo(Ref<GameObject> target, Color color, float time);
    static void AudioFrom(Ref<GameObject> target, Ref<brisol::Hashtable> args);
    static void AudioFrom(Ref<GameObject> target, float volume, float pitch, float time);
    static void AudioTo(Ref<GameObject> target, Ref<brisol::Hashtable> args);
    static void AudioTo(Ref<GameObject> target, float volume, float pitch, float time);
    static void Stab(Ref<GameObject> target, Ref<brisol::Hashtable> args);
    // The trailing number is a delay here, whereas the other short forms of the tweens end with a
    // duration.
    static void Stab(Ref<GameObject> target, Ref<OrvexEngine::AudioClip> audioclip, float delay);
    static void LookFrom(Ref<GameObject> target, Ref<brisol::Hashtable> args);
    static void LookFrom(Ref<GameObject> target, Vector3 looktarget, float time);
    static void LookTo(Ref<GameObject> target, Ref<brisol::Hashtable> args);
    static void LookTo(Ref<GameObject> target, Vector3 looktarget, float time);
    static void MoveTo(Ref<GameObject> target, Ref<brisol::Hashtable> args);
    static void MoveTo(Ref<GameObject> target, Vector3 position, float time);
    static void MoveFrom(Ref<GameObject> target, Ref<brisol::Hashtable> args);
    static void MoveFrom(Ref<GameObject> target, Vector3 position, float time);
    static void MoveAdd(Ref<GameObject> target, Ref<brisol::Hashtable> args);
    static void MoveAdd(Ref<GameObject> target, Vector3 amount, float time);
    static void MoveBy(Ref<GameObject> target, Ref<brisol::Hashtable> args);
    static void MoveBy(Ref<GameObject> target, Vector3 amount, float time);
    static void ScaleTo(Ref<GameObject> target, Ref<brisol::Hashtable> args);
    static void ScaleTo(Ref<GameObject> target, Vector3 scale, float time);
    static void ScaleFrom(Ref<GameObject> target, Ref<brisol::Hashtable> args);
    static void ScaleFrom(Ref<GameObject> target, Vector3 scale, float time);
    static void ScaleAdd(Ref<GameObject> target, Ref<brisol::Hashtable> args);
    static void ScaleAdd(Ref<GameObject> target, Vector3 amount, float time);
    static void ScaleBy(Ref<GameObject> target, Ref<brisol::Hashtable> args);
    static void ScaleBy(Ref<GameObject> target, Vector3 amount, float time);
    static void RotateTo(Ref<GameObject> target, Ref<brisol::Hashtable> args);
    static void RotateTo(Ref<GameObject> target, Vector3 rotation, float time);
    static void RotateFrom(Ref<GameObject> target, Ref<brisol::Hashtable> args);
    static void RotateFrom(Ref<GameObject> target, Vector3 rotation, float time);
    static void RotateAdd(Ref<GameObject> target, Ref<brisol::Hashtable> args);
    static void RotateAdd(Ref<GameObject> target, Vector3 amount, float time);
    static void RotateBy(Ref<GameObject> target, Ref<brisol::Hashtable> args);
    static void RotateBy(Ref<GameObject> target, Vector3 amount, float time);
    static void ShakePosition(Ref<GameObject> target, Ref<brisol::Hashtable> args);
    static void ShakePosition(Ref<GameObject> target, Vector3 amount, float time);
    static void ShakeScale(Ref<GameObject> target, Ref<brisol::Hashtable> args);
    static void ShakeScale(Ref<GameObject> target, Vector3 amount, float time);
    static void ShakeRotation(Ref<GameObject> target, Ref<brisol::Hashtable> args);
    static void ShakeRotation(Ref<GameObject> target, Vector3 amount, float time);
    static void PunchPosition(Ref<GameObject> target, Ref<brisol::Hashtable> args);
    static void PunchPosition(Ref<GameObject> target, Vector3 amount, float time);
    static void PunchRotation(Ref<GameObject> target, Ref<brisol::Hashtable> args);
    static void PunchRotation(Ref<GameObject> target, Vector3 amount, float time);
    static void PunchScale(Ref<GameObject> target, Ref<brisol::Hashtable> args);
    static void PunchScale(Ref<GameObject> target, Vector3 amount, float time);

    // Immediate updates: one smoothing step per call, no component.
    static Rect RectUpdate(Rect current, Rect target, float speed);
    static Vector3 Vector3Update(Vector3 current, Vector3 target, float speed);
    static Vector2 Vector2Update(Vector2 current, Vector2 target, float speed);
    // In these value forms speed is a rate per second: each call closes speed times delta time of
    // the remaining gap. The object forms that follow take a time instead, where a larger number
    // means slower movement.
    static float FloatUpdate(float current, float target, float speed);
    static void FadeUpdate(Ref<GameObject> target, Ref<brisol::Hashtable> args);
    static void FadeUpdate(Ref<GameObject> target, float alpha, float time);
    static void ColorUpdate(Ref<GameObject> target, Ref<brisol::Hashtable> args);
    static void ColorUpdate(Ref<GameObject> target, Color color, float time);
    static void AudioUpdate(Ref<GameObject> target, Ref<brisol::Hashtable> args);
    static void AudioUpdate(Ref<GameObject> target, float volume, float pitch, float time);
    static void RotateUpdate(Ref<GameObject> target, Ref<brisol::Hashtable> args);
    static void RotateUpdate(Ref<GameObject> target, Vector3 rotation, float time);
    static void ScaleUpdate(Ref<GameObject> target, Ref<brisol::Hashtable> args);
    static void ScaleUpdate(Ref<GameObject> target, Vector3 scale, float time);
    static void MoveUpdate(Ref<GameObject> target, Ref<brisol::Hashtable> args);
    static void MoveUpdate(Ref<GameObject> target, Vector3 position, float time);
    // Called by users directly and also by MoveUpdate, which passes on its own table when a look
    // target is present.
    static void LookUpdate(Ref<GameObject> target, Ref<brisol::Hashtable> args);
    static void LookUpdate(Ref<GameObject> target, Vector3 looktarget, float time);

    // Control.
    static void Stop();
    // A bare nullptr fits this overload and the object one equally well, so a caller holding no
    // value must pass a typed reference.
    static void Stop(Ref<brisol::String> kind);
    static void Stop(Ref<GameObject> target);
    static void Stop(Ref<GameObject> target, Ref<brisol::String> kind);
    // A C string literal as second argument selects this overload, not the one taking a kind,
    // because a pointer converts to bool by a built-in conversion and that outranks a conversion
    // to Ref. A kind must therefore be passed as a Ref to a string.
    static void Stop(Ref<GameObject> target, bool includeChildren);
    static void Stop(Ref<GameObject> target, Ref<brisol::String> kind, bool includeChildren);
    static void StopByName(Ref<brisol::String> name);
    static void StopByName(Ref<GameObject> target, Ref<brisol::String> name);
    static void StopByName(Ref<GameObject> target, Ref<brisol::String> name, bool includeChildren);
    static void Pause();
    static void Pause(Ref<brisol::String> kind);
    static void Pause(Ref<GameObject> target);
    // As with Stop, a string literal in second place would be taken as the flag.
    static void Pause(Ref<GameObject> target, bool includeChildren);
    static void Pause(Ref<GameObject> target, Ref<brisol::String> kind);
    static void Pause(Ref<GameObject> target, Ref<brisol::String> kind, bool includeChildren);
    static void Resume();
    static void Resume(Ref<brisol::String> kind);
    static void Resume(Ref<GameObject> target);
    // The flag and kind overloads follow the same rule as those of Stop and Pause: pass the kind
    // as a string reference.
    static void Resume(Ref<GameObject> target, bool includeChildren);
    static void Resume(Ref<GameObject> target, Ref<brisol::String> kind);
    static void Resume(Ref<GameObject> target, Ref<brisol::String> kind, bool includeChildren);
    static int32_t Count();
    static int32_t Count(Ref<brisol::String> kind);
    static int32_t Count(Ref<GameObject> target);
    static int32_t Count(Ref<GameObject> target, Ref<brisol::String> kind);

    // Camera fade.
    static Ref<OrvexEngine::Texture2D> CameraTexture(Color color);
    static Ref<GameObject> CameraFadeAdd(Ref<OrvexEngine::Texture2D> texture, int32_t depth);
    static Ref<GameObject> CameraFadeAdd(Ref<OrvexEngine::Texture2D> texture);
    static Ref<GameObject> CameraFadeAdd();
    static void CameraFadeSwap(Ref<OrvexEngine::Texture2D> texture);
    static void CameraFadeDepth(int32_t depth);
    static void CameraFadeDestroy();

    // Paths.
    static Ref<brisol::ArrayOf<Vector3>> BuildPathControlPoints(Ref<brisol::ArrayOf<Vector3>> path);
    // Control points and a plain path have the same C++ type, so the compiler cannot tell when one
    // is passed for the other.
    static Vector3 InterpolatePath(Ref<brisol::ArrayOf<Vector3>> controlPoints, float t);
    static float PathLength(Ref<brisol::ArrayOf<Vector3>> path);
    static float PathLength(Ref<brisol::ArrayOf<Ref<Transform>>> path);
    static void PutOnPath(Ref<GameObject> target, Ref<brisol::ArrayOf<Vector3>> path, float percent);
    static void PutOnPath(Ref<Transform> target, Ref<brisol::ArrayOf<Vector3>> path, float percent);
    static void PutOnPath(Ref<GameObject> target, Ref<brisol::ArrayOf<Ref<Transform>>> path, float percent);
    static void PutOnPath(Ref<Transform> target, Ref<brisol::ArrayOf<Ref<Transform>>> path, float percent);
    static Vector3 PointOnPath(Ref<brisol::ArrayOf<Vector3>> path, float percent);
    static Vector3 PointOnPath(Ref<brisol::ArrayOf<Ref<Transform>>> path, float percent);
    static void DrawLine(Ref<brisol::ArrayOf<Vector3>> line);
    static void DrawLine(Ref<brisol::ArrayOf<Vector3>> line, Color color);
    static void DrawLine(Ref<brisol::ArrayOf<Ref<Transform>>> line);
    static void DrawLine(Ref<brisol::ArrayOf<Ref<Transform>>> line, Color color);
    static void DrawLineGizmos(Ref<brisol::ArrayOf<Vector3>> line);
    static void DrawLineGizmos(Ref<brisol::ArrayOf<Vector3>> line, Color color);
    static void DrawLineGizmos(Ref<brisol::ArrayOf<Ref<Transform>>> line);
    static void DrawLineGizmos(Ref<brisol::ArrayOf<Ref<Transform>>> line, Color color);
    static void DrawLineHandles(Ref<brisol::ArrayOf<Vector3>> line);
    static void DrawLineHandles(Ref<brisol::ArrayOf<Vector3>> line, Color color);
    static void DrawLineHandles(Ref<brisol::ArrayOf<Ref<Transform>>> line);
    static void DrawLineHandles(Ref<brisol::ArrayOf<Ref<Transform>>> line, Color color);
    static void DrawPath(Ref<brisol::ArrayOf<Vector3>> path);
    static void DrawPath(Ref<brisol::ArrayOf<Vector3>> path, Color color);
    static void DrawPath(Ref<brisol::ArrayOf<Ref<Transform>>> path);
    static void DrawPath(Ref<brisol::ArrayOf<Ref<Transform>>> path, Color color);
    static void DrawPathGizmos(Ref<brisol::ArrayOf<Vector3>> path);
    static void DrawPathGizmos(Ref<brisol::ArrayOf<Vector3>> path, Color color);
    static void DrawPathGizmos(Ref<brisol::ArrayOf<Ref<Transform>>> path);
    static void DrawPathGizmos(Ref<brisol::ArrayOf<Ref<Transform>>> path, Color color);
    static void DrawPathHandles(Ref<brisol::ArrayOf<Vector3>> path);
    static void DrawPathHandles(Ref<brisol::ArrayOf<Vector3>> path, Color color);
    static void DrawPathHandles(Ref<brisol::ArrayOf<Ref<Transform>>> path);
    static void DrawPathHandles(Ref<brisol::ArrayOf<Ref<Transform>>> path, Color color);

    // Engine messages.
    void Awake();
    // Returns an enumerator where the other messages return nothing, so its work can stretch over
    // several frames.
    Ref<brisol::IEnumerator> Start();
    void Update();
    void FixedUpdate();
    void LateUpdate();
    void OnEnable();
    // Disabling the component changes none of the tween's fields.
    void OnDisable() {}
    void OnDestroy();

    // Coroutines started and stopped by name.
    Ref<brisol::IEnumerator> DelayRoutine();
    Ref<brisol::IEnumerator> RestartRoutine();

    void ReadArguments();
    void SelectEasing();
    void Dispose();

    Ref<brisol::String> id{};
    Ref<brisol::String> type{};
    Ref<brisol::String> method{};
    // Kept as the plain number that CurveFor takes, not as the enum type. It can hold 32, the
    // value that selects no curve.
    int32_t easeType{};
    float time{};
    float delay{};
    int32_t loopType{};
    bool isRunning{};
    bool isPaused{};
    Ref<brisol::String> tweenName{};
    float runningTime{};
    // The position handed to the curve as its third argument; Ease reads it from here, so it must
    // be up to date before a step eases anything.
    float percentage{};
    float delayStartTime{};
    bool isLocal{};
    bool isLooping{};
    bool reverse{};
    bool wasPaused{};
    bool usePhysics{};
    // A reference to the table, not a copy, so changes made to that table elsewhere are visible to
    // the tween.
    Ref<brisol::Hashtable> args{};
    int32_t space{};
    // May be null, which means the tween has no curve of its own. Code that eases should go
    // through Ease, which handles that case, instead of calling this directly.
    EasingFunction easing{};
    // Member function pointer to the step that writes this tween's values. It starts null, so it
    // must be set before it is called, and it needs an object: (this->*applier)().
    ApplyStep applier{};
    // One vector for each kind of value, so a tween of one kind can leave the rest alone. All
    // start empty, and an index into one is valid only after it has been filled.
    std::vector<Vector3> vec3Targets{};
    std::vector<Vector2> vec2Targets{};
    std::vector<std::vector<Color>> colorTargets{};
    std::vector<float> floatTargets{};
    std::vector<Rect> rectTargets{};
    PathSpline pathSpline{};
    Vector3 valueBeforeUpdate{};
    Vector3 valueAfterUpdate{};
    Ref<OrvexEngine::AudioSource> audioSource{};
    int32_t namedColor{};
    float lastRealTime{};
    bool useRealTime{};

    // Argument tables of every launched tween, newest first.
    static inline brisol::ClassStatic<Ref<brisol::ArrayList>> tweens{
        [] { return brisol::New<brisol::ArrayList>(); }};
    // The full-screen fade object, or none.
    static inline brisol::ClassStatic<Ref<GameObject>> cameraFade;

private:
    // Gives the generator access to the private part, where the target and apply methods are
    // declared.
    friend class TweenTargetGenerator;

    void BeginTween();
    void StepTween();
    void CompleteTween();
    void LoopTween();
    void AdvancePercentage();
    void SendCallback(Word callback);
    void ResolveConflicts();
    void ResumeDelay();
    void GenerateTargets();
    void RefuseToRun(const char* message);
    void FrameStep();
    // A curve-less tween that is no punch eases with the default curve.
    float Ease(float start, float end)
    {
        // The curve is chosen first and then called with the start, the end and the percentage.
        // The fallback is looked up anew on each call and not stored, so `easing` stays null and
        // the tween can still be recognised as having no curve.
        return (easing != nullptr ? easing : CurveFor(static_cast<int32_t>(TweenDefaults::easeType)))(
            start, end, percentage);
    }
    // Eases each axis on its own with the same curve and percentage. An axis whose start and end
    // match does not hold back the others.
    Vector3 Ease(Vector3 start, Vector3 end)
    {
        return Vector3(Ease(start.x, end.x), Ease(start.y, end.y), Ease(start.z, end.z));
    }

    // Target generators.
    void GenerateValueTargets(Word method);
    void GenerateColorTargets();
    void GenerateLookTargets();
    void GenerateAudioTargets();
    void GenerateStabTargets();
    void GenerateMoveToTargets();
    void GenerateMoveToPathTargets();
    void GenerateMoveByTargets();
    void GenerateScaleTargets(Word method);
    void GenerateRotateToTargets();
    void GenerateRotateByTargets(float unit);
    void GenerateShakeTargets(Word method);
    void GeneratePunchTargets(Word method);
    Vector3 AmountFromArgs();
    void ApplySpeed(float distance);
    void OrientToPathTarget(Vector3 end);

    // Apply steps.
    void ApplyFloatValue();
    // The Apply methods without parameters share the shape of ApplyStep, so applier can point to
    // any of them. A new step must also be a non-static member that takes nothing and returns
    // nothing.
    void ApplyVector2Value();
    void ApplyVector3Value();
    void ApplyColorValue();
    void ApplyRectValue();
    void ApplyColorTo();
    void ApplyAudioTo();
    // Deliberately empty: it gives applier something valid to call when there is no value to write
    // each frame.
    void ApplyStab() {}
    void ApplyMoveAlongPath();
    void ApplyMoveTo();
    void ApplyMoveBy();
    void ApplyScale();
    void ApplyLookTo();
    void ApplyRotateTo();
    void ApplyRotateBy();
    void ApplyShakePosition();
    void ApplyShakeScale();
    void ApplyShakeRotation();
    void ApplyPunchPosition();
    void ApplyPunchRotation();
    void ApplyPunchScale();
    void WriteColors(bool useEnd);
    void HandOverPosition();
    void HandOverRotation();
    // The rotation goes into the caller's variable and not into a field, so the caller must keep
    // it and hand the same value to RestoreLookRotation.
    void SaveAndSetLookRotation(Vector3& saved);
    void RestoreLookRotation(const Vector3& saved);

    Ref<Transform> m_Transform;
    // Moves, shakes and punches turn towards a look target after each frame.
    bool m_TurnsToLookTarget = false;
    // Which of the keys read every frame the table holds, as of a version of
    // the table: a step then looks them up only after the table changed.
    struct FrameKeys
    {
        // Starts at -1 to mark the flags below as not yet read; until they are, their false values
        // say nothing about the table.
        int32_t version = -1;
        bool onUpdate = false;
        bool isChild = false;
        bool lookTarget = false;
    };
    const FrameKeys& KeysOfThisFrame();
    FrameKeys m_FrameKeys;
};

// Boxes one argument of a Hash list: strings from text, numbers as the
// script's own types, values boxed, objects as they are.
namespace HashArgument
{
// Passes an object reference through unchanged. Being a non-template, it wins over the templates
// when the argument is exactly this type.
inline Ref<brisol::Object> From(Ref<brisol::Object> value)
{
    return value;
}
// Catches references to more specific classes and widens them to the base. Without it they would
// reach the generic overload at the end, which would try to box the reference itself.
template <typename T>
Ref<brisol::Object> From(const Ref<T>& value)
{
    return Ref<brisol::Object>(value);
}
// Accepts raw pointers to script objects only. The constraint keeps other pointers out, so they
// are not mistaken for objects.
template <typename T>
requires std::is_base_of_v<brisol::Object, T> Ref<brisol::Object> From(T* object)
{
    return Ref<brisol::Object>(object);
}
// Literals arrive here and not at the generic template: turning an array into a pointer still
// counts as an exact match, and a non-template wins the tie.
inline Ref<brisol::Object> From(const char* text)
{
    return brisol::NewStringFromUTF8(text);
}
// Puts a null element in the list. Without this overload a nullptr argument would match the
// generic template and be sent to Box.
inline Ref<brisol::Object> From(std::nullptr_t)
{
    return nullptr;
}
// Takes whatever the overloads above do not, by its exact C++ type: 1.0f is boxed from a float,
// 1.0 from a double and EaseType::Linear from its enum. The suffix on a number therefore decides
// the type that ends up in the table.
template <typename T>
Ref<brisol::Object> From(const T& value)
{
    return brisol::Box(value);
}
} // namespace HashArgument

// The constraint has to repeat the one in the class word for word, because the compiler uses it to
// match this definition to its declaration.
template <typename... Values>
requires(!(sizeof...(Values) == 1 &&
           (std::is_convertible_v<Values, Ref<brisol::ArrayOf<Ref<brisol::Object>>>> &&
            ...))) Ref<brisol::Hashtable> TweenLibrary::Hash(Values&&... values)
{
    // The array gets its full length up front, one slot for each argument, keys and values alike.
    Ref<brisol::Array> list = brisol::NewArray(brisol::ClassOf<Ref<brisol::Object>>(), sizeof...(Values));
    // The comma fold below runs left to right, so slots follow argument order: Hash("alpha", 0.5f)
    // puts the text in slot 0 and the boxed number in slot 1. Each temporary reference lives until
    // its SetObject call has returned. With no arguments the fold is empty and index goes unused,
    // hence the attribute.
    [[maybe_unused]] size_t index = 0;
    (list->SetObject(index++, HashArgument::From(std::forward<Values>(values)).Get()), ...);
    // The typed reference selects the array overload. The constraint rules this template out for
    // it, so the call cannot come back here.
    return Hash(Ref<brisol::ArrayOf<Ref<brisol::Object>>>(list));
}

// The library's registration function, called at scripting start-up.
void RegisterTweenClasses();

} // namespace Tween
