#pragma once
// The search box: a borderless text line between a drawn magnifier and a
// drawn clear cross. Return, the magnifier and SearchNow report a search;
// the cross empties the line, reports the empty search, then ClearField.
#include "platform/Canvas.h"
#include "platform/Color.h"
#include "platform/Events.h"

#include <QLineEdit>
#include <QWidget>
#include <optional>

class ZarnSearchField;

// One of the two icons, drawn in the box's current colours.
class ZarnSearchIcon : public orv::Canvas {
    Q_OBJECT
public:
    enum class Kind { Find, Cancel };
    ZarnSearchIcon(Kind kind, ZarnSearchField* box);

    // The colours the last paint used: the box repaints the icon only when
    // they are out of date, so that the two paints never call each other.
    struct Look {
        orv::Color ink = 0, hole = 0;
        bool operator==(const Look&) const = default;
    };
    std::optional<Look> Painted() const { return painted_; }

protected:
    void Event_Paint(orv::Graphics& g, const std::vector<QRect>& areas) override;
    bool Event_MouseDown(int, int) override { return true; }
    void Event_MouseUp(int x, int y) override;

private:
    Kind kind_;
    ZarnSearchField* box_;
    std::optional<Look> painted_;
};

class ZarnSearchField : public QWidget {
    Q_OBJECT
public:
    explicit ZarnSearchField(QWidget* parent = nullptr);

    QString TextFind;                  // the host's own; the box never reads it
    orv::Color IconColor = 0xB3B3B3;   // icons while the line has no focus
    orv::Color FocusColor = 0x66CCFE;  // icons while it has the focus
    orv::Color BackgroundColor() const;
    void SetBackgroundColor(orv::Color c);
    orv::Color TextColor() const;
    void SetTextColor(orv::Color c);
    // The colour the icons are drawn in now.
    orv::Color ColorFind() const { return mColorFind; }

    orv::Event<void()> Open;
    orv::Event<void(const QString&)> Search;
    orv::Event<void()> ClearField;

    // Gives the line the focus, then selects its text.
    void SelectAll();
    void SearchNow() { Cerca(txtFind->text()); }
    void SetTextFocus();

    void Event_Open();
    // What a mouse-up on each icon does.
    void FindClicked() { Cerca(txtFind->text()); }
    void CancelClicked();

    QLineEdit* txtFind = nullptr;
    ZarnSearchIcon* cmdFind = nullptr;
    ZarnSearchIcon* cmdIcoCancel = nullptr;

protected:
    void paintEvent(QPaintEvent* e) override;
    void showEvent(QShowEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    void Cerca(const QString& text) { Search(text); }
    void Pulisci() { ClearField(); }
    void setIconColor(orv::Color c);
    void refreshIcons(bool always);

    orv::Color mColorFind = 0xB3B3B3;
    bool opened_ = false;
};
