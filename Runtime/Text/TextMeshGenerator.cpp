/*
 * Keeps one laid-out text: its settings, a copy of its characters, a hidden mesh and the
 * measurements needed for anchoring and cursors. Generate runs the layout, refills the mesh and
 * stores the text rectangle, line height and cursor positions; the cursor queries answer from
 * those, so it has to run before them. Matches tells whether a generator already holds a wanted
 * text and settings. The mesh is held by instance ID rather than by pointer, because it can be
 * destroyed independently of the generator.
 */
#include "Runtime/Text/TextMeshGenerator.h"

#include "Runtime/BaseClasses/Object.h"
#include "Runtime/BaseClasses/ObjectDefines.h"
#include "Runtime/Meshes/Mesh.h"
#include "Runtime/Meshes/MeshGeometry.h"
#include "Runtime/Text/Font.h"
#include "Runtime/Text/TextMeshGeneratorLayout.h"

#include <algorithm>
#include <cmath>

namespace
{
// Hidden and never saved: the meshes belong to the generator cache.
constexpr uint32_t kHideAndDontSave = 61;
constexpr MemLabelId kTextMeshLabel = 50;
constexpr int kAwakeFromCreation = 4;
// 65532 is a multiple of four and keeps every vertex within reach of the 16-bit indices.
constexpr uint32_t kMaxTextMeshVertices = 0xfffc;

Mesh* CreateHiddenMesh()
{
    Object* object = ProduceObjectOfClass<Mesh>(kTextMeshLabel, kCreateObjectDefault);
    if (object == nullptr)
        return nullptr;
    // The ID has to exist before Generate can record it, and it is assigned ahead of the reset and
    // the awake.
    Object::AllocateInstanceID(object);
    auto* mesh = static_cast<Mesh*>(object);
    mesh->Reset();
    mesh->AwakeFromLoad(static_cast<AwakeFromLoadMode>(kAwakeFromCreation));
    mesh->SetHideFlags(kHideAndDontSave);
    return mesh;
}

// The box of the positions of the vertices `at` names, zero for none. The
// running minimum and maximum live in locals so the loop stays in registers.
template <class VertexAt>
AABB BoxOf(const TextRenderingPrivate::TextVertex* vertices, uint32_t vertexCount, size_t count, VertexAt at)
{
    float minX = 0.0f, minY = 0.0f, minZ = 0.0f, maxX = 0.0f, maxY = 0.0f, maxZ = 0.0f;
    bool empty = true;
    for (size_t i = 0; i < count; ++i)
    {
        const uint32_t vertex = at(i);
        // Indices can name vertices past the capped count; these do not widen the box.
        if (vertex >= vertexCount)
            continue;
        const Vector3f& p = vertices[vertex].position;
        // The first vertex seeds both ends. Starting from zero instead would stretch the box to
        // the origin for a text lying away from it.
        if (empty)
        {
            minX = maxX = p.x;
            minY = maxY = p.y;
            minZ = maxZ = p.z;
            empty = false;
            continue;
        }
        minX = std::min(minX, p.x);
        minY = std::min(minY, p.y);
        minZ = std::min(minZ, p.z);
        maxX = std::max(maxX, p.x);
        maxY = std::max(maxY, p.y);
        maxZ = std::max(maxZ, p.z);
    }
    if (empty)
        return AABB();
    return AABB(MinMaxAABB(Vector3f(minX, minY, minZ), Vector3f(maxX, maxY, maxZ)));
}

// Hands the mesh pointers into the layout's own arrays, one part for each index list, so the
// layout has to stay alive until SetGeometry returns.
void FillMesh(Mesh& mesh, const TextRenderingPrivate::TextLayoutResult& layout)
{
    const auto count = static_cast<uint32_t>(std::min<size_t>(layout.vertices.size(), kMaxTextMeshVertices));
    const TextRenderingPrivate::TextVertex* vertices = layout.vertices.data();
    std::vector<MeshGeometryPart> parts(layout.indices.size());
    for (size_t part = 0; part < parts.size(); ++part)
    {
        const std::vector<uint16_t>& indices = layout.indices[part];
        const AABB bounds = BoxOf(vertices, count, indices.size(), [&](size_t i) { return indices[i]; });
        parts[part] = MeshGeometryPart{indices.data(), static_cast<uint32_t>(indices.size()), bounds};
    }
    MeshGeometry geometry;
    geometry.vertexCount = count;
    // An empty layout has no first vertex to take member addresses from.
    if (count != 0)
    {
        constexpr uint32_t kStride = sizeof(TextRenderingPrivate::TextVertex);
        // Position, colour and texture coordinate are interleaved in one vertex, so the three
        // streams share a stride and differ only in where they start.
        geometry.positions = &vertices->position;
        geometry.positionStride = kStride;
        geometry.colors = &vertices->color;
        geometry.colorStride = kStride;
        geometry.uv0 = &vertices->uv;
        geometry.uvStride = kStride;
    }
    geometry.parts = parts.data();
    geometry.partCount = static_cast<uint32_t>(parts.size());
    geometry.bounds = BoxOf(vertices, count, count, [](size_t i) { return static_cast<uint32_t>(i); });
    mesh.SetGeometry(geometry);
}
} // namespace

