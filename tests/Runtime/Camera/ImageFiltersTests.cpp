/*
 * Runs chains of image filters on a test device and checks which textures each call reads and
 * writes and when temporaries return to the pool. The fixture provides a current camera of 64 x
 * 32, a temporary texture pool and an empty chain. A test adds numbered filters, calls Prepare to
 * take the frame's targets, then DoRender to run a stage. The callbacks append to the global
 * g_Calls, and some also change or destroy the chain in the middle of the stage. The pool's in-use
 * count afterwards shows whether a texture was kept. The last test checks the rectangle of a
 * screen grab.
 */
#include "Runtime/BaseClasses/DestroyObject.h"
#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/Camera/Blit.h"
#include "Runtime/Camera/Camera.h"
#include "Runtime/Camera/ImageFilters.h"
#include "Runtime/Camera/RenderManager.h"
#include "Runtime/Camera/TemporaryRenderTexturePool.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Textures/RenderTexture.h"
#include "tests/Runtime/Camera/CameraShaderFixture.h"
#include "tests/support/HeldBatchDeleteWorker.h"

#include <gmock/gmock.h>

#include <functional>
#include <map>
#include <utility>
#include <vector>

using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace
{
// One filter call as the filter saw it.
struct FilterCall
{
    int filter;
    RenderTexture* source;
    RenderTexture* destination;
    // Held by value, so the record still shows the state during the call after DoRender has reset
    // it.
    ImageFilterCallState state;
    // Temporaries lying free in the pool when the call began, which shows what the chain had given
    // back before this filter ran.
    size_t freeTemporaries;
};

// Global because a filter callback is a plain function pointer and can carry no reference to the
// fixture. SetUp empties both containers, as they outlive each test.
std::vector<FilterCall> g_Calls;
std::map<const Component*, int> g_FilterNumbers;

void RecordCall(Component* component, RenderTexture* source, RenderTexture* destination)
{
    // A component without a number is recorded as 0, because operator[] inserts a zero for a
    // missing key.
    g_Calls.push_back(FilterCall{g_FilterNumbers[component], source, destination, GetImageFilterCallState(),
                                 GetTemporaryRenderTexturePool()->GetFreeCount()});
}

// What a filter does once, after recording its call.
std::function<void()> g_WhileFiltering;
// Lets a test run code from inside a stage. The action is a std::function that can capture locals,
// which the callback itself cannot.
void RecordCallAndAct(Component* component, RenderTexture* source, RenderTexture* destination)
{
    RecordCall(component, source, destination);
    // The exchange empties the global before the action runs, so an action that leads to another
    // filter call cannot start itself again. The callable lives on in the temporary until it
    // returns.
    if (g_WhileFiltering)
        std::exchange(g_WhileFiltering, nullptr)();
}

// The chain a filter changes while it runs, and a second camera's chain it
// renders from inside its call.
ImageFilters* g_Chain = nullptr;
// Both pointers are set by the one test whose filter uses them, and must be set before its
// DoRender.
ImageFilters* g_NestedChain = nullptr;

// Does two things to a running stage: swaps its own entry in the chain, and runs a whole Prepare
// and DoRender of another chain before returning to the outer one.
void ReplaceItselfAndRenderAnotherChain(Component* component, RenderTexture* source,
                                        RenderTexture* destination)
{
    RecordCall(component, source, destination);
    // A filter is removed by its component and callback together. The entry added next has the
    // same component but another callback, so it counts as a different filter.
    g_Chain->RemoveImageFilter(component, &ReplaceItselfAndRenderAnotherChain);
    g_Chain->AddImageFilter(ImageFilter{component, &RecordCall, false, false});
    g_NestedChain->Prepare(false, false, 1);
    g_NestedChain->DoRender(nullptr, false, kImageFilterStageFinal, false, false);
}

// Owns what a chain needs around it: the render manager with a current camera, the texture pool,
// and the chain itself. Tests that need a second chain or a second camera make their own.
class ImageFiltersTest : public CameraShaderTest
{
protected:
    void SetUp() override
    {
        CameraShaderTest::SetUp();
        // The HDR test expects color format 2 for its first target and its temporary, so this
        // format has to be reported as supported.
        GetGraphicsCaps().supportsRenderTextureFormat[2] = true;
        MakeShader("Shader \"Hidden/BlitCopy\" { SubShader { Pass { " + Programs("copy") + "} } }");
        CreateRenderManager();
        CreateTemporaryRenderTexturePool();
        m_CameraObject = Make<GameObject>();
        Camera* camera = Make<Camera>();
        m_CameraObject->AddComponentInternal(camera);
        // The size given here is the one the chain's targets take: the first test expects a first
        // target 64 wide.
        camera->SetTargetTexture(12345);
        camera->SetTargetTextureSize(64, 32);
        GetRenderManager().SetCurrentCamera(camera);
        g_Calls.clear();
        g_FilterNumbers.clear();
    }
    void TearDown() override
    {
        // The chain goes first, while the pool still exists: a test may leave a prepared frame
        // without its final stage, and the chain then still holds two temporaries that its
        // destruction gives back.
        m_Filters.reset();
        GetTemporaryRenderTexturePool()->Cleanup();
        DestroyTemporaryRenderTexturePool();
        DestroyRenderManager();
        CameraShaderTest::TearDown();
    }

    // A filter on the camera's game object, numbered for the records.
    ImageFilter AddFilter(int number, bool transformsToLDR = false, bool opaque = false,
                          ImageFilterCallback callback = &RecordCall)
    {
        return AddFilterTo(*m_CameraObject, *m_Filters, number, transformsToLDR, opaque, callback);
    }
    // Adds a camera component to the owner and registers a filter for it. Filters run in the order
    // of their components on the game object, so calls with rising numbers also give the running
    // order. The filter is returned because removing it later takes the same component and
    // callback.
    ImageFilter AddFilterTo(GameObject& owner, ImageFilters& chain, int number, bool transformsToLDR, bool opaque,
                            ImageFilterCallback callback)
    {
        // Any component would do here; the filter only needs one to be identified and ordered by.
        Camera* component = Make<Camera>();
        owner.AddComponentInternal(component);
        g_FilterNumbers[component] = number;
        const ImageFilter filter{component, callback, transformsToLDR, opaque};
        chain.AddImageFilter(filter);
        return filter;
    }
    // A camera of the fixture camera's size on a game object of its own,
    // made the current one.
    Camera& MakeCurrentCamera()
    {
        GameObject* gameObject = Make<GameObject>();
        Camera* camera = Make<Camera>();
        gameObject->AddComponentInternal(camera);
        camera->SetTargetTexture(12345);
        camera->SetTargetTextureSize(64, 32);
        GetRenderManager().SetCurrentCamera(camera);
        return *camera;
    }
    // The filter numbers in the order of the calls, with nested chains' calls in between where
    // they happened.
    std::vector<int> CalledFilters() const
    {
        std::vector<int> numbers;
        for (const FilterCall& call : g_Calls)
            numbers.push_back(call.filter);
        return numbers;
    }
    // Counts temporaries taken from the pool and not yet given back, including any that a test
    // took itself.
    size_t TemporariesInUse() const { return GetTemporaryRenderTexturePool()->GetInUseCount(); }

    GameObject* m_CameraObject = nullptr;
    // Held by pointer so that a filter can destroy the chain while its stage runs.
    std::unique_ptr<ImageFilters> m_Filters = std::make_unique<ImageFilters>();
};

TEST_F(ImageFiltersTest, FinalFiltersPassTheImageThroughTwoTexturesToTheDestination)
{
    for (int number : {1, 2, 3})
        AddFilter(number);
    m_Filters->Prepare(false, false, 1);
    RenderTexture* first = m_Filters->GetFirstTarget();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->GetDataWidth(), 64);
    EXPECT_EQ(first->GetDepthFormat(), 2) << "the scene draws with depth into the first target";
    EXPECT_EQ(m_Filters->GetTargetTexture(false, 0), first);
    // These are the targets Prepare took. They stay in use until the final stage gives them back.
    EXPECT_EQ(TemporariesInUse(), 2u);

    m_Filters->DoRender(nullptr, false, kImageFilterStageFinal, false, false);
    ASSERT_EQ(g_Calls.size(), 3u);
    // The path of the image is first to a, a back to first, first to the null destination. Filter
    // 2 may overwrite the first target because filter 1 has already read it, so two textures serve
    // a chain of three.
    RenderTexture* a = g_Calls[0].destination;
    ASSERT_NE(a, nullptr);
    EXPECT_NE(a, first);
    EXPECT_STREQ(a->GetName(), "ImageEffects Temp");
    EXPECT_EQ(g_Calls[0].source, first);
    EXPECT_EQ(g_Calls[1].source, a);
    EXPECT_EQ(g_Calls[1].destination, first) << "the stage's source is the spare";
    EXPECT_EQ(g_Calls[2].source, first);
    EXPECT_EQ(g_Calls[2].destination, nullptr);
    for (const FilterCall& call : g_Calls)
    {
        EXPECT_TRUE(call.state.insideFilterCall);
        // The first source is that of the stage, not of the single call: it stays the same for
        // filter 2, whose own source is the temporary.
        EXPECT_EQ(call.state.firstSource, first);
        EXPECT_EQ(call.state.finalDestination, nullptr);
    }
    EXPECT_FALSE(GetImageFilterCallState().insideFilterCall);
    EXPECT_EQ(TemporariesInUse(), 0u) << "the temporary and both targets went back";
    EXPECT_EQ(m_Filters->GetFirstTarget(), nullptr);
    EXPECT_EQ(m_Filters->GetResultTarget(), nullptr) << "the image ended in the back buffer";
}

