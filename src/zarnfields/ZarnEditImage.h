#pragma once
// The picture field: one picture over a checkerboard, zoomed in steps of 5 %
// of its natural size (zoom panel, wheel), panned with two scroll bars or by
// dragging, loaded from an open dialog or a dropped file.
#include "platform/Canvas.h"
#include "platform/Color.h"
#include "platform/Events.h"
#include "platform/Picture.h"

#include <QScrollBar>
#include <QString>
#include <QVariant>
#include <QWidget>
#include <optional>

// The field's arithmetic, free of widgets: shown sizes, fitting, scroll
// ranges and the zoom panel's geometry.
namespace ZarnImageLayout {

constexpr int kMinStep = -19;
constexpr int kMaxWheelStep = 19;

// Shown size of a side at a zoom step (5 % per step, 0 the natural size).
double ShownSize(int natural, int step);
// The same, toward zero, as the field keeps it.
int ShownPixels(int natural, int step);

enum class Fit { All, Width, Height };
// The largest step from 0 down to -19 at which the picture fits the canvas
// (-19 when it never does; 0 when it fits as it is: fitting never enlarges).
int FitStep(int picWidth, int picHeight, int canvasWidth, int canvasHeight, Fit fit);

// The step after a wheel event: out for a positive vertical delta, else in,
// kept within -19 .. 19.
int WheelStep(int step, int deltaY);

// A scroll bar's range for a shown size in a field side: the excess, or
// nothing to scroll.
struct ScrollRange {
    int maximum = 0;
    bool enabled = false;
};
ScrollRange ScrollFor(int shown, int fieldSide);

struct PanelSettings {
    int margin = 10;
    int width = 20;
    int height = 40;
    int border = 1;
};

// The zoom panel in the lower-right corner of a canvas of w x h.
struct ZoomPanel {
    double left = 0, top = 0, width = 0, height = 0;
    double right = 0, bottom = 0;  // the canvas's right and bottom less the margin
    double divider = 0;            // y of the line between the two buttons
    double lineRight = 0;          // x where the divider ends
    double signLeft = 0, signRight = 0;
    double minusY = 0, plusY = 0;
    double plusX = 0, plusTop = 0, plusBottom = 0;

    enum class Hit { None, Plus, Minus };
    // The button under a release; the divider line belongs to neither.
    Hit HitAt(double x, double y) const;
};
ZoomPanel PanelFor(int canvasWidth, int canvasHeight, const PanelSettings& s);

}  // namespace ZarnImageLayout

// A picture read from a file, or why it could not be.
struct PictureRead {
    std::optional<orv::Picture> picture;
    QString error;
    explicit operator bool() const { return picture.has_value(); }
};
// Reads BMP, JPEG, PNG, TIFF and GIF files; anything else, a damaged file or
// a picture too large to hold in memory gives the reason instead.
[[nodiscard]] PictureRead ReadPictureFile(const QString& path);

class ZarnEditImage : public QWidget {
    Q_OBJECT
public:
    explicit ZarnEditImage(QWidget* parent = nullptr);
    ~ZarnEditImage() override;

    // ---- Events to the host ----
    // A picture file was dropped on the canvas (raised before the field loads
    // it). True: the host has taken the drop and shows what it keeps itself,
    // so the field loads nothing.
    orv::Event<bool(const orv::DropItem& obj, int action)> CanvDropObject;
    orv::Event<void()> Open;

    // ---- Binding members ----
    QString DbField;
    QVariant Tag;
    bool ToSave = false;  // set on every new picture; only the host clears it

    // ---- Properties ----
    QString OpenDirectory;  // folder of the last picture read; under 2 characters is unset
    std::optional<orv::Picture> DispPicture;
    orv::Color ColorPanelBackground = 0xFFFFFF;
    orv::Color ColorPanelBorder = 0x4C819C;
    int ZoomPanelBorderWidth = 1;
    int ZoomPanelHeight = 40;
    int ZoomPanelMargin = 10;
    int ZoomPanelWidth = 20;
    int ZoomValue = 0;
    bool ZoomPanelVisible = true;
    orv::Color ColorNilBack = 0xFFFFFF;
    orv::Color ColorNilBackAlt = 0xCCCCCC;
    int NilBackSize = 10;
    bool DraggingActive = false;
    QString Version() const { return QStringLiteral("1.00"); }

    // The file of a drop that the field takes: its first file of the picture type.
    static std::optional<QString> DroppedPicture(const orv::DropItem& item);

    // ---- Operations ----
    // Asks for a file when path is empty, then reads it. A file that is no
    // picture keeps the shown one and gives the reason; a cancelled dialog
    // or a missing file changes nothing and is no error.
    [[nodiscard]] PictureRead Open_Picture(const QString& path = {});
    void ChangeZoom(int value);
    void ZoomAll();
    void ZoomAllWidth();
    void ZoomAllHeight();
    void ClearAll();
    // None puts the empty field's 1 x 1 picture in place.
    void SetImage(std::optional<orv::Picture> p);
    std::optional<orv::Picture> GetImage() const { return DispPicture; }
    void Refresh();

    // The children, for the host's layout and for tests.
    QScrollBar* vScrollBar() const { return vScrollBar_; }
    QScrollBar* hScrollBar() const { return hScrollBar_; }
    orv::Canvas* pic() const;
    int ScrollDeltaX() const { return scrollDeltaX_; }
    int ScrollDeltaY() const { return scrollDeltaY_; }
    int ShownWidth() const { return imgWidthShow_; }
    int ShownHeight() const { return imgHeightShow_; }

protected:
    void showEvent(QShowEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;

private:
    class PictureCanvas;
    friend class PictureCanvas;

    void pic_Paint(orv::Graphics& g);
    void pic_MouseDown();
    void pic_MouseDrag(int x, int y);
    void pic_MouseUp(int x, int y);
    void pic_MouseWheel(int deltaY);
    void pic_DropObject(const orv::DropItem& item, int action);

    void DrawBackground(orv::Graphics& g) const;
    void DrawZoomButtons(orv::Graphics& g) const;
    void DrawScrollBars();
    void layoutChildren();
    void fit(ZarnImageLayout::Fit how);
    void updateShownSize();
    // Reads a file the user chose or dropped; a failure is shown to the user.
    bool loadChosen(const QString& path);
    void report(const QString& error);
    ZarnImageLayout::ZoomPanel panel() const;

    QScrollBar* vScrollBar_ = nullptr;
    QScrollBar* hScrollBar_ = nullptr;
    PictureCanvas* pic_ = nullptr;
    int scrollDeltaX_ = 0;
    int scrollDeltaY_ = 0;
    int imgWidthShow_ = 0;
    int imgHeightShow_ = 0;
    int lastDragX_ = -1;
    int lastDragY_ = -1;
    bool opened_ = false;
};
