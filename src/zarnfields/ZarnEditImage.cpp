/*
 * Shows a picture in a field with zoom, scrolling and a small plus and minus panel, and loads
 * pictures from a dialog, a path or a drop. The state is DispPicture, ZoomValue and the two scroll
 * offsets; the mouse, the bars and the public calls change these and ask for a repaint. pic_Paint
 * then derives the shown size and the bar ranges from them, so the order of its steps matters. The
 * geometry lives in ZarnImageLayout as functions without widgets, and ReadPictureFile checks a
 * file before decoding it.
 */
#include "zarnfields/ZarnEditImage.h"

#include "foundation/App.h"
#include "foundation/FileTypesEditImage.h"
#include "platform/Graphics.h"
#include "platform/Localized.h"
#include "platform/UiServices.h"

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QImageReader>
#include <QMimeData>
#include <QStandardPaths>

#include <cmath>

namespace ZarnImageLayout {

// A step is a twentieth of the natural size, and step 0 is the natural size itself. A side of 400
// is 200 at step -10 and 800 at step 20.
double ShownSize(int natural, int step) { return double(natural) / 20.0 * double(step + 20); }

// Whole pixels for fitting and for the bars; 33 at step -1 is 31.35 and counts as 31. Painting
// uses the unrounded size.
int ShownPixels(int natural, int step) { return int(std::trunc(ShownSize(natural, step))); }

namespace {
// A picture exactly as large as the canvas fits. Width and Height ignore the other side, which may
// then need scrolling.
bool overflows(int picWidth, int picHeight, int canvasWidth, int canvasHeight, int step, Fit fit) {
    const bool wide = ShownPixels(picWidth, step) > canvasWidth;
    const bool tall = ShownPixels(picHeight, step) > canvasHeight;
    switch (fit) {
    case Fit::Width: return wide;
    case Fit::Height: return tall;
    case Fit::All: break;
    }
    return wide || tall;
}
}  // namespace

// Starts at the natural size and only goes down, so a small picture is never enlarged. A picture
// 1000 wide on a canvas 900 wide stops at step -2, where it is 50 * 18 = 900 wide, if kMinStep
// allows that. At kMinStep the search ends even when the picture still overflows.
int FitStep(int picWidth, int picHeight, int canvasWidth, int canvasHeight, Fit fit) {
    int step = 0;
    while (step > kMinStep && overflows(picWidth, picHeight, canvasWidth, canvasHeight, step, fit)) --step;
    return step;
}

// A positive delta makes the picture smaller. The upper limit belongs to the wheel alone: the
// panel's plus can go beyond it, and the next turn of the wheel then brings the step back to
// kMaxWheelStep or below.
int WheelStep(int step, int deltaY) {
    const int next = deltaY > 0 ? step - 1 : step + 1;
    return std::clamp(next, kMinStep, kMaxWheelStep);
}

// The range is what does not fit: 500 shown on a side of 200 scrolls from 0 to 300. An exact fit
// needs no scrolling.
ScrollRange ScrollFor(int shown, int fieldSide) {
    const int excess = shown - fieldSide;
    if (excess > 0) return {excess, true};
    return {0, false};
}

// The panel sits in the lower right corner, plus above minus. On a canvas of 200 x 200 with margin
// 10, width 20, height 40 and border 1, it spans 170 to 190 across and 150 to 190 down, with the
// divider at 170. The minus lies at y 180 from x 175 to 184; the plus crosses at 180, 160 and its
// upright runs from 155 to 165. Working in doubles keeps the quarters and eighths of odd sizes.
ZoomPanel PanelFor(int canvasWidth, int canvasHeight, const PanelSettings& s) {
    const double W = canvasWidth, H = canvasHeight, m = s.margin, pw = s.width, ph = s.height, b = s.border;
    ZoomPanel p;
    p.left = W - m - pw;
    p.top = H - m - ph;
    p.width = pw;
    p.height = ph;
    p.right = W - m;
    p.bottom = H - m;
    p.divider = H - m - ph / 2;
    p.lineRight = W - m - b;
    p.signLeft = p.left + pw / 4;
    p.signRight = W - m - pw / 4 - b;
    p.minusY = H - m - ph / 4;
    p.plusY = H - m - 3 * ph / 4;
    p.plusX = W - m - pw / 2;
    p.plusTop = p.top + ph / 8;
    p.plusBottom = H - m - ph / 2 - ph / 8;
    return p;
}

// The outer edges belong to the panel, but a point exactly on the divider hits neither half.
ZoomPanel::Hit ZoomPanel::HitAt(double x, double y) const {
    if (x < left || x > right) return Hit::None;
    if (y >= top && y < divider) return Hit::Plus;
    if (y > divider && y <= bottom) return Hit::Minus;
    return Hit::None;
}

}  // namespace ZarnImageLayout

