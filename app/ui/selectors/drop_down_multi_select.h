#pragma once

#include "ui/selectors/drop_down_multi_select_base.h"

#include <QList>
#include <functional>
#include <memory>

namespace zara {

// A drop-down whose menu lists every option with a check box, so that several can be chosen in
// one visit. The chosen values live in the owner's list, which the control changes in place
// (in ticking order); onChanged hears each change. Every open drop-down redraws after any
// change.
template <typename T> class DropDownMultiSelect final : public DropDownMultiSelectBase
{
public:
    struct Options
    {
        QList<T> options;
        std::shared_ptr<QList<T>> selectedValues;
        std::function<QString(const T &)> displayText;
        std::function<void(const QList<T> &)> onChanged;
        Looks looks;
    };

    explicit DropDownMultiSelect(Options options, QWidget *parent = nullptr)
        : DropDownMultiSelectBase(options.looks, parent)
        , m_options(std::move(options))
    {
        if (!m_options.selectedValues)
            m_options.selectedValues = std::make_shared<QList<T>>();
    }

    int optionCount() const override { return int(m_options.options.size()); }
    QString optionText(int index) const override
    {
        return m_options.displayText ? m_options.displayText(m_options.options[index]) : QString();
    }
    bool isChosen(int index) const override
    {
        return m_options.selectedValues->contains(m_options.options[index]);
    }
    QStringList chosenTexts() const override
    {
        QStringList texts;
        for (const T &value : *m_options.selectedValues)
            texts.push_back(m_options.displayText ? m_options.displayText(value) : QString());
        return texts;
    }
    std::shared_ptr<QList<T>> selectedValues() const { return m_options.selectedValues; }

protected:
    void applyChoice(int index, bool chosen) override
    {
        const T &option = m_options.options[index];
        if (chosen)
            m_options.selectedValues->push_back(option);
        else
            m_options.selectedValues->removeAll(option);
        if (m_options.onChanged)
            m_options.onChanged(*m_options.selectedValues);
    }

private:
    Options m_options;
};

} // namespace zara
