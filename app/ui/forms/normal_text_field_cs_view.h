#pragma once

#include "ui/forms/normal_text_field.h"

namespace zara {

class TextController;

// The form field of the ticket, order, spa-booking and gift-handover forms: the same six kinds
// and rules as NormalTextField, drawn with rounder corners and the brand orange, optionally on
// the form's own text controller (then the initial text is not applied and the controller
// outlives the field), and with a date picker that has no bounds and no initial date step.
class NormalTextFieldCsView final : public NormalTextField
{
public:
    NormalTextFieldCsView(RelativeUnit sy, RelativeUnit sx, NormalTextFieldType1 type,
                          Params params, TextController *controller = nullptr,
                          QWidget *parent = nullptr);
};

} // namespace zara
