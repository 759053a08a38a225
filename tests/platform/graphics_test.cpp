/*
 * Checks drawing by reading pixels back: shapes, clips, text and pictures are drawn into small
 * Picture objects, and the helpers reduce the result to the box that holds ink or to the set of
 * colours used. Most tests start from an opaque picture, which is white, and draw through the
 * Graphics it hands out by reference, so colour, pen and font settings last from one call to the
 * next. Text is checked by bounds taken from the same context's own measurements, as its exact
 * pixels depend on the font. PNG storage, copying and moving of pictures and the colour
 * conversions follow.
 */
#include "platform/Graphics.h"
#include "platform/Picture.h"

#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <set>

using orv::Color;
using orv::Graphics;
using orv::Picture;
using orv::RGB;

namespace {

// The ground of an opaque Picture, made with false as its third argument. The helpers and tests
// take this value to mean untouched.
constexpr Color kWhite = RGB(255, 255, 255);
constexpr Color kInk = RGB(200, 0, 0);

// The box that holds every pixel differing from white; empty when none does.
QRect inked(const Picture& p) {
    // Starts as a null QRect, which gives way to the other box when united. A picture without ink
    // thus returns a null box, equal to the {} of the zero width case.
    QRect box;
    for (int y = 0; y < p.Height(); ++y)
        for (int x = 0; x < p.Width(); ++x)
            if (p.Pixel(x, y) != kWhite) box |= QRect(x, y, 1, 1);
    return box;
}

// More than two colours in a one-colour drawing on white mean that edges were blended.
std::set<Color> colours(const Picture& p) {
    std::set<Color> out;
    for (int y = 0; y < p.Height(); ++y)
        for (int x = 0; x < p.Width(); ++x) out.insert(p.Pixel(x, y));
    return out;
}

// draw is a plain function pointer, so the lambdas in the table can't capture anything. They get
// their context as the argument.
struct ShapeCase {
    const char* name;
    void (*draw)(Graphics&);
    QRect covers;
};

}  // namespace

// Every shape of w by h covers exactly w by h pixels, in both outline and fill.
TEST(Graphics, ShapesCoverTheirBoxExactly) {
    const ShapeCase cases[] = {
        {"DrawRect", [](Graphics& g) { g.DrawRect(2, 3, 5, 4); }, {2, 3, 5, 4}},
        {"FillRect", [](Graphics& g) { g.FillRect(2, 3, 5, 4); }, {2, 3, 5, 4}},
        {"DrawRect thick pen",
         [](Graphics& g) {
             // The thick outline grows inwards: with a pen of 3 the box is still 10 by 9.
             g.PenSize(3);
             g.DrawRect(2, 3, 10, 9);
         },
         {2, 3, 10, 9}},
        {"DrawRoundRect", [](Graphics& g) { g.DrawRoundRect(4, 4, 20, 12, 8, 8); }, {4, 4, 20, 12}},
        {"FillRoundRect", [](Graphics& g) { g.FillRoundRect(4, 4, 20, 12, 8, 8); }, {4, 4, 20, 12}},
        {"DrawOval", [](Graphics& g) { g.DrawOval(5, 6, 15, 11); }, {5, 6, 15, 11}},
        {"FillOval", [](Graphics& g) { g.FillOval(5, 6, 15, 11); }, {5, 6, 15, 11}},
        {"DrawLine", [](Graphics& g) { g.DrawLine(1, 1, 8, 1); }, {1, 1, 8, 1}},
        {"DrawLine vertical", [](Graphics& g) { g.DrawLine(3, 9, 3, 2); }, {3, 2, 1, 8}},
        {"DrawLine one point", [](Graphics& g) { g.DrawLine(3, 3, 3, 3); }, {3, 3, 1, 1}},
        {"DrawLine pen 2",
         [](Graphics& g) {
             g.PenSize(2);
             // Both ends of a line belong to it, so 1 to 8 is 8 pixels. A pen of 2 adds a pixel to
             // the right and one below, which gives 9 by 2.
             g.DrawLine(1, 1, 8, 1);
         },
         {1, 1, 9, 2}},
        {"FillPolygon",
         [](Graphics& g) {
             // Corners at 2 and 12 cover pixels 2 to 11, as the far edge is not part of the shape.
             g.FillPolygon({{2, 2}, {12, 2}, {2, 12}});
         },
         {2, 2, 10, 10}},
        {"zero width",
         [](Graphics& g) {
             // One side of zero is enough to draw nothing, whatever the other side is.
             g.DrawRect(2, 2, 0, 5);
             g.FillRoundRect(2, 2, 5, 0, 4, 4);
         },
         {}},
    };
    for (const auto& c : cases) {
        // A new picture for each case, or the ink of earlier shapes would widen the box.
        Picture pic(30, 30, false);
        Graphics& g = pic.Graphics();
        g.ForeColor = kInk;
        c.draw(g);
        EXPECT_EQ(inked(pic), c.covers) << c.name;
    }
}

