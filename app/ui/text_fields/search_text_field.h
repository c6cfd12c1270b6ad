#pragma once

#include "ui/sizing/relative_unit.h"

#include <QColor>
#include <QPointer>
#include <QWidget>
#include <functional>
#include <optional>

class QLineEdit;

namespace zara {

class MyIconButton;
class TapFeedbackWidget;

// The grey search box of lists and pickers: the input, a clear button while there is text, and
// the search icon. onChanged hears every edit at once; onSubmitted hears the text on Enter, on
// the search icon (even an empty text), when the field loses the focus holding text, and ""
// when the clear button empties it.
class SearchTextField final : public QWidget
{
    Q_OBJECT
public:
    struct Options
    {
        QString hint;
        std::function<void(const QString &)> onSubmitted;
        std::function<void(const QString &)> onChanged;
        std::optional<QColor> backgroundColor;
    };

    SearchTextField(RelativeUnit sy, RelativeUnit sx, Options options, QWidget *parent = nullptr);

    QLineEdit *lineEdit() const { return m_edit; }
    QString text() const;
    // Null while the text is empty.
    TapFeedbackWidget *clearButton() const;
    MyIconButton *searchButton() const { return m_search; }

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void submit(const QString &text);
    void refreshClear();

    RelativeUnit m_sy;
    RelativeUnit m_sx;
    Options m_options;
    QLineEdit *m_edit;
    QPointer<TapFeedbackWidget> m_clear;
    MyIconButton *m_search;
};

} // namespace zara
