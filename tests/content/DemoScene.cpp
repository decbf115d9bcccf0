/*
 * Builds the demo bundle for tests and reads the same demo content's description into a DemoScene,
 * so that a frame can be checked against values taken from the description. ReadDemoScene drives
 * the reading: the content folder becomes a ContentDescription, SceneObjects indexes its objects
 * so references can be followed, and each game object of level0 passes through the readers for its
 * components, which append to the scene. A reader that meets something it cannot place returns
 * false with a message, and reading stops there. Falling cubes are settled last, because they need
 * the level's colliders complete. ProjectToFrame turns world points into frame positions, and
 * ReadPicture and FindLitPixels read images and measure what is bright in them.
 */
#include "tests/content/DemoScene.h"

#include "tests/support/ContentBundle.h"
#include "tests/support/TemporaryHome.h"
#include "tests/support/ToolRun.h"
#include "tools/orvex-bundle/ContentDescription.h"

#include <png.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <fstream>
#include <map>
#include <sstream>

Vec3 operator+(const Vec3& a, const Vec3& b)
{
    return {a.x + b.x, a.y + b.y, a.z + b.z};
}
Vec3 operator-(const Vec3& a, const Vec3& b)
{
    return {a.x - b.x, a.y - b.y, a.z - b.z};
}
Vec3 operator*(const Vec3& a, double s)
{
    return {a.x * s, a.y * s, a.z * s};
}
double Dot(const Vec3& a, const Vec3& b)
{
    return a.x * b.x + a.y * b.y + a.z * b.z;
}
namespace
{
// The order of the operands matters: x cross y gives z, and swapping them flips the sign. Rotate
// depends on this order for the direction of its turns.
Vec3 Cross(const Vec3& a, const Vec3& b)
{
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
} // namespace

// Applies the quaternion without building a matrix, and needs it to be of unit length. A quarter
// turn about z (z = w = 0.7071) on (1, 0, 0) gives t = (0, 1.4142, 0); t * w adds (0, 1, 0) and
// the second cross product adds (-1, 0, 0), so the result is (0, 1, 0).
Vec3 Rotation::Rotate(const Vec3& v) const
{
    const Vec3 axis{x, y, z};
    const Vec3 t = Cross(axis, v) * 2.0;
    return v + t * w + Cross(axis, t);
}

// The quaternion product this * first: rotating by the result equals rotating by `first` and then
// by this one. The product does not commute, so a child's rotation has to be the argument and its
// parent's the object.
Rotation Rotation::After(const Rotation& first) const
{
    return {w * first.x + x * first.w + y * first.z - z * first.y,
            w * first.y - x * first.z + y * first.w + z * first.x,
            w * first.z + x * first.y - y * first.x + z * first.w,
            w * first.w - x * first.x - y * first.y - z * first.z};
}

// Scales first, then rotates, then moves; another order would stretch along the wrong axes or
// scale the position too. With position (1, 0, 0), scale 2 and no rotation, the local point (0.5,
// 0, 0) lands at (2, 0, 0).
Vec3 Placement::ToWorld(const Vec3& local) const
{
    return position + rotation.Rotate({local.x * scale.x, local.y * scale.y, local.z * scale.z});
}

// Composes a placement given relative to this one into this one's own space. Scales multiply axis
// by axis, so a child turned under an unevenly scaled parent gets no shear: a Placement has
// nowhere to hold one.
Placement Placement::Child(const Placement& local) const
{
    Placement world;
    world.position = ToWorld(local.position);
    world.rotation = rotation.After(local.rotation);
    world.scale = {scale.x * local.scale.x, scale.y * local.scale.y, scale.z * local.scale.z};
    return world;
}

// Rows are stored top first without padding, four bytes to a pixel. In a picture 10 wide, x = 3
// and yFromTop = 2 start at byte (2 * 10 + 3) * 4 = 92. The coordinates are not checked, so the
// caller has to keep them inside the picture.
Rgba8 Picture::At(int x, int yFromTop) const
{
    const uint8_t* pixel = &rgba[(static_cast<size_t>(yFromTop) * width + x) * 4];
    return {pixel[0], pixel[1], pixel[2], pixel[3]};
}

// All four bounds are inclusive and have to lie inside the picture, since At does not check them.
LitPixels FindLitPixels(const Picture& picture, int left, int top, int right, int bottom)
{
    LitPixels lit;
    // The box starts inside out, each edge beyond the opposite bound, so the first lit pixel sets
    // all four edges through min and max. If nothing is lit, count stays 0 and left remains
    // greater than right, so test count before using the edges.
    lit.left = right;
    lit.right = left - 1;
    lit.top = bottom;
    lit.bottom = top - 1;
    for (int y = top; y <= bottom; ++y)
        for (int x = left; x <= right; ++x)
        {
            const Rgba8 pixel = picture.At(x, y);
            // The threshold is on the sum of the channels, and alpha plays no part: (32, 32, 32)
            // sums to 96 and is skipped, (33, 32, 32) is lit.
            if (pixel[0] + pixel[1] + pixel[2] <= 96)
                continue;
            ++lit.count;
            // The distance between the strongest and weakest channel tells colour from grey: (200,
            // 190, 180) has a spread of 20 and counts as lit only, (200, 100, 100) has 100 and
            // counts as coloured too.
            const int spread = std::max({pixel[0], pixel[1], pixel[2]}) - std::min({pixel[0], pixel[1], pixel[2]});
            lit.coloured += spread > 24 ? 1 : 0;
            lit.left = std::min(lit.left, x);
            lit.right = std::max(lit.right, x);
            lit.top = std::min(lit.top, y);
            lit.bottom = std::max(lit.bottom, y);
        }
    return lit;
}

// Reads a PNG file of whatever pixel layout into 8-bit RGBA. On failure the result is an untouched
// default Picture, which ReadRenderer recognises by its width of 0.
Picture ReadPicture(const std::string& path)
{
    Picture picture;
    png_image image{};
    // libpng's simplified API refuses an image whose version is not set before the read begins.
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, path.c_str()))
        return picture;
    // The format has to be chosen between begin and finish: libpng converts to it while reading,
    // and PNG_IMAGE_SIZE below computes the buffer size from it.
    image.format = PNG_FORMAT_RGBA;
    std::vector<uint8_t> pixels(PNG_IMAGE_SIZE(image));
    // A row stride of 0 asks for tightly packed rows, top row first, which is the layout
    // Picture::At indexes.
    if (!png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr))
        return picture;
    // The picture is filled only once the whole read has succeeded, so a broken file cannot leave
    // a size without its pixels.
    picture.width = static_cast<int>(image.width);
    picture.height = static_cast<int>(image.height);
    picture.rgba = std::move(pixels);
    return picture;
}

