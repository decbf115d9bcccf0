/*
 * Records runs of graphics commands into lists that can be called again, and plays such lists with
 * fresh property values. BeginRecording points the shared command writer at the recording's
 * stream; EndRecording closes the list, points the writer back at the main stream and calls the
 * list once. CallDisplayList either writes a call together with its resolved values, or patches
 * the list and plays it at once. m_RecordingDepth pairs each begin with its end, and m_Record
 * decides between writing commands and running them.
 */
#include "Runtime/GfxDevice/Threaded/DisplayListRecording.h"
#include "Runtime/GfxDevice/Threaded/GfxCommandIds.h"
#include "Runtime/GfxDevice/Threaded/GfxCommandRecord.h"
#include "Runtime/GfxDevice/Threaded/GfxDeviceClient.h"
#include "Runtime/GfxDevice/Threaded/GfxDeviceWorker.h"
#include "Runtime/GfxDevice/Threaded/ThreadedDisplayList.h"
#include "Runtime/Logging/LogAssert.h"

namespace
{
void ReportError(const char* message)
{
    ReportLogMessage(message, 0, "", 0, kLogModeError);
}
} // namespace

// The depth rises also for a refused inner call, so that its EndRecording has something to undo:
// the depth goes 1, 2, back to 1 with no list given out, and the outer EndRecording takes it to 0
// and gets the list.
void GfxDeviceClient::BeginRecording()
{
    // The one recording context is in use: the inner recording gets nothing
    // and the outer one goes on.
    if (m_RecordingDepth++ > 0)
        return ReportError("BeginRecording called while a display list is being recorded");
    if (m_Recording == nullptr)
        m_Recording = std::make_unique<DisplayListRecording>();
    if (m_Writer == nullptr)
        m_Writer = std::make_unique<GfxCommandWriter>(m_Recording->GetStream());
    else
        m_Writer->SetStream(m_Recording->GetStream());
    m_Writer->TakeOneOff();
    m_Record = true;
}

bool GfxDeviceClient::EndRecording(GfxDisplayList** outList, const ShaderPropertySheet* properties)
{
    *outList = nullptr;
    if (m_RecordingDepth == 0)
    {
        ReportError("EndRecording called without a display list being recorded");
        return false;
    }
    if (--m_RecordingDepth > 0)
        return false;

    GfxCommandOut(*m_Writer, kGfxCmdEndDisplayList).Finish();
    const bool oneOff = m_Writer->TakeOneOff();
    ThreadedDisplayList* list = m_Recording->TakeList();
    if (m_MainStream != nullptr)
        m_Writer->SetStream(*m_MainStream);
    m_Record = m_Threaded && m_OwnershipDepth == 0;

    // The recorded commands have so far only been stored, so the list is called once here. The
    // stream and m_Record must be restored first, or the call would be written into the recording
    // that has just ended.
    CallDisplayList(*list, properties);
    if (oneOff)
    {
        ThreadedDisplayList::Destroy(list);
        return false;
    }
    *outList = list;
    return true;
}

DisplayListRecording* GfxDeviceClient::GetRecording() const
{
    return IsRecording() ? m_Recording.get() : nullptr;
}

void GfxDeviceClient::CallDisplayList(ThreadedDisplayList& list, const ShaderPropertySheet* properties)
{
    const BuiltinShaderParams& builtins = GetBuiltinParamValues();
    const DisplayListPatches& patches = list.GetPatches();
    if (m_Record)
    {
        // A recording keeps this reference for the list it makes; on the
        // main stream the worker drops it once the call has played.
        list.AddRef();
        DisplayListRecording* recording = GetRecording();
        if (recording != nullptr)
            recording->AddCalledList(&list);
        GfxCommandOut out(*m_Writer, kGfxCmdCallDisplayList);
        out.Group().PutRef(&list);
        for (int kind = 0; kind < kPatchKindCount; ++kind)
        {
            const dynamic_array<DisplayListPatch>& ofKind = patches.kinds[kind];
            const size_t size = kPatchValueSize[kind];
            if (ofKind.empty())
                continue;
            auto* values = static_cast<uint8_t*>(out.Variable(ofKind.size() * size));
            if (values == nullptr)
                continue;
            // Taken now: the recording's buffer may move as it grows.
            const auto* start = static_cast<const uint8_t*>(m_Writer->GetStream().GetBuffer());
            for (size_t i = 0; i < ofKind.size(); ++i)
            {
                ResolveDisplayListPatch(DisplayListPatchKind(kind), ofKind[i], properties, builtins,
                                        values + i * size);
                // The list being recorded reads the inner call's values afresh at each of its calls.
                if (recording != nullptr)
                {
                    DisplayListPatch outer = ofKind[i];
                    // Only the offset differs from the inner patch. With 4-byte values that start
                    // 64 bytes into the buffer, the third one (i = 2) gets offset 72.
                    outer.dataOffset = uint32_t(values + i * size - start);
                    recording->GetPatches().kinds[kind].push_back(outer);
                }
            }
        }
        out.Finish();
    }
    else if (m_Worker != nullptr && m_RealDevice != nullptr)
    {
        for (int kind = 0; kind < kPatchKindCount; ++kind)
        {
            for (const DisplayListPatch& patch : patches.kinds[kind])
            {
                alignas(16) uint8_t value[kPatchValueSize[kPatchMatrix]];
                ResolveDisplayListPatch(DisplayListPatchKind(kind), patch, properties, builtins, value);
                // Overwrites the value inside the list itself, which is played right afterwards.
                // The recorded path sends the values beside the call instead, because the worker
                // may still be playing the same list for an earlier call.
                list.WritePatchValue(DisplayListPatchKind(kind), patch, value);
            }
        }
        m_Worker->PlayDisplayList(list);
    }
    // Comes last, so that the state on this side matches what the list leaves behind.
    SetStencilRefOnly(list.GetStencilRef());
}

// Needs both a writer and a main stream. It puts one command on the main stream even while a
// recording holds the writer, then hands the writer back to the stream it had.
void GfxDeviceClient::WriteBareOnMainStream(uint32_t command)
{
    BlockingRingStream& current = m_Writer->GetStream();
    m_Writer->SetStream(*m_MainStream);
    WriteBare(command);
    m_Writer->SetStream(current);
}
