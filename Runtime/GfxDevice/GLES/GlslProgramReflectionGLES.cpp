// What a linked GLSL program reads, as the parameter record describes it,
// and the upload of a pass's values before a draw.

#include "Runtime/GfxDevice/GLES/GLApi.h"
#include "Runtime/GfxDevice/GLES/GlslGpuProgramGLES.h"
#include "Runtime/GfxDevice/GpuProgramParameters.h"
#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "Runtime/Logging/LogAssert.h"

#include <cstring>
#include <map>
#include <string>

namespace
{
// Size of the name buffers handed to GL, terminator included. GL cuts a longer name to fit and
// still terminates it.
constexpr int kMaxNameLength = 1024;
// Arrays above this size report an error and keep their first 99 elements.
constexpr int kMaxArraySize = 99;
// Cut from the front of a uniform's name before it is registered: "hlslcc_zcmp_Shadow" becomes
// "_Shadow". The length below leaves out the terminator that sizeof counts.
constexpr char kZcmpPrefix[] = "hlslcc_zcmp";
constexpr size_t kZcmpPrefixLength = sizeof(kZcmpPrefix) - 1;
constexpr char kCounterSuffix[] = "_counter";
constexpr size_t kCounterSuffixLength = sizeof(kCounterSuffix) - 1;

// The numbers go into the parameter record as the base type, and IsIntegerValueKind tests the same
// numbers when values are uploaded, so the two must change together.
enum ValueKind
{
    kKindFloat = 0,
    kKindInt = 1,
    kKindBool = 2,
    kKindUnsignedInt = 5,
};

// The reported name is compared whole, index included, so each light needs its own row.
struct BuiltinName
{
    const char* reported;
    const char* registered;
};

// The fixed-function state older shaders still read.
constexpr BuiltinName kBuiltinNames[] = {
    {"_glesLightSource[0].diffuse", "orvex_LightColor0"},
    {"_glesLightSource[1].diffuse", "orvex_LightColor1"},
    {"_glesLightSource[2].diffuse", "orvex_LightColor2"},
    {"_glesLightSource[3].diffuse", "orvex_LightColor3"},
    {"_glesLightSource[0].position", "orvex_LightPosition0"},
    {"_glesLightSource[1].position", "orvex_LightPosition1"},
    {"_glesLightSource[2].position", "orvex_LightPosition2"},
    {"_glesLightSource[3].position", "orvex_LightPosition3"},
    {"_glesLightSource[0].spotDirection", "orvex_SpotDirection0"},
    {"_glesLightSource[1].spotDirection", "orvex_SpotDirection1"},
    {"_glesLightSource[2].spotDirection", "orvex_SpotDirection2"},
    {"_glesLightSource[3].spotDirection", "orvex_SpotDirection3"},
    {"_glesLightSource[0].atten", "orvex_LightAtten0"},
    {"_glesLightSource[1].atten", "orvex_LightAtten1"},
    {"_glesLightSource[2].atten", "orvex_LightAtten2"},
    {"_glesLightSource[3].atten", "orvex_LightAtten3"},
    {"_glesLightModel.ambient", "glstate_lightmodel_ambient"},
};

// Value kind and column count of a vector or scalar type; false otherwise.
bool DescribeValueType(GLenum type, int& kind, int& columns)
{
    // The two tables run in parallel: row n of kVectors holds the vector types of the scalar in
    // kFamilies[n].
    static constexpr struct
    {
        GLenum first;
        int kind;
    } kFamilies[] = {{GL_FLOAT, kKindFloat},
                     {GL_INT, kKindInt},
                     {GL_BOOL, kKindBool},
                     {GL_UNSIGNED_INT, kKindUnsignedInt}};
    static constexpr GLenum kVectors[][3] = {
        {GL_FLOAT_VEC2, GL_FLOAT_VEC3, GL_FLOAT_VEC4},
        {GL_INT_VEC2, GL_INT_VEC3, GL_INT_VEC4},
        {GL_BOOL_VEC2, GL_BOOL_VEC3, GL_BOOL_VEC4},
        {GL_UNSIGNED_INT_VEC2, GL_UNSIGNED_INT_VEC3, GL_UNSIGNED_INT_VEC4}};
    for (int family = 0; family < 4; ++family)
    {
        // Written before the match is known, so after a false return `kind` holds the last
        // family's value and `columns` is untouched. Callers must test the result first.
        kind = kFamilies[family].kind;
        if (type == kFamilies[family].first)
        {
            columns = 1;
            return true;
        }
        for (int i = 0; i < 3; ++i)
            if (type == kVectors[family][i])
            {
                // The vector columns start at two: GL_INT_VEC3 is found at family 1, i = 1, and
                // gives 3 columns.
                columns = i + 2;
                return true;
            }
    }
    return false;
}

// Texture dimension of a sampler type, 0 for any other type.
int SamplerDimension(GLenum type)
{
    // Shadow and integer samplers share the dimension of the plain sampler. AddUniform takes 0 to
    // mean "not a sampler" and goes on to its other tests.
    switch (type)
    {
    case GL_SAMPLER_2D:
    case GL_SAMPLER_2D_SHADOW:
    case GL_INT_SAMPLER_2D:
        return 2;
    case GL_SAMPLER_3D:
    case GL_INT_SAMPLER_3D:
        return 3;
    case GL_SAMPLER_CUBE:
    case GL_SAMPLER_CUBE_SHADOW:
    case GL_INT_SAMPLER_CUBE:
        return 4;
    default:
        return 0;
    }
}

// 2D, 3D, cube and 2D-array images of floats, signed and unsigned integers.
bool IsImageType(GLenum type)
{
    switch (type)
    {
    case GL_IMAGE_2D:
    case GL_IMAGE_3D:
    case GL_IMAGE_CUBE:
    case GL_IMAGE_2D_ARRAY:
    case GL_INT_IMAGE_2D:
    case GL_INT_IMAGE_3D:
    case GL_INT_IMAGE_CUBE:
    case GL_INT_IMAGE_2D_ARRAY:
    case GL_UNSIGNED_INT_IMAGE_2D:
    case GL_UNSIGNED_INT_IMAGE_3D:
    case GL_UNSIGNED_INT_IMAGE_CUBE:
    case GL_UNSIGNED_INT_IMAGE_2D_ARRAY:
        return true;
    default:
        return false;
    }
}

// The size test comes first because the subtraction would wrap around for a text shorter than the
// suffix.
bool EndsWith(const std::string& text, const char* suffix, size_t suffixLength)
{
    return text.size() >= suffixLength && text.compare(text.size() - suffixLength, suffixLength, suffix) == 0;
}

// The record's constant buffers, one per uniform block, by block index.
std::map<GLint, int> AddUniformBlocks(GLApi& api, GLuint program, GpuProgramParameters& parameters)
{
    // Maps a block index to what AddConstantBuffer returned for it, so that AddUniform can place a
    // member by the block index GL reports.
    std::map<GLint, int> buffers;
    GLint count = 0;
    api.gl.GetProgramiv(program, GL_ACTIVE_UNIFORM_BLOCKS, &count);
    for (GLint block = 0; block < count; ++block)
    {
        char name[kMaxNameLength] = {};
        api.gl.GetActiveUniformBlockName(program, static_cast<GLuint>(block), kMaxNameLength, nullptr, name);
        GLint size = 0;
        api.gl.GetActiveUniformBlockiv(program, static_cast<GLuint>(block), GL_UNIFORM_BLOCK_DATA_SIZE,
                                       &size);
        buffers[block] = parameters.AddConstantBuffer(name, size, block);
        // Block n reads from binding point n, the same number that was recorded with the constant
        // buffer above.
        api.gl.UniformBlockBinding(program, static_cast<GLuint>(block), static_cast<GLuint>(block));
    }
    return buffers;
}

// Reads one property of one program resource. The result stays -1 when GL writes nothing, and
// callers treat -1 as "none".
GLint ResourceValue(GLApi& api, GLuint program, GLenum interface, GLuint index, GLenum property)
{
    GLint value = -1;
    api.gl.GetProgramResourceiv(program, interface, index, 1, &property, 1, nullptr, &value);
    return value;
}

// The count stays 0 when the query fails, so the loops over it do nothing.
GLint ActiveResources(GLApi& api, GLuint program, GLenum interface)
{
    GLint count = 0;
    api.gl.GetProgramInterfaceiv(program, interface, GL_ACTIVE_RESOURCES, &count);
    return count;
}

// An atomic counter found among the uniforms: its name without the "_counter" suffix, the binding
// of its buffer (-1 if unknown) and its byte offset in that buffer.
struct Counter
{
    std::string name;
    int binding;
    int offset;
};

// One buffer parameter per storage block, with the counter of the same name
// when there is one, then one per counter left without a block.
void AddStorageBlocks(GLApi& api, GLuint program, GpuProgramParameters& parameters,
                      std::vector<Counter>& counters, std::vector<int32_t>* names)
{
    // Keyed by binding, so the buffer parameters are added in ascending binding order whatever
    // order the driver lists the blocks in. Of two blocks with one binding the later stays.
    std::map<GLint, Counter> byBinding;
    const GLint blocks = ActiveResources(api, program, GL_SHADER_STORAGE_BLOCK);
    for (GLint block = 0; block < blocks; ++block)
    {
        char name[kMaxNameLength] = {};
        api.gl.GetProgramResourceName(program, GL_SHADER_STORAGE_BLOCK, static_cast<GLuint>(block),
                                      kMaxNameLength, nullptr, name);
        const GLint binding = ResourceValue(api, program, GL_SHADER_STORAGE_BLOCK, static_cast<GLuint>(block),
                                            GL_BUFFER_BINDING);
        // Without a matching counter the block is recorded with counter binding -1 and offset 0.
        Counter entry{name, -1, 0};
        for (auto it = counters.begin(); it != counters.end(); ++it)
            if (it->name == entry.name)
            {
                // A matched counter leaves the list, or the last loop would add it a second time
                // as a counter without a block. The break is needed too, because erase invalidates
                // the iterator.
                entry = *it;
                counters.erase(it);
                break;
            }
        byBinding[binding] = {name, entry.binding, entry.offset};
    }
    for (const auto& [binding, entry] : byBinding)
        parameters.AddBufferParam(binding, entry.name.c_str(), names, entry.binding, entry.offset, true);
    for (const Counter& counter : counters)
        parameters.AddBufferParam(-1, counter.name.c_str(), names, counter.binding, counter.offset, true);
}

// Sorts the active uniforms of one program into the parameter record. It keeps references to the
// maps and vectors it is given, so these must outlive it.
class UniformReflection
{
public:
    UniformReflection(GLApi& api, GLuint program, GpuProgramParameters& parameters,
                      std::vector<int32_t>* names, const std::map<GLint, int>& constantBuffers,
                      const std::vector<GLint>& counterBindings)
        : m_Api(api), m_Program(program), m_Parameters(parameters), m_Names(names),
          m_ConstantBuffers(constantBuffers), m_CounterBindings(counterBindings)
    {
    }