TEST(Graphics, OutlinesLeaveTheInsideAndRoundCornersOpen) {
    Picture pic(40, 40, false);
    Graphics& g = pic.Graphics();
    g.ForeColor = kInk;
    g.DrawRect(2, 2, 6, 6);
    EXPECT_EQ(pic.Pixel(4, 4), kWhite);
    // The last column of a box at 2 with width 6: 2 + 6 - 1 = 7.
    EXPECT_EQ(pic.Pixel(7, 4), kInk);

    g.FillRoundRect(10, 10, 20, 20, 10, 10);
    EXPECT_EQ(pic.Pixel(10, 10), kWhite);  // the corner is cut off
    EXPECT_EQ(pic.Pixel(29, 29), kWhite);
    EXPECT_EQ(pic.Pixel(10, 20), kInk);  // the middle of each edge is not
    EXPECT_EQ(pic.Pixel(20, 10), kInk);
    EXPECT_EQ(pic.Pixel(29, 20), kInk);
    EXPECT_EQ(pic.Pixel(20, 29), kInk);
    // With an arc of 0 the corners stay square.
    g.FillRoundRect(32, 32, 6, 6, 0, 0);
    EXPECT_EQ(pic.Pixel(32, 32), kInk);
}

TEST(Graphics, ShapesAreNotSmoothedUnlessAskedTextIs) {
    Picture pic(60, 60, false);
    Graphics& g = pic.Graphics();
    g.ForeColor = kInk;
    g.FillOval(3, 3, 40, 31);
    g.DrawLine(0, 59, 59, 40);
    g.DrawRoundRect(10, 40, 30, 15, 9, 9);
    // Exactly the ground and the ink: a single blended pixel on a curve or slanted line would add
    // a third colour.
    EXPECT_EQ(colours(pic), (std::set<Color>{kWhite, kInk}));

    g.AntiAlias = true;
    g.FillOval(3, 3, 40, 31);
    EXPECT_GT(colours(pic).size(), 2u);

    // Text is smoothed although AntiAlias is off here. It gets a picture of its own, so that the
    // blended colours of the oval above don't count.
    Picture text(80, 30, false);
    text.Graphics().ForeColor = kInk;
    text.Graphics().DrawString("Rosa", 2, 20);
    EXPECT_GT(colours(text).size(), 2u);
}

TEST(Graphics, TransparencyByteIsTheInverseOfAlpha) {
    Picture pic(10, 10, false);
    Graphics& g = pic.Graphics();
    g.ForeColor = RGB(0, 0, 0, 255);  // fully transparent: nothing shows
    g.FillRect(0, 0, 10, 10);
    EXPECT_EQ(pic.Pixel(0, 0), kWhite);
    // A transparency of 128 is an alpha of 127, so black over white leaves about 255 - 127 = 128
    // in each channel. The pixel itself stays opaque.
    g.ForeColor = RGB(0, 0, 0, 128);  // about half
    g.FillRect(0, 0, 5, 5);
    const Color half = pic.Pixel(1, 1);
    EXPECT_EQ(orv::Transparency(half), 0);
    EXPECT_NEAR(orv::Red(half), 128, 2);
    // This one runs to 100, unlike the 0 to 255 of a colour, and applies on top of the colour's
    // own: the opaque black below leaves no trace.
    g.Transparency = 100;  // the context's own transparency hides everything
    g.ForeColor = RGB(0, 0, 0);
    g.FillRect(5, 5, 5, 5);
    EXPECT_EQ(pic.Pixel(7, 7), kWhite);

    // Without the third argument a picture starts fully transparent instead of white.
    Picture clear(4, 4);
    EXPECT_EQ(orv::Transparency(clear.Pixel(0, 0)), 255);
    clear.SetPixel(1, 1, RGB(10, 20, 30, 0));
    EXPECT_EQ(clear.Pixel(1, 1), RGB(10, 20, 30));
    // The top byte has to be turned over in both conversions, or it would come back changed: 0x80
    // is 128, which becomes alpha 127 and then 128 again.
    EXPECT_EQ(orv::fromQColor(orv::toQColor(0x80336699)), 0x80336699u);
}