TextMeshGenerator::TextMeshGenerator(const TextMeshSettings& settings, const char16_t* text, int32_t length)
    : m_Settings(settings), m_Text(text, text + length)
{
}

TextMeshGenerator::~TextMeshGenerator()
{
    // At shutdown the object tables may have destroyed the mesh already.
    if (Mesh* mesh = GetMesh())
        DeleteSingleObject(mesh);
}

Mesh* TextMeshGenerator::GetMesh() const
{
    // ID 0 means no mesh was made yet; a destroyed mesh also gives null, and Generate then creates
    // a new one.
    return m_MeshID != 0 ? static_cast<Mesh*>(FindLiveObject(m_MeshID)) : nullptr;
}

void TextMeshGenerator::Generate(TextRenderingPrivate::Font& font)
{
    TextRenderingPrivate::TextLayoutResult layout = TextRenderingPrivate::LayoutText(
        font, m_Settings, m_Text.data(), static_cast<int32_t>(m_Text.size()));
    Mesh* mesh = GetMesh();
    if (mesh != nullptr)
        mesh->Clear(true);
    else if ((mesh = CreateHiddenMesh()) != nullptr)
        m_MeshID = mesh->GetInstanceID();
    // Without a mesh the measurements below are still updated, so anchoring and cursor queries
    // keep working.
    if (mesh != nullptr)
        FillMesh(*mesh, layout);
    m_TextRect = layout.textRect;
    m_LineHeight = layout.lineHeight;
    m_CursorPositions = std::move(layout.cursorPositions);
}

bool TextMeshGenerator::Matches(const TextMeshSettings& settings, bool compareAnchor, const char16_t* text,
                                int32_t length) const
{
    const TextMeshSettings& own = m_Settings;
    if (own.font != settings.font)
        return false;
    // With compareAnchor false, a generator with another anchor can match. GetTextOffset then
    // still uses the generator's own anchor, so the caller has to allow for that.
    if (compareAnchor && (own.anchor != settings.anchor || own.alignment != settings.alignment))
        return false;
    if (own.wrapWidth != settings.wrapWidth || own.tabSize != settings.tabSize ||
        own.lineSpacing != settings.lineSpacing)
        return false;
    // The length test has to come first, since the comparison reads as many characters from the
    // argument as are stored here.
    if (m_Text.size() != static_cast<size_t>(length) || !std::equal(m_Text.begin(), m_Text.end(), text))
        return false;
    return own.fontSize == settings.fontSize && own.scale == settings.scale &&
           own.fontStyle == settings.fontStyle && own.richText == settings.richText &&
           own.pixelCorrect == settings.pixelCorrect && own.color == settings.color;
}

