#pragma once

#include <QLabel>
#include <QString>

namespace zara {

// The kit's label. It shows its text as plain text, always: names, notes, messages, addresses
// and file names come from outside, and a label left in Qt's automatic format turns a known tag
// in them into markup (an <img> makes Qt load the address it names, local files included).
// Every label of the program is one of these; markup is shown only through markSanitisedHtml.
class PlainLabel : public QLabel
{
public:
    explicit PlainLabel(QWidget *parent = nullptr, Qt::WindowFlags flags = {});
    explicit PlainLabel(const QString &text, QWidget *parent = nullptr, Qt::WindowFlags flags = {});
};

struct OutsideText final
{
    // The property that marks a label or text view as showing markup the program built itself,
    // with every outside part escaped or passed through HtmlSanitizer.
    static constexpr const char *sanitisedHtmlProperty = "zaraSanitisedHtml";

    // Lets label read markup: only for markup whose outside parts are escaped (toHtmlEscaped)
    // or sanitised, never for a text as it came.
    static void markSanitisedHtml(QLabel *label);
    static void markSanitisedHtml(QWidget *textView);
    // Whether a widget was marked as showing sanitised markup.
    static bool showsSanitisedHtml(const QWidget *widget);

    // A tool tip that shows text as it is (a tool tip reads markup whenever the text looks
    // like it): the text itself when it does not look like markup, else its escaped form.
    static QString toolTip(const QString &text);
};

} // namespace zara