TEST(Graphics, ClipHasItsOwnOriginBoxAndState) {
    Picture pic(40, 40, false);
    Graphics& g = pic.Graphics();
    g.ForeColor = kInk;
    Graphics sub = g.Clip(10, 12, 8, 6);
    EXPECT_EQ(sub.Width(), 8);
    EXPECT_EQ(sub.Height(), 6);
    EXPECT_EQ(sub.ForeColor, kInk);  // starts with a copy of the state
    // Starts outside and is far too large, so the inked box shows the clip itself, 8 by 6 at (10,
    // 12).
    sub.FillRect(-5, -5, 100, 100);
    EXPECT_EQ(inked(pic), QRect(10, 12, 8, 6));

    sub.ForeColor = RGB(0, 0, 200);
    // The origin adds up to (10 + 2, 12 + 2) = (12, 14). The asked 100 by 100 is cut where the
    // outer clip ends, at 10 + 8 - 1 = 17 across and 12 + 6 - 1 = 17 down, so (18, 18) stays
    // white.
    Graphics inner = sub.Clip(2, 2, 100, 100);  // cut to the outer box as well
    inner.FillRect(0, 0, 100, 100);
    EXPECT_EQ(pic.Pixel(12, 14), RGB(0, 0, 200));
    EXPECT_EQ(pic.Pixel(17, 17), RGB(0, 0, 200));
    EXPECT_EQ(pic.Pixel(18, 18), kWhite);
    g.FillRect(30, 30, 2, 2);  // the parent's state is its own
    EXPECT_EQ(pic.Pixel(30, 30), kInk);

    // Pixels through a clip are in its coordinates and stay inside it.
    inner.SetPixel(0, 0, RGB(1, 2, 3));
    EXPECT_EQ(pic.Pixel(12, 14), RGB(1, 2, 3));
    EXPECT_EQ(inner.Pixel(0, 0), RGB(1, 2, 3));
    // Column 20 is past the clip's width of 8. Without the check it would land on (30, 12) of the
    // picture.
    sub.SetPixel(20, 0, RGB(1, 2, 3));
    EXPECT_EQ(pic.Pixel(30, 12), kWhite);
}

TEST(Graphics, TextSitsOnItsBaseline) {
    Picture pic(120, 80, false);
    Graphics& g = pic.Graphics();
    g.ForeColor = RGB(0, 0, 0);
    g.TextSize = 20;
    // The y given is the baseline, not the top. "HHH" has no part below it, so the ink must end
    // there, within a pixel or two for the font's rounding.
    g.DrawString("HHH", 10, 40);
    const QRect ink = inked(pic);
    EXPECT_GE(ink.bottom(), 38);  // capital letters end right above the baseline
    EXPECT_LE(ink.bottom(), 40);
    EXPECT_GE(ink.top(), 40 - g.TextAscent() - 1);
    EXPECT_GE(ink.left(), 10);
    EXPECT_LE(ink.right(), 10 + g.StringWidth("HHH"));
    EXPECT_GT(g.TextHeight(), g.TextAscent());
}

TEST(Graphics, TextSizeZeroIsTheDefaultSize) {
    Picture pic(10, 10);
    Graphics& g = pic.Graphics();
    g.TextSize = 0;
    // Widths are compared because they change with the size actually used. The larger and bold
    // texts below show that they do.
    const double zero = g.StringWidth("Termin");
    g.TextSize = Graphics::DefaultTextSize;
    EXPECT_EQ(g.StringWidth("Termin"), zero);
    g.TextSize = 30;
    EXPECT_GT(g.StringWidth("Termin"), zero);
    g.Bold = true;
    // Measured at size 30, as is the plain text below, so that weight is the only difference.
    const double bold = g.StringWidth("Termin");
    g.Bold = false;
    EXPECT_GT(bold, g.StringWidth("Termin"));
}

