/*
 * Builds a two-option choice whose one state is m_selected, empty until the first choice. A click
 * on a box and a tap on its label both go through select(), which stores the value, redraws the
 * check marks and then reports it.
 */
#include "programmes/screens/checkbox_custom_group.h"

#include "programmes/screens/programme_widgets.h"
#include "programmes/screens/programmes_style.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>

namespace zara::programmes {

CheckboxCustomGroup::CheckboxCustomGroup(const QString &first, const QString &second,
                                         std::function<void(bool)> onChange, CheckboxLayout,
                                         QWidget *parent)
    : QWidget(parent)
    , m_onChange(std::move(onChange))
{
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    const QString orange = programmeCss(ProgrammesStyle::orange);
    int option = 0;
    for (const QString &text : {first, second}) {
        const bool value = option == 0;
        auto *box = new QCheckBox;
        box->setObjectName(QStringLiteral("consultOption%1").arg(option));
        box->setStyleSheet(
            QStringLiteral("QCheckBox::indicator { width: %2; height: %2; border: %3 solid "
                           "%1; border-radius: %4; background: white; } "
                           "QCheckBox::indicator:checked { background: %1; }")
                .arg(orange, cssPx(ProgrammesStyle::checkIndicator),
                     cssPx(ProgrammesStyle::checkBorder), cssPx(ProgrammesStyle::checkRadius)));
        // Uses clicked because setChecked() in refresh() never emits it, so redrawing cannot call
        // select() again. A click on the checked box first unchecks it, and select() then checks
        // it again.
        connect(box, &QCheckBox::clicked, this, [this, value] { select(value); });
        auto *label = new TapArea([this, value] { select(value); });
        auto *inner = new QHBoxLayout(label);
        inner->setContentsMargins(0, 0, 0, 0);
        inner->addWidget(programmeLabel(text, ProgrammesStyle::textFont, ProgrammesStyle::black));
        row->addWidget(box);
        row->addWidget(label);
        row->addSpacing(ProgrammesStyle::checkOptionGap);
        m_boxes.append(box);
        m_labels.append(label);
        ++option;
    }
    row->addStretch(1);
    refresh();
}

void CheckboxCustomGroup::select(bool value)
{
    m_selected = value;
    // Redraws before the callback, so onChange finds the boxes already in step with selected().
    refresh();
    if (m_onChange)
        m_onChange(value);
}

QAbstractButton *CheckboxCustomGroup::box(int option) const
{
    // Gives null for an index outside the list.
    return m_boxes.value(option);
}

QWidget *CheckboxCustomGroup::label(int option) const
{
    return m_labels.value(option);
}

void CheckboxCustomGroup::refresh()
{
    // Without a choice both boxes stay clear. With false chosen, box 0 compares false with true
    // and clears, and box 1 compares false with false and is checked.
    for (int i = 0; i < m_boxes.size(); ++i)
        m_boxes[i]->setChecked(m_selected && *m_selected == (i == 0));
}

} // namespace zara::programmes
