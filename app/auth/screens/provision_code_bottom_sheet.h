#pragma once

#include <QWidget>
#include <functional>

namespace zara {

class SolidButtonWidget;
class TextController;
class TextFieldWidget;

// The content of the provision-code sheet: the hidden code field (with its eye toggle and clear
// cross, focused as soon as the sheet opens) and the Confirm pill, which takes the focus away and
// hands the trimmed code to the submit action. It never closes itself, so that a rejected code
// can be corrected and sent again; the code survives the retries.
class ProvisionCodeBottomSheet final : public QWidget
{
    Q_OBJECT
public:
    explicit ProvisionCodeBottomSheet(std::function<void(const QString &)> submit,
                                      QWidget *parent = nullptr);

    TextFieldWidget *codeField() const { return m_field; }
    TextController *codeController() const { return m_code; }
    SolidButtonWidget *confirmButton() const { return m_confirm; }

protected:
    void showEvent(QShowEvent *event) override;

private:
    void confirm();

    std::function<void(const QString &)> m_submit;
    TextController *m_code;
    TextFieldWidget *m_field;
    SolidButtonWidget *m_confirm;
    bool m_focused = false;
};

} // namespace zara