// --- Reading picture files -----------------------------------------------------

namespace {

// What a picture of that many pixels may take in memory; larger ones are
// refused before any pixel is decoded.
constexpr qint64 kMaxPictureBytes = qint64(128) * 1024 * 1024;

// Compared with the names QImageReader reports for the content, so a file's extension plays no
// part in this test.
bool readableFormat(const QByteArray& format) {
    for (const char* f : {"bmp", "jpeg", "png", "tiff", "gif"})
        if (format == f) return true;
    return false;
}

}  // namespace

// The checks go from cheap to costly: content, format, size, and only then the pixels. A failure
// carries no picture but a message with the file's name, without its folder.
PictureRead ReadPictureFile(const QString& path) {
    const QString name = QFileInfo(path).fileName();
    auto fail = [&](const QString& why) {
        return PictureRead{
            std::nullopt, orv::Tr("ZarnEditImage.kNoPicture", "\"%1\" cannot be read as a picture: %2").arg(name, why)};
    };
    QImageReader reader(path);
    // A PNG file named .jpg is read as the PNG it is.
    reader.setDecideFormatFromContent(true);
    // Applies the orientation stored in the file, so a photo taken sideways comes out upright.
    reader.setAutoTransform(true);
    if (!reader.canRead()) return fail(reader.errorString());
    if (!readableFormat(reader.format()))
        return fail(orv::Tr("ZarnEditImage.kNoPictureType", "it is not a BMP, JPEG, PNG, TIFF or GIF file."));
    const QSize size = reader.size();
    // Counted at four bytes a pixel: 8000 x 4000 needs 128,000,000 bytes and passes under the
    // limit of 134,217,728, while 9000 x 4000 needs 144,000,000 and is refused. Widening before
    // the multiplication keeps large sides from overflowing an int.
    if (size.isValid() && qint64(size.width()) * size.height() * 4 > kMaxPictureBytes)
        return fail(orv::Tr("ZarnEditImage.kPictureTooLarge", "the picture is too large (%1 x %2 pixels).")
                        .arg(size.width())
                        .arg(size.height()));
    const QImage image = reader.read();
    // canRead does not decode the pixels, so a damaged or cut-off file may fail only here.
    if (image.isNull()) return fail(reader.errorString());
    return PictureRead{orv::Picture(image), {}};
}

// --- The canvas ----------------------------------------------------------------