    void AddUniform(GLuint index);
    // Filled by AddUniform and consumed by AddStorageBlocks, which must therefore run after the
    // last uniform.
    std::vector<Counter> counters;

private:
    // inBlock: a uniform-block member, whose location is its offset.
    void AddValues(const std::string& name, const std::string& reportedBase, bool isArray, int arraySize,
                   GLenum type, GLint location, bool inBlock, int constantBuffer);
    // Asks the driver for "base[3]" by name instead of counting up from the first location. The
    // base must be the driver's own name without its "[0]", not the registered one.
    GLint ElementLocation(const std::string& reportedBase, int element) const
    {
        const std::string elementName = reportedBase + "[" + std::to_string(element) + "]";
        return m_Api.gl.GetUniformLocation(m_Program, elementName.c_str());
    }

    GLApi& m_Api;
    GLuint m_Program;
    GpuProgramParameters& m_Parameters;
    std::vector<int32_t>* m_Names;
    const std::map<GLint, int>& m_ConstantBuffers;
    const std::vector<GLint>& m_CounterBindings;
};

// Decides by type, in the order sampler, image, atomic counter, plain value. The program must be
// current, because a sampler's unit is written here with Uniform1i.
void UniformReflection::AddUniform(GLuint index)
{
    const GLESCaps& gles = m_Api.GetCaps().gles;
    const bool hasCompute = m_Api.GetCaps().hasComputeShaders;
    char reported[kMaxNameLength] = {};
    GLsizei length = 0;
    GLint size = 0;
    GLenum type = 0;
    m_Api.gl.GetActiveUniform(m_Program, index, kMaxNameLength, &length, &size, &type, reported);
    // Names starting with "gl_" are reserved for GLSL's own variables, which the engine does not
    // set.
    if (std::strncmp(reported, "gl_", 3) == 0)
        return;
    std::string name = reported;
    if (const char* builtin = LookupBuiltinName(reported))
        name = builtin;
    else if (name.compare(0, kZcmpPrefixLength, kZcmpPrefix) == 0)
        name.erase(0, kZcmpPrefixLength);

    // The lookup needs the name the driver reported; the renamed one is unknown to GL.
    GLint location = m_Api.gl.GetUniformLocation(m_Program, reported);
    GLint block = -1;
    // Block members and atomic counters have no location. For them `location` is reused below as
    // the byte offset in their buffer; without uniform buffers it stays -1.
    const bool inBlock = location == -1 && gles.hasUniformBuffers;
    if (inBlock)
    {
        m_Api.gl.GetActiveUniformsiv(m_Program, 1, &index, GL_UNIFORM_OFFSET, &location);
        m_Api.gl.GetActiveUniformsiv(m_Program, 1, &index, GL_UNIFORM_BLOCK_INDEX, &block);
        // An atomic counter lies in no uniform block, so `block` now holds the index of its
        // counter buffer, which is looked up in m_CounterBindings below.
        if (block < 0 && hasCompute)
            block = ResourceValue(m_Api, m_Program, GL_UNIFORM, index, GL_ATOMIC_COUNTER_BUFFER_INDEX);
    }

    bool endsWithIndexZero = false;
    const bool isArray = IsArrayUniformName(reported, static_cast<size_t>(length), size, endsWithIndexZero);
    std::string reportedBase = reported;
    if (isArray)
    {
        if (size > kMaxArraySize)
        {
            ReportLogMessage("GLSL: array sizes larger than 99 not supported", 0, "", 0, kLogModeError);
            size = kMaxArraySize;
        }
        if (endsWithIndexZero)
        {
            // Three characters are "[0]": "_Weights[0]" becomes "_Weights". Both names lose it, so
            // that element 2 can be registered as "_Weights2" and looked up as "_Weights[2]".
            reportedBase.resize(reportedBase.size() - 3);
            name.resize(name.size() - 3);
        }
    }

    if (const int dimension = SamplerDimension(type))
    {
        // The next unit is the number of texture parameters recorded so far, so it must be read
        // before this one is added.
        const int unit = static_cast<int>(m_Parameters.GetTextureParams().size());
        // The unit is stored in the program object, so it does not have to be sent again before a
        // draw.
        m_Api.gl.Uniform1i(location, unit);
        m_Parameters.AddTextureParam(location, unit, name.c_str(), dimension, m_Names);
        return;
    }
    if (IsImageType(type))
    {
        // The shader fixes an image's unit; its value reports it.
        GLint unit = 0;
        m_Api.gl.GetUniformiv(m_Program, location, &unit);
        m_Parameters.AddImageParam(unit, name.c_str(), m_Names);
        return;
    }
    if (type == GL_UNSIGNED_INT_ATOMIC_COUNTER)
    {
        // The suffix has 8 characters, so a length of at least 9 leaves one or more for the
        // buffer's name.
        if (hasCompute && EndsWith(name, kCounterSuffix, kCounterSuffixLength) && name.size() >= 9)
        {
            // A missing or out-of-range buffer index gives binding -1 instead of reading past the
            // vector.
            const int binding = block >= 0 && static_cast<size_t>(block) < m_CounterBindings.size()
                                    ? m_CounterBindings[static_cast<size_t>(block)]
                                    : -1;
            counters.push_back({name.substr(0, name.size() - kCounterSuffixLength), binding, location});
        }
        return;
    }
    // A uniform outside any block looks up -1, finds nothing and is recorded with constant buffer
    // -1.
    const auto found = m_ConstantBuffers.find(block);
    const int constantBuffer = found != m_ConstantBuffers.end() ? found->second : -1;
    // A one-element array is its element.
    if (isArray && size == 1)
        AddValues(name + "0", reportedBase, false, 1, type, location, inBlock, constantBuffer);
    else
        AddValues(name, reportedBase, isArray, size, type, location, inBlock, constantBuffer);
}

void UniformReflection::AddValues(const std::string& name, const std::string& reportedBase, bool isArray,
                                  int arraySize, GLenum type, GLint location, bool inBlock,
                                  int constantBuffer)
{
    // Of the matrix types 4x4 and 3x3 are handled. Any other type that DescribeValueType does not
    // know is left out of the record.
    const int matrixSize = type == GL_FLOAT_MAT4 ? 4 : type == GL_FLOAT_MAT3 ? 3 : 0;
    int kind = 0;
    int columns = 0;
    if (matrixSize == 0 && !DescribeValueType(type, kind, columns))
        return;
    if (matrixSize != 0)
    {
        // A matrix array gets no entry of its own, just one matrix per element: "_Bones" of size 2
        // becomes "_Bones0" and "_Bones1".
        if (!isArray)
            m_Parameters.AddMatrixParam(location, kKindFloat, name.c_str(), matrixSize, matrixSize,
                                        constantBuffer, m_Names);
        else
            for (int i = 0; i < arraySize; ++i)
                m_Parameters.AddMatrixParam(ElementLocation(reportedBase, i), kKindFloat,
                                            (name + std::to_string(i)).c_str(), matrixSize, matrixSize,
                                            constantBuffer, m_Names);
        return;
    }
    if (!isArray)
    {
        m_Parameters.AddValueParam(location, kind, columns, name.c_str(), constantBuffer, m_Names);
        return;
    }
    // The bare array name is recorded first with 0 columns. SendValueParameter skips such an
    // entry, and the elements that follow carry the data.
    m_Parameters.AddValueParam(location, kind, 0, name.c_str(), constantBuffer, m_Names);
    // In a block the elements lie 16 bytes apart, as std140 lays out arrays of scalars and
    // vectors: with the array at offset 32, element 2 is at 64. Outside a block each location is
    // asked for.
    for (int i = 0; i < arraySize; ++i)
        m_Parameters.AddValueParam(inBlock ? location + 16 * i : ElementLocation(reportedBase, i), kind,
                                   columns, (name + std::to_string(i)).c_str(), constantBuffer, m_Names);
}

// Entry n is the binding of counter buffer n. AddUniform indexes the vector by buffer index, so
// failed queries must keep their place, as -1.
std::vector<GLint> CounterBufferBindings(GLApi& api, GLuint program)
{
    std::vector<GLint> bindings;
    const GLint count = ActiveResources(api, program, GL_ATOMIC_COUNTER_BUFFER);
    for (GLint i = 0; i < count; ++i)
        bindings.push_back(
            ResourceValue(api, program, GL_ATOMIC_COUNTER_BUFFER, static_cast<GLuint>(i), GL_BUFFER_BINDING));
    return bindings;
}
} // namespace

