#pragma once
// A painted status bar of parts laid side by side: each part has a width,
// a text with its alignment, an icon and a raised or flat look, and a press
// on a part is reported with its index.
#include "platform/Color.h"
#include "platform/Events.h"
#include "platform/Picture.h"

#include <QRect>
#include <QStatusBar>
#include <optional>
#include <vector>

namespace orv {

class Graphics;

class StatusBarKit : public QStatusBar {
public:
    explicit StatusBarKit(QWidget* parent = nullptr);

    // Adds a part at the right end and answers its index. A width in percent
    // becomes pixels of the bar's width now and is not recomputed later; a
    // width of 0 makes the part take what the other parts leave.
    int AppendPart(int width, bool inPercent);
    int PartCount() const { return int(parts_.size()); }

    // Alignment of a part's text: 0 left, 1 centre, 2 right. False when there
    // is no such part.
    [[nodiscard]] bool SetText(const QString& text, int part, int align);
    // The picture is drawn at its size left of the text, with its own
    // transparency; `masked` is accepted for callers written for masked
    // pictures, which ours have no need of.
    [[nodiscard]] bool SetIcon(const Picture* picture, int part, bool masked);
    // The raised look of a part; a new part is flat.
    bool Is3D(int part) const;
    [[nodiscard]] bool Set3D(int part, bool on);

    QString Text(int part) const;
    // Where the part lies in the bar now; empty when there is no such part.
    QRect PartBox(int part) const;

    // 0 flat; any other style draws a line along the top in BorderColor.
    int Style() const { return style_; }
    void SetStyle(int style);
    Color BorderColor() const { return border_; }
    void SetBorderColor(Color c);
    Color BackColor() const { return back_; }
    void SetBackColor(Color c);
    Color TextColor() const { return text_; }
    void SetTextColor(Color c);

    // Raised once, when the bar is first shown.
    Event<void()> Open;
    // A press on a part, with the part's index.
    Event<void(int part)> ClickedPart;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void showEvent(QShowEvent* e) override;

private:
    struct Part {
        int width = 0;  // pixels; 0 takes the rest
        QString text;
        int align = 0;
        std::optional<Picture> icon;
        bool raised = false;
    };
    std::vector<QRect> LayOut() const;
    void PaintPart(Graphics& g, const Part& part, const QRect& box) const;
    bool Has(int part) const { return part >= 0 && part < PartCount(); }

    std::vector<Part> parts_;
    int style_ = 0;
    Color border_ = 0, back_ = 0, text_ = 0;
    bool opened_ = false;
};

}  // namespace orv
