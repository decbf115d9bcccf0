/*
 * Keeps one text's settings beside a record of those last rendered with, and compares the two to
 * tell whether a render is due. Update goes through the plugin's steps in a single call: queue the
 * text, read the measured sizes, mark the record ready, process the queue, then record the
 * settings. The texture's native ID is the key for all of these plugin calls, so the texture has
 * to exist before the first of them and its pending update is withdrawn before it is destroyed.
 */
#include "scriptlibs/SysFont/SysFontTexture.h"

#include "platform/brisol/New.h"
#include "platform/sdk/sysfont/SysFontTextureManager.h"
#include "scriptapi/Application.h"
#include "scriptlibs/SysFont/SysFontNative.h"

namespace SysFont
{
namespace
{
// Hide and don't save: the text's own texture.
constexpr int32_t kOwnedObjectHideFlags = 54;

// Compares by content, so assigning an equal string keeps the object already held.
void StoreIfDifferent(brisol::Ref<brisol::String>& field, const brisol::Ref<brisol::String>& value)
{
    if (!brisol::StringEquals(field.Get(), value.Get()))
        field = value;
}
} // namespace

BRISOL_REGISTER(SysFontTexture, "BilmPlugins", "SysFont")
void SysFontTexture::Bind(brisol::ClassBuilder<SysFontTexture>& c)
{
    c.Field("m_Text", &SysFontTexture::m_Text);
    c.Field("m_PrimaryFontName", &SysFontTexture::m_PrimaryFontName);
    c.Field("m_SecondaryFontName", &SysFontTexture::m_SecondaryFontName);
    c.Field("m_LastText", &SysFontTexture::m_LastText);
    c.Field("m_LastFontName", &SysFontTexture::m_LastFontName);
    c.Field("m_Texture", &SysFontTexture::m_Texture);
}

void SysFontTexture::ctor()
{
    m_Text = brisol::NewStringFromUTF8("");
    m_PrimaryFontName = brisol::NewStringFromUTF8("");
    m_SecondaryFontName = brisol::NewStringFromUTF8("");
    m_FontSize = 0;
    m_IsBold = false;
    m_IsItalic = false;
    m_Alignment = 0;
    m_IsMultiLine = true;
    m_MaxWidthPixels = 2048;
    m_MaxHeightPixels = 2048;
    m_LastFontSize = 0;
    m_LastIsBold = false;
    m_LastIsItalic = false;
    m_LastAlignment = 0;
    // This flag and the zero limits below differ from the defaults above, which makes NeedsUpdate
    // true for an object whose settings were never touched.
    m_LastIsMultiLine = false;
    m_LastMaxWidthPixels = 0;
    m_LastMaxHeightPixels = 0;
    // The texture size starts at 1 rather than 0 because TextUVs divides by it.
    m_WidthPixels = 1;
    m_HeightPixels = 1;
    m_TextWidthPixels = 0;
    m_TextHeightPixels = 0;
}

void SysFontTexture::set_Text(brisol::Ref<brisol::String> value)
{
    StoreIfDifferent(m_Text, value);
}

void SysFontTexture::set_PrimaryFontName(brisol::Ref<brisol::String> value)
{
    StoreIfDifferent(m_PrimaryFontName, value);
}

void SysFontTexture::set_SecondaryFontName(brisol::Ref<brisol::String> value)
{
    StoreIfDifferent(m_SecondaryFontName, value);
}

bool SysFontTexture::NeedsUpdate()
{
    // The secondary font name is not compared, so changing it causes no render.
    return !brisol::StringEquals(m_Text.Get(), m_LastText.Get()) ||
           !brisol::StringEquals(get_FontName().Get(), m_LastFontName.Get()) ||
           m_FontSize != m_LastFontSize || m_IsBold != m_LastIsBold || m_IsItalic != m_LastIsItalic ||
           m_Alignment != m_LastAlignment || m_IsMultiLine != m_LastIsMultiLine ||
           m_MaxWidthPixels != m_LastMaxWidthPixels || m_MaxHeightPixels != m_LastMaxHeightPixels;
}

void SysFontTexture::Update()
{
    if (!m_Texture)
    {
        m_Texture = brisol::New<OrvexEngine::Texture2D>(1, 1, OrvexEngine::TextureFormat::Alpha8, false);
        m_Texture->set_hideFlags(kOwnedObjectHideFlags);
        m_Texture->set_filterMode(OrvexEngine::FilterMode::Point);
        m_Texture->set_wrapMode(OrvexEngine::TextureWrapMode::Clamp);
    }
    const int32_t textureID = m_Texture->GetNativeTextureID();
    QueueTextureUpdate(m_Text, get_FontName().Get(), m_FontSize, m_IsBold, m_IsItalic, m_Alignment,
                       m_IsMultiLine, m_MaxWidthPixels, m_MaxHeightPixels, textureID);
    // Read before the record is rendered and removed.
    m_TextWidthPixels = GetUpdateValue(textureID, sysfont::kTextWidth);
    // GetUpdateValue raises the native -1 for a missing record to 1, so the sizes stay usable as
    // divisors and as a scale.
    m_TextHeightPixels = GetUpdateValue(textureID, sysfont::kTextHeight);
    m_WidthPixels = GetUpdateValue(textureID, sysfont::kTextureWidth);
    m_HeightPixels = GetUpdateValue(textureID, sysfont::kTextureHeight);
    Native::SetUpdateReady(textureID);
    Native::ProcessQueue();

    // Recorded only after the plugin calls, so if one of them raises, the old record stays and
    // NeedsUpdate still reports the change. Holding the same string object is enough, since the
    // setters replace m_Text instead of editing it.
    m_LastText = m_Text;
    m_LastFontName = get_FontName();
    m_LastFontSize = m_FontSize;
    m_LastIsBold = m_IsBold;
    m_LastIsItalic = m_IsItalic;
    m_LastAlignment = m_Alignment;
    m_LastIsMultiLine = m_IsMultiLine;
    m_LastMaxWidthPixels = m_MaxWidthPixels;
    m_LastMaxHeightPixels = m_MaxHeightPixels;
}

void SysFontTexture::Destroy()
{
    if (!m_Texture)
        return;
    // Needs the texture's ID, so it comes before the destruction; otherwise an update could stay
    // queued for a texture that is gone.
    Native::DequeueUpdate(m_Texture->GetNativeTextureID());
    SafeDestroy(m_Texture);
    m_Texture = nullptr;
}

// The reference is passed by value, so the caller's own one is not cleared; Destroy and OnDestroy
// set theirs to null afterwards.
void SafeDestroy(brisol::Ref<OrvexEngine::Object> object)
{
    if (!object)
        return;
    if (OrvexEngine::Application::get_isEditor())
        OrvexEngine::Object::DestroyImmediate(object);
    else
        OrvexEngine::Object::Destroy(object);
}

} // namespace SysFont