// An exact, case-sensitive match. The result points into the static table and needs no freeing; on
// null AddUniform keeps the driver's name, less the prefix.
const char* LookupBuiltinName(const char* reported)
{
    for (const BuiltinName& entry : kBuiltinNames)
        if (std::strcmp(entry.reported, reported) == 0)
            return entry.registered;
    return nullptr;
}

// The order matters: uniform blocks and counter bindings come first because AddUniform looks them
// up, and storage blocks last because they claim the counters it collected.
void FillParameters(GLApi& api, GLuint program, GpuProgramParameters& parameters,
                    std::vector<int32_t>* usedProperties)
{
    const bool hasCompute = api.GetCaps().hasComputeShaders;
    const std::map<GLint, int> constantBuffers = api.GetCaps().gles.hasUniformBuffers
                                                     ? AddUniformBlocks(api, program, parameters)
                                                     : std::map<GLint, int>();
    const std::vector<GLint> counterBindings =
        hasCompute ? CounterBufferBindings(api, program) : std::vector<GLint>();
    UniformReflection uniforms(api, program, parameters, usedProperties, constantBuffers, counterBindings);
    GLint count = 0;
    api.gl.GetProgramiv(program, GL_ACTIVE_UNIFORMS, &count);
    for (GLint i = 0; i < count; ++i)
        uniforms.AddUniform(static_cast<GLuint>(i));
    if (hasCompute)
        AddStorageBlocks(api, program, parameters, uniforms.counters, usedProperties);
}

