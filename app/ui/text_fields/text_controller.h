#pragma once

#include <QObject>
#include <QString>

namespace zara {

// The text of an input field, owned by the screen that shows the field: the screen reads and
// sets the text here, the field follows it, and the text survives rebuilds of the field.
class TextController final : public QObject
{
    Q_OBJECT
public:
    explicit TextController(QString text = {}, QObject *parent = nullptr)
        : QObject(parent)
        , m_text(std::move(text))
    {
    }

    const QString &text() const { return m_text; }
    void setText(const QString &text)
    {
        if (text == m_text)
            return;
        m_text = text;
        Q_EMIT textChanged(m_text);
    }
    void clear() { setText(QString()); }

Q_SIGNALS:
    void textChanged(const QString &text);

private:
    QString m_text;
};

} // namespace zara