TEST_F(ImageFiltersTest, AFilterThatMakesTheChainLDRGivesItsHDRSourceBackAtOnce)
{
    AddFilter(1);
    // The true marks filter 2 as the one that turns the image to LDR, so filter 1 still writes
    // color format 2 and filter 2 writes format 0.
    AddFilter(2, true);
    AddFilter(3);
    m_Filters->Prepare(false, true, 1);
    RenderTexture* first = m_Filters->GetFirstTarget();
    ASSERT_EQ(first->GetColorFormat(), 2);
    m_Filters->DoRender(nullptr, false, kImageFilterStageFinal, false, true);
    ASSERT_EQ(g_Calls.size(), 3u);
    RenderTexture* hdr = g_Calls[0].destination;
    RenderTexture* ldr = g_Calls[1].destination;
    EXPECT_EQ(hdr->GetColorFormat(), 2);
    EXPECT_EQ(ldr->GetColorFormat(), 0);
    EXPECT_EQ(g_Calls[1].source, hdr);
    EXPECT_EQ(g_Calls[2].source, ldr);
    // The first target went back when the LDR spare replaced it, the HDR
    // temporary as soon as the LDR filter had read it.
    EXPECT_EQ(g_Calls[1].freeTemporaries, 1u);
    // Here both HDR textures are free, while filter 3 reads the LDR one and writes the null
    // destination.
    EXPECT_EQ(g_Calls[2].freeTemporaries, 2u);
    EXPECT_EQ(TemporariesInUse(), 0u);
}

