#pragma once

#include "data/models/id_name.h"
#include "platform/search/fuzzy_search.h"
#include "ui/sizing/relative_unit.h"

#include <QList>
#include <QPointer>
#include <QWidget>
#include <functional>
#include <memory>

class QLabel;

namespace zara {

class ErrorView;
class ModalSheetRoute;
class ScrollController;
class SearchTextField;
class SelectorList;
class TapFeedbackWidget;

// Picks one or several options out of a list, searched as the user types (diacritics and case
// ignored, by name and by id). Every tap reports the working selection; "Xong"/"Done" reports
// it once more and closes the sheet, "Hủy"/"Cancel" only closes it. In multiple choice the
// working selection is the caller's list itself, changed in place; in single choice a tap
// replaces it by a new one-element list. The lists are taken right after the first frame.
class SearchSelector final : public QWidget
{
    Q_OBJECT
public:
    using Report = std::function<void(const QList<IdName> &)>;

    struct Options
    {
        QList<IdName> options;
        std::shared_ptr<QList<IdName>> initialSelection;
        Report onSelected;       // receives the working selection itself
        Report onSelectedIdName; // receives a new list of the same elements
        bool multiple = false;
        ScrollController *scrollController = nullptr; // the enclosing sheet's, or none
    };

    SearchSelector(RelativeUnit sy, RelativeUnit sx, Options options, QWidget *parent = nullptr);
    ~SearchSelector() override;

    // Opens the selector in a large draggable sheet on a white card with top corners of 10
    // units, after closing the keyboard. Only the draggable sheet's own rules close it (its tap
    // area, a drag down, or the selector's buttons). Null without a navigator.
    static ModalSheetRoute *openSheet(QWidget *context, QList<IdName> options, Report onSelected,
                                      std::shared_ptr<QList<IdName>> initialSelection,
                                      RelativeUnit sx, RelativeUnit sy, bool multiple = false,
                                      Report onSelectedIdName = {});

    // The options listed now (all, or the hits of the last search).
    const QList<IdName> &shown() const { return m_shown; }
    std::shared_ptr<QList<IdName>> selection() const { return m_selection; }
    bool isSelected(const IdName &option) const;

    // The row text of an option at this place of the screen tree.
    QString rowText(const IdName &option) const;

    SearchTextField *searchField() const { return m_search; }
    QLabel *counterLabel() const { return m_counter; }
    ErrorView *emptyView() const { return m_empty; }
    TapFeedbackWidget *cancelButton() const { return m_cancel; }
    TapFeedbackWidget *doneButton() const { return m_done; }
    SelectorList *list() const { return m_list; }

    // What the state offers: a search with a text, a tap on the shown option at index.
    void search(const QString &text);
    void tap(int index);

protected:
    void paintEvent(QPaintEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void retranslate();
    void takeLists();
    void report();
    void refresh();
    void close();

    RelativeUnit m_sy;
    RelativeUnit m_sx;
    Options m_options;
    FuzzySearch m_fuzzy;
    QList<IdName> m_shown;
    std::shared_ptr<QList<IdName>> m_selection = std::make_shared<QList<IdName>>();
    bool m_closed = false;

    TapFeedbackWidget *m_cancel;
    TapFeedbackWidget *m_done;
    QWidget *m_searchArea;
    SearchTextField *m_search;
    QLabel *m_counter;
    QWidget *m_panel;
    ErrorView *m_empty = nullptr;
    SelectorList *m_list;
};

} // namespace zara