namespace
{
// Half floats (3) upload as floats; shorts (4) as integers.
bool IsIntegerValueKind(int baseType)
{
    // The kinds sent through the integer uniform calls; GL rejects a float call on an integer
    // uniform. Booleans accept either kind.
    return baseType == kKindInt || baseType == kKindBool || baseType == 4 || baseType == kKindUnsignedInt;
}
} // namespace

// Any column count outside 1 to 3 is sent as four floats, so callers must let through just 1 to 4.
void SendVectorParameter(GLApi& api, UniformCacheGLES& cache,
                         const GpuProgramParameters::ValueParameter& parameter, const float* data)
{
    const bool isInteger = IsIntegerValueKind(parameter.baseType);
    switch (parameter.columnCount)
    {
    case 1:
        SetUniform1(api, cache, isInteger, parameter.index, data);
        break;
    case 2:
        SetUniform2(api, cache, isInteger, parameter.index, data);
        break;
    case 3:
        SetUniform3(api, cache, isInteger, parameter.index, data);
        break;
    default:
        SetUniform4(api, cache, isInteger, parameter.index, data);
        break;
    }
}

// Matrices go straight to GL on every call, while vectors pass through the cache. A column count
// outside 1 to 4 sends nothing.
void SendValueParameter(GLApi& api, UniformCacheGLES& cache,
                        const GpuProgramParameters::ValueParameter& parameter, const float* data)
{
    if (parameter.isMatrix)
    {
        if (parameter.rowCount == 3)
        {
            float reduced[9];
            // The input has four floats per column and GL wants three: column 1 goes from
            // data[4..6] to reduced[3..5], and data[3], data[7] and data[11] are dropped.
            for (int column = 0; column < 3; ++column)
                for (int row = 0; row < 3; ++row)
                    reduced[column * 3 + row] = data[column * 4 + row];
            api.gl.UniformMatrix3fv(parameter.index, 1, GL_FALSE, reduced);
        }
        else
            api.gl.UniformMatrix4fv(parameter.index, 1, GL_FALSE, data);
    }
    else if (parameter.columnCount >= 1 && parameter.columnCount <= 4)
        SendVectorParameter(api, cache, parameter, data);
}

