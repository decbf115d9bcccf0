/*
 * Takes shader source through the whole bake and load path: it is baked, written to a temporary
 * file, read back as bytes, opened as a serialized file in memory, and object 1 is read into the
 * caller's shader. A failed bake, write or open adds a test failure and returns false before the
 * shader is touched.
 */
#pragma once

#include "Runtime/Serialize/MemoryCacheReader.h"
#include "Runtime/Serialize/SerializedFile.h"
#include "Runtime/Serialize/SerializedObjectRead.h"
#include "Runtime/Shaders/Shader.h"
#include "tools/orvex-shader/BakedShaderFile.h"
#include "tools/orvex-shader/ShaderBake.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>
#include <iterator>
#include <sstream>
#include <string>

// Bakes the source as the bundle builder does, writes it to a serialized
// file and reads it back into the shader; false (with a test failure) when
// any step fails.
inline bool ReadBakedShader(const std::string& fileName, const std::string& source, Shader& shader)
{
    std::ostringstream messages;
    BakedShader baked;
    if (!BakeShaderSource(fileName, source, baked, messages))
    {
        ADD_FAILURE() << messages.str();
        return false;
    }
    char path[] = "/tmp/orvex-baked-shader-XXXXXX";
    // mkstemp creates the file and fills in the X characters of path; the descriptor is closed at
    // once because the writer and the reader below open the file by name.
    close(mkstemp(path));
    const bool written = WriteBakedShaderFile(baked, path, messages);
    std::ifstream file(path, std::ios::binary);
    const std::string contents((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    // The bytes are already in contents, so the file can go before the result is checked, and a
    // failed write leaves nothing behind either.
    unlink(path);
    if (!written)
    {
        ADD_FAILURE() << messages.str();
        return false;
    }
    dynamic_array<uint8_t> bytes;
    for (char byte : contents)
        bytes.push_back(static_cast<uint8_t>(byte));
    SerializedFile* serialized = SerializedFile::Create();
    if (serialized->OpenFromReader(std::make_unique<MemoryCacheReader>(bytes), "baked", 0, 0, -1) !=
        kSerializedFileOpenSuccess)
    {
        serialized->Release();
        ADD_FAILURE() << "the baked file does not open";
        return false;
    }
    bool safeRead = false;
    ReadObjectData(*serialized, 1, false, safeRead, shader);
    serialized->Release();
    shader.AwakeFromLoad(kDidLoadFromDisk);
    return true;
}
