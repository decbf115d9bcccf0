/*
 * Turns one list of names into numbered label constants; expanding the list again elsewhere gives
 * a table of names indexed by the same numbers. ORVEX_MEMORY_LABELS takes the name of a macro and
 * applies it to each entry in turn, so an edited row changes the enum and the name table together.
 * Plain comparisons then split the numbers into three ranges: temporary labels below
 * kFirstRegularMemLabel, other built-in labels below kMemLabelCount, and custom slots from there
 * on. Labels travel as MemLabelId, a signed integer, since a custom slot has no enumerator of its
 * own.
 */
#pragma once

#include <cstdint>

// Every allocation of the engine names a memory label. The built-in labels are
// the values 0 to 121 listed here once; labels from 122 on are custom slots of
// the memory manager. The order is the numbering: never reorder or remove.
#define ORVEX_MEMORY_LABELS(X)                                                                               \
    X(TempLabels)                                                                                            \
    X(TempAlloc)                                                                                             \
    X(TempJobAlloc)                                                                                          \
    X(TempOverflow)                                                                                          \
    X(RegularLabels)                                                                                         \
    X(Default)                                                                                               \
    X(Permanent)                                                                                             \
    X(Log)                                                                                                   \
    X(NewDelete)                                                                                             \
    X(MallocFree)                                                                                            \
    X(Thread)                                                                                                \
    X(PVS)                                                                                                   \
    X(Manager)                                                                                               \
    X(DynamicGeometry)                                                                                       \
    X(VertexData)                                                                                            \
    X(ImmediateGeometry)                                                                                     \
    X(Geometry)                                                                                              \
    X(BatchedGeometry)                                                                                       \
    X(Particles)                                                                                             \
    X(Texture)                                                                                               \
    X(Shader)                                                                                                \
    X(Material)                                                                                              \
    X(TextureCache)                                                                                          \
    X(GfxDevice)                                                                                             \
    X(GfxThread)                                                                                             \
    X(Animation)                                                                                             \
    X(Audio)                                                                                                 \
    X(AudioData)                                                                                             \
    X(AudioProcessing)                                                                                       \
    X(AudioTemp)                                                                                             \
    X(FMOD)                                                                                                  \
    X(FMODStream)                                                                                            \
    X(FMODSample)                                                                                            \
    X(FMODExtraDSP)                                                                                          \
    X(Font)                                                                                                  \
    X(Physics)                                                                                               \
    X(Physics2D)                                                                                             \
    X(Serialization)                                                                                         \
    X(Input)                                                                                                 \
    X(IO)                                                                                                    \
    X(IO2)                                                                                                   \
    X(ThreadStack)                                                                                           \
    X(JobScheduler)                                                                                          \
    X(TextAsset)                                                                                             \
    X(GarbageCollector)                                                                                      \
    X(GLib)                                                                                                  \
    X(GLibImage)                                                                                             \
    X(Mono)                                                                                                  \
    X(MonoCode)                                                                                              \
    X(ScriptingNativeRuntime)                                                                                \
    X(BaseObject)                                                                                            \
    X(Resource)                                                                                              \
    X(Renderer)                                                                                              \
    X(Transform)                                                                                             \
    X(File)                                                                                                  \
    X(Network)                                                                                               \
    X(WebCam)                                                                                                \
    X(Profiler)                                                                                              \
    X(MemoryProfiler)                                                                                        \
    X(MemoryProfilerString)                                                                                  \
    X(Culling)                                                                                               \
    X(Skinning)                                                                                              \
    X(Terrain)                                                                                               \
    X(TerrainPhysics)                                                                                        \
    X(Shadow)                                                                                                \
    X(STL)                                                                                                   \
    X(String)                                                                                                \
    X(StaticString)                                                                                          \
    X(DynamicArray)                                                                                          \
    X(UTF16String)                                                                                           \
    X(Utility)                                                                                               \
    X(Curl)                                                                                                  \
    X(PoolAlloc)                                                                                             \
    X(AI)                                                                                                    \
    X(AssetServerCache)                                                                                      \
    X(TypeTree)                                                                                              \
    X(ScriptManager)                                                                                         \
    X(Substance)                                                                                             \
    X(Sprites)                                                                                               \
    X(GI)                                                                                                    \
    X(Tarn)                                                                                                  \
    X(ClusterRenderer)                                                                                       \
    X(ClusterInput)                                                                                          \
    X(Director)                                                                                              \
    X(GPUMemory)                                                                                             \
    X(CloudService)                                                                                          \
    X(WebRequest)                                                                                            \
    X(VR)                                                                                                    \
    X(SceneManager)                                                                                          \
    X(MessageLoop)                                                                                           \
    X(EditorGui)                                                                                             \
    X(EditorUtility)                                                                                         \
    X(VersionControl)                                                                                        \
    X(UndoBuffer)                                                                                            \
    X(Undo)                                                                                                  \
    X(AssetDatabase)                                                                                         \
    X(StreamingManager)                                                                                      \
    X(PreviewImage)                                                                                          \
    X(AssetImporter)                                                                                         \
    X(RestService)                                                                                           \
    X(FBXImporter)                                                                                           \
    X(EditorGi)                                                                                              \
    X(Yaml)                                                                                                  \
    X(Reserved103) /* no allocation of this system uses it */                                                \
    X(CADImporter)                                                                                           \
    X(OrvexConnect)                                                                                          \
    X(WebViewCallback)                                                                                       \
    X(PS3VideoMemory)                                                                                        \
    X(PS3RingBuffers)                                                                                        \
    X(PS3RSXBuffers)                                                                                         \
    X(PS3DelayedRelease)                                                                                     \
    X(PSP2GXMBuffers)                                                                                        \
    X(PSP2GXMVertexData)                                                                                     \
    X(PS4ShaderUcode)                                                                                        \
    X(WinRTTLS)                                                                                              \
    X(XboxOneGpuMemory)                                                                                      \
    X(GIS)                                                                                                   \
    X(WiiUMP4)                                                                                               \
    X(CafeOSDynLoad)                                                                                         \
    X(InvalidAlloc)                                                                                          \
    X(SketchUp)                                                                                              \
    X(EditorMetric)