void ApplyParameters(GLApi& api, GlslGpuProgramGLES& program, const GpuProgramParameters& parameters,
                     const uint8_t* values)
{
    // This must come first, because the uniform calls below write to whichever program is current.
    api.UseProgram(program.GetGLProgram(), program.HasTessellation());
    if (program.HasTessellation() && api.gl.PatchParameteri != nullptr)
        api.gl.PatchParameteri(GL_PATCH_VERTICES, program.GetPatchOutputVertices());
    // Null values still leave the program current with its patch size set.
    if (values == nullptr)
        return;
    UniformCacheGLES& cache = program.GetUniformCache();
    for (const GpuProgramParameters::ValueParameter& parameter : parameters.GetValueParams())
    {
        // The buffer holds floats at any byte offset.
        const size_t size = GetValueParameterByteSize(parameter);
        if (!parameter.isMatrix && parameter.columnCount >= 1 && parameter.columnCount <= 4)
        {
            // A vector's bytes are its columns: the cache compares them in
            // place, and most of them repeat from the last draw.
            float data[4];
            // Copies 4 to 16 bytes; the column test above is what keeps the copy inside the array.
            std::memcpy(data, values, size);
            SendVectorParameter(api, cache, parameter, data);
        }
        else
        {
            // Starts as zeros because an entry may fill less than the whole array.
            float data[16] = {};
            std::memcpy(data, values, size);
            SendValueParameter(api, cache, parameter, data);
        }
        // Moves on even when nothing was sent, since later values are found by position alone:
        // after a three-column vector the next value starts 12 bytes further.
        values += size;
    }
}
