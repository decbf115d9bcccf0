/*
 * Plays recorded display lists by running their commands through the same ExecuteCommand as other
 * commands. A call first writes the patch values that came with it into the list, then
 * PlayDisplayList reads the list until its end command sets m_ListEnded. m_PlaybackDepth counts
 * the lists being played and decides both whether a call may play and whether the list is released
 * afterwards.
 */
#include "Runtime/GfxDevice/Threaded/GfxCommandIds.h"
#include "Runtime/GfxDevice/Threaded/GfxCommandRecord.h"
#include "Runtime/GfxDevice/Threaded/GfxDeviceWorker.h"
#include "Runtime/GfxDevice/Threaded/ThreadedDisplayList.h"
#include "Runtime/Jobs/BlockingRingStream.h"
#include "Runtime/Logging/LogAssert.h"

void GfxDeviceWorker::PlayDisplayList(ThreadedDisplayList& list)
{
    BlockingRingStream commands;
    commands.CreateReadOnly(list.GetCommands(), list.GetCommandSize());
    GfxCommandReader reader(commands);
    ++m_PlaybackDepth;
    while (!m_ListEnded)
        ExecuteCommand(reader);
    // Cleared for the enclosing list: when a nested list ends, the loop of the outer one would
    // otherwise stop too.
    m_ListEnded = false;
    --m_PlaybackDepth;
}

bool GfxDeviceWorker::DispatchDisplayListCommand(uint32_t id, GfxCommandIn& command)
{
    switch (id)
    {
    case kGfxCmdCallDisplayList:
    {
        ThreadedDisplayList* list = command.Group().TakeRef<ThreadedDisplayList>();
        // A call inside a list is played again with every call of that list:
        // the reference it took belongs to that list.
        const bool fromMainStream = m_PlaybackDepth == 0;
        // Depth 0 is the main stream, so a call made there is the first level.
        const bool plays = m_PlaybackDepth < kMaxPlaybackDepth;
        const DisplayListPatches& patches = list->GetPatches();
        // The values are read even for a call that does not play: the
        // commands after it follow them.
        for (int kind = 0; kind < kPatchKindCount; ++kind)
        {
            const dynamic_array<DisplayListPatch>& ofKind = patches.kinds[kind];
            const size_t size = kPatchValueSize[kind];
            if (ofKind.empty())
                continue;
            // Values of one kind lie back to back. For 3 patches of a 16-byte kind, 48 bytes are
            // taken and the last patch is written from byte 32.
            const auto* values = static_cast<const uint8_t*>(command.Variable(ofKind.size() * size));
            for (size_t i = 0; plays && values != nullptr && i < ofKind.size(); ++i)
                list->WritePatchValue(DisplayListPatchKind(kind), ofKind[i], values + i * size);
        }
        if (plays)
            PlayDisplayList(*list);
        else
            ReportLogMessage("Display list calls nest deeper than 4 levels: the innermost is not played", 0,
                             "", 0, kLogModeError);
        if (fromMainStream)
            ThreadedDisplayList::Destroy(list);
        return true;
    }
    case kGfxCmdEndDisplayList:
        m_ListEnded = true;
        return true;
    default:
        return false;
    }
}
