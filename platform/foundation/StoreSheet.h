#pragma once
// Stands in for the system's in-app store product sheet
// (SKStoreProductViewController): a view controller presented like any other,
// which loads one product of the store and stays up until the player closes it.
//
// Nothing is drawn or fetched here: the sheet records the product it was asked
// to load, answers the load's completion a run-loop turn later, and a caller
// (a test, a replay) closes it with Finish, as the player's "Done" would.
//
// Main thread only.

#include "platform/foundation/ViewTree.h"

#include <functional>
#include <map>
#include <memory>
#include <string>

namespace foundation
{
class StoreSheet;

// The key of the product's store identifier in the load parameters.
extern const char* const kStoreProductParameterItemIdentifier;

class StoreSheetDelegate
{
public:
    virtual ~StoreSheetDelegate() = default;
    virtual void ProductViewControllerDidFinish(StoreSheet& sheet) = 0;
};

class StoreSheet : public ViewController
{
public:
    using Parameters = std::map<std::string, std::string>;
    // Whether the product loaded, and the load error's text when it did not.
    using LoadCompletion = std::function<void(bool loaded, const std::string& error)>;

    std::weak_ptr<StoreSheetDelegate> delegate;

    // The completion may be null. A product with an identifier loads; one
    // without fails.
    void LoadProductWithParameters(Parameters parameters, LoadCompletion completion);
    // What the last load asked for; empty before the first.
    const Parameters& GetLoadedParameters() const { return m_Parameters; }

    // The player closed the sheet: the delegate hears it.
    void Finish();

private:
    Parameters m_Parameters;
};
} // namespace foundation
