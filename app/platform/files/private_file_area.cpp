#include "platform/files/private_file_area.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTemporaryFile>

#ifdef Q_OS_UNIX
#include <unistd.h>
#endif

namespace zara {

namespace {

// Names are built from the caller's parts: anything that could leave the folder or confuse a
// later reader is replaced.
QString safeNamePart(const QString &part, bool leading = true)
{
    QString out;
    out.reserve(part.size());
    for (const QChar c : part) {
        const bool plain = (c.isLetterOrNumber() && c.unicode() < 128) || c == QLatin1Char('_') ||
                           c == QLatin1Char('-') || c == QLatin1Char('.');
        out += plain ? c : QLatin1Char('_');
    }
    // A name that starts with dots could be "." or ".." (suffixes follow the unique part).
    for (qsizetype i = 0; leading && i < out.size() && out[i] == QLatin1Char('.'); ++i)
        out[i] = QLatin1Char('_');
    return out;
}

// A file name holds at most 255 bytes; the parts are ASCII after safeNamePart, and the unique
// part and the user's parts together stay well below.
constexpr qsizetype maxBaseLength = 120;
constexpr qsizetype maxSuffixLength = 24;

QString baseNamePart(const QString &part)
{
    return safeNamePart(part).left(maxBaseLength);
}

// The suffix keeps its end (the extension after its last dot).
QString suffixNamePart(const QString &part)
{
    return safeNamePart(part, false).right(maxSuffixLength);
}

// The name of a file made in the area, or none when it has none (Qt answers an empty name
// for some failures it reports as success).
std::optional<QString> madeName(const QTemporaryFile &file)
{
    const QString name = file.fileName();
    if (name.isEmpty())
        return std::nullopt;
    return name;
}

QString userTag()
{
#ifdef Q_OS_UNIX
    return QString::number(::getuid());
#else
    return safeNamePart(qEnvironmentVariable("USERNAME"));
#endif
}

constexpr QFileDevice::Permissions ownerOnlyFolder =
    QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner |
    QFileDevice::ReadUser | QFileDevice::WriteUser | QFileDevice::ExeUser;

} // namespace

PrivateFileArea::PrivateFileArea(const QString &parent)
{
    const QString base = parent.isEmpty() ? QDir::tempPath() : parent;
    // QTemporaryDir makes the folder with a random name, exclusively and for the owner only.
    m_dir = std::make_unique<QTemporaryDir>(base + QStringLiteral("/zara-") + userTag() +
                                            QStringLiteral("-XXXXXX"));
    if (!m_dir->isValid() || !QFile::setPermissions(m_dir->path(), ownerOnlyFolder))
        m_dir.reset();
}

PrivateFileArea::~PrivateFileArea() = default;

bool PrivateFileArea::isValid() const
{
    return m_dir != nullptr;
}

QString PrivateFileArea::path() const
{
    return m_dir ? m_dir->path() : QString();
}

std::optional<QString> PrivateFileArea::write(const QString &prefix, const QString &suffix,
                                              const QByteArray &bytes) const
{
    if (!m_dir)
        return std::nullopt;
    QTemporaryFile file(m_dir->path() + QLatin1Char('/') + baseNamePart(prefix) +
                        QStringLiteral("XXXXXX") + suffixNamePart(suffix));
    if (!file.open())
        return std::nullopt;
    if (file.write(bytes) != bytes.size() || !file.flush()) {
        file.close();
        return std::nullopt; // the file removes itself
    }
    const std::optional<QString> name = madeName(file);
    file.close();
    if (name)
        file.setAutoRemove(false);
    return name;
}

std::optional<QString> PrivateFileArea::copy(const QString &source) const
{
    if (!m_dir)
        return std::nullopt;
    QFile in(source);
    if (!in.open(QIODevice::ReadOnly))
        return std::nullopt;
    const QFileInfo info(source);
    const QString suffix = info.suffix().isEmpty() ? QString() : QLatin1Char('.') + info.suffix();
    QTemporaryFile out(m_dir->path() + QLatin1Char('/') + baseNamePart(info.completeBaseName()) +
                       QStringLiteral("_XXXXXX") + suffixNamePart(suffix));
    if (!out.open())
        return std::nullopt;
    constexpr qint64 chunk = 1 << 20;
    while (!in.atEnd()) {
        const QByteArray part = in.read(chunk);
        if (part.isEmpty() && in.error() != QFileDevice::NoError)
            return std::nullopt;
        if (out.write(part) != part.size())
            return std::nullopt;
    }
    if (!out.flush())
        return std::nullopt;
    const std::optional<QString> name = madeName(out);
    out.close();
    if (name)
        out.setAutoRemove(false);
    return name;
}

void PrivateFileArea::removeAll()
{
    m_dir.reset(); // QTemporaryDir removes its folder recursively
}

} // namespace zara