class ZarnEditImage::PictureCanvas : public orv::Canvas {
public:
    // The field is both the parent, which deletes the canvas, and the receiver of its
    // notifications.
    explicit PictureCanvas(ZarnEditImage* field) : orv::Canvas(field), field_(field) {
        setFocusPolicy(Qt::StrongFocus);
        // Qt does not clear the canvas before a paint, so pic_Paint has to cover the whole area;
        // DrawBackground does that.
        setAttribute(Qt::WA_OpaquePaintEvent);
        AcceptFileDrop(true);
    }

protected:
    void Event_Paint(orv::Graphics& g, const std::vector<QRect>&) override { field_->pic_Paint(g); }
    bool Event_MouseDown(int, int) override {
        field_->pic_MouseDown();
        return true;
    }
    void Event_MouseDrag(int x, int y) override { field_->pic_MouseDrag(x, y); }
    void Event_MouseUp(int x, int y) override { field_->pic_MouseUp(x, y); }
    bool Event_MouseWheel(int, int, int, int deltaY) override {
        field_->pic_MouseWheel(deltaY);
        return false;
    }
    void Event_DropObject(const orv::DropItem& item, int, int) override { field_->pic_DropObject(item, action_); }

    // Only files of the picture type are taken.
    void dragEnterEvent(QDragEnterEvent* e) override {
        if (carriesPicture(e->mimeData())) e->acceptProposedAction();
    }
    void dragMoveEvent(QDragMoveEvent* e) override {
        if (carriesPicture(e->mimeData()))
            e->acceptProposedAction();
        else
            e->ignore();
    }
    void dropEvent(QDropEvent* e) override {
        if (!carriesPicture(e->mimeData())) return e->ignore();
        // Kept in a member because Event_DropObject has no argument for the action, which the
        // field's drop handler needs.
        action_ = int(e->proposedAction());
        orv::Canvas::dropEvent(e);
    }

private:
    // One matching local file is enough to accept a mixed drag; DroppedPicture later picks the
    // first match and leaves the rest.
    static bool carriesPicture(const QMimeData* data) {
        for (const QUrl& url : data->urls())
            if (url.isLocalFile() && FileTypesEditImage::Picture().Matches(url.toLocalFile())) return true;
        return false;
    }

    ZarnEditImage* field_;
    int action_ = 0;
};

// --- The field -----------------------------------------------------------------

namespace {
constexpr int kBar = 16;  // the band of the scroll bars along the right and bottom edges

// The bars start with nothing to scroll; DrawScrollBars gives them their range at a paint.
// Tracking makes the picture follow while the handle is still being dragged.
void prepareBar(QScrollBar* bar) {
    bar->setRange(0, 0);
    bar->setValue(0);
    bar->setSingleStep(1);
    bar->setPageStep(20);
    bar->setTracking(true);
}
}  // namespace

ZarnEditImage::ZarnEditImage(QWidget* parent) : QWidget(parent) {
    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_TranslucentBackground);
    vScrollBar_ = new QScrollBar(Qt::Vertical, this);
    hScrollBar_ = new QScrollBar(Qt::Horizontal, this);
    pic_ = new PictureCanvas(this);
    prepareBar(vScrollBar_);
    prepareBar(hScrollBar_);
    // A bar writes its value into the field's offset, whether the user or the code moved it.
    // DrawScrollBars relies on this to correct the offsets.
    connect(vScrollBar_, &QScrollBar::valueChanged, this, [this](int v) {
        scrollDeltaY_ = v;
        Refresh();
    });
    connect(hScrollBar_, &QScrollBar::valueChanged, this, [this](int v) {
        scrollDeltaX_ = v;
        Refresh();
    });
    resize(200, 200);
    // Qt holds back the resize event of a widget not yet shown, so the children are placed here
    // for callers that use the canvas size before the first show.
    layoutChildren();
}

ZarnEditImage::~ZarnEditImage() = default;

// The conversion to the base class needs the full definition of PictureCanvas, which stands in
// this source.
orv::Canvas* ZarnEditImage::pic() const { return pic_; }

void ZarnEditImage::showEvent(QShowEvent* e) {
    QWidget::showEvent(e);
    if (opened_) return;
    // Set before Open is raised, so that a handler that hides and shows the field does not raise
    // it again.
    opened_ = true;
    Open();
}

void ZarnEditImage::resizeEvent(QResizeEvent* e) {
    QWidget::resizeEvent(e);
    layoutChildren();
}

