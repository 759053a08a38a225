// The picture field: zoom and scroll arithmetic, the zoom panel, panning, and
// the files it reads (good ones of every type, damaged and hostile ones).
#include "zarnfields/ZarnEditImage.h"

#include "foundation/FileTypesEditImage.h"

#include <QApplication>
#include <QBuffer>
#include <QDropEvent>
#include <QImageReader>
#include <QMimeData>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QWheelEvent>
#include <gtest/gtest.h>

#include "ScriptedUi.h"
#include "TestFiles.h"

using namespace ZarnImageLayout;

namespace {

// Each pixel tells where it is: red = x, green = y (both modulo 256).
orv::Picture gradient(int w, int h) {
    QImage img(w, h, QImage::Format_RGB32);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) img.setPixel(x, y, qRgb(x % 256, y % 256, 0x40));
    return orv::Picture(img);
}

// Stays empty when Qt has no writer for the format, which callers have to check before using the
// bytes.
QByteArray encoded(const QImage& img, const char* format) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    img.save(&buffer, format);
    return bytes;
}

// The checksum PNG asks for, worked out bit by bit: it starts from all ones and is inverted at the
// end.
uint32_t crc32(const QByteArray& data) {
    uint32_t c = 0xFFFFFFFFu;
    for (char ch : data) {
        // Without the cast a char above 127 could be negative, and its sign bits would spill into
        // the upper bytes of c.
        c ^= uint8_t(ch);
        // 0u - (c & 1u) is all ones when the low bit is set and zero otherwise, so the constant is
        // mixed in without a branch.
        for (int k = 0; k < 8; ++k) c = (c >> 1) ^ (0xEDB88320u & (0u - (c & 1u)));
    }
    return ~c;
}

// PNG numbers have the high byte first: 100000, or 0x000186A0, becomes 00 01 86 A0.
QByteArray be32(uint32_t v) {
    const char bytes[4] = {char(v >> 24), char(v >> 16), char(v >> 8), char(v)};
    return QByteArray(bytes, 4);
}

QByteArray chunk(const QByteArray& type, const QByteArray& data) {
    const QByteArray body = type + data;
    // The length counts the data alone, while the checksum covers the type as well.
    return be32(uint32_t(data.size())) + body + be32(crc32(body));
}

// A well-formed PNG announcing a picture of w x h, with a few bytes of pixels behind it.
QByteArray pngClaiming(uint32_t w, uint32_t h) {
    // Lengths are passed because the header and pixel bytes contain zeros, where a plain C string
    // would end. The checksums are right, so a reader gets as far as the announced size.
    return QByteArray("\x89PNG\r\n\x1a\n", 8) +
           chunk("IHDR", be32(w) + be32(h) + QByteArray("\x08\x06\x00\x00\x00", 5)) +
           chunk("IDAT", QByteArray("\x78\x9c\x03\x00\x00\x00\x00\x01", 8)) + chunk("IEND", {});
}