// No enumerator has an initializer, so the first is 0 and each next one is one higher: TempLabels
// is 0, RegularLabels 4, Default 5, NewDelete 8. A row inserted at the top would move NewDelete to
// 9, and code still built with the old numbers would pass 8, which would then mean Log. The
// underlying type is the one MemLabelId names, so an enumerator converts to a label implicitly
// with its value unchanged, while the way back needs a cast. A zero-initialised MemLabelId equals
// kMemTempLabels, a temporary label, and so cannot serve as a mark for "no label".
enum MemLabelIdentifier : int32_t
{
// The ## operator joins the prefix to the entry, so X(Default) becomes kMemDefault followed by a
// comma. The comma comes from this macro, as the list itself has no separators, and the one after
// the last entry lets kMemLabelCount follow directly. Operands of ## and # are not macro-expanded
// first, so a macro that happens to be called IO or Default leaves both the constant and the
// printed name intact. The enum is unscoped and its enumerators land in the global namespace,
// where the prefix keeps entries such as String or Font from clashing with types of those names.
#define ORVEX_DECLARE_LABEL(name) kMem##name,
    // The helper is passed by name, without parentheses, and expands only after the list has put
    // it in place of X, so it must be defined before this line. The list is a single logical line
    // joined by backslashes, which brings two rules for editing it. A row added at the end needs a
    // backslash on the row before it, or it falls outside the macro. A note inside the list has to
    // be a block comment, as at Reserved103: lines are joined before comments are removed, so a //
    // comment would swallow the rows after it.
    ORVEX_MEMORY_LABELS(ORVEX_DECLARE_LABEL)
#undef ORVEX_DECLARE_LABEL
        kMemLabelCount
};

// The count follows the last entry, EditorMetric, which is 121. Adding or removing one row gives
// 123 or 121 and stops the build here, so the length cannot change unnoticed. Two swapped rows or
// a renamed one keep the count at 122 and pass, so the order itself rests on care. Reserved103
// shows why an unused row still matters: it holds number 103, and without it CADImporter would
// drop from 104 to 103 and each later label would move down with it. A new built-in label also
// pushes the first custom label up by one.
static_assert(kMemLabelCount == 122, "the built-in labels are numbered 0 to 121");

// A label value: a built-in label or a custom slot (122 and above).
using MemLabelId = int32_t;

// Labels below this one are the temporary labels (TempLabels, TempAlloc,
// TempJobAlloc, TempOverflow), which skip the ownership test on free.
constexpr MemLabelId kFirstRegularMemLabel = kMemRegularLabels;
// The number of built-in labels is also the first number they leave free, so deriving this from
// the count keeps the two ranges adjacent, with no gap or overlap, when the list grows.
// Subtracting it from a custom label gives a position counted from zero: 122 gives 0 and 130 gives
// 8. GetMemLabelName draws its line at the same value, so 121 prints EditorMetric while 122 prints
// Custom. Custom labels share that one text, and a report that shows only the name cannot tell two
// of them apart.
constexpr MemLabelId kFirstCustomMemLabel = kMemLabelCount;
// With 512 slots the custom labels run from 122 to 633, and 634 is the first value past them.
// Raising this number extends the range at its upper end and renumbers nothing, whereas one more
// built-in label would shift the whole range to 123 to 634. The upper end is the sum of
// kFirstCustomMemLabel and this constant, so a range check should use both names rather than a
// literal. GetMemLabelName also answers Custom for 634 and above and for negative values, so that
// name alone does not prove that a label lies in this range.
constexpr int kCustomMemLabelSlots = 512;

// The name the out-of-memory report prints: the built-in name, or "Custom".
const char* GetMemLabelName(MemLabelId label);
