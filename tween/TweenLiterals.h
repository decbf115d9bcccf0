/*
 * A single macro list drives the words: it is expanded here into the Word enum and in the source
 * file into the table of texts, so an entry's enumerator value is also its position in that table
 * and in the array of script strings. WordText and WordString both look up by that value. The
 * messages stand apart from the list as plain constants, and the path code turns them into script
 * strings only at the moment it logs them.
 */
#pragma once

// Every text the tween library shares between its parts: argument keys, type
// and method words, coroutine names, the fade object's name and the log
// messages. Keys and words are looked up as cached script strings by their
// enumerator, so a table lookup allocates nothing.

#include "platform/brisol/Ref.h"
#include "platform/brisol/String.h"

#include <cstdint>

namespace Tween
{

// Suffixes composing the callback keys: a callback key followed by the
// receiver word, or by the argument word.
#define TWEEN_TARGET_WORD "target"
// This and the word above are macros rather than constants because the list joins them to a
// callback key by placing literals side by side, which the compiler merges: "onstart" followed by
// "params" becomes the one text "onstartparams". A constexpr pointer could not be joined that way.
#define TWEEN_PARAMS_WORD "params"

// Each entry pairs an enumerator name with its text, and the caller passes in a macro that picks
// the part it needs. The two may differ: LoopTypeKey has the text "looptype" and AxisX has "x". A
// repeated enumerator name fails to compile, but a repeated text would not, and would give two
// entries with separate script strings. Notes inside the list must stay in the block form, because
// a line comment would run on through the backslashes and swallow the entries after it. A word
// added at the end needs a backslash on the line before it.
#define TWEEN_WORDS(WORD)                                                                                       \
    /* keys read by the core */                                                                              \
    WORD(Id, "id")                                                                                              \
    WORD(Target, TWEEN_TARGET_WORD)                                                                             \
    WORD(Type, "type")                                                                                          \
    WORD(Method, "method")                                                                                      \
    WORD(Name, "name")                                                                                          \
    WORD(Time, "time")                                                                                          \
    WORD(Delay, "delay")                                                                                        \
    WORD(NamedColorKey, "namedcolor")                                                                           \
    WORD(LoopTypeKey, "looptype")                                                                               \
    WORD(EaseTypeKey, "easetype")                                                                               \
    WORD(Space, "space")                                                                                        \
    WORD(IsLocal, "islocal")                                                                                    \
    WORD(IgnoreTimeScale, "ignoretimescale")                                                                    \
    WORD(OnStart, "onstart")                                                                                    \
    WORD(OnUpdate, "onupdate")                                                                                  \
    WORD(OnComplete, "oncomplete")                                                                              \
    WORD(OnStartTarget, "onstart" TWEEN_TARGET_WORD)                                                            \
    WORD(OnUpdateTarget, "onupdate" TWEEN_TARGET_WORD)                                                          \
    WORD(OnCompleteTarget, "oncomplete" TWEEN_TARGET_WORD)                                                      \
    WORD(OnStartParams, "onstart" TWEEN_PARAMS_WORD)                                                            \
    WORD(OnUpdateParams, "onupdate" TWEEN_PARAMS_WORD)                                                          \
    WORD(OnCompleteParams, "oncomplete" TWEEN_PARAMS_WORD)                                                      \
    WORD(IsChild, "ischild")                                                                                    \
    WORD(LookTarget, "looktarget")                                                                              \
    /* keys of the entry points, immediate updates and target generation */                                  \
    WORD(Amount, "amount")                                                                                      \
    WORD(Alpha, "alpha")                                                                                        \
    WORD(Color, "color")                                                                                        \
    WORD(R, "r")                                                                                                \
    WORD(G, "g")                                                                                                \
    WORD(B, "b")                                                                                                \
    WORD(A, "a")                                                                                                \
    WORD(IncludeChildren, "includechildren")                                                                    \
    WORD(Volume, "volume")                                                                                      \
    WORD(Pitch, "pitch")                                                                                        \
    WORD(AudioSource, "audiosource")                                                                            \
    WORD(AudioClip, "audioclip")                                                                                \
    WORD(From, "from")                                                                                          \
    WORD(To, "to")                                                                                              \
    WORD(Position, "position")                                                                                  \
    WORD(Rotation, "rotation")                                                                                  \
    WORD(Scale, "scale")                                                                                        \
    WORD(AxisX, "x")                                                                                                \
    WORD(AxisY, "y")                                                                                                \
    WORD(AxisZ, "z")                                                                                                \
    WORD(Path, "path")                                                                                          \
    WORD(Speed, "speed")                                                                                        \
    WORD(OrientToPath, "orienttopath")                                                                          \
    WORD(LookAhead, "lookahead")                                                                                \
    WORD(MoveToPath, "movetopath")                                                                              \
    WORD(Up, "up")                                                                                              \
    WORD(Axis, "axis")                                                                                          \
    WORD(LookTime, "looktime")                                                                                  \
    /* type words (color, position, rotation and scale double as keys above) */                              \
    WORD(Value, "value")                                                                                        \
    WORD(Audio, "audio")                                                                                        \
    WORD(Stab, "stab")                                                                                          \
    WORD(Look, "look")                                                                                          \
    WORD(Move, "move")                                                                                          \
    WORD(Rotate, "rotate")                                                                                      \
    WORD(Shake, "shake")                                                                                        \
    WORD(Punch, "punch")                                                                                        \
    /* method words (to doubles as a key above) */                                                           \
    WORD(By, "by")                                                                                              \
    WORD(Add, "add")                                                                                            \
    WORD(Float, "float")                                                                                        \
    WORD(Vector2, "vector2")                                                                                    \
    WORD(Vector3, "vector3")                                                                                    \
    WORD(Rect, "rect")                                                                                          \
    /* drawing-method words of line and path drawing */                                                      \
    WORD(Gizmos, "gizmos")                                                                                      \
    WORD(Handles, "handles")                                                                                    \
    /* coroutines started and stopped by name: the routines' own names */                                    \
    WORD(DelayRoutineName, "DelayRoutine")                                                                      \
    WORD(RestartRoutineName, "RestartRoutine")                                                                  \
    /* the full-screen fade object */                                                                        \
    WORD(CameraFadeName, "TweenCameraFade")

// Values count up from 0 in list order: Id is 0, Target is 1, Type is 2, and OnStart is 13.
// Inserting or moving an entry shifts the values after it; the table of texts shifts with them
// once everything is rebuilt, but a number stored elsewhere would not. A word that serves in two
// roles, such as To or Color, has one enumerator for both, so the value alone does not tell which
// role is meant.
enum class Word : int32_t
{
// Keeps the name and drops the text; the trailing comma separates the entries and also lets Count
// follow the last one.
#define TWEEN_WORD_ENUMERATOR(name, text) name,
    // Count must stay after the expansion: there it equals the number of words, which sizes the
    // script string array, bounds the loop that fills it and is checked against the table of
    // texts.
    TWEEN_WORDS(TWEEN_WORD_ENUMERATOR)
#undef TWEEN_WORD_ENUMERATOR
        Count
};

// The text of a word.
const char* WordText(Word word);

// The word as a script string, made once per runtime reset and kept by the
// library until the next.
brisol::String* WordString(Word word);

// Log messages (errors unless named a warning).
namespace Message
{
// An even count lets the arguments pair up; with 3 of them the last has no partner.
inline constexpr const char* kOddArgumentCount = "Tween Error: Hash requires an even number of arguments!";
// A warning differs from an error in that work goes on with a default. The key in the text is
// typed by hand, not taken from Word::NamedColorKey, so a change to that word's text has to be
// repeated here. The same holds for the other messages that quote a key.
inline constexpr const char* kNamedColorWarning = "Tween: Unsupported namedcolor supplied! Default will be used.";
// Quotes the text of Word::LoopTypeKey, not the enumerator's name.
inline constexpr const char* kLoopTypeWarning = "Tween: Unsupported looptype supplied! Default will be used.";
inline constexpr const char* kEaseTypeWarning = "Tween: Unsupported easetype supplied! Default will be used.";
// Quotes the text of Word::Space.
inline constexpr const char* kSpaceWarning = "Tween: Unsupported space supplied! Default will be used.";
inline constexpr const char* kCallbackNotString = "Tween Error: Callback method references must be passed as a String!";
// Reports the pair rather than either word alone: a type and a method can each be known words and
// still have no tween together.
inline constexpr const char* kNoApplyStep = "Tween Error: No tween exists for this type and method; it will not run.";
// Names only the AudioTo call; kNoAudioSource is a separate text that also says how to supply a
// source.
inline constexpr const char* kAudioSourceMissing = "Tween Error: AudioTo requires an AudioSource.";
inline constexpr const char* kStabClipMissing = "Tween Error: Stab requires an audioclip.";
// Separate from kNoLookTarget, which reports the same key missing for LookUpdate, so the log line
// shows which of the two calls went wrong.
inline constexpr const char* kLookTargetMissing = "Tween Error: LookTo requires a looktarget.";
// Two points is the least that BuildControlPoints can pad, since it reads the neighbour of each
// end point. InterpolatePath logs this text as well when it gets fewer than four control points,
// because two path points plus one extra at each end make four.
inline constexpr const char* kPathTooShort = "Tween Error: A path needs at least 2 points.";
inline constexpr const char* kNoCameraFade = "Tween Error: No camera fade object exists; call CameraFadeAdd first.";
// Covers three keys with one text, so the log line does not tell which of them was absent.
inline constexpr const char* kValueKeyMissing = "Tween Error: ValueTo requires onupdate, from and to.";
// The five types listed have matching entries in the word list: Float, Vector2, Vector3, Color and
// Rect. The sentence is fixed text, so support for a further type has to be added to it by hand.
inline constexpr const char* kValueTypeUnsupported = "Tween Error: ValueTo only accepts float, Vector2, Vector3, Color or Rect values.";
// The word audiosource in lower case is the key, as spelled by Word::AudioSource; AudioSource in
// capitals is the component.
inline constexpr const char* kNoAudioSource = "Tween Error: No AudioSource to drive: name one under audiosource or add one to the object.";
inline constexpr const char* kNoLookTarget = "Tween Error: LookUpdate requires a looktarget.";
// Reports two conditions together, so a reader of the log has to check both the object and the
// table.
inline constexpr const char* kMissingArgument = "Tween Error: A target object and an argument table are required.";
// The drawing code logs this once for each segment it would have drawn, not once per call: a line
// through 5 points gives 4 entries, and a path through 5 points gives 100.
inline constexpr const char* kHandlesUnavailable = "Tween Error: Drawing with handles is only available in the editor.";
} // namespace Message

} // namespace Tween