Vector2f TextMeshGenerator::GetTextOffset(const Rectf& rect) const
{
    const float height = m_TextRect.height;
    const int32_t anchor = m_Settings.anchor;
    if (anchor < 0 || anchor > 8)
        return Vector2f(0.0f, 0.0f);
    // Anchors count row by row: 5 is column 2, row 1. For the rectangle {10, 20, 100, 50} and a
    // text height of 10, anchor 4 gives (60, 40) and anchor 8 gives (110, 60). Only y allows for
    // the text's size; x is just the left, middle or right of the rectangle.
    const int32_t column = anchor % 3;
    const int32_t row = anchor / 3;
    const float x = column == 0 ? rect.x : column == 1 ? rect.x + rect.width / 2.0f : rect.x + rect.width;
    const float y = row == 0   ? rect.y
                    : row == 1 ? (rect.y + (rect.y + rect.height) - height) / 2.0f
                               : rect.y + rect.height - height;
    if (m_Settings.pixelCorrect)
        return Vector2f(std::floor(x + 0.5f), std::floor(y + 0.5f));
    return Vector2f(x, y);
}

Vector2f TextMeshGenerator::GetCursorPosition(const Rectf& rect, int32_t index) const
{
    // An index equal to the length is valid and names the place after the last character. The
    // second limit gives -1 when there are no cursor positions, and the bare offset is returned.
    index = std::clamp(index, 0, static_cast<int32_t>(m_Text.size()));
    index = std::min(index, static_cast<int32_t>(m_CursorPositions.size()) - 1);
    const Vector2f offset = GetTextOffset(rect);
    if (index < 0)
        return offset;
    const Vector2f& cursor = m_CursorPositions[static_cast<size_t>(index)];
    return Vector2f(offset.x + cursor.x, offset.y + cursor.y);
}

// Finds the cursor nearest to a point by binary search, which relies on the positions being
// ordered by line and then by x. On a line with cursors at 0, 10 and 20, an x of 13 gives the
// second, as it lies between the midpoints 5 and 15, while 17 gives the third.
int32_t TextMeshGenerator::GetCursorIndex(const Rectf& rect, const Vector2f& point) const
{
    const Vector2f offset = GetTextOffset(rect);
    const float lx = point.x - offset.x;
    const float ly = point.y - offset.y;
    const float h = m_Settings.pixelCorrect ? std::floor(m_LineHeight + 0.5f) : m_LineHeight;
    const auto& cursors = m_CursorPositions;
    const int32_t last = static_cast<int32_t>(cursors.size()) - 1;
    int32_t low = 0;
    int32_t high = last;
    while (low <= high)
    {
        const int32_t m = low + (high - low) / 2;
        const Vector2f& at = cursors[static_cast<size_t>(m)];
        // A cursor's line covers y from at.y up to, but not including, at.y + h. The line is
        // settled first, and x is compared only within it.
        if (at.y <= ly - h)
        {
            low = m + 1;
            continue;
        }
        if (at.y > ly)
        {
            high = m - 1;
            continue;
        }
        const Vector2f& next = cursors[static_cast<size_t>(m < last ? m + 1 : m)];
        // A neighbour on another line counts as very far away, so a point beyond either end of a
        // line stays with that line's outermost cursor.
        const float nextX = next.y == at.y ? next.x : 10000.0f;
        if ((at.x + nextX) / 2.0f < lx)
        {
            low = m + 1;
            continue;
        }
        const Vector2f& previous = cursors[static_cast<size_t>(m > 0 ? m - 1 : m)];
        const float previousX = previous.y == at.y ? previous.x : -10000.0f;
        if ((at.x + previousX) / 2.0f <= lx)
            return m;
        high = m - 1;
    }
    // No cursor was hit: a point above the text or an empty list gives 0, a point below gives the
    // last cursor.
    return std::max(high, 0);
}
