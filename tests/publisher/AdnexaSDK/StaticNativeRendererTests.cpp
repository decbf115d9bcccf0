/*
 * Checks how the static native ad renderer turns an adapter's properties into a filled view. The
 * settings name the view class, the renderer makes the view and fills it from the adapter, and the
 * tests read the result off NativeAdCellView, which exposes its labels, image views and recorded
 * layouts. Most of the filling happens inside retrieveViewWithAdapterError; custom assets wait
 * until the renderer hears that its container moves into a superview. A test that uses this second
 * stage must therefore keep its renderer alive past the first.
 */
#include "platform/foundation/GestureRecognizer.h"
#include "platform/foundation/ImageCodec.h"
#include "publisher/AdnexaSDK/MPStaticNativeAdRenderer.h"
#include "tests/publisher/AdnexaSDK/NativeAdCellView.h"
#include "tests/publisher/AdnexaSDK/NativeAdStandIns.h"
#include "tests/support/TemporaryHome.h"

#include <gmock/gmock.h>

#include <fstream>

namespace
{
using adnexa::MPStaticNativeAdRenderer;
using testing::ElementsAre;

// An adapter that can bring its own privacy and media views and counts the taps passed on to it.
class PrivacyViewAdapter : public StandInNativeAdapter
{
public:
    using StandInNativeAdapter::StandInNativeAdapter;
    std::optional<std::shared_ptr<foundation::View>> privacyInformationIconView() override
    {
        // The optional is engaged even while the pointer in it is null. The renderer thus meets an
        // adapter that offers this member but has no view to give, which is a different case from
        // an empty optional.
        return privacyView;
    }
    std::optional<std::shared_ptr<foundation::View>> mainMediaView() override { return mediaView; }
    bool displayContentForDAAIconTap() override
    {
        ++privacyTaps;
        return true;
    }

    std::shared_ptr<foundation::View> privacyView;
    std::shared_ptr<foundation::View> mediaView;
    int privacyTaps = 0;
};

// Makes new settings and a new renderer on each call, so nothing carries over from one rendering
// to the next.
std::shared_ptr<MPStaticNativeAdRenderer> CellRenderer()
{
    auto settings = std::make_shared<adnexa::MPStaticNativeAdRendererSettings>();
    settings->renderingViewClass = adnexa::MPNativeAdRenderingViewClass::of<NativeAdCellView>();
    return MPStaticNativeAdRenderer::initWithRendererSettings(settings);
}

std::shared_ptr<NativeAdCellView> Render(MPStaticNativeAdRenderer& renderer,
                                         const std::shared_ptr<adnexa::MPNativeAdAdapter>& adapter)
{
    // Null when the renderer gives no view and also when it gives one of another class, so the
    // tests check the result before they use it.
    return std::dynamic_pointer_cast<NativeAdCellView>(
        renderer.retrieveViewWithAdapterError(adapter, nullptr));
}

// The names are compared in order. The configuration must also be able to make a renderer of the
// right type from the settings it carries.
TEST(StaticNativeRenderer, ItsConfigurationOffersItForTheLibrarysAdsAndTheTwoMediatedNames)
{
    const auto settings = std::make_shared<adnexa::MPStaticNativeAdRendererSettings>();
    const adnexa::MPNativeAdRendererConfiguration configuration =
        MPStaticNativeAdRenderer::rendererConfigurationWithRendererSettings(settings);
    EXPECT_THAT(
        configuration.supportedCustomEvents,
        ElementsAre("MPAdnexaNativeCustomEvent", "FacebookNativeCustomEvent", "InMobiNativeCustomEvent"));
    EXPECT_EQ(configuration.rendererSettings, settings);
    EXPECT_NE(dynamic_cast<MPStaticNativeAdRenderer*>(
                  configuration.rendererClass.initWithRendererSettings(settings).get()),
              nullptr);
}

TEST(StaticNativeRenderer, WithoutAnAdapterItGivesNoViewAndTheWrongTypeError)
{
    adnexa::ErrorValue error;
    EXPECT_EQ(CellRenderer()->retrieveViewWithAdapterError(nullptr, &error), nullptr);
    // The error is written through the pointer passed in. Callers that don't want it pass null, as
    // Render does.
    EXPECT_EQ(error.code, adnexa::MPNativeAdErrorNoAdapter);
    EXPECT_EQ(error.domain, "com.adnexa.nativeads");
}

TEST(StaticNativeRenderer, TextsFillTheirLabelsAndAMissingOneClearsItsLabel)
{
    const auto renderer = CellRenderer();
    const auto view = Render(*renderer, std::make_shared<StandInNativeAdapter>(foundation::Dictionary{
                                            {"title", "Orbit Run"}, {"text", "Race the rings"}}));
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->title->text, "Orbit Run");
    EXPECT_EQ(view->text->text, "Race the rings");
    // The adapter has no call to action, so the label must be emptied and not left with whatever
    // text the view class gave it.
    EXPECT_EQ(view->callToAction->text, "");
    EXPECT_EQ(view->autoresizingMask, 2 | 16);
}

