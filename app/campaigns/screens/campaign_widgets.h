#pragma once

#include <QRgb>
#include <QString>
#include <QWidget>
#include <memory>
#include <optional>
#include <qcoro/qcorotask.h>

class QCheckBox;
class QLabel;
class QPushButton;
class QVBoxLayout;

namespace zara::campaigns {

class CampaignTexts;
struct DecisionOutcome;

// Small pieces the campaign screens share.
QString campaignCss(QRgb color);
// A plain-text label in the given size and colour.
QLabel *campaignLabel(const QString &text, int size, QRgb color, bool bold = false);
// A filled button with a picture and a label, of a fixed width.
QPushButton *campaignActionButton(const QString &icon, const QString &label, QRgb fill, int width);
// A tick box of a row or of select-all.
QCheckBox *campaignTickBox(const char *name);
// Paints the approval screens' background picture over their red.
void paintCampaignBackground(QWidget *widget);
// The approval screens' frame on page: the CRM title bar over a transparent scrolling column with
// the screens' margins and row gap; answers the column. The scroll area and the column are named
// <name>Scroll and <name>Body.
QVBoxLayout *addApprovalFrame(QWidget *page, const QString &title, const QString &name);
// Takes every item out of column; its widgets are hidden at once and deleted later.
void clearCampaignColumn(QVBoxLayout *column);
// Closes the page that holds screen on its navigator, and no other; false when none holds it.
bool closeOwnPage(QWidget *screen);

// Toasts what a decision came to: "Thành công" when accepted (short), the server's message when
// refused (long; "Không thể thực hiện!" when it sent none), "Không thể thực hiện!" when the
// request failed.
void toastDecision(const DecisionOutcome &outcome, const CampaignTexts &texts);

// The confirmation dialog: the notice picture, the question, "No" and "Yes", and a close picture
// at the top right. Answers true for "Yes" only (a tap beside it, "No" and the close picture
// answer false).
QCoro::Task<bool> askCampaignConfirmation(QWidget *context, const CampaignTexts &texts,
                                          QString question);
// The rejection dialog: the reason field, "Close" and "Send", and a red close picture. reason
// holds the typed text and keeps it when the dialog closes; answers true for "Send".
QCoro::Task<bool> askRejectionReason(QWidget *context, const CampaignTexts &texts,
                                     std::shared_ptr<QString> reason);
// The message dialog: the wrong picture, one line of text, "Close" and a red close picture.
void showCampaignMessage(QWidget *context, const CampaignTexts &texts, const QString &message);

} // namespace zara::campaigns
