#pragma once

#include <QList>
#include <QString>

namespace zara::chatting {

// One run of the quota banner's text: plain, or bold where the server marked it strong.
struct StrongTextPart
{
    QString text;
    bool bold = false;
    bool operator==(const StrongTextPart &) const = default;
};

// Splits text at its <strong>...</strong> pairs: "a <strong>b</strong> c" gives "a ", bold
// "b", " c". Text outside any pair stays plain; empty plain runs are left out.
QList<StrongTextPart> buildStrongText(const QString &text);

} // namespace zara::chatting