TEST_F(ImageFiltersTest, FiltersRunInTheirComponentsOrderWhateverTheOrderTheyCameIn)
{
    Camera* early = Make<Camera>();
    Camera* late = Make<Camera>();
    m_CameraObject->AddComponentInternal(early);
    m_CameraObject->AddComponentInternal(late);
    g_FilterNumbers[early] = 1;
    g_FilterNumbers[late] = 2;
    // Added in the wrong order on purpose: late comes before early, yet early has to run first
    // because it joined the game object first.
    m_Filters->AddImageFilter(ImageFilter{late, &RecordCall, false, false});
    m_Filters->AddImageFilter(ImageFilter{early, &RecordCall, false, false});
    // The same component and callback once more, but in the opaque list. The final stage does not
    // run that entry, so filter 2 is called only once.
    m_Filters->AddImageFilter(ImageFilter{late, &RecordCall, false, true});
    m_Filters->Prepare(false, false, 1);
    m_Filters->DoRender(nullptr, false, kImageFilterStageFinal, false, false);
    EXPECT_THAT(CalledFilters(), ElementsAre(1, 2));

    // One removal takes the filter out of both lists, the opaque and the final one.
    m_Filters->RemoveImageFilter(late, &RecordCall);
    EXPECT_TRUE(m_Filters->GetOpaqueFilters().empty());
    ASSERT_EQ(m_Filters->GetFinalFilters().size(), 1u);
    EXPECT_EQ(m_Filters->GetFinalFilters()[0].component, early);
}