TEST(StaticNativeRenderer, OnlyANumberFromZeroToFiveIsLaidOutAsTheStarRating)
{
    // Both ends of the range count: 5.0 and 0 are laid out, 5.1 and -0.1 are not. The text 4 would
    // lie in the range but is refused for its type, while real and integer numbers are both taken.
    const std::vector<std::pair<foundation::Value, bool>> cases = {
        {foundation::Number::Real(5.0), true},   {foundation::Number::Real(5.1), false},
        {foundation::Number::Real(-0.1), false}, {foundation::Number::Integer(0), true},
        {foundation::Value("4"), false},
    };
    for (const auto& [rating, laidOut] : cases)
    {
        const auto renderer = CellRenderer();
        const auto view =
            Render(*renderer,
                   std::make_shared<StandInNativeAdapter>(foundation::Dictionary{{"starrating", rating}}));
        ASSERT_NE(view, nullptr);
        EXPECT_EQ(view->ratings.size(), laidOut ? 1u : 0u);
    }
}

TEST(StaticNativeRenderer, WithoutAPrivacyIconOrViewTheIconViewIsHiddenAndTakesNoTouches)
{
    // This adapter has neither an icon path nor a view: its optional holds a null pointer, which
    // has to count as no view.
    const auto view = Render(*CellRenderer(), std::make_shared<PrivacyViewAdapter>());
    ASSERT_NE(view, nullptr);
    EXPECT_TRUE(view->privacyIcon->hidden);
    EXPECT_FALSE(view->privacyIcon->userInteractionEnabled);
}

TEST(StaticNativeRenderer, ThePrivacyIconShowsItsImageAndATapOnItGoesToTheAdapter)
{
    TemporaryFolder folder;
    // Four by four pixels of four bytes each, 64 bytes in all.
    const std::vector<uint8_t> pixels(4 * 4 * 4, 0xff);
    std::vector<uint8_t> png;
    ASSERT_TRUE(foundation::EncodePng(pixels.data(), 4, 4, png));
    const std::string path = folder.Path() + "/MPDAAIcon.png";
    // The stream is a temporary, so it is flushed and closed at the end of this statement, before
    // the renderer reads the file.
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(png.data()), png.size());

    const auto adapter = std::make_shared<PrivacyViewAdapter>(foundation::Dictionary{{"daaicon", path}});
    const auto renderer = CellRenderer();
    const auto view = Render(*renderer, adapter);
    ASSERT_NE(view, nullptr);
    EXPECT_FALSE(view->privacyIcon->hidden);
    EXPECT_TRUE(view->privacyIcon->userInteractionEnabled);
    ASSERT_NE(view->privacyIcon->image, nullptr);
    EXPECT_EQ(view->privacyIcon->image->width, 4);
    ASSERT_EQ(view->privacyIcon->GetGestureRecognizers().size(), 1u);
    // Setting the recognizer's state to ended stands for a finished tap, with no touch events
    // needed. It must reach the adapter exactly once.
    view->privacyIcon->GetGestureRecognizers()[0]->SetState(foundation::kGestureStateEnded);
    EXPECT_EQ(adapter->privacyTaps, 1);
}

