#pragma once

#include <QString>
#include <cstdint>
#include <functional>
#include <string>

namespace zara {

// The key of a box entry: a text of at most 255 UTF-8 bytes, or an unsigned 32-bit integer.
// This system writes text keys only; integer keys are read back from files that hold them.
class BoxKey
{
public:
    static constexpr std::size_t maxTextBytes = 255;

    BoxKey(const QString &text)
        : m_text(text.toStdString())
    {
    }
    BoxKey(const char *text)
        : m_text(text)
    {
    }
    BoxKey(std::string text)
        : m_text(std::move(text))
    {
    }
    static BoxKey number(std::uint32_t value)
    {
        BoxKey key{std::string()};
        key.m_isText = false;
        key.m_number = value;
        return key;
    }

    bool isText() const { return m_isText; }
    const std::string &text() const { return m_text; }
    std::uint32_t numberValue() const { return m_number; }
    QString toString() const
    {
        return m_isText ? QString::fromStdString(m_text) : QString::number(m_number);
    }

    friend bool operator==(const BoxKey &a, const BoxKey &b)
    {
        return a.m_isText == b.m_isText && a.m_number == b.m_number && a.m_text == b.m_text;
    }

    std::size_t hash() const
    {
        return m_isText ? std::hash<std::string>{}(m_text)
                        : std::hash<std::uint32_t>{}(m_number) ^ 0x9e37;
    }

private:
    std::string m_text;
    std::uint32_t m_number = 0;
    bool m_isText = true;
};

struct BoxKeyHash
{
    std::size_t operator()(const BoxKey &key) const { return key.hash(); }
};

} // namespace zara
