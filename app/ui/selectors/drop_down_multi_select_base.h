#pragma once

#include <QColor>
#include <QFont>
#include <QPointer>
#include <QWidget>

class QMenu;

namespace zara {

// The drawing and the menu of a multi-select drop-down, over options known by index; the typed
// DropDownMultiSelect<T> keeps the options and the owner's list of chosen values. The closed
// control shows the chosen options' texts joined by ", " (or the empty text); its menu lists
// every option with a check box and stays open while boxes are toggled.
class DropDownMultiSelectBase : public QWidget
{
    Q_OBJECT
public:
    struct TextStyle
    {
        QFont font;
        QColor color = Qt::black;
    };

    struct Looks
    {
        QString whenEmpty;
        TextStyle hintStyle;
        TextStyle selectedStyle;
        int menuMaxHeight = 300;
        double borderRadius = 8;
        QColor checkboxSide = Qt::black; // outline of the check boxes
        double checkboxRadius = 2;       // their shape
    };

    explicit DropDownMultiSelectBase(Looks looks, QWidget *parent = nullptr);
    ~DropDownMultiSelectBase() override;

    virtual int optionCount() const = 0;
    virtual QString optionText(int index) const = 0;
    virtual bool isChosen(int index) const = 0;
    // The display texts of the chosen values, in the order they were ticked.
    virtual QStringList chosenTexts() const = 0;
    // Ticks (appends) or unticks (removes) an option, then reports and fires the pulse.
    void setChosen(int index, bool chosen);

    // The text of the closed control.
    QString summary() const;
    bool summaryShowsHint() const;
    // Opens the menu under the control; answers it (it stays until closed).
    QMenu *openMenu();
    QMenu *menu() const;
    // Whether the row of index in the open menu shows its box ticked.
    bool rowTicked(int index) const;

    QSize sizeHint() const override;

protected:
    virtual void applyChoice(int index, bool chosen) = 0;

    void paintEvent(QPaintEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;

private:
    Looks m_looks;
    QPointer<QMenu> m_menu;
};

} // namespace zara
