#pragma once
// Stands in for UIPasteboard: the general pasteboard and named ones, each
// holding one text. A named pasteboard exists once something made it; asking
// without creating gives nothing for one that was never made. Safe from any
// thread.

#include <memory>
#include <optional>
#include <string>

namespace foundation
{
class Pasteboard
{
public:
    static std::shared_ptr<Pasteboard> General();
    // Null when `create` is false and no pasteboard of that name exists.
    static std::shared_ptr<Pasteboard> WithName(const std::string& name, bool create);
    static void Remove(const std::string& name);

    explicit Pasteboard(std::string name) : m_Name(std::move(name)) {}
    const std::string& GetName() const { return m_Name; }

    std::optional<std::string> GetString() const;
    void SetString(std::optional<std::string> text);

private:
    std::string m_Name;
    std::optional<std::string> m_String;
};
} // namespace foundation
