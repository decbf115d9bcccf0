#pragma once

#include "platform/brisol/Registration.h"
#include "platform/brisol/String.h"

#include <cstdint>
#include <string>

namespace brisol
{

// System.Guid: a 128-bit identifier. New ones are random (version 4), drawn
// from the kernel's generator, so two processes started together differ.
struct Guid
{
    BRISOL_CLASS(Guid, void)

public:
    static Guid NewGuid();

    // "D" (the default, 36 characters: 8-4-4-4-12 lowercase hexadecimal
    // digits), "N" (32 digits), "B" ("D" in braces), "P" ("D" in
    // parentheses); another format raises FormatException.
    std::string ToString(const std::string& format = "D") const;
    Ref<String> ToText() const;

    bool operator==(const Guid&) const = default;

    // The text's digit groups in order: a 32-bit, two 16-bit, eight bytes.
    uint32_t a;
    uint16_t b;
    uint16_t c;
    uint8_t d[8];
};

} // namespace brisol
