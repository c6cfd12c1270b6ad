#pragma once

#include <QWidget>
#include <functional>
#include <optional>

class QAbstractButton;

namespace zara::programmes {

// How a CheckboxCustomGroup lays out its options (it always sets them side by side).
enum class CheckboxLayout { row, column };

// A yes/no pair: a check box and a label for each option, the first standing for true. A tap on
// a box or its label selects that option and calls onChange, also when it was selected already;
// once chosen the group never returns to none.
class CheckboxCustomGroup final : public QWidget
{
    Q_OBJECT

public:
    CheckboxCustomGroup(const QString &first, const QString &second,
                        std::function<void(bool)> onChange,
                        CheckboxLayout layout = CheckboxLayout::row, QWidget *parent = nullptr);

    std::optional<bool> selected() const { return m_selected; }
    void select(bool value);
    // The box and the label of option 0 (true) or 1 (false).
    QAbstractButton *box(int option) const;
    QWidget *label(int option) const;

private:
    void refresh();

    std::function<void(bool)> m_onChange;
    std::optional<bool> m_selected;
    QList<QAbstractButton *> m_boxes;
    QList<QWidget *> m_labels;
};

} // namespace zara::programmes
