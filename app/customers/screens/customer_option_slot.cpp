/*
 * Holds one form field and rebuilds it whenever its option list changes, because a field gets its
 * items only through the Params it is constructed with. m_params stays the unchanged template for
 * each rebuild.
 */
#include "customers/screens/customer_option_slot.h"

#include <QVBoxLayout>

namespace zara::customers {

CustomerOptionSlot::CustomerOptionSlot(RelativeUnit sy, RelativeUnit sx,
                                       NormalTextField::Params params, bool hideWhenEmpty,
                                       QWidget *parent)
    : QWidget(parent)
    , m_sy(std::move(sy))
    , m_sx(std::move(sx))
    , m_params(std::move(params))
    , m_hideWhenEmpty(hideWhenEmpty)
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    make(std::nullopt);
}

void CustomerOptionSlot::setOptions(std::vector<FieldOption> options, std::optional<int> chosen)
{
    // An equal list returns early, so a different chosen value alone does not alter the field.
    if (options == m_options && m_field)
        return;
    m_options = std::move(options);
    make(chosen);
}

void CustomerOptionSlot::make(std::optional<int> chosen)
{
    if (m_field) {
        layout()->removeWidget(m_field);
        m_field->hide();
        // Deletion waits for the event loop, so the old field is unlinked and hidden first or it
        // would show beside the new one.
        m_field->deleteLater();
    }
    NormalTextField::Params params = m_params;
    params.items = m_options;
    const bool held = chosen && std::any_of(m_options.begin(), m_options.end(),
                                            [&](const FieldOption &o) { return o.id == *chosen; });
    if (held)
        params.initialValue = *chosen;
    m_field = new NormalTextField(m_sy, m_sx, std::move(params));
    layout()->addWidget(m_field);
    setVisible(!m_hideWhenEmpty || !m_options.empty());
}

} // namespace zara::customers
