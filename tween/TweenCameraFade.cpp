/*
 * Keeps one full-screen overlay object in the shared cameraFade reference, whose alpha the camera
 * fade tweens change. The add overloads all end in the one taking a texture and a depth, which
 * fills that reference. Swapping, moving and destroying the overlay go through the same reference
 * and do nothing while it is unset.
 */
#include "scriptapi/GUITexture.h"
#include "scriptapi/Screen.h"
#include "tween/TweenLibrary.h"

namespace Tween
{

Ref<OrvexEngine::Texture2D> TweenLibrary::CameraTexture(Color color)
{
    const int32_t width = OrvexEngine::Screen::get_width();
    const int32_t height = OrvexEngine::Screen::get_height();
    Ref<OrvexEngine::Texture2D> texture =
        brisol::New<OrvexEngine::Texture2D>(width, height, OrvexEngine::TextureFormat::ARGB32, false);
    // Both factors are widened before the multiplication, so a large width and height cannot
    // overflow int32_t.
    Ref<brisol::Array> pixels =
        brisol::NewArray(brisol::ClassOf<Color>(), static_cast<size_t>(width) * static_cast<size_t>(height));
    for (size_t index = 0; index < pixels->GetLength(); ++index)
        pixels->At<Color>(index) = color;
    texture->SetPixels(pixels);
    texture->Apply();
    return texture;
}

Ref<GameObject> TweenLibrary::CameraFadeAdd(Ref<OrvexEngine::Texture2D> texture, int32_t depth)
{
    if (*cameraFade)
        return nullptr;
    Ref<GameObject> fade = brisol::New<GameObject>(WordString(Word::CameraFadeName));
    cameraFade = fade;
    fade->get_transform()->set_position(Vector3(0.5f, 0.5f, static_cast<float>(depth)));
    Ref<OrvexEngine::GUITexture> screen = fade->AddComponent<OrvexEngine::GUITexture>();
    screen->set_texture(texture);
    // Alpha 0 keeps the overlay invisible until a fade raises it.
    screen->set_color(Color(0.5f, 0.5f, 0.5f, 0.0f));
    return fade;
}

Ref<GameObject> TweenLibrary::CameraFadeAdd(Ref<OrvexEngine::Texture2D> texture)
{
    return CameraFadeAdd(std::move(texture), TweenDefaults::cameraFadeDepth);
}

Ref<GameObject> TweenLibrary::CameraFadeAdd()
{
    // Tested here as well, so that no full-screen texture is built for an add that would be
    // refused.
    if (*cameraFade)
        return nullptr;
    return CameraFadeAdd(CameraTexture(Color(0.0f, 0.0f, 0.0f, 1.0f)), TweenDefaults::cameraFadeDepth);
}

void TweenLibrary::CameraFadeSwap(Ref<OrvexEngine::Texture2D> texture)
{
    if (*cameraFade)
        (*cameraFade)->GetComponent<OrvexEngine::GUITexture>()->set_texture(texture);
}

void TweenLibrary::CameraFadeDepth(int32_t depth)
{
    if (!*cameraFade)
        return;
    Ref<Transform> transform = (*cameraFade)->get_transform();
    const Vector3 position = transform->get_position();
    transform->set_position(Vector3(position.x, position.y, static_cast<float>(depth)));
}

void TweenLibrary::CameraFadeDestroy()
{
    // The reference is not cleared here, so a later add relies on a destroyed object testing as
    // false.
    if (*cameraFade)
        OrvexEngine::Object::Destroy(*cameraFade);
}

} // namespace Tween
