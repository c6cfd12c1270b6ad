#pragma once

#include "ui/forms/field_option.h"
#include "ui/forms/normal_text_field.h"

#include <optional>
#include <vector>

namespace zara::customers {

// The place of one choice field of the new-customer form whose options follow a state machine:
// a new option list makes the field again (the kit's field takes its options once), keeping the
// recorded choice when the new list still holds it. With hideWhenEmpty the place is hidden
// while there are no options.
class CustomerOptionSlot final : public QWidget
{
public:
    CustomerOptionSlot(RelativeUnit sy, RelativeUnit sx, NormalTextField::Params params,
                       bool hideWhenEmpty, QWidget *parent = nullptr);

    void setOptions(std::vector<FieldOption> options, std::optional<int> chosen);
    NormalTextField *field() const { return m_field; }
    const std::vector<FieldOption> &options() const { return m_options; }

private:
    void make(std::optional<int> chosen);

    RelativeUnit m_sy;
    RelativeUnit m_sx;
    NormalTextField::Params m_params;
    bool m_hideWhenEmpty;
    std::vector<FieldOption> m_options;
    NormalTextField *m_field = nullptr;
};

} // namespace zara::customers