struct Field : testing::Test {
    ZarnEditImage f;
    QTemporaryDir dir;
    Field() {
        // The field goes through showing and layout as usual, but no window appears on the screen.
        f.setAttribute(Qt::WA_DontShowOnScreen);
        // Two bars of 16 pixels leave a canvas of 184 x 184; the coordinates and fit steps in the
        // tests below depend on it.
        f.resize(200, 200);
        f.show();
    }
    QString put(const QString& name, const QByteArray& bytes) {
        const QString path = dir.filePath(name);
        PutFile(path, bytes);
        return path;
    }
    // Painting also updates the ranges of the scroll bars, so some tests call this and ignore the
    // picture.
    orv::Picture paint() { return f.pic()->PaintToPicture(); }
    void release(int x, int y) { QTest::mouseClick(f.pic(), Qt::LeftButton, {}, QPoint(x, y)); }
    // A positive angle raises the zoom step and a negative one lowers it.
    void wheel(int angleY) {
        QWheelEvent e(QPointF(50, 50), QPointF(50, 50), QPoint(), QPoint(0, angleY), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
        QApplication::sendEvent(f.pic(), &e);
    }
    // The path needs at least one point. The moves start with the point of the press and are built
    // by hand with the left button held; points outside the canvas are allowed.
    void drag(const std::vector<QPoint>& path) {
        QTest::mousePress(f.pic(), Qt::LeftButton, {}, path.front());
        for (const QPoint& p : path) {
            QMouseEvent e(QEvent::MouseMove, p, f.pic()->mapToGlobal(p), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(f.pic(), &e);
        }
        QTest::mouseRelease(f.pic(), Qt::LeftButton, {}, path.back());
    }
    void drop(const QStringList& paths) {
        QList<QUrl> urls;
        for (const QString& p : paths) urls << QUrl::fromLocalFile(p);
        QMimeData mime;
        mime.setUrls(urls);
        QDragEnterEvent enter(QPoint(20, 20), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(f.pic(), &enter);
        // A refused enter ends the drag here, as no drop would follow it in real use.
        if (!enter.isAccepted()) return;
        QDropEvent e(QPointF(20, 20), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(f.pic(), &e);
    }
};

}  // namespace

// Each step is 5 percent of the natural size, so -19 leaves 5 percent: 640 gives 32. Fractions are
// cut off, not rounded: 101 at -1 is 95.95 and shows as 95, and 19 at -19 is 0.95 and shows as 0.
TEST(PictureZoom, ShownSizesInStepsOfFivePercent) {
    struct Case {
        int natural, step, shown;
    };
    for (const Case& c : {Case{640, 0, 640}, Case{640, -19, 32}, Case{640, 19, 1248}, Case{101, -1, 95},
                          Case{19, -19, 0}, Case{184, -1, 174}, Case{1000, -17, 150}})
        EXPECT_EQ(ShownPixels(c.natural, c.step), c.shown) << c.natural << " at " << c.step;
    // ShownSize keeps the fraction that ShownPixels drops.
    EXPECT_DOUBLE_EQ(ShownSize(101, -1), 95.95);
}

// For 1000 pixels in 184, 15 percent gives 150 and fits while 20 percent gives 200 and doesn't,
// hence -17. The height of 500 allows 35 percent, or 175, hence -13. The step stops at -19 even
// when the picture is still too wide, as 8000 is at 400, and doesn't rise above 0 for small
// pictures.
TEST(PictureZoom, FittingFindsTheLargestStepThatFitsAndNeverEnlarges) {
    struct Case {
        int w, h;
        Fit fit;
        int step;
    };
    for (const Case& c :
         {Case{1000, 500, Fit::All, -17}, Case{1000, 500, Fit::Width, -17}, Case{1000, 500, Fit::Height, -13},
          Case{8000, 100, Fit::All, -19}, Case{8000, 100, Fit::Height, 0}, Case{184, 185, Fit::All, -1},
          Case{184, 185, Fit::Width, 0}, Case{184, 184, Fit::All, 0}, Case{10, 10, Fit::All, 0}})
        EXPECT_EQ(FitStep(c.w, c.h, 184, 184, c.fit), c.step) << c.w << "x" << c.h << " fit " << int(c.fit);
}

// deltaY runs against Qt's wheel angle: a positive one lowers the step, and zero counts as raising
// it. The result is limited after the step is taken, so 25 comes back as 19 in either direction.
TEST(PictureZoom, WheelStepsAndItsBounds) {
    struct Case {
        int step, deltaY, next;
    };
    for (const Case& c : {Case{0, 1, -1}, Case{0, -1, 1}, Case{0, 0, 1}, Case{-19, 1, -19}, Case{19, -1, 19},
                          Case{25, 1, 19}, Case{25, -1, 19}, Case{-30, -1, -19}})
        EXPECT_EQ(WheelStep(c.step, c.deltaY), c.next) << c.step << " " << c.deltaY;
}

TEST(PictureZoom, ScrollRangesAreTheExcessOverTheWholeField) {
    EXPECT_FALSE(ScrollFor(200, 200).enabled);
    EXPECT_EQ(ScrollFor(200, 200).maximum, 0);
    EXPECT_TRUE(ScrollFor(201, 200).enabled);
    EXPECT_EQ(ScrollFor(201, 200).maximum, 1);
    // The maximum is the shown size less the field's 200, not less the canvas's 184.
    EXPECT_EQ(ScrollFor(350, 200).maximum, 150);
    EXPECT_FALSE(ScrollFor(190, 200).enabled);  // wider than the canvas, not than the field
}

TEST(PictureZoom, PanelGeometryAndItsButtons) {
    // The panel is 20 wide and 40 high and stays 10 away from the right and bottom edges: 184 - 10
    // = 174, 174 - 20 = 154 and 174 - 40 = 134. The divider halves it at 154, each sign sits in
    // the middle of its half, and the plus reaches 5 up and down from 144.
    const ZoomPanel p = PanelFor(184, 184, {});
    EXPECT_EQ(p.left, 154);
    EXPECT_EQ(p.top, 134);
    EXPECT_EQ(p.right, 174);
    EXPECT_EQ(p.bottom, 174);
    EXPECT_EQ(p.divider, 154);
    EXPECT_EQ(p.minusY, 164);
    EXPECT_EQ(p.plusY, 144);
    EXPECT_EQ(p.plusX, 164);
    EXPECT_EQ(p.plusTop, 139);
    EXPECT_EQ(p.plusBottom, 149);
    using Hit = ZoomPanel::Hit;
    struct Case {
        double x, y;
        Hit hit;
    };
    // The outer border belongs to the buttons, but the divider row belongs to neither: 153 is
    // plus, 154 nothing, 155 minus.
    for (const Case& c : {Case{174, 153, Hit::Plus}, Case{154, 134, Hit::Plus}, Case{164, 154, Hit::None},
                          Case{164, 155, Hit::Minus}, Case{164, 174, Hit::Minus}, Case{164, 175, Hit::None},
                          Case{164, 133, Hit::None}, Case{153, 140, Hit::None}, Case{175, 140, Hit::None}})
        EXPECT_EQ(p.HitAt(c.x, c.y), c.hit) << c.x << "," << c.y;
}

TEST_F(Field, LayoutAndDefaults) {
    EXPECT_EQ(f.pic()->geometry(), QRect(0, 0, 184, 184));
    EXPECT_EQ(f.vScrollBar()->geometry(), QRect(184, 0, 16, 184));
    EXPECT_EQ(f.hScrollBar()->geometry(), QRect(0, 184, 184, 16));
    EXPECT_EQ(f.Version(), "1.00");
    EXPECT_FALSE(f.DraggingActive);
    EXPECT_FALSE(f.GetImage().has_value());
    EXPECT_EQ(f.hScrollBar()->pageStep(), 20);
    const orv::Picture shot = paint();  // an empty field: checkerboard and panel
    // The checkerboard has squares of 10 pixels, white at the top left.
    EXPECT_EQ(shot.Pixel(0, 0), 0xFFFFFFu);
    EXPECT_EQ(shot.Pixel(10, 0), 0xCCCCCCu);
    EXPECT_EQ(shot.Pixel(0, 10), 0xCCCCCCu);
    EXPECT_EQ(shot.Pixel(10, 10), 0xFFFFFFu);
    EXPECT_EQ(shot.Pixel(154, 134), 0x4C819Cu);  // the panel's frame
    EXPECT_EQ(shot.Pixel(157, 137), 0xFFFFFFu);  // its fill
    EXPECT_EQ(shot.Pixel(164, 141), 0x4C819Cu);  // the plus sign
}

TEST_F(Field, SetImageClearAllAndTheDirtyFlag) {
    // Setting no picture stores one of a single pixel; ClearAll is the call that leaves the field
    // without any.
    f.SetImage(std::nullopt);
    ASSERT_TRUE(f.GetImage().has_value());
    EXPECT_EQ(f.GetImage()->Width(), 1);
    EXPECT_EQ(f.GetImage()->Height(), 1);
    EXPECT_TRUE(f.ToSave);

    f.ToSave = false;
    f.SetImage(gradient(30, 20));
    EXPECT_TRUE(f.ToSave);
    f.ChangeZoom(5);
    // ChangeZoom comes before this reset, so the check below is about ClearAll alone.
    f.ToSave = false;
    f.ClearAll();
    EXPECT_FALSE(f.GetImage().has_value());
    EXPECT_EQ(f.ZoomValue, 0);
    EXPECT_FALSE(f.ToSave);
    f.ZoomAll();  // no picture: nothing happens
    EXPECT_EQ(f.ZoomValue, 0);
}

TEST_F(Field, FittingResetsTheOffsetsAndKeepsTheStepAcrossPictures) {
    f.SetImage(gradient(1000, 500));
    f.ZoomAllHeight();
    EXPECT_EQ(f.ZoomValue, -13);
    // 35 percent of 1000; the height is then 175 and needs no scrolling.
    EXPECT_EQ(f.ShownWidth(), 350);
    // The bar has its new range only after a paint: 350 - 200 = 150.
    paint();
    EXPECT_EQ(f.hScrollBar()->maximum(), 150);
    EXPECT_TRUE(f.hScrollBar()->isEnabled());
    EXPECT_FALSE(f.vScrollBar()->isEnabled());
    // Gives the offset a value, so the fit that follows has something to reset.
    f.hScrollBar()->setValue(80);
    EXPECT_EQ(f.ScrollDeltaX(), 80);

    f.ZoomAllWidth();
    EXPECT_EQ(f.ZoomValue, -17);
    EXPECT_EQ(f.ScrollDeltaX(), 0);
    EXPECT_EQ(f.hScrollBar()->value(), 0);

    f.SetImage(gradient(50, 50));  // a new picture keeps the step
    EXPECT_EQ(f.ZoomValue, -17);
    f.ZoomAll();
    EXPECT_EQ(f.ZoomValue, 0);
}

TEST_F(Field, ZoomButtonsAndWheel) {
    f.SetImage(gradient(100, 100));
    f.ChangeZoom(19);
    for (int i = 0; i < 10; ++i) release(174, 153);  // the upper button has no bound
    EXPECT_EQ(f.ZoomValue, 29);
    wheel(120);  // any wheel step from above 19 gives 19
    EXPECT_EQ(f.ZoomValue, 19);
    release(164, 154);  // on the divider
    EXPECT_EQ(f.ZoomValue, 19);
    f.ChangeZoom(-18);
    // The first click goes from -18 to -19 and the second must change nothing: unlike the upper
    // button, the lower one has a bound.
    release(164, 170);
    release(164, 170);
    EXPECT_EQ(f.ZoomValue, -19);
    wheel(-120);  // turned toward the user: out, and not below -19
    EXPECT_EQ(f.ZoomValue, -19);
    wheel(120);
    EXPECT_EQ(f.ZoomValue, -18);

    // Hiding the panel takes away its clicks as well as its drawing.
    f.ZoomPanelVisible = false;
    release(174, 153);
    EXPECT_EQ(f.ZoomValue, -18);
    const orv::Picture shot = paint();
    EXPECT_NE(shot.Pixel(154, 134), 0x4C819Cu) << "no panel drawn";
    EXPECT_NE(shot.Pixel(164, 141), 0x4C819Cu);
}

TEST_F(Field, DraggingPansWithinTheBarsAndThePictureFollows) {
    f.SetImage(gradient(400, 300));
    paint();  // the bars learn their ranges: 200 and 100
    ASSERT_EQ(f.hScrollBar()->maximum(), 200);
    ASSERT_EQ(f.vScrollBar()->maximum(), 100);

    drag({{100, 100}, {50, 80}});
    EXPECT_EQ(f.ScrollDeltaX(), 0) << "dragging is off by default";

    f.DraggingActive = true;
    // A drag to the left and up uncovers what lies to the right and below, so the offsets grow by
    // 50 and 20.
    drag({{100, 100}, {50, 80}});  // the first event only records the position
    EXPECT_EQ(f.ScrollDeltaX(), 50);
    EXPECT_EQ(f.ScrollDeltaY(), 20);
    EXPECT_EQ(f.hScrollBar()->value(), 50);
    // Red 0x32 is 50 and green 0x14 is 20, so the colour itself names the pixel shown in the
    // corner.
    EXPECT_EQ(paint().Pixel(0, 0), 0x321440u);  // picture pixel (50, 20)

    // The move asks for far more than the bars allow, and the offsets stop at the maxima of 200
    // and 100.
    drag({{100, 100}, {-400, -400}});
    EXPECT_EQ(f.ScrollDeltaX(), 200);
    EXPECT_EQ(f.ScrollDeltaY(), 100);
    // At the maximum the last 16 pixels of the picture stay out of view.
    EXPECT_EQ(paint().Pixel(183, 183), qRgb(383 % 256, 283 % 256, 0x40) & 0xFFFFFFu);
    drag({{0, 0}, {500, 500}});
    EXPECT_EQ(f.ScrollDeltaX(), 0);
    EXPECT_EQ(f.ScrollDeltaY(), 0);
}

TEST_F(Field, ReadsEveryPictureTypeItOffers) {
    const QImage img = gradient(12, 8).image().convertToFormat(QImage::Format_RGB32);
    // Given as bytes because Qt reads GIF but doesn't write it; the picture is one pixel wide.
    const QByteArray gif = QByteArray::fromBase64("R0lGODlhAQABAIAAAP///wAAACwAAAAAAQABAAACAkQBADs=");
    struct Case {
        const char* name;
        QByteArray bytes;
        int w;
    };
    for (const Case& c : {Case{"a.bmp", encoded(img, "BMP"), 12}, Case{"a.jpg", encoded(img, "JPEG"), 12},
                          Case{"a.jpeg", encoded(img, "JPEG"), 12}, Case{"a.png", encoded(img, "PNG"), 12},
                          Case{"a.tif", encoded(img, "TIFF"), 12}, Case{"a.gif", gif, 1}}) {
        ASSERT_FALSE(c.bytes.isEmpty()) << c.name << ": no writer for the fixture";
        const PictureRead r = ReadPictureFile(put(c.name, c.bytes));
        ASSERT_TRUE(r) << c.name << ": " << r.error.toStdString();
        EXPECT_EQ(r.picture->Width(), c.w) << c.name;
        // The filter that offers the names has to agree with the reader that accepts the files.
        EXPECT_TRUE(FileTypesEditImage::Picture().Matches(c.name)) << c.name;
    }
}

TEST_F(Field, DamagedAndHostileFilesAreRefusedWithAReason) {
    // Large enough that half of it is a true PNG cut off in its pixels.
    const QByteArray png = encoded(gradient(40, 40).image(), "PNG");
    struct Case {
        const char* name;
        QByteArray bytes;
        const char* reason;
    };
    // The content decides and not the name: icon.gif holds an XPM, a type the field doesn't offer.
    // huge.png would need 40 GB at four bytes a pixel and is refused for its announced size.
    // Whatever the cause, the error names the file.
    for (const Case& c :
         {Case{"notes.png", "just some text, not a picture\n", ""}, Case{"empty.jpg", "", ""},
          Case{"cut.png", png.left(png.size() / 2), ""}, Case{"huge.png", pngClaiming(100000, 100000), "too large"},
          Case{"icon.gif", "/* XPM */\nstatic char *x[] = {\"1 1 1 1\", \"a c #000000\", \"a\"};\n", "not a BMP"},
          Case{"vector.png", "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"9000\" height=\"9000\"/>", ""}}) {
        const PictureRead r = ReadPictureFile(put(c.name, c.bytes));
        EXPECT_FALSE(r) << c.name;
        EXPECT_TRUE(r.error.contains(c.name)) << r.error.toStdString();
        EXPECT_TRUE(r.error.contains(c.reason)) << c.name << ": " << r.error.toStdString();
    }
    // The limit is shared by the whole program and 0 would switch it off, so reading a file must
    // leave it in force.
    EXPECT_GT(QImageReader::allocationLimit(), 0);
}

TEST_F(Field, AnUnreadableFileLeavesTheStoredPicture) {
    ScriptedUiScope scope;
    scope.ui.AcknowledgeNotices(true);
    f.SetImage(gradient(30, 20));
    f.ToSave = false;
    const QString bad = put("photo.png", "not a picture");

    // Given by the caller: the reason comes back, nothing is shown.
    const PictureRead direct = f.Open_Picture(bad);
    EXPECT_FALSE(direct);
    EXPECT_TRUE(scope.ui.shown.empty());

    // Chosen in the dialog: the user is told.
    scope.ui.AnswerFile(bad);
    EXPECT_FALSE(f.Open_Picture());
    ASSERT_EQ(scope.ui.Messages().size(), 1u);
    EXPECT_TRUE(scope.ui.Messages()[0].text.contains("photo.png"));

    // Dropped: the host hears of the drop, the user of the failure.
    int dropped = 0;
    f.CanvDropObject = [&](const orv::DropItem& item, int) {
        ++dropped;
        EXPECT_EQ(item.files.first(), bad);
        // False leaves the file to the field, which tries to load it and fails.
        return false;
    };
    drop({bad});
    EXPECT_EQ(dropped, 1);
    // One message from the dialog and one from the drop; the direct call added none.
    EXPECT_EQ(scope.ui.Messages().size(), 2u);

    ASSERT_TRUE(f.GetImage().has_value());
    EXPECT_EQ(f.GetImage()->Width(), 30);
    EXPECT_FALSE(f.ToSave);
}

TEST_F(Field, OpenPictureThroughTheDialog) {
    ScriptedUiScope scope;
    // The file has no extension and the same name as its folder, so it must be recognised by
    // content, and the folder can't be found by taking that name out of the path wherever it
    // occurs.
    const QString good = put("photo/photo", encoded(gradient(16, 9).image(), "PNG"));

    scope.ui.AnswerFile("");  // cancelled
    EXPECT_FALSE(f.Open_Picture());
    scope.ui.AnswerFile(good);
    const PictureRead r = f.Open_Picture();
    ASSERT_TRUE(r) << r.error.toStdString();
    ASSERT_EQ(scope.ui.shown.size(), 2u);
    EXPECT_EQ(scope.ui.shown[0].title, "Select a Picture File");
    EXPECT_EQ(scope.ui.shown[0].filter, "Picture (*.bmp *.jpg *.png *.tif *.jpeg *.gif)");
    // OpenDirectory isn't set yet, so the dialog starts at the desktop.
    EXPECT_EQ(scope.ui.shown[0].folder, QStandardPaths::writableLocation(QStandardPaths::DesktopLocation));
    EXPECT_EQ(f.GetImage()->Width(), 16);
    EXPECT_TRUE(f.ToSave);
    EXPECT_EQ(f.OpenDirectory, dir.filePath("photo"));

    scope.ui.AnswerFile("");
    (void)f.Open_Picture();
    // The folder of the last picture opened is where the next dialog starts, and the cancel before
    // it didn't matter.
    EXPECT_EQ(scope.ui.shown[2].folder, dir.filePath("photo"));
    f.OpenDirectory = "x";  // too short to count
    scope.ui.AnswerFile("");
    (void)f.Open_Picture();
    EXPECT_EQ(scope.ui.shown[3].folder, QStandardPaths::writableLocation(QStandardPaths::DesktopLocation));
    EXPECT_FALSE(f.Open_Picture(dir.filePath("missing.png")));
    // A missing file leaves the picture loaded earlier in place.
    EXPECT_EQ(f.GetImage()->Width(), 16);
}

TEST_F(Field, DropsTakeTheFirstPictureFileOnly) {
    const QString a = put("a.png", encoded(gradient(11, 5).image(), "PNG"));
    const QString b = put("b.png", encoded(gradient(22, 5).image(), "PNG"));
    const QString text = put("notes.txt", "hello");
    // Unset means the event wasn't raised, while 0 means it was raised with no picture in the
    // field yet.
    std::optional<int> widthAtEvent;
    f.CanvDropObject = [&](const orv::DropItem&, int action) {
        widthAtEvent = f.GetImage() ? f.GetImage()->Width() : 0;
        EXPECT_EQ(action, int(Qt::CopyAction));
        return false;
    };
    // Turned away when the drag enters, so the host isn't asked at all.
    drop({text});  // not a picture type: refused at the door
    EXPECT_FALSE(widthAtEvent.has_value());
    drop({a, b});
    EXPECT_EQ(widthAtEvent, 0);  // raised before the field loads the file
    EXPECT_EQ(f.GetImage()->Width(), 11);
    EXPECT_TRUE(f.ToSave);
    // The file it takes, whatever comes before it; a host that takes the drop shows it itself.
    EXPECT_EQ(ZarnEditImage::DroppedPicture({{text, b, a}, {}}), b);
    EXPECT_EQ(ZarnEditImage::DroppedPicture({{text}, {}}), std::nullopt);
    f.CanvDropObject = [](const orv::DropItem&, int) { return true; };
    drop({text, b});
    // Still the first picture: b, 22 wide, was left to the host because its handler answered true.
    EXPECT_EQ(f.GetImage()->Width(), 11);
}

TEST(PictureFieldOpen, RaisedOnceWhenTheFieldFirstShows) {
    ZarnEditImage f;
    f.setAttribute(Qt::WA_DontShowOnScreen);
    int opened = 0;
    f.Open = [&] { ++opened; };
    f.show();
    f.hide();
    // Showing the field again after hiding it must not count as a second opening.
    f.show();
    EXPECT_EQ(opened, 1);
}