TEST(Graphics, WrapAndCondense) {
    Picture pic(200, 120, false);
    Graphics& g = pic.Graphics();
    g.ForeColor = RGB(0, 0, 0);
    // Room for one word and 2 pixels more, too little for a second word, so three words make three
    // lines. A wrap width of 0 turns wrapping off, and line breaks in the text still count.
    const double word = g.StringWidth("meeting");
    EXPECT_EQ(g.StringHeight("meeting meeting meeting", word + 2), 3 * g.TextHeight());
    EXPECT_EQ(g.StringHeight("one line", 0), g.TextHeight());
    EXPECT_EQ(g.StringHeight("two\nlines", 0), 2 * g.TextHeight());
    // A text of several lines is as wide as its widest line.
    EXPECT_EQ(g.StringWidth("ab\nabcdef"), g.StringWidth("abcdef"));

    g.DrawString("meeting meeting meeting", 5, 20, word + 2);
    QRect ink = inked(pic);
    EXPECT_LE(ink.right(), 5 + word + 2);
    EXPECT_GT(ink.bottom(), 20 + g.TextHeight());  // more lines below the first

    Picture one(200, 60, false);
    one.Graphics().ForeColor = RGB(0, 0, 0);
    // Condensed text stays on one line and is cut to the 60 pixels. Its ink may reach below the
    // baseline by the descent, which is TextHeight less TextAscent.
    one.Graphics().DrawString("a long title that does not fit", 5, 30, 60, true);
    ink = inked(one);
    EXPECT_LE(ink.right(), 5 + 60);
    EXPECT_LE(ink.bottom(), 30 + one.Graphics().TextHeight() - one.Graphics().TextAscent());
}

TEST(Graphics, WrapBreaksBetweenWordsOnly) {
    Picture pic(200, 80, false);
    Graphics& g = pic.Graphics();
    g.ForeColor = RGB(0, 0, 0);
    // A box narrower than its first word, as a short event in a narrow day column.
    const double narrow = g.StringWidth("Suppl");
    EXPECT_EQ(g.StringHeight("Supplier call", narrow), 2 * g.TextHeight());  // "Supplier" / "call"
    g.DrawString("Supplier call", 5, 20, narrow);
    const QRect ink = inked(pic);
    // One letter less than the word, which leaves room for the empty edge of the last glyph. A
    // word broken at the box would end well before this.
    EXPECT_GE(ink.right(), 5 + g.StringWidth("Supplie"));  // the word runs on whole
    EXPECT_LT(ink.bottom(), 20 + 2 * g.TextHeight());      // on two lines, not three
}

// Text drawn in a low clip shows the same pixels as the same text drawn in a
// tall one, wherever its lines begin: the lines left out below the clip never
// reach into it, wrapped or not, with accents above the capitals.
TEST(Graphics, TextInALowClipShowsWhatATallClipShows) {
    // Accented capitals rise above plain ones, so a line that begins below the clip may still
    // reach into it. The second text has no line breaks and gets more lines through wrapping
    // alone.
    const QString texts[] = {QStringLiteral("Meeting 17 \u2013 Office\nAbout the offer\n\u00C5\u00C9\u00C2 line\nmore"),
                             QStringLiteral("\u00C5ngstr\u00F6m \u00C9cole \u00C2ge \u00C5land \u00C9t\u00E9")};
    for (const QString& text : texts)
        for (const double wrap : {0.0, 30.0})
            for (const double baseline : {-30.0, 3.0, 14.0, 25.0, 31.0, 40.0}) {
                Picture low(80, 60, false), tall(80, 200, false);
                for (Picture* p : {&low, &tall}) p->Graphics().ForeColor = RGB(0, 0, 0);
                // Both clips begin at (10, 10) and differ in height alone, 22 against 180. The
                // baselines run from -30, where the first lines lie above the clip, to 40, below
                // its lower edge.
                Graphics lowBox = low.Graphics().Clip(10, 10, 60, 22);
                Graphics tallBox = tall.Graphics().Clip(10, 10, 60, 180);
                lowBox.DrawString(text, 2, baseline, wrap);
                tallBox.DrawString(text, 2, baseline, wrap);
                int differing = 0;
                // Rows 10 to 31 and columns 10 to 69 are the low clip. What the tall one shows
                // further down is left out of the comparison.
                for (int y = 10; y < 32; ++y)
                    for (int x = 10; x < 70; ++x) differing += low.Pixel(x, y) != tall.Pixel(x, y);
                EXPECT_EQ(differing, 0) << "wrap " << wrap << ", baseline " << baseline;
            }
}

