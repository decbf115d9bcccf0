/*
 * Runs recorded command streams on a recording device and checks how records are decoded, what
 * stops a run, and which state is put back afterwards. A test writes records, turns them into a
 * buffer, runs it, and then reads the device, the global properties and the log. State that exists
 * only during a run is observed by a callback record, which calls whatever function the test has
 * put into one shared slot, so the slot must be filled before the run. Several messages are logged
 * only once, so tests that expect the same text again clear the set of logged messages between
 * runs.
 */
#include "Runtime/Camera/Camera.h"
#include "Runtime/Camera/RenderManager.h"
#include "Runtime/Camera/RenderingCommandBufferCallbacks.h"
#include "Runtime/Logging/LogAssert.h"
#include "tests/Runtime/Camera/RenderLoops/CommandBufferFixture.h"

#include <gmock/gmock.h>

#include <cstring>
#include <functional>
#include <utility>

using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace
{
class CommandBufferExecution : public CommandBufferFixture
{
protected:
    void SetUp() override
    {
        // The order matters: the base set-up comes first, then a known target becomes active for
        // runs to restore. Calls and messages are cleared last, so that a test sees only what it
        // causes itself.
        CommandBufferFixture::SetUp();
        m_Original = MakeTarget();
        RenderTexture::SetActive(m_Original, 0, -1, 0);
        m_Device.calls.clear();
        ClearLoggedOnceMessages();
        m_Log.Take();
    }

    RenderTexture* m_Original = nullptr;
};

// The callbacks' one shared slot: what the next device callback does.
std::function<void(int32_t)>& PendingCallback()
{
    // The slot lives on between tests, while the functions put into it capture a test's locals by
    // reference. A test that runs callback records must therefore fill it anew, or the call would
    // reach variables that are gone.
    static std::function<void(int32_t)> callback;
    return callback;
}
// Registration takes a plain function, and a lambda with captures cannot be turned into one, so
// this function forwards to the slot. With an empty slot the call would throw.
void RunPendingCallback(int32_t eventID)
{
    PendingCallback()(eventID);
}

TEST_F(CommandBufferExecution, ARecordAfterAPropertyBlockStartsAtTheNextMultipleOfFour)
{
    struct Case
    {
        int32_t blockSize;
        size_t nextRecord;
    };
    Material* material = MakeMaterial(1);
    Mesh* mesh = MakeTriangle();
    // The draw record itself takes 84 bytes. A block of 10 ends at 94 and is padded to 96, one of
    // 12 ends at 96 and needs no padding, and one of 13 ends at 97 and is padded to 100. A
    // negative size counts as no block, so the next record starts at 84 again.
    for (const Case& test : {Case{0, 84}, Case{10, 96}, Case{12, 96}, Case{13, 100}, Case{-4, 84}})
    {
        CommandStreamWriter writer;
        // Filler that, read as an id, is no command.
        const std::vector<uint8_t> block(test.blockSize > 0 ? static_cast<size_t>(test.blockSize) : 0, 0xAB);
        writer.AddWithBlock(DrawMesh(mesh->GetInstanceID(), material->GetInstanceID(), 0, test.blockSize),
                            block);
        // The value differs from case to case (1, 11, 13, 14, -3), so one left over from an
        // earlier case cannot pass for this one.
        EXPECT_EQ(writer.Add(GlobalFloatRecord(7, 1.0f + test.blockSize)), test.nextRecord);
        m_Device.draws.clear();
        Run(*Buffer(writer));
        EXPECT_EQ(m_Device.draws.size(), 1u) << test.blockSize;
        EXPECT_EQ(GlobalFloat(7), 1.0f + test.blockSize) << test.blockSize;
    }
    EXPECT_THAT(m_Log.TakeMessages(), IsEmpty());
}

TEST_F(CommandBufferExecution, AnUnknownCommandEndsTheRunAndTheTargetsComeBack)
{
    CommandStreamWriter writer;
    writer.Add(SetRenderTargetRecord{kRenderCommandSetRenderTarget,
                                     TextureTarget(MakeTarget()->GetInstanceID()), 0, -1});
    writer.Add(GlobalFloatRecord(1, 5.0f));
    // The release record only lends its layout here; 20 is the id of no command. The previous
    // command 10 in the message is the global float record just before it.
    writer.Add(ReleaseTemporaryTextureRecord{20, 0});
    writer.Add(GlobalFloatRecord(2, 6.0f));
    Run(*Buffer(writer, "Distort"));
    EXPECT_EQ(GlobalFloat(1), 5.0f);
    // GlobalFloat gives -1 for a property that was not set, so the record behind the unknown one
    // did not run.
    EXPECT_EQ(GlobalFloat(2), -1.0f);
    EXPECT_EQ(RenderTexture::GetActive(0), m_Original);
    EXPECT_THAT(m_Log.TakeMessages(),
                ElementsAre("Unknown RenderingCommandBuffer command: 20 (previous command: 10) in Distort"));
}

TEST_F(CommandBufferExecution, ACopyRunsTheSameRecordsUnderTheSameNameWithTemporariesOfItsOwn)
{
    FastPropertyName blur("_BlurTemp");
    CommandStreamWriter writer;
    writer.Add(AcquireTemporaryTextureRecord{kRenderCommandAcquireTemporaryTexture, blur.index, 16, 16, 0, 0,
                                             1, 0, 1});
    writer.Add(SetRenderTargetRecord{kRenderCommandSetRenderTarget, TemporaryTarget(blur.index), 0, -1});
    // The unknown id at the end makes a run log the buffer's name, which is how the test sees that
    // the copy is called Blur too.
    writer.Add(ReleaseTemporaryTextureRecord{20, 0});
    RenderingCommandBuffer* source = Buffer(writer, "Blur");
    Run(*source);
    // The stream has no valid release record, so the buffer still holds its temporary after the
    // run.
    ASSERT_EQ(source->GetTemporaries().size(), 1u);

    // The copy goes into the fixture's list, which releases it at tear-down like the other
    // buffers.
    m_Buffers.push_back(RenderingCommandBuffer::CreateCopy(*source));
    RenderingCommandBuffer* copy = m_Buffers.back();
    EXPECT_THAT(copy->GetTemporaries(), IsEmpty());
    // Without this the copy's message, the same text as the source's, would be held back as
    // already logged.
    ClearLoggedOnceMessages();
    Run(*copy);
    ASSERT_EQ(copy->GetTemporaries().size(), 1u);
    // The source still holds its texture, so the pool has to hand out a different one for the same
    // name and size.
    EXPECT_NE(copy->GetTemporaries()[0].Texture(), source->GetTemporaries()[0].Texture());
    EXPECT_THAT(m_Log.TakeMessages(),
                ElementsAre("Unknown RenderingCommandBuffer command: 20 (previous command: 4) in Blur",
                            "Unknown RenderingCommandBuffer command: 20 (previous command: 4) in Blur"));
}

TEST_F(CommandBufferExecution, RecordsThatRunPastTheEndStopTheRunAsAnUnknownCommandDoes)
{
    struct Case
    {
        const char* what;
        std::function<void(CommandStreamWriter&)> write;
        std::string message;
    };
    // The text serves as a pattern whose %d is replaced by the command id. The previous command is
    // 10 in all four cases, because each stream opens with a global float record.
    const std::string pastTheEnd =
        "RenderingCommandBuffer command %d (previous command: 10) runs past the end of Cut";
    auto expected = [&](int id)
    { return std::string(pastTheEnd).replace(pastTheEnd.find("%d"), 2, std::to_string(id)); };
    const Case cases[] = {
        {"a block larger than the stream",
         [](CommandStreamWriter& w)
         { w.AddWithBlock(DrawMesh(0, 0, 0, 1000), std::vector<uint8_t>(10, 0xAB)); },
         expected(kRenderCommandDrawMesh)},
        {"the largest block size", [](CommandStreamWriter& w) { w.Add(DrawMesh(0, 0, 0, 0x7FFFFFFF)); },
         expected(kRenderCommandDrawMesh)},
        {"a cut fixed part",
         [](CommandStreamWriter& w)
         {
             // Only 20 bytes of the record are written: the id is whole, but the matrix is cut
             // short.
             const SetGlobalMatrixRecord matrix{kRenderCommandSetGlobalMatrix, 3, {}};
             w.AddBytes(&matrix, 20);
         },
         expected(kRenderCommandSetGlobalMatrix)},
        {"a tail shorter than an id",
         [](CommandStreamWriter& w)
         {
             // These are the two low bytes of an id in little-endian order. The message must name
             // the command even though the upper bytes are absent.
             const uint8_t tail[2] = {kRenderCommandSetMultipleRenderTargets, 0};
             w.AddBytes(tail, 2);
         },
         expected(kRenderCommandSetMultipleRenderTargets)},
    };
    for (const Case& test : cases)
    {
        CommandStreamWriter writer;
        writer.Add(GlobalFloatRecord(4, 1.0f));
        test.write(writer);
        // Clearing the globals makes the 1.0 checked below come from this stream's first record.
        // The logged-once set is cleared as well, because the two draw cases expect the same
        // message.
        m_Globals.Clear(false);
        ClearLoggedOnceMessages();
        Run(*Buffer(writer, "Cut"));
        EXPECT_EQ(GlobalFloat(4), 1.0f) << test.what;
        EXPECT_THAT(m_Log.TakeMessages(), ElementsAre(test.message)) << test.what;
    }
    EXPECT_TRUE(m_Device.draws.empty());
}

TEST_F(CommandBufferExecution, MultipleTargetsBeyondEightAreRefused)
{
    RenderTexture* color = MakeTarget();
    // The record has room for eight targets however large the claimed count is, so the loop fills
    // the arrays by their size and not by count. A name id of -1 stands for no temporary, which
    // leaves the texture id to decide.
    auto record = [&](int32_t count)
    {
        SetMultipleRenderTargetsRecord targets{};
        targets.id = kRenderCommandSetMultipleRenderTargets;
        targets.colorCount = count;
        for (int i = 0; i < kMaxCommandColorTargets; ++i)
        {
            targets.textureIDs[i] = color->GetInstanceID();
            targets.nameIDs[i] = -1;
        }
        targets.depth = TextureTarget(color->GetInstanceID());
        targets.cubeFace = -1;
        return targets;
    };
    // The first count past the limit and the largest one that fits must both be turned down before
    // any target is set.
    for (int32_t count : {9, 0x7FFFFFFF})
    {
        CommandStreamWriter writer;
        writer.Add(record(count));
        ClearLoggedOnceMessages();
        m_Device.calls.clear();
        Run(*Buffer(writer, "MRT"));
        // Nothing was set, so nothing has to be restored either, and the device sees no target
        // call at all.
        EXPECT_EQ(m_Device.CountCalls("SetRenderTargets"), 0) << count;
        EXPECT_THAT(m_Log.TakeMessages(),
                    ElementsAre("RenderingCommandBuffer: SetRenderTarget with " + std::to_string(count) +
                                " color buffers in MRT (at most 8)"));
    }

    // Two targets are set, then the saved ones come back.
    CommandStreamWriter writer;
    writer.Add(record(2));
    std::vector<int> countsSeen;
    // The count is taken inside the run, since afterwards the single original target is active
    // again.
    PendingCallback() = [&](int32_t) { countsSeen.push_back(m_Device.GetActiveRenderTargetCount()); };
    writer.Add(InvokeDeviceCallbackRecord{kRenderCommandInvokeDeviceCallback,
                                          RegisterRenderingDeviceCallback(&RunPendingCallback), 0});
    Run(*Buffer(writer, "MRT"));
    EXPECT_THAT(countsSeen, ElementsAre(2));
    EXPECT_EQ(RenderTexture::GetActive(0), m_Original);
    EXPECT_EQ(m_Device.GetActiveRenderTargetCount(), 1);
}

TEST_F(CommandBufferExecution, DeviceCallbacksAreNamedByTheirIndexNeverByAnAddress)
{
    std::vector<int32_t> events;
    PendingCallback() = [&](int32_t eventID) { events.push_back(eventID); };
    const int32_t index = RegisterRenderingDeviceCallback(&RunPendingCallback);
    ASSERT_GE(index, 0);
    // The low 32 bits of the function's address are used as an index. Such a number must be looked
    // up like any other and found missing, not turned back into a pointer.
    const auto address = static_cast<int32_t>(reinterpret_cast<uintptr_t>(&RunPendingCallback));
    CommandStreamWriter writer;
    writer.Add(InvokeDeviceCallbackRecord{kRenderCommandInvokeDeviceCallback, index, 41});
    writer.Add(InvokeDeviceCallbackRecord{kRenderCommandInvokeDeviceCallback, address, 42});
    writer.Add(InvokeDeviceCallbackRecord{kRenderCommandInvokeDeviceCallback, -1, 43});
    Run(*Buffer(writer, "Plugin"));
    // An unknown index skips just its own record: the message for -1 shows that the run went on
    // past the address.
    EXPECT_THAT(events, ElementsAre(41));
    EXPECT_THAT(m_Log.TakeMessages(),
                ElementsAre("RenderingCommandBuffer: unknown device callback " + std::to_string(address) +
                                " in Plugin",
                            "RenderingCommandBuffer: unknown device callback -1 in Plugin"));
    UnregisterRenderingDeviceCallback(index);
}

TEST_F(CommandBufferExecution, DrawMeshDrawsOncePerPassWithItsBlockAndRestoresTheMatrices)
{
    // Pass -1 draws all three passes, so two runs give 6 draws. Pass 5 lies outside 0 to 2 and
    // adds a message but no draw.
    Material* material = MakeMaterial(3);
    Mesh* mesh = MakeTriangle();
    // The matrix scales by 2 and moves by 5, 6, 7, so it differs from the identity that the draw
    // records carry, and a missing restore would show.
    const float world[16] = {2, 0, 0, 0, 0, 2, 0, 0, 0, 0, 2, 0, 5, 6, 7, 1};
    m_Device.SetWorldMatrix(world);
    CommandStreamWriter writer;
    writer.Add(DrawMesh(mesh->GetInstanceID(), material->GetInstanceID(), -1, 0));
    writer.Add(DrawMesh(mesh->GetInstanceID(), material->GetInstanceID(), 5, 0));
    RenderingCommandBuffer* buffer = Buffer(writer);
    Run(*buffer);
    Run(*buffer);
    EXPECT_EQ(m_Device.draws.size(), 6u);
    EXPECT_EQ(m_Device.CountCalls("SetShaderPropertiesCopied"), 6);
    EXPECT_EQ(memcmp(m_Device.GetWorldMatrix(), world, sizeof(world)), 0);
    // Reported once however often the buffer runs.
    EXPECT_THAT(m_Log.TakeMessages(),
                ElementsAre("RenderingCommandBuffer: invalid pass index 5 in DrawMesh"));
}

TEST_F(CommandBufferExecution, BuffersThatSetNoTargetLeaveTheTargetsAlone)
{
    // The flag starts as false so that a run which switched it on would be noticed, first with an
    // empty buffer and then with one that sets only a global value.
    m_Context.stencilStateEnabled = false;
    Run(*Buffer(CommandStreamWriter{}));
    CommandStreamWriter writer;
    writer.Add(GlobalFloatRecord(9, 3.0f));
    Run(*Buffer(writer));
    EXPECT_EQ(GlobalFloat(9), 3.0f);
    EXPECT_FALSE(m_Context.stencilStateEnabled);
    EXPECT_EQ(m_Device.CountCalls("SetRenderTargets"), 0);
}

TEST_F(CommandBufferExecution, TemporariesAreFoundByNameFirstToLast)
{
    FastPropertyName name("_Ping");
    FastPropertyName missing("_NeverAcquired");
    const AcquireTemporaryTextureRecord acquire{
        kRenderCommandAcquireTemporaryTexture, name.index, 16, 16, 0, 0, 1, 0, 1};
    std::vector<RenderTexture*> seen;
    PendingCallback() = [&](int32_t) { seen.push_back(RenderTexture::GetActive(0)); };
    const int32_t callback = RegisterRenderingDeviceCallback(&RunPendingCallback);
    CommandStreamWriter writer;
    // Two textures are acquired under one name and a single release gives one of them up. The
    // target set next must be the texture that is still held.
    writer.Add(acquire);
    writer.Add(acquire);
    writer.Add(ReleaseTemporaryTextureRecord{kRenderCommandReleaseTemporaryTexture, name.index});
    writer.Add(SetRenderTargetRecord{kRenderCommandSetRenderTarget, TemporaryTarget(name.index), 0, -1});
    writer.Add(InvokeDeviceCallbackRecord{kRenderCommandInvokeDeviceCallback, callback, 0});
    // A name that was not acquired is reported and leaves the target as it is, which is why the
    // second callback sees the same texture as the first.
    writer.Add(SetRenderTargetRecord{kRenderCommandSetRenderTarget, TemporaryTarget(missing.index), 0, -1});
    writer.Add(InvokeDeviceCallbackRecord{kRenderCommandInvokeDeviceCallback, callback, 0});
    RenderingCommandBuffer* buffer = Buffer(writer, "Ping");
    Run(*buffer);
    ASSERT_EQ(buffer->GetTemporaries().size(), 1u);
    RenderTexture* second = buffer->GetTemporaries()[0].Texture();
    EXPECT_THAT(seen, ElementsAre(second, second));
    // The released texture is free in the pool again, while the other one still belongs to the
    // buffer.
    EXPECT_EQ(GetTemporaryRenderTexturePool()->GetFreeCount(), 1u);
    EXPECT_THAT(m_Log.TakeMessages(),
                ElementsAre("CommandBuffer: temporary render texture _NeverAcquired not found "
                            "while executing Ping (SetRenderTarget)"));
    UnregisterRenderingDeviceCallback(callback);
}

// The pool's clean-up at shutdown destroys the textures it handed out, held
// by a buffer or not; the buffer must neither draw into one nor give one back.
TEST_F(CommandBufferExecution, ATemporaryDestroyedWhileHeldIsNeitherFoundNorGivenBack)
{
    FastPropertyName held("_Held");
    std::vector<RenderTexture*> seen;
    // The event id selects the action: 1 empties the pool in the middle of the run, and 2 notes
    // which target is active afterwards.
    PendingCallback() = [&](int32_t eventID)
    {
        if (eventID == 1)
            GetTemporaryRenderTexturePool()->Cleanup();
        else
            seen.push_back(RenderTexture::GetActive(0));
    };
    const int32_t callback = RegisterRenderingDeviceCallback(&RunPendingCallback);
    CommandStreamWriter writer;
    writer.Add(AcquireTemporaryTextureRecord{kRenderCommandAcquireTemporaryTexture, held.index, 16, 16, 0, 0, 1,
                                             0, 1});
    writer.Add(InvokeDeviceCallbackRecord{kRenderCommandInvokeDeviceCallback, callback, 1});
    writer.Add(SetRenderTargetRecord{kRenderCommandSetRenderTarget, TemporaryTarget(held.index), 0, -1});
    writer.Add(InvokeDeviceCallbackRecord{kRenderCommandInvokeDeviceCallback, callback, 2});
    // The buffer is made directly and not through Buffer, because this test releases it itself and
    // the fixture would release it a second time.
    RenderingCommandBuffer* buffer = writer.MakeBuffer("Held");
    Run(*buffer);
    // The destroyed texture counts as not found, so the target set before the run stays active.
    EXPECT_THAT(seen, ElementsAre(m_Original));
    EXPECT_THAT(m_Log.TakeMessages(), ElementsAre("CommandBuffer: temporary render texture _Held not found "
                                                  "while executing Held (SetRenderTarget)"));
    // Destroying the buffer gives back what is still there: nothing.
    buffer->Release();
    EXPECT_THAT(m_Log.TakeMessages(), IsEmpty());
    UnregisterRenderingDeviceCallback(callback);
}

TEST_F(CommandBufferExecution, ShadowmapSamplingHoldsForTheRestOfTheBufferOnly)
{
    // The format must be supported before MakeTarget is called, as that expects the creation to
    // succeed.
    GetGraphicsCaps().hasNativeShadowMap = true;
    GetGraphicsCaps().supportsRenderTextureFormat[kRTFormatShadowMap] = true;
    RenderTexture* shadowMap = MakeTarget(kRTFormatShadowMap);
    shadowMap->SetFilterMode(1);
    std::vector<int> filters;
    PendingCallback() = [&](int32_t) { filters.push_back(shadowMap->GetSettings().m_FilterMode); };
    const int32_t callback = RegisterRenderingDeviceCallback(&RunPendingCallback);
    const SetShadowmapSamplingRecord raw{kRenderCommandSetShadowmapSampling,
                                         TextureTarget(shadowMap->GetInstanceID()), 1};
    CommandStreamWriter writer;
    writer.Add(raw);
    // The repeated record must not save the filter that the first one has already changed to 0;
    // otherwise the run would restore 0 instead of 1.
    writer.Add(raw);
    writer.Add(InvokeDeviceCallbackRecord{kRenderCommandInvokeDeviceCallback, callback, 0});
    Run(*Buffer(writer));
    // Inside the run the filter reads 0; the checks that follow expect the filter of 1 and
    // sampling mode 0 again.
    EXPECT_THAT(filters, ElementsAre(0));
    EXPECT_EQ(shadowMap->GetSettings().m_FilterMode, 1);
    EXPECT_EQ(shadowMap->GetShadowSamplingMode(), 0);
    UnregisterRenderingDeviceCallback(callback);
}

// A buffer that switches several shadow maps to raw reads leaves none of them
// so: each keeps the raw reads for the rest of the buffer, then gets its
// sampling and its filter back.
TEST_F(CommandBufferExecution, EveryShadowMapABufferSwitchesGetsItsSamplingBack)
{
    GetGraphicsCaps().hasNativeShadowMap = true;
    GetGraphicsCaps().supportsRenderTextureFormat[kRTFormatShadowMap] = true;
    RenderTexture* first = MakeTarget(kRTFormatShadowMap);
    RenderTexture* second = MakeTarget(kRTFormatShadowMap);
    // Different filters reveal a restore that mixes up the two maps.
    first->SetFilterMode(1);
    second->SetFilterMode(2);
    std::vector<std::pair<int, int>> during;
    PendingCallback() = [&](int32_t)
    { during.emplace_back(first->GetShadowSamplingMode(), second->GetShadowSamplingMode()); };
    const int32_t callback = RegisterRenderingDeviceCallback(&RunPendingCallback);
    CommandStreamWriter writer;
    // The first map comes up again after the second, so comparing only with the map switched last
    // would miss the repeat and save its changed state.
    for (RenderTexture* map : {first, second, first})
        writer.Add(SetShadowmapSamplingRecord{kRenderCommandSetShadowmapSampling,
                                              TextureTarget(map->GetInstanceID()), 1});
    writer.Add(InvokeDeviceCallbackRecord{kRenderCommandInvokeDeviceCallback, callback, 0});
    Run(*Buffer(writer));
    EXPECT_THAT(during, ElementsAre(std::make_pair(1, 1)));
    EXPECT_EQ(first->GetShadowSamplingMode(), 0);
    EXPECT_EQ(first->GetSettings().m_FilterMode, 1);
    EXPECT_EQ(second->GetShadowSamplingMode(), 0);
    EXPECT_EQ(second->GetSettings().m_FilterMode, 2);
    UnregisterRenderingDeviceCallback(callback);
}

TEST_F(CommandBufferExecution, BuiltinTargetsComeBeforeNamesAndNamesBeforeTextureIDs)
{
    CreateRenderManager();
    Camera* camera = Make<Camera>();
    RenderTexture* cameraTarget = MakeTarget();
    RenderTexture* other = MakeTarget();
    camera->SetTargetTexture(cameraTarget->GetInstanceID());
    GetRenderManager().SetCurrentCamera(camera);
    struct Case
    {
        RenderTargetRef target;
        RenderTexture* active;
    };
    // The camera target wins although the row also holds name 7 and a texture id. Type 15 behaves
    // like no built-in target and falls through to the texture id, and an id of 0 without a name
    // selects the back buffer, seen as null. Type 5 is reported and leaves the current target in
    // place. The last two rows expect the original target, so they also depend on the earlier runs
    // having restored it.
    const Case cases[] = {
        {{other->GetInstanceID(), kBuiltinTargetCameraTarget, 7}, cameraTarget},
        {{other->GetInstanceID(), kBuiltinTargetNone, -1}, other},
        {{0, kBuiltinTargetNone, -1}, nullptr},
        {{other->GetInstanceID(), 15, -1}, other},
        {{other->GetInstanceID(), kBuiltinTargetCurrentActive, -1}, m_Original},
        {{other->GetInstanceID(), 5, -1}, m_Original},
    };
    for (const Case& test : cases)
    {
        std::vector<RenderTexture*> seen;
        PendingCallback() = [&](int32_t) { seen.push_back(RenderTexture::GetActive(0)); };
        CommandStreamWriter writer;
        writer.Add(SetRenderTargetRecord{kRenderCommandSetRenderTarget, test.target, 0, -1});
        writer.Add(InvokeDeviceCallbackRecord{kRenderCommandInvokeDeviceCallback,
                                              RegisterRenderingDeviceCallback(&RunPendingCallback), 0});
        Run(*Buffer(writer, "Targets"));
        EXPECT_THAT(seen, ElementsAre(test.active)) << test.target.builtinType;
    }
    EXPECT_THAT(m_Log.TakeMessages(),
                ElementsAre("CommandBuffer: built-in render texture type 5 not found while "
                            "executing Targets (SetRenderTarget)"));
    GetRenderManager().SetCurrentCamera(nullptr);
    DestroyRenderManager();
}

TEST_F(CommandBufferExecution, ATargetACallbackDestroysComesBackAsTheBackBuffer)
{
    RenderTexture* shadowMap = nullptr;
    GetGraphicsCaps().hasNativeShadowMap = true;
    GetGraphicsCaps().supportsRenderTextureFormat[kRTFormatShadowMap] = true;
    shadowMap = MakeTarget(kRTFormatShadowMap);
    // Both objects that the run has to put back at its end vanish here: the target saved at the
    // start and the shadow map whose sampling was switched. The end of the run must notice this
    // and not use the old pointers.
    PendingCallback() = [&](int32_t)
    {
        DeleteObjectUnderLock(m_Original);
        DeleteObjectUnderLock(shadowMap);
    };
    CommandStreamWriter writer;
    // Another target is set first, so the original is no longer active when it is destroyed and
    // matters only as the saved one.
    writer.Add(SetRenderTargetRecord{kRenderCommandSetRenderTarget,
                                     TextureTarget(MakeTarget()->GetInstanceID()), 0, -1});
    writer.Add(SetShadowmapSamplingRecord{kRenderCommandSetShadowmapSampling,
                                          TextureTarget(shadowMap->GetInstanceID()), 1});
    writer.Add(InvokeDeviceCallbackRecord{kRenderCommandInvokeDeviceCallback,
                                          RegisterRenderingDeviceCallback(&RunPendingCallback), 0});
    Run(*Buffer(writer));
    // A null active texture means the back buffer, and the device's own colour surface must agree
    // with that.
    EXPECT_EQ(RenderTexture::GetActive(0), nullptr);
    EXPECT_EQ(m_Device.GetActiveRenderColorSurface(0), m_Device.GetBackBufferColorSurface());
}

TEST_F(CommandBufferExecution, ACallbackMayGrowTheRunningBufferButNotRunItAgain)
{
    CommandStreamWriter writer;
    const int32_t callback = RegisterRenderingDeviceCallback(&RunPendingCallback);
    writer.Add(InvokeDeviceCallbackRecord{kRenderCommandInvokeDeviceCallback, callback, 0});
    RenderingCommandBuffer* buffer = Buffer(writer, "Grow");
    bool grown = false;
    PendingCallback() = [&](int32_t)
    {
        // Should the inner run go ahead after all, this return keeps the callback from calling
        // itself without end.
        if (grown)
            return;
        grown = true;
        // Enough records to move the stream's storage while it runs.
        for (int i = 0; i < 64; ++i)
        {
            const SetGlobalFloatRecord value = GlobalFloatRecord(100 + i, 1.0f);
            buffer->AppendBytes(&value, sizeof(value));
        }
        Run(*buffer);
    };
    Run(*buffer);
    // The last appended record has id 100 + 63 = 163, so its value shows that the outer run
    // carried on through the records added while it was running.
    EXPECT_EQ(GlobalFloat(163), 1.0f);
    EXPECT_THAT(
        m_Log.TakeMessages(),
        ElementsAre("RenderingCommandBuffer Grow is already executing; it does not run inside itself"));
    UnregisterRenderingDeviceCallback(callback);
}
} // namespace
