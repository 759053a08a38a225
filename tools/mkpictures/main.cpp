// Renders the interface pictures of the bundle from the Adwaita icon theme's
// symbolic icons, tinted and sized for their places.
//   mkpictures <icon theme folder> <output folder>
#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QSvgRenderer>
#include <cstdio>

namespace {

// One row of the table below: which icon to read and how to paint it. The rows are
// brace-initialised in member order, so a new member belongs at the end with a default, as badge
// has.
struct PictureSource {
    // Also the output file's name: main adds ".png" to it.
    const char* name;
    const char* icon;  // below <theme>/scalable/
    // Side of the square picture in pixels.
    int size;
    // The icon's tint or, for a badge, the fill of the square behind the white icon.
    unsigned colour;
    bool badge = false;  // drawn white on a rounded coloured square
};

// Written as 0xRRGGBB: 0x247FF4 is red 0x24, green 0x7F, blue 0xF4. QColor::fromRgb ignores the
// alpha byte and makes them opaque.
constexpr unsigned kGrey = 0x4A4A4A, kWhite = 0xFFFFFF, kDisabled = 0xB8B8B8, kBlue = 0x247FF4, kGreen = 0x2E9E44,
                   kRed = 0xD43A32, kOrange = 0xE58E1A;

// One output file per row, so the names must differ or a later row overwrites an earlier one. An
// icon may serve several rows: ICO_PLUS and ICO_PLUS_DIS share a shape and differ only in tint.
const PictureSource kPictures[] = {
    {"ICO_ATT_INIT", "actions/media-record-symbolic.svg", 16, kGrey},
    {"ICO_ATT_MED", "actions/media-playback-pause-symbolic.svg", 16, kOrange},
    {"ICO_ATT_FIN", "actions/object-select-symbolic.svg", 16, kGreen},
    {"ICO_ATT_HIGHT", "actions/go-up-symbolic.svg", 16, kRed},
    {"ICO_ATT_LOW", "actions/go-down-symbolic.svg", 16, kBlue},
    {"ICO_EMAIL_OK_64", "status/mail-read-symbolic.svg", 64, kGreen},
    {"ICO_EMAIL_KO_64", "actions/mail-mark-junk-symbolic.svg", 64, kRed},
    {"ICO_PLUS", "actions/list-add-symbolic.svg", 16, kGrey},
    {"ICO_PLUS_DIS", "actions/list-add-symbolic.svg", 16, kDisabled},
    {"ICO_SETT", "emblems/emblem-system-symbolic.svg", 16, kGrey},
    {"ICO_SETT_DIS", "emblems/emblem-system-symbolic.svg", 16, kDisabled},
    {"ICO_MINUS", "actions/list-remove-symbolic.svg", 16, kGrey},
    {"ICO_MINUS_DIS", "actions/list-remove-symbolic.svg", 16, kDisabled},
    {"ICO_USER_EMAIL", "status/mail-unread-symbolic.svg", 16, kGrey},
    {"ICO_USER_EMAIL_SEL", "status/mail-unread-symbolic.svg", 16, kWhite},
    {"ICO_USER_TEL", "actions/call-start-symbolic.svg", 16, kGrey},
    {"ICO_USER_TEL_SEL", "actions/call-start-symbolic.svg", 16, kWhite},
    {"ICO_USER_CELL", "devices/phone-symbolic.svg", 16, kGrey},
    {"ICO_USER_CELL_SEL", "devices/phone-symbolic.svg", 16, kWhite},
    {"ICO_USER_TELINT", "devices/network-wired-symbolic.svg", 16, kGrey},
    {"ICO_USER_TELINT_SEL", "devices/network-wired-symbolic.svg", 16, kWhite},
    {"ICO_USER_SHARE", "emblems/emblem-shared-symbolic.svg", 16, kGrey},
    {"ICO_USER_SHARE_SEL", "emblems/emblem-shared-symbolic.svg", 16, kWhite},
    {"ICO_USER_LOCK", "status/changes-prevent-symbolic.svg", 16, kGrey},
    {"ICO_USER_LOCK_SEL", "status/changes-prevent-symbolic.svg", 16, kWhite},
    {"ICO_USER_SUPER", "status/starred-symbolic.svg", 16, kGrey},
    {"ICO_USER_SUPER_SEL", "status/starred-symbolic.svg", 16, kWhite},
    {"ICO_USER_16", "status/avatar-default-symbolic.svg", 16, kGrey},
    {"ICO_DB", "devices/drive-harddisk-symbolic.svg", 16, kGrey},
    {"ICO_SPEAKER_PLAY", "status/audio-volume-high-symbolic.svg", 16, kGrey},
    {"ICO_SPEAKER_STOP", "status/audio-volume-muted-symbolic.svg", 16, kGrey},
    {"ICO_LOGIN", "status/dialog-password-symbolic.svg", 64, kBlue, true},
    {"ICO_MAIN_128", "mimetypes/x-office-calendar-symbolic.svg", 128, kBlue, true},
    {"ICO_OPEN", "actions/document-open-symbolic.svg", 16, kGrey},
    {"ICO_DELETE", "actions/edit-delete-symbolic.svg", 16, kGrey},
    {"ICO_DOWNLOAD", "places/folder-download-symbolic.svg", 16, kGrey},
    {"ICO_TLB_CAL_DAY_24", "actions/view-paged-symbolic.svg", 24, kGrey},
    {"ICO_TLB_CAL_WEEK_24", "actions/view-continuous-symbolic.svg", 24, kGrey},
    {"ICO_TLB_CAL_MONTH_24", "actions/view-grid-symbolic.svg", 24, kGrey},
    {"ICO_TLB_CAL_YEAR_24", "actions/view-app-grid-symbolic.svg", 24, kGrey},
    {"ICO_TLB_PREV_FAST_24", "actions/media-seek-backward-symbolic.svg", 24, kGrey},
    {"ICO_TLB_PREV_24", "actions/go-previous-symbolic.svg", 24, kGrey},
    {"ICO_TLB_TODAY_24", "actions/go-home-symbolic.svg", 24, kGrey},
    {"ICO_TLB_NEXT_24", "actions/go-next-symbolic.svg", 24, kGrey},
    {"ICO_TLB_NEXT_FAST_24", "actions/media-seek-forward-symbolic.svg", 24, kGrey},
    {"ICO_TLB_PLUS_24", "actions/appointment-new-symbolic.svg", 24, kGrey},
    {"ICO_TLB_RECYCLE_24", "places/user-trash-symbolic.svg", 24, kGrey},
    {"ICO_TLB_PRINT_24", "actions/document-print-symbolic.svg", 24, kGrey},
    {"ICO_TLB_ALLS_24", "mimetypes/x-office-calendar-symbolic.svg", 24, kGrey},
    {"ICO_TLB_TASKS_24", "status/task-due-symbolic.svg", 24, kGrey},
    {"ICO_TLB_MICROPHONE_24", "devices/audio-input-microphone-symbolic.svg", 24, kGrey},
    {"ICO_TLB_DATABASE_24", "places/network-server-symbolic.svg", 24, kGrey},
    {"ICO_TLB_SETTING_24", "emblems/emblem-system-symbolic.svg", 24, kGrey},
    {"ICO_TLB_USERS_24", "legacy/system-users-symbolic.svg", 24, kGrey},
    {"ICO_TLB_CLIFOR_24", "mimetypes/x-office-address-book-symbolic.svg", 24, kGrey},
};

// The icon's shape in one colour.
QImage tinted(QSvgRenderer& svg, int size, unsigned colour) {
    QImage img(size, size, QImage::Format_ARGB32_Premultiplied);
    // A new QImage holds uninitialised pixels. They must be transparent here because the tint
    // below follows the alpha that is already in the picture.
    img.fill(Qt::transparent);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    // Fills the whole square, stretching an icon that is not square itself.
    svg.render(&p, QRectF(0, 0, size, size));
    // SourceIn keeps the new colour only as far as the pixel below is opaque. Empty pixels stay
    // empty, a half-covered edge pixel gets the tint at half strength, and the icon's own colours
    // vanish. It has to follow the render, since before it there is no alpha to paint through.
    p.setCompositionMode(QPainter::CompositionMode_SourceIn);
    p.fillRect(img.rect(), QColor::fromRgb(colour));
    return img;
}

// Here the colour goes to the square, and the icon is drawn in white through tinted().
QImage badge(QSvgRenderer& svg, int size, unsigned colour) {
    QImage img(size, size, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath square;
    // A margin of 4% on each side and corners of 20%: at size 64 the square starts at 2.56, is
    // 58.88 wide and has a radius of 12.8.
    square.addRoundedRect(QRectF(size * 0.04, size * 0.04, size * 0.92, size * 0.92), size * 0.2, size * 0.2);
    p.fillPath(square, QColor::fromRgb(colour));
    // The icon takes five eighths of the side, in whole pixels: size 64 gives 40 with an offset of
    // 12, and 128 gives 80 with an offset of 24.
    const int inner = size * 5 / 8;
    // The icon is rendered anew at the inner size, not scaled down from a larger picture, so its
    // edges stay sharp.
    p.drawImage((size - inner) / 2, (size - inner) / 2, tinted(svg, inner, kWhite));
    return img;
}

}  // namespace

int main(int argc, char** argv) {
    // Qt picks its platform while the application object is built, so this must come first. It
    // replaces a value from the environment, so the tool runs without a display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    if (argc != 3) {
        std::fprintf(stderr, "usage: mkpictures <icon theme folder> <output folder>\n");
        // 2 means wrong arguments; 1, below, a picture that could not be read or written.
        return 2;
    }
    const QDir theme(QString::fromLocal8Bit(argv[1]) + "/scalable");
    const QString out = QString::fromLocal8Bit(argv[2]);
    // Makes missing parent folders too and accepts a folder that already exists.
    QDir().mkpath(out);
    for (const PictureSource& s : kPictures) {
        QSvgRenderer svg(theme.filePath(s.icon));
        // False for a missing file as well as for one that is no usable SVG.
        if (!svg.isValid()) {
            std::fprintf(stderr, "mkpictures: cannot read %s\n", qPrintable(theme.filePath(s.icon)));
            // The first failure ends the run; pictures written before it stay in the output
            // folder.
            return 1;
        }
        const QImage img = s.badge ? badge(svg, s.size, s.colour) : tinted(svg, s.size, s.colour);
        // The ending picks the format: ICO_DB becomes ICO_DB.png in the output folder.
        if (!img.save(out + "/" + s.name + ".png")) {
            std::fprintf(stderr, "mkpictures: cannot write %s\n", s.name);
            return 1;
        }
    }
    return 0;
}