TEST(Graphics, DrawPictureScalesTheSourceBox) {
    Picture src(4, 4, false);
    src.SetPixel(2, 2, RGB(0, 0, 255));
    src.SetPixel(3, 2, RGB(0, 0, 255));
    src.SetPixel(2, 3, RGB(0, 0, 255));
    src.SetPixel(3, 3, RGB(0, 0, 255));
    Picture dst(20, 20, false);
    // The destination box comes first, then the source box. The blue 2 by 2 corner grows to 8 by
    // 8, and the exact box shows that no white from its neighbours was blended into the edge.
    dst.Graphics().DrawPicture(src, 5, 5, 8, 8, 2, 2, 2, 2);
    EXPECT_EQ(inked(dst), QRect(5, 5, 8, 8));
    dst.Graphics().DrawPicture(src, 0, 0);  // natural size
    EXPECT_EQ(dst.Pixel(2, 2), RGB(0, 0, 255));
    EXPECT_EQ(dst.Pixel(1, 1), kWhite);
}

TEST(Picture, PngRoundTripKeepsPixelsAndTransparency) {
    Picture pic(6, 5);
    pic.Graphics().ForeColor = RGB(10, 200, 30);
    pic.Graphics().FillRect(1, 1, 2, 2);
    // The last pixel of a picture that is not square, so that swapped sides or a lost row would
    // show.
    pic.SetPixel(5, 4, RGB(255, 0, 0));
    auto back = Picture::FromPNG(pic.ToPNG());
    ASSERT_TRUE(back);
    EXPECT_EQ(back->Width(), 6);
    EXPECT_EQ(back->Height(), 5);
    EXPECT_EQ(back->Pixel(1, 1), RGB(10, 200, 30));
    EXPECT_EQ(back->Pixel(5, 4), RGB(255, 0, 0));
    // A pixel that was not drawn on comes back fully transparent, not white.
    EXPECT_EQ(orv::Transparency(back->Pixel(0, 0)), 255);

    QTemporaryDir dir;
    const QString path = dir.filePath("p.png");
    QString error;
    ASSERT_TRUE(pic.Save(path, &error)) << error.toStdString();
    auto opened = Picture::Open(path, &error);
    ASSERT_TRUE(opened);
    EXPECT_EQ(opened->Pixel(2, 2), RGB(10, 200, 30));
}

TEST(Picture, BadInputIsReported) {
    QString error;
    EXPECT_FALSE(Picture::FromPNG(QByteArray("not a picture"), &error));
    EXPECT_FALSE(error.isEmpty());
    QByteArray cut = Picture(8, 8).ToPNG();
    // The PNG still begins correctly but its data ends early. That must count as a failure, not
    // give half a picture.
    cut.truncate(cut.size() / 2);
    EXPECT_FALSE(Picture::FromPNG(cut));
    // Emptied so that the text found afterwards can only come from Open.
    error.clear();
    EXPECT_FALSE(Picture::Open("/nonexistent/x.png", &error));
    EXPECT_FALSE(error.isEmpty());
    QTemporaryDir dir;
    // Save does not make missing folders; it fails.
    EXPECT_FALSE(Picture(2, 2).Save(dir.filePath("missing/folder/p.png"), &error));
}

TEST(Picture, CopiesAreIndependentAndMovesKeepDrawing) {
    Picture a(4, 4, false);
    a.Graphics().ForeColor = kInk;
    // Copied before the original is drawn on, so the later fill must not show in b.
    Picture b = a;
    a.Graphics().FillRect(0, 0, 1, 1);
    EXPECT_EQ(b.Pixel(0, 0), kWhite);
    Picture c = std::move(a);
    // The drawing context moves along with the pixels: c draws into its own picture, in the ink
    // set on a, though no colour was set on c.
    c.Graphics().FillRect(1, 1, 1, 1);
    EXPECT_EQ(c.Pixel(0, 0), kInk);
    EXPECT_EQ(c.Pixel(1, 1), kInk);
}

TEST(Color, HsvRoundTrip) {
    EXPECT_EQ(orv::HSV(0, 1, 1), RGB(255, 0, 0));
    EXPECT_EQ(orv::HSV(0, 0, 1), RGB(255, 255, 255));
    // Hue runs from 0 to 1 rather than in degrees, so blue at 240 of 360 is 2/3. The tolerance
    // allows for rounding.
    EXPECT_NEAR(orv::Hue(RGB(0, 0, 255)), 2.0 / 3, 0.01);
    EXPECT_NEAR(orv::Saturation(RGB(128, 128, 128)), 0, 1e-9);
    EXPECT_NEAR(orv::Value(RGB(0, 0, 255)), 1, 1e-9);
}
