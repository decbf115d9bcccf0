/*
 * Starts background resource loads by path and type, drives the preload manager from the test
 * thread until each request is done, then checks the asset it holds. A wrong type or an unknown
 * path must still finish, with no asset, while a null type raises at the call itself.
 */
#include "Runtime/Loading/PreloadManager.h"
#include "scriptapi/Material.h"
#include "scriptapi/Resources.h"
#include "scriptapi/Texture.h"
#include "tests/Runtime/AssetBundles/BundleEngineFixture.h"
#include "tests/scriptapi/RaisedScriptException.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

namespace
{
using brisol::Ref;
using OrvexEngine::Resources;

void WaitUntilDone(OrvexEngine::AsyncOperation& request)
{
    // Capped at 5000 turns of at least 1 ms, so a load that never finishes ends in a failed check
    // of the caller's, not in a hang.
    for (int wait = 0; wait < 5000 && !request.get_isDone(); ++wait)
    {
        GetPreloadManager().UpdatePreloading();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

using ResourceRequestTest = BundleEngineTest;

TEST_F(ResourceRequestTest, ABackgroundLoadGivesTheResourceOfItsPathAndType)
{
    // The path is spelled with a backslash here, so the load has to accept that separator too.
    Ref<OrvexEngine::ResourceRequest> material =
        Resources::LoadAsync(brisol::NewStringFromUTF8("Materials\\Default"), brisol::TypeOf<OrvexEngine::Material>());
    ASSERT_TRUE(material);
    WaitUntilDone(*material);
    ASSERT_TRUE(material->get_isDone());
    EXPECT_EQ(material->get_progress(), 1.0f);
    Ref<OrvexEngine::Object> asset = material->get_asset();
    ASSERT_TRUE(asset);
    EXPECT_EQ(asset->GetClass(), brisol::ClassOf<OrvexEngine::Material>());
    // A second read must hand back the same object.
    EXPECT_EQ(material->get_asset().Get(), asset.Get());

    // Of another type, or under no path: done, with no asset.
    for (Ref<OrvexEngine::ResourceRequest> none :
         {Resources::LoadAsync(brisol::NewStringFromUTF8("Materials/Default"), brisol::TypeOf<OrvexEngine::Texture>()),
          Resources::LoadAsync(brisol::NewStringFromUTF8("No/Such/Resource"))})
    {
        WaitUntilDone(*none);
        EXPECT_TRUE(none->get_isDone());
        EXPECT_FALSE(none->get_asset());
    }

    const RaisedScriptException raised =
        CatchRaised([] { Resources::LoadAsync(brisol::NewStringFromUTF8("Materials/Default"), nullptr); });
    EXPECT_EQ(raised.exceptionClass, brisol::NullReferenceException::StaticClass());
}
} // namespace
