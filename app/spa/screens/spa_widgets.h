#pragma once

#include "ui/dialogs/dialog_frame.h"
#include "ui/sizing/relative_unit.h"

#include <QRgb>
#include <functional>

class QLabel;
class QPushButton;
class QVBoxLayout;

namespace zara::spa {

// A plain-text label of size units in colour.
QLabel *spaLabel(const QString &text, double size, QRgb colour, int weight = 400,
                 QWidget *parent = nullptr);

// A flat button with rounded corners filled with fill and white text.
QPushButton *spaFilledButton(const QString &text, QRgb fill, const RelativeUnit &sy,
                             QWidget *parent = nullptr);

// The title bar of the spa pages with a back button that pops the page's navigator.
QWidget *spaAppbar(QWidget *page, const QString &title);

// The page body: the warm background, the title bar and a scrolling column; returns the column.
QVBoxLayout *spaPageColumn(QWidget *page, const QString &title, const RelativeUnit &sy,
                           const RelativeUnit &sx);

// A confirmation: title, text and "Hủy" (red) / "Xác nhận" (green) side by side.
class SpaConfirmDialog final : public DialogFrame
{
    Q_OBJECT

public:
    SpaConfirmDialog(const QString &title, const QString &text, bool vietnamese,
                     const RelativeUnit &sy, std::function<void()> onCancel,
                     std::function<void()> onConfirm, QWidget *parent = nullptr);

    QLabel *textLabel() const { return m_text; }
    QPushButton *cancelButton() const { return m_cancel; }
    QPushButton *confirmButton() const { return m_confirm; }

private:
    QLabel *m_text;
    QPushButton *m_cancel;
    QPushButton *m_confirm;
};

} // namespace zara::spa
