/*
 * Builds the compact field through the base constructor alone: the separate type argument is
 * written into the params, a fixed set of looks is filled in, and all behaviour stays with
 * NormalTextField.
 */
#include "ui/forms/normal_text_field_cs_view.h"

#include "ui/forms/forms_style.h"
#include "ui/theme/app_colors.h"

namespace zara {

namespace {

// csViewParams() converts through int, so a kind added before the last one in just one enum has to
// stop the build here.
static_assert(int(NormalTextFieldType1::speakToText) == int(NormalTextFieldType::speakToText));

NormalTextField::Params csViewParams(NormalTextFieldType1 type, NormalTextField::Params params)
{
    // The separate type argument wins over a type already set in the params.
    params.type = NormalTextFieldType(int(type));
    return params;
}

} // namespace

NormalTextFieldCsView::NormalTextFieldCsView(RelativeUnit sy, RelativeUnit sx,
                                             NormalTextFieldType1 type, Params params,
                                             TextController *controller, QWidget *parent)
    : NormalTextField(
          std::move(sy), std::move(sx), csViewParams(type, std::move(params)),
          Looks{.radius = FormsStyle::csRadius,
                .editableFrame = AppColors::brand,
                .glyphTint = AppColors::withOpacity(AppColors::brand, FormsStyle::csGlyphOpacity),
                .calendarTint = AppColors::of(AppColors::brand),
                .initialDateStep = false,
                .boundedDates = false},
          controller, parent)
{
}

} // namespace zara