// The canvas fills the field but for the bars' band; the corner stays empty.
void ZarnEditImage::layoutChildren() {
    const int w = width(), h = height();
    vScrollBar_->setGeometry(w - kBar, 0, kBar, std::max(0, h - kBar));
    hScrollBar_->setGeometry(0, h - kBar, std::max(0, w - kBar), kBar);
    // A field of 200 x 200 leaves a canvas of 184 x 184. A field smaller than the band gives sides
    // of 0, not negative ones.
    pic_->setGeometry(0, 0, std::max(0, w - kBar), std::max(0, h - kBar));
}

void ZarnEditImage::Refresh() { pic_->Invalidate(false); }

// Painting repeats this, so code that changes ZoomValue or DispPicture needs no more than a
// Refresh to get matching bars.
void ZarnEditImage::updateShownSize() {
    if (!DispPicture) return;
    imgWidthShow_ = ZarnImageLayout::ShownPixels(DispPicture->Width(), ZoomValue);
    imgHeightShow_ = ZarnImageLayout::ShownPixels(DispPicture->Height(), ZoomValue);
}

// Takes the step as given, without the limits the wheel and the panel's minus apply.
void ZarnEditImage::ChangeZoom(int value) {
    ZoomValue = value;
    updateShownSize();
    Refresh();
}

void ZarnEditImage::fit(ZarnImageLayout::Fit how) {
    if (!DispPicture) return;
    ChangeZoom(
        ZarnImageLayout::FitStep(DispPicture->Width(), DispPicture->Height(), pic_->width(), pic_->height(), how));
    scrollDeltaX_ = 0;
    scrollDeltaY_ = 0;
    // The bars follow the offsets, so that the next drag starts from the corner too.
    const QSignalBlocker bh(hScrollBar_), bv(vScrollBar_);
    // With signals blocked the bars' handlers do not run; the offsets are already 0, and one
    // Refresh follows for both.
    hScrollBar_->setValue(0);
    vScrollBar_->setValue(0);
    Refresh();
}

void ZarnEditImage::ZoomAll() { fit(ZarnImageLayout::Fit::All); }
void ZarnEditImage::ZoomAllWidth() { fit(ZarnImageLayout::Fit::Width); }
void ZarnEditImage::ZoomAllHeight() { fit(ZarnImageLayout::Fit::Height); }

void ZarnEditImage::ClearAll() {
    // Without a picture, a paint shows the chequered background, and the panel if it is visible.
    DispPicture.reset();
    ZoomValue = 0;
    Refresh();
}

void ZarnEditImage::SetImage(std::optional<orv::Picture> p) {
    // An absent or null picture becomes one of 1 x 1, so DispPicture holds a value after this
    // call, unlike after ClearAll.
    DispPicture = p && !p->IsNull() ? std::move(p) : std::optional<orv::Picture>(orv::Picture(1, 1));
    ToSave = true;
    Refresh();
}

// An empty path asks the user. Cancelling, or a path that is no file, gives an empty result
// without a message and changes nothing; a file that fails to read keeps the old picture and
// returns the error.
PictureRead ZarnEditImage::Open_Picture(const QString& path) {
    QString chosen = path;
    if (chosen.isEmpty()) {
        // A remembered folder of fewer than two characters counts as none, and the dialog starts
        // on the desktop.
        const QString folder = OpenDirectory.size() < 2
                                   ? QStandardPaths::writableLocation(QStandardPaths::DesktopLocation)
                                   : OpenDirectory;
        chosen = orv::Ui().ChooseFileToOpen(orv::Tr("ZarnEditImage.kSelectPicture", "Select a Picture File"),
                                            FileTypesEditImage::Picture().DialogFilter(), folder);
    }
    const QFileInfo info(chosen);
    if (chosen.isEmpty() || !info.isFile()) return {};
    PictureRead read = ReadPictureFile(chosen);
    // Remembered before the result is checked, so after an unreadable file the next dialog still
    // opens in the same folder.
    OpenDirectory = info.absolutePath();
    if (!read) {
        if (path.isEmpty()) report(read.error);  // the user chose it here: say why nothing changed
        return read;
    }
    // Copied, not moved, because the caller gets the same result back with its picture.
    DispPicture = *read.picture;
    ToSave = true;
    Refresh();
    return read;
}

