#pragma once
// The About window: the program's icon, title and version on a coloured
// panel; a click or Escape closes it.
#include <QDialog>
#include <QPointer>

class QLabel;
class QPushButton;

class wInfoSu : public QDialog {
    Q_OBJECT
public:
    // `mainWindow` gives the title shown; it may be null.
    explicit wInfoSu(QWidget* mainWindow);

    QLabel* picIcon() const { return picIcon_; }
    QLabel* lblTitle() const { return lblTitle_; }
    QLabel* lblVers() const { return lblVers_; }
    QLabel* Label1() const { return label1_; }
    QPushButton* cmdAnnulla() const { return cmdAnnulla_; }

    static constexpr int kWidth = 440, kHeight = 250;
    static constexpr unsigned kBackColor = 0xFF5533;

protected:
    void showEvent(QShowEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;

private:
    void Open();
    QLabel* AddLabel(const QRect& place, int textSize, unsigned color, bool opaque);

    QPointer<QWidget> mainWindow_;
    QLabel* picIcon_ = nullptr;
    QLabel* lblTitle_ = nullptr;
    QLabel* lblVers_ = nullptr;
    QLabel* label1_ = nullptr;
    QPushButton* cmdAnnulla_ = nullptr;
};