TEST_F(ImageFiltersTest, AFilterMayChangeTheChainAndRenderAnotherChainWhileItRuns)
{
    // Lives on the stack of this test, so it outlasts the DoRender that renders it from inside a
    // filter.
    ImageFilters nested;
    g_Chain = m_Filters.get();
    g_NestedChain = &nested;
    Camera* component = Make<Camera>();
    m_CameraObject->AddComponentInternal(component);
    g_FilterNumbers[component] = 1;
    m_Filters->AddImageFilter(ImageFilter{component, &ReplaceItselfAndRenderAnotherChain, false, false});
    AddFilter(2);
    Camera* nestedComponent = Make<Camera>();
    g_FilterNumbers[nestedComponent] = 9;
    nested.AddImageFilter(ImageFilter{nestedComponent, &RecordCall, false, false});

    // Only the outer chain is prepared here; the nested one is prepared by the filter itself,
    // while the outer targets are still in use.
    m_Filters->Prepare(false, false, 1);
    RenderTexture* first = m_Filters->GetFirstTarget();
    m_Filters->DoRender(nullptr, false, kImageFilterStageFinal, false, false);
    // Filter 1 has put a new entry for its own component into the chain by now. Were the stage to
    // walk the live list, that entry could be called too and 1 would appear twice.
    ASSERT_THAT(CalledFilters(), ElementsAre(1, 9, 2)) << "the stage runs the chain it started with";
    // The nested chain had to take a first target of its own, since the outer chain still held
    // this one.
    EXPECT_NE(g_Calls[1].state.firstSource, first);
    EXPECT_EQ(g_Calls[2].state.firstSource, first) << "the outer call state is back after the nested chain";
    EXPECT_TRUE(g_Calls[2].state.insideFilterCall);
    ASSERT_EQ(m_Filters->GetFinalFilters().size(), 2u);
    // The replacement stands in front of filter 2 although it was added last, because its
    // component comes first on the game object.
    EXPECT_EQ(m_Filters->GetFinalFilters()[0].callback, &RecordCall);
    EXPECT_EQ(TemporariesInUse(), 0u);
}

TEST_F(ImageFiltersTest, AnIntermediateCameraWithoutFiltersCopiesItsImageToTheDestination)
{
    RenderTexture* destination = Make<RenderTexture>();
    destination->SetWidth(64);
    destination->SetHeight(32);
    // The true asks for an intermediate target, so there is a first target even though the chain
    // has no filter.
    m_Filters->Prepare(true, false, 1);
    ASSERT_NE(m_Filters->GetFirstTarget(), nullptr);
    m_Filters->DoRender(destination, true, kImageFilterStageFinal, true, false);
    EXPECT_EQ(m_Device.draws.size(), 1u) << "one copy quad";
    EXPECT_EQ(RenderTexture::GetActive(0), destination);
    EXPECT_EQ(m_Filters->GetResultTarget(), destination);
    EXPECT_EQ(TemporariesInUse(), 0u);
}

// The stage's destination is the caller's: the opaque stage that writes it
// directly gives it to nobody, pooled or not.
TEST_F(ImageFiltersTest, TheStageDestinationIsNeverGivenAway)
{
    AddFilter(1, false, true);
    RenderTexture* scripted = Make<RenderTexture>();
    TemporaryRenderTexturePool& pool = *GetTemporaryRenderTexturePool();
    // Taken from the pool by the test, as a caller would. The pool would accept this one back, so
    // a stage that wrongly released its destination would show up in the count and in the log
    // below.
    RenderTexture* pooled = pool.GetTempBuffer(64, 32, 0, 0, 0, kTempReadWriteLinear, 1);
    for (RenderTexture* destination : {scripted, pooled})
    {
        m_Filters->Prepare(false, false, 1);
        m_Filters->DoRender(destination, false, kImageFilterStageAfterOpaque, true, false);
        EXPECT_EQ(g_Calls.back().destination, destination);
        EXPECT_THAT(m_Log.TakeMessages(), IsEmpty());
        // The opaque stage leaves the frame's targets in use; the final stage ends the frame, so
        // the next round starts without them.
        m_Filters->DoRender(nullptr, false, kImageFilterStageFinal, true, false);
    }
    EXPECT_EQ(TemporariesInUse(), 1u) << "only the caller's own temporary is in use";
    // This has to be the first release of the texture, which is why the log must stay empty.
    pool.ReleaseTempBuffer(pooled);
    EXPECT_THAT(m_Log.TakeMessages(), IsEmpty());
}

