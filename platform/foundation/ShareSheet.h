#pragma once
// Stands in for the system's share sheet (UIActivityViewController and its
// item providers): a view controller presented like any other that offers its
// items to the share services, and goes away once the user has picked one or
// cancelled.
//
// Nothing is shared here: the sheet holds its item providers, and a caller (a
// test, a replay) ends it with Finish and what the user chose. On a tablet the
// sheet shows as a popover anchored to a view (popoverSourceView).
//
// Main thread only.

#include "platform/foundation/ViewTree.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace foundation
{
// The platform's names of some share services.
extern const char* const kActivityTypeMail;
extern const char* const kActivityTypeMessage;
extern const char* const kActivityTypePostToTwitter;

// Gives a share service the item to share when it asks, and a subject for
// services whose posts have one (mail).
class ActivityItemProvider
{
public:
    explicit ActivityItemProvider(std::string placeholderItem) : m_Placeholder(std::move(placeholderItem)) {}
    virtual ~ActivityItemProvider() = default;

    const std::string& PlaceholderItem() const { return m_Placeholder; }
    virtual std::string Item() { return m_Placeholder; }
    virtual std::string SubjectForActivityType(const std::string& /*activityType*/) { return ""; }

private:
    std::string m_Placeholder;
};

class ShareSheet : public ViewController
{
public:
    // The service picked (empty when cancelled) and whether it completed.
    using Completion = std::function<void(const std::string& activityType, bool completed)>;

    explicit ShareSheet(std::vector<std::shared_ptr<ActivityItemProvider>> items) : m_Items(std::move(items)) {}

    const std::vector<std::shared_ptr<ActivityItemProvider>>& GetItems() const { return m_Items; }

    Completion completionHandler;
    // Where the popover points on a tablet; unused on a phone.
    std::weak_ptr<View> popoverSourceView;
    // Only a tablet shows the sheet as a popover.
    static bool HasPopoverPresentation();

    // The user picked `activityType` (empty: cancelled): the sheet dismisses
    // itself, then the completion runs with what was chosen.
    void Finish(const std::string& activityType, bool completed);

private:
    std::vector<std::shared_ptr<ActivityItemProvider>> m_Items;
};
} // namespace foundation
