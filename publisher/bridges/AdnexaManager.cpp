#include "publisher/bridges/AdnexaManager.h"

#include "platform/foundation/DeviceProfile.h"
#include "platform/foundation/EngineHooks.h"
#include "publisher/AdnexaSDK/Adnexa.h"
#include "publisher/AdnexaSDK/Internal/MPAdConversionTracker.h"
#include "publisher/AdnexaSDK/MPAdLibrary.h"

#include <algorithm>
#include <cctype>

namespace publisher
{
namespace
{
constexpr double kLocationDistanceFilterMeters = 100.0;

std::string UpperCased(std::string text)
{
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return text;
}
} // namespace

void PostAdMessage(const std::string& method, const std::string& payload)
{
    foundation::SendEngineMessage(kAdMessageReceiver, method, payload);
}

AdnexaManager& AdnexaManager::sharedManager()
{
    // Never destroyed: the ad library's views and controllers hold it as
    // their delegate up to the end of the process.
    static std::shared_ptr<AdnexaManager>* shared = []
    {
        adnexa::MPStartAdLibrary();
        return new std::shared_ptr<AdnexaManager>(new AdnexaManager());
    }();
    return **shared;
}

void AdnexaManager::setGuestAge(int age)
{
    adnexa::Adnexa::sharedInstance().setGuestAge(age);
}

void AdnexaManager::setGuestPreferredLanguage(const std::string& languageCode)
{
    adnexa::Adnexa::sharedInstance().setGuestPreferredLanguage(languageCode);
}

void AdnexaManager::setGuestIsPayer(bool payer)
{
    adnexa::Adnexa::sharedInstance().setGuestIsPayer(payer);
}

std::string AdnexaManager::getAutomaticSegmentationKeywords()
{
    return adnexa::Adnexa::sharedInstance().getAutomaticSegmentationKeywords();
}

std::string AdnexaManager::getAdnexaSDKVersion()
{
    return adnexa::Adnexa::sorvelVersion();
}

std::string AdnexaManager::getSuperAwesomeSDKVersion()
{
    return adnexa::Adnexa::superAwesomeSDKVersion();
}

std::string AdnexaManager::getOrvexAdsSDKVersion()
{
    return adnexa::Adnexa::orvexAdsSDKVersion();
}

std::string AdnexaManager::getAdnexaDirectSDKVersion()
{
    return adnexa::Adnexa::version();
}

std::string AdnexaManager::ravixSDKVersion()
{
    return adnexa::Adnexa::ravixSDKVersion();
}

std::string AdnexaManager::getIDFA()
{
    const foundation::DeviceProfile profile = foundation::GetDeviceProfile();
    return profile.advertisingService ? UpperCased(profile.advertisingIdentifier) : std::string();
}

std::string AdnexaManager::getDeviceType()
{
    const foundation::DeviceProfile profile = foundation::GetDeviceProfile();
    if (profile.idiom == foundation::DeviceIdiom::Pad)
        return "iPad";
    return profile.model.rfind("iPod", 0) == 0 ? "iPod touch" : "iPhone";
}

bool AdnexaManager::isTablet()
{
    return adnexa::Adnexa::sharedInstance().isTablet();
}

std::string AdnexaManager::getLanguageCode()
{
    const std::vector<std::string> languages = foundation::GetDeviceProfile().languages;
    if (languages.empty())
        return {};
    const std::string& first = languages.front();
    return first.substr(0, first.find_first_of("-_"));
}

void AdnexaManager::enableLocationSupport(bool enable)
{
    if (enable == m_LocationEnabled)
        return;
    m_LocationEnabled = enable;
    if (enable)
    {
        m_LocationManager = foundation::CoreLocationManager::Make();
        m_LocationManager->SetDelegate(weak_from_this());
        m_LocationManager->distanceFilter = kLocationDistanceFilterMeters;
        if (foundation::CoreLocationManager::LocationServicesEnabled())
            return m_LocationManager->StartUpdatingLocation();
        m_LocationEnabled = false;
    }
    if (m_LocationManager)
    {
        m_LocationManager->StopUpdatingLocation();
        m_LocationManager->SetDelegate({});
    }
    m_LocationManager = nullptr;
}

void AdnexaManager::DidUpdateLocations(foundation::CoreLocationManager&,
                                       const std::vector<foundation::Location>& locations)
{
    if (locations.empty())
        return;
    const foundation::Location& location = locations.back();
    {
        std::lock_guard<std::recursive_mutex> lock(m_BannerLock);
        for (const BannerRecord& record : m_AdViews)
            record.adView->setLocation(location);
    }
    m_LastKnownLocation = location;
}

void AdnexaManager::reportApplicationOpen(const std::string& applicationId)
{
    adnexa::MPAdConversionTracker::sharedConversionTracker().reportApplicationOpenForApplicationID(applicationId);
}

std::shared_ptr<foundation::ViewController> AdnexaManager::viewControllerForPresentingModalView()
{
    return foundation::GetRootViewController();
}

void AdnexaManager::beginModal()
{
    ++m_ModalPauses;
    foundation::BeginModalPause();
}

void AdnexaManager::endModal()
{
    if (m_ModalPauses == 0)
        return;
    --m_ModalPauses;
    foundation::EndModalPause();
}
} // namespace publisher
