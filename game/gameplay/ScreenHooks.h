#pragma once

// The screens the content loaders tell about their work (the status bar,
// the content list, the loading indicator, the promotional panel) live with
// the interface code: they are found by class and called by member name,
// and one the scene lacks, or a member it lacks, is passed over.

#include "platform/brisol/Ref.h"
#include "platform/brisol/Object.h"

namespace Game::ScreenHooks
{
inline constexpr char kUIManagerClass[] = "UIManager";
inline constexpr char kStatusBarClass[] = "StatusBar";
inline constexpr char kContentListClass[] = "ContentListScreen";
inline constexpr char kRefreshCounters[] = "RefreshCounters";
inline constexpr char kRefresh[] = "Refresh";
inline constexpr char kShowLoadingIndicator[] = "ShowLoadingIndicator";
inline constexpr char kShowPromoPanel[] = "ShowPromoPanel";

// True when an enabled component of the class had the member to call; what
// the member raises is logged, not raised.
bool Call(const char* className, const char* member, const brisol::Ref<brisol::Object>* arguments = nullptr,
          int count = 0);
} // namespace Game::ScreenHooks
