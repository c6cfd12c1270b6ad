#pragma once

#include <QList>
#include <QString>
#include <QWidget>

class QAbstractButton;
class QButtonGroup;

namespace zara {

// The vertical rail of the home shell: six destinations, each an icon over its label, one of
// them selected. Labels are the same Vietnamese texts in every interface language.
class HomeTabRail final : public QWidget
{
    Q_OBJECT
public:
    struct Destination
    {
        QString pageKey;
        QString label;
        QString iconSvg; // an SVG whose "currentColor" is replaced by the state's colour
        QString asset;   // the icon's asset name, drawn from the icon font when it has it
    };

    explicit HomeTabRail(QWidget *parent = nullptr);

    static const QList<Destination> &destinations();

    int selectedIndex() const { return m_selected; }
    void setSelectedIndex(int index);
    QAbstractButton *button(int index) const;

    // The two chat icons take their own colour while the real-time client is connected.
    void setConnected(bool connected);
    bool isConnected() const { return m_connected; }
    // The text of the badge on a destination's icon; empty shows none.
    void setBadge(int index, const QString &text);
    QString badge(int index) const;

Q_SIGNALS:
    // The user chose the destination at index (also when it is already selected).
    void destinationSelected(int index);

private:
    void refreshLooks();

    QButtonGroup *m_group = nullptr;
    int m_selected = 0;
    bool m_connected = false;
};

} // namespace zara