TEST_F(ImageFiltersTest, AFilterWhoseDestinationCannotBeMadeIsSkipped)
{
    AddFilter(1);
    AddFilter(2);
    m_Filters->Prepare(false, false, 1);
    // Set only after Prepare, so the frame's targets exist and the temporary filter 1 would write
    // is what fails. Filter 2 writes the null destination and needs no new texture, so it still
    // runs.
    m_Device.failSurfacePlatform = true;
    m_Filters->DoRender(nullptr, false, kImageFilterStageFinal, false, false);
    m_Device.failSurfacePlatform = false;
    ASSERT_THAT(CalledFilters(), ElementsAre(2));
    EXPECT_EQ(g_Calls[0].source, g_Calls[0].state.firstSource) << "the chain goes on from the same source";
    EXPECT_EQ(TemporariesInUse(), 0u);
}

TEST_F(ImageFiltersTest, TargetsOfAFrameThatNeverReachedItsFinalStageGoBack)
{
    AddFilter(1);
    m_Filters->Prepare(false, false, 1);
    // The second Prepare gives back the two targets of the first before it takes its own, so the
    // count is 2 and not 4.
    m_Filters->Prepare(false, false, 1);
    EXPECT_EQ(TemporariesInUse(), 2u);
}

TEST_F(ImageFiltersTest, WithoutRenderTexturesNoFilterRuns)
{
    AddFilter(1);
    GetGraphicsCaps().npotRenderTextureSupport = 0;
    m_Filters->Prepare(false, false, 1);
    // Prepared twice to show that the message comes once and not with every frame.
    m_Filters->Prepare(false, false, 1);
    EXPECT_THAT(
        m_Log.TakeMessages(),
        ElementsAre("can't use image filters (npot-RT are not supported or RT are disabled completely)"));
    m_Filters->DoRender(nullptr, false, kImageFilterStageFinal, false, false);
    EXPECT_TRUE(g_Calls.empty());
}

// Filter 1 removes others while the stage runs. A removed filter is skipped even though the stage
// goes by the chain it started with, and each case starts again from the full chain of three.
TEST_F(ImageFiltersTest, AFilterThatRemovesLaterOnesSkipsThemAndTheImageStillReachesTheDestination)
{
    AddFilter(1, false, false, &RecordCallAndAct);
    const ImageFilter second = AddFilter(2);
    const ImageFilter last = AddFilter(3);
    struct Case
    {
        std::vector<ImageFilter> removed;
        std::vector<int> called;
        size_t copies;
    };
    // The filter that writes the screen was taken out: the image the last
    // one called wrote is copied there.
    const Case cases[] = {{{second}, {1, 3}, 0}, {{last}, {1, 2}, 1}, {{second, last}, {1}, 1}};
    for (const Case& c : cases)
    {
        g_Calls.clear();
        m_Device.draws.clear();
        // Set again for each case, because RecordCallAndAct empties it when it runs.
        g_WhileFiltering = [&]
        {
            for (const ImageFilter& removed : c.removed)
                m_Filters->RemoveImageFilter(removed.component, removed.callback);
        };
        m_Filters->Prepare(false, false, 1);
        m_Filters->DoRender(nullptr, false, kImageFilterStageFinal, false, false);
        EXPECT_EQ(CalledFilters(), c.called);
        EXPECT_EQ(m_Device.draws.size(), c.copies);
        EXPECT_EQ(RenderTexture::GetActive(0), nullptr) << "the image ends on the screen";
        EXPECT_EQ(TemporariesInUse(), 0u);
        // Puts the chain back to three filters for the next case; their components' order returns
        // them to their old places.
        for (const ImageFilter& removed : c.removed)
            m_Filters->AddImageFilter(removed);
    }
}