void ZarnEditImage::report(const QString& error) {
    orv::Ui().Notice(orv::MessageIcon::Caution, App::kAttenzione(), error);
}

// A failure is always reported here, while Open_Picture reports only a file chosen in its own
// dialog. The old picture is replaced only after a successful read.
bool ZarnEditImage::loadChosen(const QString& path) {
    PictureRead read = ReadPictureFile(path);
    if (!read) {
        report(read.error);
        return false;
    }
    SetImage(std::move(read.picture));
    return true;
}

// --- Notifications of the canvas -------------------------------------------------

ZarnImageLayout::ZoomPanel ZarnEditImage::panel() const {
    // Computed afresh for painting and for hits alike, so the clickable halves match the drawn
    // ones after a resize or a changed setting.
    return ZarnImageLayout::PanelFor(pic_->width(), pic_->height(),
                                     {ZoomPanelMargin, ZoomPanelWidth, ZoomPanelHeight, ZoomPanelBorderWidth});
}

// -1 means that no drag position is known yet, so a new drag does not jump from where the last one
// ended.
void ZarnEditImage::pic_MouseDown() {
    lastDragX_ = -1;
    lastDragY_ = -1;
}

// The first drag notice only records its position. If that was x 50 and the next is 45, the offset
// grows by 5 and the picture moves 5 to the left, along with the pointer.
void ZarnEditImage::pic_MouseDrag(int x, int y) {
    if (!DraggingActive) return;
    bool moved = false;
    if (lastDragX_ != -1) {
        scrollDeltaX_ += lastDragX_ - x;
        moved = true;
    }
    if (lastDragY_ != -1) {
        scrollDeltaY_ += lastDragY_ - y;
        moved = true;
    }
    lastDragX_ = x;
    lastDragY_ = y;
    // Limited before the bars are set, so offset and bar hold the same value. A bar without range
    // has maximum 0 and keeps its offset at 0.
    scrollDeltaX_ = std::clamp(scrollDeltaX_, 0, std::max(0, hScrollBar_->maximum()));
    scrollDeltaY_ = std::clamp(scrollDeltaY_, 0, std::max(0, vScrollBar_->maximum()));
    hScrollBar_->setValue(scrollDeltaX_);
    vScrollBar_->setValue(scrollDeltaY_);
    if (moved) Refresh();
}

// The release chooses the half, not the press. Minus stops at kMinStep; the new shown size is
// worked out by the paint that follows.
void ZarnEditImage::pic_MouseUp(int x, int y) {
    if (!ZoomPanelVisible) return;
    switch (panel().HitAt(x, y)) {
    case ZarnImageLayout::ZoomPanel::Hit::Plus: ++ZoomValue; break;
    case ZarnImageLayout::ZoomPanel::Hit::Minus: ZoomValue = std::max(ZoomValue - 1, ZarnImageLayout::kMinStep); break;
    case ZarnImageLayout::ZoomPanel::Hit::None: return;
    }
    Refresh();
}

void ZarnEditImage::pic_MouseWheel(int deltaY) {
    ZoomValue = ZarnImageLayout::WheelStep(ZoomValue, deltaY);
    pic_->Refresh(true);
}

std::optional<QString> ZarnEditImage::DroppedPicture(const orv::DropItem& item) {
    const auto first = std::find_if(item.files.begin(), item.files.end(),
                                    [](const QString& f) { return FileTypesEditImage::Picture().Matches(f); });
    if (first == item.files.end()) return std::nullopt;
    return *first;
}

