#include "toolkit/ToolkitClasses.h"

#include "platform/brisol/ClassLibrary.h"
#include "toolkit/BitmapFontData.h"
#include "toolkit/IgnoreTimeScale.h"
#include "toolkit/SpringPosition.h"
#include "toolkit/UIAtlas.h"
#include "toolkit/UIBitmapFont.h"
#include "toolkit/UICamera.h"
#include "toolkit/UIDrawCall.h"
#include "toolkit/UIEventListener.h"
#include "toolkit/UIFilledSprite.h"
#include "toolkit/UIGeometry.h"
#include "toolkit/UIHintBox.h"
#include "toolkit/UIInput.h"
#include "toolkit/UIPanel.h"
#include "toolkit/UIPanelAlpha.h"
#include "toolkit/UIRoot.h"
#include "toolkit/UISlicedSprite.h"
#include "toolkit/UISprite.h"
#include "toolkit/UITextLabel.h"
#include "toolkit/UITextList.h"
#include "toolkit/UIUpdateManager.h"
#include "toolkit/UIWidget.h"

namespace Toolkit
{

void RegisterToolkitClasses()
{
    brisol::RegisterClasses<UpdateCallback, UpdateEntry, DestroyEntry, UIUpdateManager, UIDrawCall,
                            UIGeometry, UINode, UIWidget, UIPanel, UIAtlasSprite, UIAtlas, UISprite,
                            UIPanelAlpha, UISlicedSprite, UITiledSprite, UIFilledSprite, IgnoreTimeScale,
                            SpringPositionFinishedHandler, SpringPosition, UICameraHighlightEntry,
                            UICamera, UICameraPointerState, UIEventVoidHandler, UIEventBoolHandler,
                            UIEventFloatHandler, UIEventVectorHandler, UIEventObjectHandler,
                            UIEventStringHandler, UIEventListener, UIForwardEvents, UIRoot, UIAnchor>();
    brisol::RegisterClasses<GlyphKerning, BitmapGlyph, BitmapSymbol, BitmapFontData, UIBitmapFont, UITextLabel,
                            UIGameLabel>();
    brisol::RegisterClasses<TextListParagraph, UITextList>();
    brisol::RegisterClasses<UIInputSubmitHandler, UIInputValidatorHandler, UIInput, UIInputSaved, UIInputValidator>();
    brisol::RegisterClasses<UIHintBox>();
}

} // namespace Toolkit