TEST(StaticNativeRenderer, TheAdaptersOwnPrivacyAndMediaViewsFillTheirHostViews)
{
    const auto adapter = std::make_shared<PrivacyViewAdapter>();
    adapter->privacyView = std::make_shared<foundation::View>();
    adapter->mediaView = std::make_shared<foundation::View>();
    const auto view = Render(*CellRenderer(), adapter);
    ASSERT_NE(view, nullptr);
    // The views are put inside the privacy icon and the main image and do not replace them. The
    // test gives neither a frame, so the sizes checked here come from the rendering.
    EXPECT_EQ(adapter->privacyView->GetSuperview(), view->privacyIcon.get());
    EXPECT_EQ(adapter->privacyView->GetFrame().width, 20);
    EXPECT_FALSE(view->privacyIcon->hidden);
    EXPECT_EQ(adapter->mediaView->GetSuperview(), view->mainImage.get());
    EXPECT_EQ(adapter->mediaView->GetFrame().height, 150);
}

TEST(StaticNativeRenderer, CustomAssetsAreLaidOutOnlyWhenTheContainerEntersAHierarchy)
{
    const auto renderer = CellRenderer();
    const auto view = Render(
        *renderer, std::make_shared<StandInNativeAdapter>(foundation::Dictionary{{"sponsor", "Orvex"}}));
    ASSERT_NE(view, nullptr);
    EXPECT_TRUE(view->customAssetProperties.empty());
    // A null superview means the container is leaving a hierarchy, so nothing is laid out yet.
    renderer->adViewWillMoveToSuperview(nullptr);
    EXPECT_FALSE(renderer->nativeAdViewInViewHierarchy());
    EXPECT_TRUE(view->customAssetProperties.empty());
    foundation::View superview;
    // The superview serves only as a non-null argument; the rendered view is never added to it.
    // This call is what lays out the custom assets.
    renderer->adViewWillMoveToSuperview(&superview);
    EXPECT_TRUE(renderer->nativeAdViewInViewHierarchy());
    ASSERT_EQ(view->customAssetProperties.size(), 1u);
    // sponsor is not one of the standard asset names, so it arrives among the custom properties,
    // along with a loader for images.
    EXPECT_EQ(view->customAssetProperties[0].count("sponsor"), 1u);
    EXPECT_NE(view->loaders[0], nullptr);
}

// A plain view class offers none of the rendering members: the ad shows
// without its assets.
TEST(StaticNativeRenderer, APlainViewClassGetsAPlainViewAndANibGivesItsFirstView)
{
    auto settings = std::make_shared<adnexa::MPStaticNativeAdRendererSettings>();
    settings->renderingViewClass = adnexa::MPNativeAdRenderingViewClass::of<foundation::View>();
    const auto adapter =
        std::make_shared<StandInNativeAdapter>(foundation::Dictionary{{"title", "Orbit Run"}});
    // The adapter has a title, but a plain view has no label to take it. That must not keep the
    // renderer from returning the view.
    EXPECT_NE(MPStaticNativeAdRenderer::initWithRendererSettings(settings)->retrieveViewWithAdapterError(
                  adapter, nullptr),
              nullptr);

    const auto first = std::make_shared<NativeAdCellView>();
    // The nib takes precedence over making the class itself: its first view is returned and the
    // second ignored. The title is filled in because that view can take it, although the settings
    // still name the plain view class.
    settings->renderingViewClass->nibForAd = [first] {
        return std::vector<std::shared_ptr<foundation::View>>{first, std::make_shared<NativeAdCellView>()};
    };
    EXPECT_EQ(MPStaticNativeAdRenderer::initWithRendererSettings(settings)->retrieveViewWithAdapterError(
                  adapter, nullptr),
              first);
    EXPECT_EQ(first->title->text, "Orbit Run");
}
} // namespace