TEST_F(ImageFiltersTest, AFilterThatDestroysItsChainEndsTheStageAndEveryTextureGoesBack)
{
    AddFilter(1);
    AddFilter(2, false, false, &RecordCallAndAct);
    AddFilter(3);
    // The chain is destroyed while its own DoRender is still on the call stack, so after the
    // callback returns the stage may no longer touch any member. Filter 1 has already run, so a
    // temporary is in use as well as the targets.
    g_WhileFiltering = [&] { m_Filters.reset(); };
    m_Filters->Prepare(false, false, 1);
    m_Filters->DoRender(nullptr, false, kImageFilterStageFinal, false, false);
    EXPECT_THAT(CalledFilters(), ElementsAre(1, 2));
    EXPECT_EQ(TemporariesInUse(), 0u);
    EXPECT_FALSE(GetImageFilterCallState().insideFilterCall);
    EXPECT_THAT(m_Log.TakeMessages(), IsEmpty()) << "nothing is given back twice";
}

// Destroying a game object cleans its components up at once and frees them
// later on the batch-delete worker. A camera destroyed by one of its filters
// must end the stage there and have given the frame's targets back before
// the destruction returns: the worker must not hand textures to the pool
// while the main thread uses it.
TEST_F(ImageFiltersTest, ACameraFreedOnTheBatchDeleteWorkerEndsItsStageAndGivesItsTargetsBackAtOnce)
{
    Camera* const fixtureCamera = GetRenderManager().GetCurrentCamera();
    for (const int stage : {kImageFilterStageAfterOpaque, kImageFilterStageFinal})
    {
        const bool opaque = stage == kImageFilterStageAfterOpaque;
        // Declared first in the loop body, so it outlasts the checks: the count of 0 has to come
        // from the destruction itself and not from the later freeing.
        HeldBatchDeleteWorker worker;
        Camera& camera = MakeCurrentCamera();
        GameObject& doomed = camera.GetGameObject();
        // Belongs to the camera and is gone once filter 2 has run, so nothing below DoRender uses
        // it.
        ImageFilters& chain = camera.GetImageFilters();
        AddFilterTo(doomed, chain, 1, false, opaque, &RecordCall);
        AddFilterTo(doomed, chain, 2, false, opaque, &RecordCallAndAct);
        AddFilterTo(doomed, chain, 3, false, opaque, &RecordCall);
        g_Calls.clear();
        g_WhileFiltering = [&] { DestroyObjectWithChecks(&doomed); };
        chain.Prepare(false, false, 1);
        // In the opaque round no final stage follows, so the destruction is the only thing that
        // can give the frame's targets back.
        chain.DoRender(nullptr, false, stage, false, false);
        EXPECT_THAT(CalledFilters(), ElementsAre(1, 2)) << "stage " << stage;
        EXPECT_EQ(TemporariesInUse(), 0u) << "stage " << stage;
        EXPECT_FALSE(GetImageFilterCallState().insideFilterCall);
        // The camera made for this round has been destroyed and must not stay the current one.
        GetRenderManager().SetCurrentCamera(fixtureCamera);
    }
    EXPECT_THAT(m_Log.TakeMessages(), IsEmpty()) << "nothing is given back twice";
}

TEST_F(ImageFiltersTest, GrabbingTheScreenTakesTheCamerasRectangleOrAllOfItsIntermediateTarget)
{
    Camera& camera = *GetRenderManager().GetCurrentCamera();
    // Half of 64 from the middle and the full height give x 32, y 0, width 32, height 32, as the
    // first case expects.
    camera.SetNormalizedViewportRect(Rectf{0.5f, 0.0f, 0.5f, 1.0f}); // of 64 x 32
    RenderTexture* destination = Make<RenderTexture>();
    destination->SetWidth(64);
    destination->SetHeight(32);
    RenderTexture* intermediate = Make<RenderTexture>();
    intermediate->SetWidth(48);
    intermediate->SetHeight(24);
    struct Case
    {
        RenderTexture* current;
        const char* grab;
    };
    // With an intermediate target the viewport rectangle plays no part: all of its 48 x 24 is
    // taken.
    const Case cases[] = {{nullptr, "GrabIntoRenderTexture(32, 0, 32, 32)"},
                          {intermediate, "GrabIntoRenderTexture(0, 0, 48, 24)"}};
    for (const Case& c : cases)
    {
        camera.SetCurrentTargetTexture(c.current);
        // Cleared so that the grab found below belongs to this case.
        m_Device.calls.clear();
        BlitOrGrab(nullptr, destination);
        EXPECT_THAT(m_Device.calls, testing::Contains(c.grab));
    }
    camera.SetCurrentTargetTexture(nullptr);
}
} // namespace