// The host's CanvDropObject comes first; when it answers true, the field does not load the file
// itself.
void ZarnEditImage::pic_DropObject(const orv::DropItem& item, int action) {
    const std::optional<QString> file = DroppedPicture(item);
    if (!file) return;
    // A file that is no picture leaves the field as it was.
    if (!CanvDropObject(item, action)) loadChosen(*file);
    Refresh();
}

// --- Painting --------------------------------------------------------------------

void ZarnEditImage::pic_Paint(orv::Graphics& g) {
    // Painted from back to front: background, picture, panel.
    DrawBackground(g);
    if (DispPicture) {
        updateShownSize();
        // Must come before the picture is drawn: a shrinking range can pull a bar back, and its
        // handler then corrects the scroll offset used just below.
        DrawScrollBars();
        const double w = ZarnImageLayout::ShownSize(DispPicture->Width(), ZoomValue);
        const double h = ZarnImageLayout::ShownSize(DispPicture->Height(), ZoomValue);
        // Scrolling moves the picture's corner out of view: an offset of 30 draws it from -30. The
        // whole picture is the source, scaled to w by h.
        g.DrawPicture(*DispPicture, -scrollDeltaX_, -scrollDeltaY_, w, h, 0, 0, DispPicture->Width(),
                      DispPicture->Height());
    }
    if (ZoomPanelVisible) DrawZoomButtons(g);
    DrawScrollBars();
}

void ZarnEditImage::DrawBackground(orv::Graphics& g) const {
    // A size of 0 or less would never advance the loops, so the squares are at least 1 wide.
    const int s = std::max(1, NilBackSize);
    bool rowStartsFirst = true;
    for (int y = 0; y <= g.Height(); y += s) {
        // Each row begins with the colour the row above did not begin with, which makes the
        // chequered pattern whatever the number of columns.
        bool first = rowStartsFirst;
        for (int x = 0; x <= g.Width(); x += s) {
            g.ForeColor = first ? ColorNilBack : ColorNilBackAlt;
            g.FillRect(x, y, s, s);
            first = !first;
        }
        rowStartsFirst = !rowStartsFirst;
    }
}

void ZarnEditImage::DrawZoomButtons(orv::Graphics& g) const {
    const ZarnImageLayout::ZoomPanel p = panel();
    g.PenSize(ZoomPanelBorderWidth);
    g.ForeColor = ColorPanelBackground;
    // The fill goes first, since it would cover the frame and signs drawn after it.
    g.FillRect(p.left, p.top, p.width, p.height);
    g.ForeColor = ColorPanelBorder;
    g.DrawRect(p.left, p.top, p.width, p.height);
    g.DrawLine(p.left, p.divider, p.lineRight, p.divider);
    g.DrawLine(p.signLeft, p.minusY, p.signRight, p.minusY);
    g.DrawLine(p.signLeft, p.plusY, p.signRight, p.plusY);
    g.DrawLine(p.plusX, p.plusTop, p.plusX, p.plusBottom);
}

void ZarnEditImage::DrawScrollBars() {
    auto apply = [](QScrollBar* bar, ZarnImageLayout::ScrollRange r) {
        // A narrower range pulls the value in: at 250 of 300, a new maximum of 150 moves the bar
        // to 150, and its handler sets the offset to match.
        bar->setRange(0, r.maximum);
        if (!r.enabled) bar->setValue(0);
        // A bar with nothing to scroll stays visible but disabled, so the canvas keeps its size at
        // every zoom.
        bar->setEnabled(r.enabled);
        bar->update();
    };
    apply(vScrollBar_, ZarnImageLayout::ScrollFor(imgHeightShow_, height()));
    apply(hScrollBar_, ZarnImageLayout::ScrollFor(imgWidthShow_, width()));
}
