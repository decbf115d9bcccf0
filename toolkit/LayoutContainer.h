#pragma once

// The rectangle the anchor and the stretch place an object in: a panel's
// clip area (or the screen centred on the origin when it does not clip), a
// widget's area, or a camera's pixel rectangle, the first of these given.

#include "scriptapi/Camera.h"
#include "scriptapi/Rect.h"
#include "toolkit/UIPanel.h"
#include "toolkit/UIWidget.h"

#include <optional>

namespace Toolkit
{

struct LayoutContainer
{
    OrvexEngine::Rect rect;
    // In screen pixels (a camera's) rather than the parent's local units.
    bool onScreen;
};

// How a widget container measures: by its drawn size, or by its transform's
// scale alone (the stretch's way).
enum class WidgetContainerSize
{
    Drawn,
    Scale,
};

std::optional<LayoutContainer> FindLayoutContainer(const brisol::Ref<UIPanel>& panel,
                                                   const brisol::Ref<UIWidget>& widget,
                                                   const brisol::Ref<OrvexEngine::Camera>& camera,
                                                   WidgetContainerSize widgetSize);

} // namespace Toolkit