namespace
{
// The sRGB curve the render settings convert the ambient colour with, in
// either colour space.
double GammaToLinear(double c)
{
    if (c <= 0.04045)
        return c / 12.92;
    // For example, 0.5 becomes (0.555 / 1.055) ^ 2.4, about 0.214.
    if (c < 1.0)
        return std::pow((c + 0.055) / 1.055, 2.4);
    // Values above 1 do occur, because ReadAmbient multiplies by the intensity before it converts.
    // They follow a plain 2.2 power: 2.0 becomes about 4.59.
    return c == 1.0 ? 1.0 : std::pow(c, 2.2);
}

// The description's objects by data file and local id.
class SceneObjects
{
public:
    // The map keeps pointers into `content`, not copies, so the description has to outlive this
    // object and its object lists must not change meanwhile. If a file held the same local id
    // twice, the later object would win.
    explicit SceneObjects(const ContentDescription& content)
    {
        for (const FileDescription& file : content.files)
            for (const ObjectDescription& object : file.objects)
                m_Objects[{file.name, object.localID}] = &object;
    }

    const ObjectDescription* Find(const std::string& file, int64_t localID) const
    {
        // The same local id may appear in several files, so the file name is part of the key. An
        // unknown pair gives null, which callers have to test.
        const auto found = m_Objects.find({file, localID});
        return found != m_Objects.end() ? found->second : nullptr;
    }
    // What a reference written in `file` names.
    const ObjectDescription* Follow(const std::string& file, const ContentValue& reference) const
    {
        if (reference.kind != ContentValue::Kind::kReference)
            return nullptr;
        // An empty file name in a reference means the file the reference is written in, hence the
        // `file` argument.
        return Find(reference.text.empty() ? file : reference.text, reference.localID);
    }
    // The file in which a referenced object lives. It is needed for a second hop: references
    // inside that object are relative to its own file, not to the one the first reference came
    // from.
    static std::string FileOf(const std::string& file, const ContentValue& reference)
    {
        return reference.text.empty() ? file : reference.text;
    }

private:
    std::map<std::pair<std::string, int64_t>, const ObjectDescription*> m_Objects;
};

// Finds only settings whose path is a single name, and the first one wins. Settings written with a
// longer path are found by FieldAt instead.
const ContentValue* Field(const ObjectDescription& object, const std::string& name)
{
    for (const FieldSetting& field : object.fields)
        if (field.path.size() == 1 && field.path[0] == name)
            return &field.value;
    return nullptr;
}

// Accepts a null record and answers null, so lookups can be chained without a test at each step,
// as in Member(Field(camera, "m_CullingMask"), "m_Bits").
const ContentValue* Member(const ContentValue* record, const std::string& name)
{
    if (record == nullptr)
        return nullptr;
    for (const ContentMember& member : record->members)
        if (member.name == name)
            return &member.value;
    return nullptr;
}

// A missing value and one of another kind both give `otherwise`, so a bool passed here reads as
// the default; Flag is the reader for those. std::stod throws if a number's text does not parse.
double Number(const ContentValue* value, double otherwise)
{
    return value != nullptr && value->kind == ContentValue::Kind::kNumber ? std::stod(value->text)
                                                                          : otherwise;
}

// A bool field, or a number standing for one.
bool Flag(const ContentValue* value)
{
    return value != nullptr && (value->kind == ContentValue::Kind::kBool ? value->text == "true" : Number(value, 0) != 0);
}

// The fallback works per component: a scale that gives only x = 2, with {1, 1, 1} as the fallback,
// reads as (2, 1, 1).
Vec3 Vector(const ContentValue* value, const Vec3& otherwise)
{
    return {Number(Member(value, "x"), otherwise.x), Number(Member(value, "y"), otherwise.y),
            Number(Member(value, "z"), otherwise.z)};
}

// Missing channels count as 0, so a missing colour reads as black. Alpha is dropped.
std::array<double, 3> Color(const ContentValue* value)
{
    return {Number(Member(value, "r"), 0), Number(Member(value, "g"), 0), Number(Member(value, "b"), 0)};
}

// The values are relative to the transform's father, and what is missing falls back to the
// identity: origin, no turn (w = 1) and scale 1. WorldPlacementOf is what climbs through the
// fathers.
Placement PlacementOf(const ObjectDescription& transform)
{
    Placement placement;
    placement.position = Vector(Field(transform, "m_LocalPosition"), {});
    const ContentValue* rotation = Field(transform, "m_LocalRotation");
    placement.rotation = {Number(Member(rotation, "x"), 0), Number(Member(rotation, "y"), 0),
                          Number(Member(rotation, "z"), 0), Number(Member(rotation, "w"), 1)};
    placement.scale = Vector(Field(transform, "m_LocalScale"), {1, 1, 1});
    return placement;
}

// The components of a game object by class name.
std::map<std::string, const ObjectDescription*>
Components(const SceneObjects& objects, const std::string& file, const ObjectDescription& gameObject)
{
    std::map<std::string, const ObjectDescription*> components;
    // Entries that lead to no object are left out. The key is the class name, so if a game object
    // has two components of one class, the later one in the list is kept.
    if (const ContentValue* list = Field(gameObject, "m_Component"))
        for (const ContentValue& pair : list->elements)
            if (const ObjectDescription* component = objects.Follow(file, *Member(&pair, "second")))
                components[component->className] = component;
    return components;
}

// The first word of a generated mesh's description: "cube", "quad", ...
std::string ShapeOf(const std::string& folder, const ObjectDescription& mesh)
{
    // A file that does not open yields no lines, so the result is the empty string, which matches
    // no known shape.
    std::ifstream stream(folder + "/" + mesh.importPath);
    for (std::string line; std::getline(stream, line);)
    {
        // Cuts a trailing comment; without a '#', find returns npos and substr keeps the whole
        // line. Lines left blank are passed over, so a comment line, an empty line and then "cube
        // 1" give "cube".
        std::istringstream words(line.substr(0, line.find('#')));
        std::string shape;
        if (words >> shape)
            return shape;
    }
    return "";
}

// A saved material value by property name ("_Color", "_MainTex").
const ContentValue* MaterialValue(const ObjectDescription& material, const char* map, const std::string& name)
{
    // Each saved map is a list of pairs: `first` is a record holding the property's name, `second`
    // the value. If any level is missing, the result is null, which Color reads as black and
    // Member passes on.
    const ContentValue* saved = Field(material, "m_SavedProperties");
    const ContentValue* entries = Member(saved, map);
    if (entries == nullptr)
        return nullptr;
    for (const ContentValue& entry : entries->elements)
    {
        const ContentValue* key = Member(&entry, "first");
        const ContentValue* keyName = Member(key, "name");
        if (keyName != nullptr && keyName->text == name)
            return Member(&entry, "second");
    }
    return nullptr;
}

uint32_t CullingMaskOf(const ObjectDescription& camera)
{
    // Without a mask the camera draws all 32 layers. The fallback can pass through a double
    // because a double holds every 32-bit integer exactly.
    return static_cast<uint32_t>(Number(Member(Field(camera, "m_CullingMask"), "m_Bits"), 4294967295.0));
}

bool ReadCamera(const ObjectDescription& camera, const ObjectDescription& transform, DemoScene& scene,
                std::string& error)
{
    const ContentValue* clearFlags = Field(camera, "m_ClearFlags");
    // A missing m_ClearFlags counts as 1 and is therefore refused, so the main camera has to state
    // 2. Orthographic cameras are normally gone by now: ReadDemoScene sends those to
    // ReadOverlayCamera.
    if (Number(clearFlags, 1) != 2 || Number(Field(camera, "orthographic"), 0) != 0)
    {
        error = "the main camera is not a perspective camera clearing to a solid colour";
        return false;
    }
    scene.camera.placement = PlacementOf(transform);
    scene.camera.verticalFieldOfView = Number(Field(camera, "field of view"), 60);
    scene.camera.clearColor = Color(Field(camera, "m_BackGroundColor"));
    scene.camera.cullingMask = CullingMaskOf(camera);
    return true;
}

// The overlay's camera: orthographic, clearing depth only, drawn after the
// main one.
bool ReadOverlayCamera(const ObjectDescription& camera, const ObjectDescription& transform, DemoScene& scene,
                       std::string& error)
{
    // The depth has to be given and be above 0: a missing one counts as 0 and is refused, as are
    // missing clear flags, which count as 1.
    if (Number(Field(camera, "m_ClearFlags"), 1) != 3 || Number(Field(camera, "m_Depth"), 0) <= 0)
    {
        error = "the orthographic camera is no overlay clearing depth only after the main camera";
        return false;
    }
    // Set only after the check has passed. ReadDemoScene uses this flag to tell a second overlay
    // camera from a rejected first one, so setting it earlier would replace the real error
    // message.
    scene.hasOverlay = true;
    scene.overlayCamera.placement = PlacementOf(transform);
    scene.overlayCamera.orthographicSize = Number(Field(camera, "orthographic size"), 5);
    scene.overlayCamera.cullingMask = CullingMaskOf(camera);
    return true;
}


bool ReadLight(const ObjectDescription& light, const ObjectDescription& transform, DemoScene& scene,
               std::string& error)
{
    // The fallback of -1 makes a light that does not state its type fail, instead of passing as
    // directional.
    if (Number(Field(light, "m_Type"), -1) != 1)
    {
        error = "the scene's light is not directional";
        return false;
    }
    const Placement placement = PlacementOf(transform);
    // The light shines along its own +z, so the way back to the sun is its -z. A quarter turn
    // about x (x = w = 0.7071) makes it shine straight down and gives (0, 1, 0).
    scene.towardsSun = placement.rotation.Rotate({0, 0, -1});
    const double intensity = Number(Field(light, "m_Intensity"), 1);
    const std::array<double, 3> color = Color(Field(light, "m_Color"));
    // The intensity is folded into the colour without clamping, so channels may exceed 1. Unlike
    // the ambient, the sun's colour is not sent through GammaToLinear here.
    for (int c = 0; c < 3; ++c)
        scene.sunColor[c] = color[c] * intensity;
    return true;
}

bool ReadAmbient(const ObjectDescription& settings, DemoScene& scene, std::string& error)
{
    // A flat ambient: the probe holds only its constant term, GammaToLinear
    // of the sky colour times the intensity, and that is what the harmonics
    // evaluate to for every normal.
    if (Number(Field(settings, "m_AmbientMode"), 0) != 3)
    {
        error = "the frame test expects a flat ambient (m_AmbientMode: 3)";
        return false;
    }
    const double intensity = Number(Field(settings, "m_AmbientIntensity"), 1);
    const std::array<double, 3> sky = Color(Field(settings, "m_AmbientSkyColor"));
    // The multiplication has to come before the curve: a sky of 0.5 at intensity 2 gives
    // GammaToLinear(1.0) = 1, while converting first would give only about 0.43.
    for (int c = 0; c < 3; ++c)
        scene.ambient[c] = GammaToLinear(sky[c] * intensity);
    return true;
}

// The clip file an Animation's default clip is imported from; empty when it
// names no imported clip.
std::string ClipFileOf(const SceneObjects& objects, const std::string& level,
                       const ObjectDescription& animation)
{
    const ContentValue* reference = Field(animation, "m_Animation");
    const ObjectDescription* clip = reference != nullptr ? objects.Follow(level, *reference) : nullptr;
    // The class is checked because the reference could lead to some other object. ReadDemoScene
    // treats the empty string as an error.
    return clip != nullptr && clip->className == "AnimationClip" ? clip->importPath : std::string();
}

// A procedural texture's baked pixels, as the kit's own tool renders its graph
// ("FILE.tkg:GRAPH") at the size the package gives it: what the build bakes.
Picture RenderBakedGraph(const std::string& folder, const std::string& importPath)
{
    // Static, so one folder serves every render of the process and stays until it ends.
    static const TemporaryFolder renders;
    // Splits at the last colon, so earlier ones stay in the path: "kits/wood.tkg:planks" gives the
    // file kits/wood.tkg and the graph planks. Without a colon no graph is named, and the picture
    // stays empty.
    const size_t colon = importPath.rfind(':');
    if (colon == std::string::npos)
        return {};
    const std::string graph = importPath.substr(colon + 1);
    // The file is named after the graph alone. A later graph of the same name may overwrite it,
    // because each picture is read into memory straight after its render.
    const std::string png = renders / (graph + ".png");
    const ToolRun render = RunToolProgram(
        ORVEX_TEXKIT_TOOL, {"render", folder + "/" + importPath.substr(0, colon), graph, "-o", png}, renders / "errors.txt");
    // A failed render gives the same empty picture as an unreadable file, so ReadRenderer needs a
    // single test for both.
    return render.status == 0 ? ReadPicture(png) : Picture{};
}

// Sorts a drawn object by its mesh's shape: a cube goes to boxes, a quad to quads or
// proceduralQuads, and anything else is an error. ReadDemoScene relies on a cube being appended at
// the end of scene.boxes.
bool ReadRenderer(const std::string& folder, const SceneObjects& objects, const std::string& level,
                  const ObjectDescription& gameObject, const ObjectDescription& transform,
                  const ObjectDescription& filter, const ObjectDescription& renderer, DemoScene& scene,
                  std::string& error)
{
    const ContentValue* meshReference = Field(filter, "m_Mesh");
    const ContentValue* materials = Field(renderer, "m_Materials");
    const ObjectDescription* mesh =
        meshReference != nullptr ? objects.Follow(level, *meshReference) : nullptr;
    // Exactly one material is accepted; with several there would be no single colour or picture to
    // expect.
    const ObjectDescription* material = materials != nullptr && materials->elements.size() == 1
                                            ? objects.Follow(level, materials->elements[0])
                                            : nullptr;
    const ContentValue* nameValue = Field(gameObject, "m_Name");
    const std::string name = nameValue != nullptr ? nameValue->text : "?";
    if (mesh == nullptr || material == nullptr)
    {
        error = name + ": a renderer without its mesh or its one material";
        return false;
    }
    // The material may live in another file than the level, and its texture reference is relative
    // to that file. This line has to follow the null test above, which guarantees that `materials`
    // holds an element.
    const std::string materialFile = SceneObjects::FileOf(level, materials->elements[0]);
    const std::string shape = ShapeOf(folder, *mesh);
    if (shape == "cube")
    {
        DemoScene::Box box;
        box.name = name;
        box.placement = PlacementOf(transform);
        box.albedo = Color(MaterialValue(*material, "m_Colors", "_Color"));
        scene.boxes.push_back(box);
        return true;
    }
    if (shape == "quad")
    {
        DemoScene::Quad quad;
        quad.name = name;
        quad.placement = PlacementOf(transform);
        // A missing entry passes as null through both Member calls and ends in the error below.
        const ContentValue* texEnv = MaterialValue(*material, "m_TexEnvs", "_MainTex");
        const ContentValue* textureReference = Member(texEnv, "m_Texture");
        const ObjectDescription* texture =
            textureReference != nullptr ? objects.Follow(materialFile, *textureReference) : nullptr;
        if (texture == nullptr || texture->importPath.empty())
        {
            error = name + ": the quad's material shows no imported picture";
            return false;
        }
        const bool procedural = material->className == "ProceduralMaterial";
        // The two have to agree, both procedural or neither, because the material's class alone
        // decides below whether the texture's path is rendered as a graph or read as a picture.
        if (procedural != (texture->className == "ProceduralTexture"))
        {
            error = name + ": a procedural texture on a plain material, or a plain one on a procedural material";
            return false;
        }
        quad.texture = procedural ? RenderBakedGraph(folder, texture->importPath)
                                  : ReadPicture(folder + "/" + texture->importPath);
        // A width of 0 is how ReadPicture and RenderBakedGraph report failure.
        if (quad.texture.width == 0)
        {
            error = name + ": its picture '" + texture->importPath + "' does not read";
            return false;
        }
        (procedural ? scene.proceduralQuads : scene.quads).push_back(std::move(quad));
        return true;
    }
    error = name + ": a mesh the frame test does not know ('" + shape + "')";
    return false;
}

// A transform's placement in the world, through its fathers.
Placement WorldPlacementOf(const SceneObjects& objects, const std::string& level,
                           const ObjectDescription& transform)
{
    const ContentValue* father = Field(transform, "m_Father");
    const ObjectDescription* parent = father != nullptr ? objects.Follow(level, *father) : nullptr;
    const Placement local = PlacementOf(transform);
    // Recursion ends at a transform whose father is missing or leads nowhere, so the chain of
    // fathers must not loop. For a father at x = 2 with scale 2 and a child at local x = 1, the
    // child lands at 2 + 2 * 1 = 4.
    return parent != nullptr ? WorldPlacementOf(objects, level, *parent).Child(local) : local;
}

// The generated bar's boxes are 1 long and 0.3 thick, each from its bone's
// origin along the bone's x.
constexpr double kBarThickness = 0.3;

// Replaces the skinned mesh by two boxes, one per bone, posed as the bones stand in the
// description. The bar is appended only when both bones have been found.
bool ReadSkinnedBar(const std::string& folder, const SceneObjects& objects, const std::string& level,
                    const ObjectDescription& gameObject, const ObjectDescription& renderer, DemoScene& scene,
                    std::string& error)
{
    const ContentValue* nameValue = Field(gameObject, "m_Name");
    const std::string name = nameValue != nullptr ? nameValue->text : "?";
    const ContentValue* meshReference = Field(renderer, "m_Mesh");
    const ContentValue* materials = Field(renderer, "m_Materials");
    const ContentValue* bones = Field(renderer, "m_Bones");
    const ObjectDescription* mesh =
        meshReference != nullptr ? objects.Follow(level, *meshReference) : nullptr;
    const ObjectDescription* material = materials != nullptr && materials->elements.size() == 1
                                            ? objects.Follow(level, materials->elements[0])
                                            : nullptr;
    // The order of the tests matters: the mesh and the bones list are dereferenced only after they
    // are known to exist.
    if (mesh == nullptr || material == nullptr || ShapeOf(folder, *mesh) != "skinned-bar" ||
        bones == nullptr || bones->elements.size() != 2)
    {
        error = name + ": a skinned renderer without a skinned-bar mesh, its one material and two bones";
        return false;
    }
    DemoScene::SkinnedBar bar;
    bar.name = name;
    for (size_t k = 0; k < 2; ++k)
    {
        const ObjectDescription* bone = objects.Follow(level, bones->elements[k]);
        if (bone == nullptr)
        {
            error = name + ": a bone that is not in the level";
            return false;
        }
        // The bones' own transforms are relative to their fathers, so the pose has to be composed
        // up the whole chain.
        const Placement pose = WorldPlacementOf(objects, level, *bone);
        DemoScene::Box& segment = bar.segments[k];
        segment.name = name + " segment " + std::to_string(k);
        // A box is placed by its centre, which lies half a unit along the bone. An unscaled,
        // unturned bone at x = 2 gives a centre of 2.5, and the segment spans 2 to 3.
        segment.placement.position = pose.ToWorld({0.5, 0, 0});
        segment.placement.rotation = pose.rotation;
        // The segment is a unit cube stretched to size: the length is 1 times the x scale, so only
        // y and z take the thickness.
        segment.placement.scale = {pose.scale.x, pose.scale.y * kBarThickness, pose.scale.z * kBarThickness};
        segment.albedo = Color(MaterialValue(*material, "m_Colors", "_Color"));
    }
    scene.skinnedBars.push_back(bar);
    return true;
}

// A line's colours are packed words, red in the lowest byte.
Rgba8 PackedColor(const ContentValue* color)
{
    // A missing colour reads as opaque white. The casts below keep the low 8 bits of each shift:
    // 0xFF0000FF splits into red 255, green 0, blue 0 and alpha 255.
    const uint32_t rgba = static_cast<uint32_t>(Number(Member(color, "rgba"), 0xFFFFFFFF));
    return {static_cast<uint8_t>(rgba), static_cast<uint8_t>(rgba >> 8), static_cast<uint8_t>(rgba >> 16),
            static_cast<uint8_t>(rgba >> 24)};
}

bool ReadLine(const ObjectDescription& gameObject, const ObjectDescription& transform,
              const ObjectDescription& line, DemoScene& scene, std::string& error)
{
    const ContentValue* nameValue = Field(gameObject, "m_Name");
    DemoScene::Line read;
    read.name = nameValue != nullptr ? nameValue->text : "?";
    const ContentValue* worldSpace = Field(line, "m_UseWorldSpace");
    const Placement placement = PlacementOf(transform);
    // Only an explicit false makes the points local; without the setting they are taken as world
    // positions and the transform is ignored.
    const bool local = worldSpace != nullptr && worldSpace->text == "false";
    if (const ContentValue* positions = Field(line, "m_Positions"))
        for (const ContentValue& point : positions->elements)
            read.points.push_back(local ? placement.ToWorld(Vector(&point, {})) : Vector(&point, {}));
    const ContentValue* parameters = Field(line, "m_Parameters");
    read.color = PackedColor(Member(parameters, "m_StartColor"));
    // With both colours missing the line still passes, since each reads as the same white.
    if (read.points.size() < 2 || PackedColor(Member(parameters, "m_EndColor")) != read.color)
    {
        error = read.name + ": the frame test knows lines of two points or more in one colour";
        return false;
    }
    scene.lines.push_back(std::move(read));
    return true;
}

bool ReadGUITexture(const std::string& folder, const SceneObjects& objects, const std::string& level,
                    const ObjectDescription& gameObject, const ObjectDescription& transform,
                    const ObjectDescription& element, DemoScene& scene, std::string& error)
{
    DemoScene::GUITexture read;
    const ContentValue* nameValue = Field(gameObject, "m_Name");
    read.name = nameValue != nullptr ? nameValue->text : "?";
    read.placement = PlacementOf(transform);
    const ContentValue* inset = Field(element, "m_PixelInset");
    read.pixelInset = {Number(Member(inset, "x"), 0), Number(Member(inset, "y"), 0),
                       Number(Member(inset, "width"), 0), Number(Member(inset, "height"), 0)};
    // Without m_Color the struct's own default stays; if the colour is there but lacks a channel,
    // that channel is 0.5.
    if (const ContentValue* color = Field(element, "m_Color"))
        read.color = {Number(Member(color, "r"), 0.5), Number(Member(color, "g"), 0.5),
                      Number(Member(color, "b"), 0.5), Number(Member(color, "a"), 0.5)};
    const ContentValue* textureReference = Field(element, "m_Texture");
    const ObjectDescription* texture =
        textureReference != nullptr ? objects.Follow(level, *textureReference) : nullptr;
    if (texture == nullptr || texture->importPath.empty())
    {
        error = read.name + ": the GUI texture shows no imported picture";
        return false;
    }
    read.texture = ReadPicture(folder + "/" + texture->importPath);
    scene.guiTextures.push_back(std::move(read));
    return true;
}

void ReadGUIText(const ObjectDescription& gameObject, const ObjectDescription& transform,
                 const ObjectDescription& element, DemoScene& scene)
{
    DemoScene::GUIText read;
    const ContentValue* nameValue = Field(gameObject, "m_Name");
    read.name = nameValue != nullptr ? nameValue->text : "?";
    read.placement = PlacementOf(transform);
    if (const ContentValue* text = Field(element, "m_Text"))
        read.text = text->text;
    read.anchor = static_cast<int>(Number(Field(element, "m_Anchor"), 0));
    const ContentValue* pixelCorrect = Field(element, "m_PixelCorrect");
    // On unless the description says false, so a missing setting counts as on.
    read.pixelCorrect = pixelCorrect == nullptr || pixelCorrect->text != "false";
    scene.guiTexts.push_back(std::move(read));
}

// Compares the whole path, so it reaches settings nested in a module, such as ShapeModule /
// radius, which Field skips.
const ContentValue* FieldAt(const ObjectDescription& object, const std::vector<std::string>& path)
{
    for (const FieldSetting& field : object.fields)
        if (field.path == path)
            return &field.value;
    return nullptr;
}

// A particle system: where its shape's sphere sits and how far its particles
// get (start speed over their life, plus half a particle).
void ReadEmitter(const ObjectDescription& gameObject, const ObjectDescription& transform,
                 const ObjectDescription& system, DemoScene& scene)
{
    DemoScene::Emitter emitter;
    const ContentValue* nameValue = Field(gameObject, "m_Name");
    emitter.name = nameValue != nullptr ? nameValue->text : "?";
    emitter.placement = PlacementOf(transform);
    emitter.radius = Number(FieldAt(system, {"ShapeModule", "radius"}), 1);
    const double speed = Number(FieldAt(system, {"InitialModule", "startSpeed", "scalar"}), 5);
    const double lifetime = Number(FieldAt(system, {"InitialModule", "startLifetime", "scalar"}), 5);
    const double size = Number(FieldAt(system, {"InitialModule", "startSize", "scalar"}), 1);
    // Measured from the sphere's centre: a particle starts up to one radius out, travels speed
    // times lifetime, and shows half its size beyond that. With the fallback values this is 1 + 5
    // * 5 + 0.5 * 1 = 26.5.
    emitter.reach = emitter.radius + speed * lifetime + 0.5 * size;
    scene.emitters.push_back(std::move(emitter));
}

// The script component that builds a tinted quad (game/demo/TintCycler.h).
constexpr const char* kTintCyclerClass = "TintCycler";

// Called for every script component that reaches it, whatever its class, so another script is no
// failure: it returns true and adds nothing.
bool ReadTintCycler(const SceneObjects& objects, const std::string& level,
                    const ObjectDescription& gameObject, const ObjectDescription& transform,
                    const ObjectDescription& behaviour, DemoScene& scene, std::string& error)
{
    const ContentValue* scriptReference = Field(behaviour, "m_Script");
    const ObjectDescription* script =
        scriptReference != nullptr ? objects.Follow(level, *scriptReference) : nullptr;
    const ContentValue* className = script != nullptr ? Field(*script, "m_ClassName") : nullptr;
    if (className == nullptr || className->text != kTintCyclerClass)
        return true;
    DemoScene::TintedQuad quad;
    const ContentValue* nameValue = Field(gameObject, "m_Name");
    quad.name = nameValue != nullptr ? nameValue->text : "?";
    quad.placement = PlacementOf(transform);
    if (const ContentValue* tints = Field(behaviour, "tints"))
        for (const ContentValue& tint : tints->elements)
            quad.tints.push_back(Color(&tint));
    // The cast cuts fractions, so 0.5 becomes 0 and is refused below.
    quad.framesPerTint = static_cast<int>(Number(Field(behaviour, "framesPerTint"), 30));
    if (quad.tints.empty() || quad.framesPerTint <= 0)
    {
        error = quad.name + ": a tinted quad without tints or frames per tint";
        return false;
    }
    scene.tintedQuads.push_back(std::move(quad));
    return true;
}

// The class a script component runs, from its MonoScript; empty when it
// names none.
std::string ScriptClassOf(const SceneObjects& objects, const std::string& level,
                          const ObjectDescription& behaviour)
{
    const ContentValue* scriptReference = Field(behaviour, "m_Script");
    const ObjectDescription* script =
        scriptReference != nullptr ? objects.Follow(level, *scriptReference) : nullptr;
    const ContentValue* className = script != nullptr ? Field(*script, "m_ClassName") : nullptr;
    return className != nullptr ? className->text : std::string();
}

// The script component that ping-pongs a marker quad (game/demo/PingPongMarker.h).
constexpr const char* kPingPongMarkerClass = "PingPongMarker";

// Takes the marker's start from its transform, its motion from the script and its colour from the
// material. The caller has already matched the script's class.
bool ReadMarker(const SceneObjects& objects, const std::string& level, const ObjectDescription& gameObject,
                const ObjectDescription& transform, const ObjectDescription& renderer,
                const ObjectDescription& behaviour, DemoScene& scene, std::string& error)
{
    DemoScene::Marker marker;
    const ContentValue* nameValue = Field(gameObject, "m_Name");
    marker.name = nameValue != nullptr ? nameValue->text : "?";
    marker.start = PlacementOf(transform);
    marker.target = Vector(Field(behaviour, "target"), {});
    marker.passTime = Number(Field(behaviour, "passTime"), 1);
    const ContentValue* materials = Field(renderer, "m_Materials");
    const ObjectDescription* material = materials != nullptr && materials->elements.size() == 1
                                            ? objects.Follow(level, materials->elements[0])
                                            : nullptr;
    // A missing pass time reads as 1 and is accepted; an explicit zero or negative one is refused.
    if (material == nullptr || marker.passTime <= 0)
    {
        error = marker.name + ": a marker without its one material or a pass time";
        return false;
    }
    marker.color = Color(MaterialValue(*material, "m_Colors", "_Color"));
    scene.markers.push_back(std::move(marker));
    return true;
}

// On the overlay's layer (8), which only the overlay camera draws.
bool IsOverlayObject(const ObjectDescription& gameObject)
{
    return Number(Field(gameObject, "m_Layer"), 0) == 8;
}

// The script component that shows a material of the demo's asset bundle
// (game/demo/BundleQuad.h), and where that bundle's descriptions are.
constexpr const char* kBundleQuadClass = "BundleQuad";
constexpr const char* kDemoAssetBundleFolder = "bundles/demo";

std::string Lowercase(std::string text)
{
    // std::tolower is undefined for negative values other than EOF, and a plain char may be
    // negative, hence the cast to unsigned char.
    for (char& c : text)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

// The quad and the picture of the bundle material its component names by
// its resource path.
bool ReadBundleQuad(const std::string& folder, const ObjectDescription& gameObject,
                    const ObjectDescription& transform, const ObjectDescription& behaviour, DemoScene& scene,
                    std::string& error)
{
    DemoScene::Quad quad;
    const ContentValue* nameValue = Field(gameObject, "m_Name");
    quad.name = nameValue != nullptr ? nameValue->text : "?";
    quad.placement = PlacementOf(transform);
    const ContentValue* materialName = Field(behaviour, "materialName");
    BuildMessages messages;
    const std::string bundleFolder = folder + "/" + kDemoAssetBundleFolder;
    // The bundle is a content folder of its own, with its own files and ids, so it gets its own
    // description and index. `bundle` has to stay alive as long as `objects`, which points into
    // it.
    const ContentDescription bundle = ReadContentFolder(bundleFolder, messages);
    const SceneObjects objects(bundle);
    for (const FileDescription& file : bundle.files)
        for (const ObjectDescription& material : file.objects)
        {
            // Names are compared without regard to case. If the component names no material
            // nothing matches, and the loops run through to the error at the end.
            if (materialName == nullptr || Lowercase(material.resourcePath) != Lowercase(materialName->text))
                continue;
            const ContentValue* textureReference =
                Member(MaterialValue(material, "m_TexEnvs", "_MainTex"), "m_Texture");
            // The texture is followed from the material's own file, where the reference is
            // written.
            const ObjectDescription* texture =
                textureReference != nullptr ? objects.Follow(file.name, *textureReference) : nullptr;
            // This leaves only the inner loop: the rest of this file is skipped, but the bundle's
            // remaining files are still searched.
            if (texture == nullptr || texture->importPath.empty())
                break;
            quad.texture = ReadPicture(bundleFolder + "/" + texture->importPath);
            // The quad may be moved away because the function returns at once; the error message
            // below still needs its name on the other path.
            scene.bundleQuads.push_back(std::move(quad));
            return true;
        }
    error = quad.name + ": the asset bundle has no material of an imported picture by the name its component gives";
    return false;
}

// A box collider as the world holds it; false for one the frame test cannot
// place: under a father or turned.
bool ReadColliderBox(const ObjectDescription& gameObject, const ObjectDescription& transform,
                     const ObjectDescription& collider, DemoScene::ColliderBox& box, std::string& error)
{
    const Placement placement = PlacementOf(transform);
    const Vec3 size = Vector(Field(collider, "m_Size"), {1, 1, 1});
    const ContentValue* nameValue = Field(gameObject, "m_Name");
    const ContentValue* trigger = Field(collider, "m_IsTrigger");
    box.name = nameValue != nullptr ? nameValue->text : "?";
    // The collider's centre is an offset in the object's local space, so it may differ from the
    // object's position.
    box.centre = placement.ToWorld(Vector(Field(collider, "m_Center"), {}));
    // A mirrored object has a negative scale, but a size has to stay positive for Overlaps: size 1
    // at scale -2 gives 2.
    box.size = {std::abs(size.x * placement.scale.x), std::abs(size.y * placement.scale.y),
                std::abs(size.z * placement.scale.z)};
    box.trigger = trigger != nullptr && trigger->text == "true";
    // The mere presence of an m_Father field is refused. The comparison with 1 is exact: a
    // rotation left out passes, since PlacementOf gives it w = 1, and a slight turn fails. The box
    // is already filled by then, so use it only when the result is true.
    if (Field(transform, "m_Father") != nullptr || placement.rotation.w != 1)
    {
        error = box.name + ": the frame test knows box colliders only upright and without a father";
        return false;
    }
    return true;
}

// Two intervals on one axis, each given by centre and full size. The comparison is strict, so
// boxes that only touch do not overlap: centres 0 and 1 with sizes 1 and 1 give 1 < 1.
bool Overlaps(double centreA, double sizeA, double centreB, double sizeB)
{
    return std::abs(centreA - centreB) < (sizeA + sizeB) / 2;
}

// Where each falling cube comes to rest: on the highest top of the solid
// boxes under it, through the triggers between.
bool SettleFallingBoxes(DemoScene& scene, std::string& error)
{
    for (DemoScene::FallingBox& falling : scene.fallingBoxes)
    {
        const Vec3& centre = falling.collider.centre;
        const Vec3& size = falling.collider.size;
        // "Above" concerns only the footprint in x and z; heights are compared separately below.
        const auto above = [&](const DemoScene::ColliderBox& box)
        {
            return Overlaps(box.centre.x, box.size.x, centre.x, size.x) &&
                   Overlaps(box.centre.z, box.size.z, centre.z, size.z);
        };
        const auto top = [](const DemoScene::ColliderBox& box) { return box.centre.y + box.size.y / 2; };
        const DemoScene::ColliderBox* ground = nullptr;
        // Ground has to end at or below the cube's underside. For a cube of size 1 centred at y =
        // 5 the underside is 4.5: of tops at 0, 2 and 4.7 the last is out of the question and 2
        // wins. Between equal tops the first one found stays.
        for (const DemoScene::ColliderBox& box : scene.colliders)
            if (!box.trigger && above(box) && top(box) <= centre.y - size.y / 2 &&
                (ground == nullptr || top(box) > top(*ground)))
                ground = &box;
        if (ground == nullptr)
        {
            error = falling.start.name + ": a falling cube needs solid ground under it";
            return false;
        }
        falling.ground = *ground;
        falling.rest = falling.start;
        falling.rest.name = falling.start.name + " at rest";
        // The cube rests with its centre half its height above the ground's top: from 5 onto a top
        // at 2 the drop is 5 - 2.5 = 2.5.
        const double drop = centre.y - (top(*ground) + size.y / 2);
        // The drop is subtracted instead of setting a height, because the collider's centre may be
        // offset from the placement.
        falling.rest.placement.position.y -= drop;
        // A trigger counts as passed when its centre lies strictly between the cube's starting and
        // resting centres, here between 5 and 2.5.
        for (const DemoScene::ColliderBox& box : scene.colliders)
            if (box.trigger && above(box) && box.centre.y < centre.y && box.centre.y > centre.y - drop)
                falling.passes.push_back(box);
        // Sorted from high to low, the order in which the falling cube meets them.
        std::sort(falling.passes.begin(), falling.passes.end(),
                  [](const auto& a, const auto& b) { return a.centre.y > b.centre.y; });
    }
    return true;
}

// A widget's rectangle from its transform (a unit rectangle the scale makes
// the size, placed by the pivot); a label's is one character's box, its
// scale the line height.
void ReadOverlayWidget(const SceneObjects& objects, const std::string& level, const ObjectDescription& gameObject,
                       const ObjectDescription& transform, const ObjectDescription& behaviour,
                       const std::string& scriptClass, DemoScene& scene)
{
    // Widgets may sit under fathers, so both position and size come from the world placement.
    const Placement placement = WorldPlacementOf(objects, level, transform);
    DemoScene::OverlayWidget widget;
    const ContentValue* name = Field(gameObject, "m_Name");
    widget.name = name != nullptr ? name->text : std::string();
    widget.scriptClass = scriptClass;
    widget.width = placement.scale.x;
    widget.height = placement.scale.y;
    if (const ContentValue* text = Field(behaviour, "text"))
        widget.text = text->text;
    // Without a colour setting the widget keeps the struct's default, which Color would overwrite
    // with black.
    if (Field(behaviour, "color") != nullptr)
        widget.color = Color(Field(behaviour, "color"));
    // Pivots are numbered row by row from the top left, 0 to 8, and a missing one is 4, the
    // middle.
    const int pivot = static_cast<int>(Number(Field(behaviour, "pivot"), 4));
    // Moves from the pivot to the centre. Pivot 4 has column 1 and row 1, so both offsets are 0.
    // Pivot 0 is the top left corner: the centre lies half a width right and half a height down.
    // Pivot 8 gives the opposite signs.
    widget.centre = placement.position + Vec3{widget.width * (0.5 - (pivot % 3) * 0.5),
                                              -widget.height * (0.5 - (pivot / 3) * 0.5), 0};
    scene.overlayWidgets.push_back(widget);
}
} // namespace

std::string BuildDemoBundle(const std::string& dataFolder)
{
    // The temporary content lives until the end of the whole expression, so it is still there
    // while the build reads it.
    return BuildDemoBundle(dataFolder, TestContent(TestContent::Start::kDemo));
}

// Returns an empty string on success and otherwise a message to show.
std::string BuildDemoBundle(const std::string& dataFolder, const TestContent& content)
{
    const ToolRun build = content.Build(dataFolder);
    if (build.status != 0)
        return "the demo bundle does not build: " + build.errors;
    // The bundle's root holds its Info file beside the data folder, as the
    // build places it beside bilm.
    std::error_code error;
    // The parent is found from the path's text, so dataFolder must not end in a slash: parent_path
    // of "a/data/" is "a/data" itself. An existing Info file is overwritten, which lets a build
    // into the same folder be repeated.
    std::filesystem::copy_file(std::filesystem::path(ORVEX_CONTENT_DIR) / "Info.txt",
                               std::filesystem::path(dataFolder).parent_path() / "Info.txt",
                               std::filesystem::copy_options::overwrite_existing, error);
    // The error_code form of copy_file reports failure here instead of throwing.
    return error ? "the demo bundle's Info file is not copied: " + error.message() : std::string();
}

// Builds the demo with the player setting gpuSkinning turned on, by inserting a line into the
// managers' description before the build.
std::string BuildDemoBundleSkinningOnTheDevice(const std::string& dataFolder)
{
    const TestContent content(TestContent::Start::kDemo);
    std::ifstream in(content.Path() + "/globalgamemanagers.objects");
    std::ostringstream text;
    bool set = false;
    for (std::string line; std::getline(in, line);)
    {
        text << line << "\n";
        // rfind with position 0 tests whether the line starts with this text. The setting is
        // written directly after the object's header line, so it belongs to that object.
        if (line.rfind("object PlayerSettings ", 0) == 0)
        {
            text << "  gpuSkinning: true\n";
            set = true;
        }
    }
    // Without this check a missing header, or a file that does not open, would lead to a build
    // without the setting and no sign of it.
    if (!set)
        return "the managers describe no player settings";
    content.Write("globalgamemanagers.objects", text.str());
    return BuildDemoBundle(dataFolder, content);
}

// Expects a fresh scene: the readers append to its lists, and an overlay left from an earlier
// reading would be reported as a second one. On failure the scene may be partly filled.
bool ReadDemoScene(DemoScene& scene, std::string& error)
{
    // One copy of the demo content serves every reading of the process.
    static const TestContent demo(TestContent::Start::kDemo);
    const std::string& contentFolder = demo.Path();
    BuildMessages messages;
    const ContentDescription content = ReadContentFolder(contentFolder, messages);
    // Stops on errors in any file of the folder, not only the level, and passes on the first one.
    if (messages.Failed())
    {
        error = messages.errors.front();
        return false;
    }
    const SceneObjects objects(content);
    const std::string level = "level0";
    const FileDescription* levelFile = nullptr;
    for (const FileDescription& file : content.files)
        if (file.name == level)
            levelFile = &file;
    if (levelFile == nullptr)
    {
        error = "no level0";
        return false;
    }
    bool camera = false, light = false, ambient = false;
    for (const ObjectDescription& object : levelFile->objects)
    {
        if (object.className == "RenderSettings")
        {
            if (!ReadAmbient(object, scene, error))
                return false;
            ambient = true;
        }
        if (object.className != "GameObject")
            continue;
        // The map is not const because operator[] adds a null entry for a class the object lacks;
        // hence the null test after each lookup below.
        auto components = Components(objects, level, object);
        const ObjectDescription* transform = components["Transform"];
        // Objects without a Transform have no place in the world, and the readers below take the
        // transform by reference.
        if (transform == nullptr)
            continue;
        if (const ObjectDescription* found = components["Camera"];
            found != nullptr && Flag(Field(*found, "orthographic")))
        {
            if (scene.hasOverlay || !ReadOverlayCamera(*found, *transform, scene, error))
            {
                // The flag tells the two failures apart: it is still false when ReadOverlayCamera
                // refused the camera, so that function's own message is kept. The main camera and
                // the light use their local flags in the same way.
                error = scene.hasOverlay ? "more than one overlay camera" : error;
                return false;
            }
        }
        else if (found != nullptr)
        {
            if (camera || !ReadCamera(*found, *transform, scene, error))
            {
                error = camera ? "more than one camera" : error;
                return false;
            }
            camera = true;
        }
        if (const ObjectDescription* found = components["Light"])
        {
            if (light || !ReadLight(*found, *transform, scene, error))
            {
                error = light ? "more than one light" : error;
                return false;
            }
            light = true;
        }
        if (const ObjectDescription* skinned = components["SkinnedMeshRenderer"])
            if (!ReadSkinnedBar(contentFolder, objects, level, object, *skinned, scene, error))
                return false;
        if (const ObjectDescription* behaviour = components["MonoBehaviour"])
            if (const std::string script = ScriptClassOf(objects, level, *behaviour);
                script == "UISprite" || script == "UISlicedSprite" || script == "UITextLabel")
                ReadOverlayWidget(objects, level, object, *transform, *behaviour, script, scene);
        // Runs for widget scripts too, and returns true for any class but the tinted quad's.
        if (const ObjectDescription* behaviour = components["MonoBehaviour"];
            behaviour != nullptr &&
            !ReadTintCycler(objects, level, object, *transform, *behaviour, scene, error))
            return false;
        const ObjectDescription* body = components["Rigidbody"];
        const ObjectDescription* collider = components["BoxCollider"];
        // The overlay's button box takes the event camera's rays, on the
        // overlay's own layer: no part of the world's physics.
        if (collider != nullptr && IsOverlayObject(object))
            collider = nullptr;
        DemoScene::ColliderBox colliderBox;
        if (collider != nullptr && !ReadColliderBox(object, *transform, *collider, colliderBox, error))
            return false;
        // Without a body the box stands still and can serve as ground or trigger. With one, it
        // goes into the falling cube's entry further down instead.
        if (collider != nullptr && body == nullptr)
            scene.colliders.push_back(colliderBox);
        const ObjectDescription* filter = components["MeshFilter"];
        const ObjectDescription* renderer = components["MeshRenderer"];
        // Its material comes from the bundle, not from its renderer.
        if (const ObjectDescription* behaviour = components["MonoBehaviour"];
            behaviour != nullptr && filter != nullptr && renderer != nullptr &&
            ScriptClassOf(objects, level, *behaviour) == kBundleQuadClass)
        {
            if (!ReadBundleQuad(contentFolder, object, *transform, *behaviour, scene, error))
                return false;
            // Goes on to the next object, so ReadRenderer never sees this one and the quad is not
            // read twice.
            continue;
        }
        // A marker moves: it is read apart from the quads that stay put.
        if (const ObjectDescription* behaviour = components["MonoBehaviour"];
            behaviour != nullptr && renderer != nullptr &&
            ScriptClassOf(objects, level, *behaviour) == kPingPongMarkerClass)
        {
            if (!ReadMarker(objects, level, object, *transform, *renderer, *behaviour, scene, error))
                return false;
            continue;
        }
        // A falling cube is read as a box like the others, then moved out of
        // the boxes that stay where the description puts them.
        if (filter != nullptr && renderer != nullptr &&
            !ReadRenderer(contentFolder, objects, level, object, *transform, *filter, *renderer, scene,
                          error))
            return false;
        // An animated cube is read as a box too, then moved out of the
        // boxes that keep the pose the description gives them.
        if (const ObjectDescription* animation = components["Animation"])
        {
            const ContentValue* nameValue = Field(object, "m_Name");
            const std::string clip = ClipFileOf(objects, level, *animation);
            // ReadRenderer appends a cube at the back of scene.boxes, so a matching name there
            // shows that this object was read as a cube. For a quad, the back would still hold an
            // earlier object's box.
            if (filter == nullptr || renderer == nullptr || scene.boxes.empty() || nameValue == nullptr ||
                scene.boxes.back().name != nameValue->text || clip.empty())
            {
                error = "an Animation the frame test knows only on a drawn cube playing one clip file";
                return false;
            }
            // The box is copied into the new entry before pop_back destroys it.
            scene.spinningBoxes.push_back({scene.boxes.back(), clip});
            scene.boxes.pop_back();
        }
        if (body != nullptr)
        {
            const ContentValue* nameValue = Field(object, "m_Name");
            // The same test as for animated cubes. An object with both an Animation and a body
            // normally fails it, because its box has already been moved to spinningBoxes.
            if (filter == nullptr || renderer == nullptr || collider == nullptr || scene.boxes.empty() ||
                nameValue == nullptr || scene.boxes.back().name != nameValue->text)
            {
                error = "a rigid body the frame test knows only on a drawn cube with a box collider";
                return false;
            }
            // The empty members are filled by SettleFallingBoxes once the whole level is read.
            scene.fallingBoxes.push_back({scene.boxes.back(), {}, colliderBox, {}, {}});
            scene.boxes.pop_back();
        }
        if (const ObjectDescription* element = components["GUITexture"];
            element != nullptr &&
            !ReadGUITexture(contentFolder, objects, level, object, *transform, *element, scene, error))
            return false;
        if (const ObjectDescription* text = components["GUIText"])
            ReadGUIText(object, *transform, *text, scene);
        if (const ObjectDescription* system = components["ParticleSystem"])
            ReadEmitter(object, *transform, *system, scene);
        if (const ObjectDescription* line = components["LineRenderer"]; line != nullptr &&
                                                                          !ReadLine(object, *transform, *line, scene, error))
            return false;
    }
    if (!camera || !light || !ambient)
    {
        error = "level0 needs a camera, a light and its RenderSettings";
        return false;
    }
    // No layer may be in both masks: 0x100 and 0xFFFFFEFF share no bit and pass. A mask left out
    // has all bits set, so it collides with any mask that is not zero.
    if (scene.hasOverlay && (scene.overlayCamera.cullingMask & scene.camera.cullingMask) != 0)
    {
        error = "the main camera also draws the overlay's layers";
        return false;
    }
    // Has to come after the loop, since ground may be listed after the cube that falls on it.
    return SettleFallingBoxes(scene, error);
}

FramePoint ProjectToFrame(const DemoScene::Camera& camera, const Vec3& world, int width, int height)
{
    const Rotation& r = camera.placement.rotation;
    // For a unit quaternion, negating x, y and z gives the inverse turn, which takes world
    // directions into the camera's axes.
    const Rotation inverse{-r.x, -r.y, -r.z, r.w};
    const Vec3 view = inverse.Rotate(world - camera.placement.position);
    // The angle is in degrees, and dividing by 360 instead of 180 halves it: 90 degrees gives 1 /
    // tan(45 degrees) = 1.
    const double focal = 1.0 / std::tan(camera.verticalFieldOfView * 3.14159265358979 / 360.0);
    const double aspect = static_cast<double>(width) / height;
    FramePoint point;
    // The camera looks along +z. Test inFront before using x and y: behind the camera the division
    // mirrors the point, and at a depth of 0 it yields no usable number.
    point.inFront = view.z > 0;
    const double ndcX = focal / aspect * view.x / view.z;
    const double ndcY = focal * view.y / view.z;
    // Maps -1..1 to pixels. At 640 by 480 with a 90 degree view, the view point (1, 1, 2) has ndcX
    // = 0.75 * 0.5 = 0.375 and so x = 440.
    point.x = (ndcX + 1) * 0.5 * width;
    // The sign is turned because frame rows count from the top: the same point has ndcY = 0.5 and
    // y = 120, above the middle.
    point.y = (1 - ndcY) * 0.5 * height;
    return point;
}

FramePoint ProjectToFrame(const DemoScene::OverlayCamera& camera, const Vec3& world, int width, int height)
{
    // The orthographic size is half the view's height in world units: size 5 at 480 pixels gives
    // 48 pixels to a unit.
    const double pixelsPerUnit = height * 0.5 / camera.orthographicSize;
    const Vec3 offset = world - camera.placement.position;
    // The camera's rotation is not applied, so this holds for an overlay camera that is not
    // turned. At 640 by 480 an offset of (1, 1) gives (368, 192). Depth is not looked at, and the
    // point always counts as in front.
    return {width * 0.5 + offset.x * pixelsPerUnit, height * 0.5 - offset.y * pixelsPerUnit, true};
}
