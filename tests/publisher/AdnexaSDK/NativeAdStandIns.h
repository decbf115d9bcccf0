#pragma once
// Stand-ins for native ad tests: an adapter that holds what it is given and
// counts what it is asked, a custom event that answers as scripted and can be
// made to report again later, and a renderer that makes plain views.

#include "publisher/AdnexaSDK/Internal/MPClassRegistry.h"
#include "publisher/AdnexaSDK/Internal/MPNativeAdError.h"
#include "publisher/AdnexaSDK/MPNativeAd.h"
#include "publisher/AdnexaSDK/MPNativeAdRenderer.h"
#include "publisher/AdnexaSDK/MPNativeCustomEvent.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

class StandInNativeAdapter : public adnexa::MPNativeAdAdapter
{
public:
    explicit StandInNativeAdapter(foundation::Dictionary properties = {})
        : m_Properties(std::move(properties))
    {
    }
    const foundation::Dictionary& properties() const override { return m_Properties; }
    std::optional<std::string> defaultActionURL() const override { return destination; }
    std::string className() const override { return "StandInNativeAdapter"; }
    bool displayContentForURLRootViewController(const std::optional<std::string>& url,
                                                const std::shared_ptr<foundation::ViewController>&) override
    {
        opened.push_back(url.value_or("(null)"));
        return true;
    }
    bool willAttachToView(const std::shared_ptr<foundation::View>& view) override
    {
        attachedTo.push_back(view.get());
        return true;
    }
    bool setAdConfiguration(std::shared_ptr<const adnexa::MPAdConfiguration> given) override
    {
        configuration = std::move(given);
        return true;
    }

    std::optional<std::string> destination;
    std::vector<std::string> opened;
    std::vector<foundation::View*> attachedTo;
    std::shared_ptr<const adnexa::MPAdConfiguration> configuration;

private:
    foundation::Dictionary m_Properties;
};

// What a stand-in native custom event answers when asked.
enum class NativeStandInLoad
{
    Loads,
    Fails,
    StaysSilent,
};

class StandInNativeCustomEvent : public adnexa::MPNativeCustomEvent
{
public:
    explicit StandInNativeCustomEvent(NativeStandInLoad load, bool withClickTracker = true)
        : m_Load(load), m_WithClickTracker(withClickTracker)
    {
    }
    void requestAdWithCustomEventInfo(const foundation::Dictionary& info) override
    {
        receivedInfo = info;
        if (m_Load == NativeStandInLoad::Loads)
            Load();
        else if (m_Load == NativeStandInLoad::Fails)
            Fail();
    }
    // A report of its own, as a late download would make one.
    void Load()
    {
        const auto adapter =
            std::make_shared<StandInNativeAdapter>(foundation::Dictionary{{"title", "Orbit Run"}});
        const auto ad = adnexa::MPNativeAd::initWithAdAdapter(adapter);
        ad->impressionTrackerURLs.insert("http://127.0.0.1:1/imp");
        if (m_WithClickTracker)
            ad->clickTrackerURLs.insert("http://127.0.0.1:1/click");
        reportDidLoadAd(ad);
    }
    void Fail()
    {
        reportDidFailToLoadAdWithError(adnexa::MPNativeAdError(adnexa::MPNativeAdErrorImageDownload));
    }

    std::optional<foundation::Dictionary> receivedInfo;

private:
    NativeStandInLoad m_Load;
    bool m_WithClickTracker;
};

// Registers the stand-in under the name the "json" ad type maps to while it
// lives; every event made is kept.
class StandInNativeCustomEvents
{
public:
    static constexpr const char* kClassName = "MPAdnexaNativeCustomEvent";
    StandInNativeCustomEvents()
    {
        adnexa::MPClassRegistry::shared().registerClass(
            kClassName,
            [this]
            {
                const NativeStandInLoad next =
                    made.size() < loads.size() ? loads[made.size()] : NativeStandInLoad::Loads;
                made.push_back(std::make_shared<StandInNativeCustomEvent>(next, withClickTracker));
                return made.back();
            });
    }
    ~StandInNativeCustomEvents() { adnexa::MPClassRegistry::shared().unregisterClass(kClassName); }

    // What the first, second, ... event made does; later ones load.
    std::vector<NativeStandInLoad> loads;
    bool withClickTracker = true;
    std::vector<std::shared_ptr<StandInNativeCustomEvent>> made;
};

// Renders a plain view of the container's size.
class PlainViewRenderer : public adnexa::MPNativeAdRenderer
{
public:
    std::shared_ptr<foundation::View>
    retrieveViewWithAdapterError(const std::shared_ptr<adnexa::MPNativeAdAdapter>& adapter,
                                 adnexa::ErrorValue* error) override
    {
        if (!adapter)
        {
            if (error)
                *error = adnexa::MPNativeAdError(adnexa::MPNativeAdErrorNoAdapter);
            return nullptr;
        }
        return std::make_shared<foundation::View>();
    }

    static adnexa::MPNativeAdRendererConfiguration Configuration(std::vector<std::string> supported)
    {
        return {std::make_shared<adnexa::MPNativeAdRendererSettings>(),
                {[](const std::shared_ptr<adnexa::MPNativeAdRendererSettings>&)
                 { return std::make_shared<PlainViewRenderer>(); }},
                std::move(supported)};
    }
};
