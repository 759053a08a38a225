// The picture store: fitting, PNG into and out of a BLOB column.
#include <QFile>
#include <QImage>
#include <QWidget>

#include "StoreFixture.h"
#include "stores/GESIMG.h"

// Runs the picture store against a database with one client row, id 7, and checks the stored bytes
// with its own SQL rather than through the store. Pictures go in from files written to the
// fixture's folder and come out through a scripted file dialog, so the answer must be queued
// before the export is called. The row starts without a picture, and the tests rely on no other
// row being there.
class Images : public StoreTest {
protected:
    Images() {
        store.DB = &db;
        exec("INSERT INTO AN03_CLIENTI (AN03_ID, AN03_COGNOME) VALUES (7, 'Foto')");
    }
    // Gives an empty array for a NULL column, a missing row and a failed query alike. IdxField
    // counts columns from 1.
    QByteArray blob() {
        auto rs = query("SELECT AN03_PICTURE FROM AN03_CLIENTI WHERE AN03_ID = 7");
        return rs && !rs->IdxField(1).IsNull() ? rs->IdxField(1).BlobValue() : QByteArray();
    }
    QString writeImage(const char* name, const char* format, int w, int h) {
        QImage img(w, h, QImage::Format_RGB32);
        img.fill(QColor(200, 40, 10));
        const QString p = dir.filePath(name);
        EXPECT_TRUE(img.save(p, format));
        return p;
    }
    GESIMG store;
};

TEST_F(Images, FitsInsideTheWell) {
    struct Case {
        int pw, ph, ww, wh, w, h;
    };
    // 300x200 in a 100x100 well is limited by width: 200 * 100 / 300 = 66.7, cut to 66. 1600x1200
    // in 200x100 is limited by height: 1600 * 100 / 1200 = 133.3, cut to 133. A picture smaller
    // than the well is not enlarged, and 1000x2 would shrink to a height of 0.02, so a side never
    // falls below 1.
    for (const Case& c : {Case{300, 200, 100, 100, 100, 66}, Case{1600, 1200, 200, 100, 133, 100},
                          Case{150, 100, 300, 300, 150, 100}, Case{1000, 2, 10, 10, 10, 1}}) {
        QWidget well;
        well.resize(c.ww, c.wh);
        const auto fitted = store.RedimImg(orv::Picture(c.pw, c.ph), &well);
        ASSERT_TRUE(fitted);
        EXPECT_EQ(fitted->Width(), c.w) << c.pw << "x" << c.ph;
        EXPECT_EQ(fitted->Height(), c.h) << c.pw << "x" << c.ph;
    }
    QWidget well;
    EXPECT_FALSE(store.RedimImg(std::nullopt, &well));
}

TEST_F(Images, StoresPngAndExportsIt) {
    const orv::SqlParams id{7LL};
    // The source is a JPG, so the PNG signature found below shows that the store converts the
    // picture instead of copying the file.
    EXPECT_TRUE(store.SavePicInDatabase(writeImage("photo.jpg", "JPG", 40, 30), "AN03_CLIENTI", "AN03_PICTURE",
                                        "AN03_ID = ?", id));
    const QByteArray png = blob();
    ASSERT_TRUE(png.startsWith("\x89PNG\r\n\x1a\n"));
    const auto back = orv::Picture::FromPNG(png);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->Width(), 40);

    const QString out = dir.filePath("out.png");
    scripted.ui.AnswerFile(out);
    EXPECT_TRUE(store.GetPicFromDatabase("AN03_CLIENTI", "AN03_PICTURE", "AN03_ID = ?", id).value_or(false));
    ASSERT_EQ(scripted.ui.shown.size(), 1u);
    EXPECT_EQ(scripted.ui.shown[0].title, "Save Picture");
    QFile f(out);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_TRUE(f.readAll().startsWith("\x89PNG"));

    // What is refused leaves the stored picture as it was.
    QFile junk(dir.filePath("not.png"));
    ASSERT_TRUE(junk.open(QIODevice::WriteOnly));
    junk.write("plain text, no picture");
    junk.close();
    EXPECT_FALSE(store.SavePicInDatabase(junk.fileName(), "AN03_CLIENTI", "AN03_PICTURE", "AN03_ID = ?", id));
    EXPECT_FALSE(store.SavePicInDatabase({}, "AN03_CLIENTI", "AN03_PICTURE", "AN03_ID = ?", id));
    // A condition of blanks counts as none and is refused; otherwise the write would reach every
    // row of the table.
    EXPECT_FALSE(store.SavePicInDatabase(writeImage("b.png", "PNG", 5, 5), "AN03_CLIENTI", "AN03_PICTURE", "  ", {}));
    EXPECT_FALSE(store.DeletePicInDatabase("AN03_CLIENTI", "AN03_PICTURE", "", {}));
    // A table name cannot be bound as a parameter, so the store has to refuse one that carries
    // more SQL.
    EXPECT_FALSE(store.DeletePicInDatabase("AN03_CLIENTI; DROP TABLE AN03_CLIENTI", "AN03_PICTURE", "AN03_ID = ?", id));
    // No row has id 8: an update that touches nothing is reported as a failure.
    EXPECT_FALSE(store.SavePicInDatabase(writeImage("c.png", "PNG", 5, 5), "AN03_CLIENTI", "AN03_PICTURE",
                                         "AN03_ID = ?", {8LL}));
    EXPECT_EQ(blob(), png);

    EXPECT_TRUE(store.DeletePicInDatabase("AN03_CLIENTI", "AN03_PICTURE", "AN03_ID = ?", id));
    EXPECT_TRUE(blob().isEmpty());
    // blob() cannot tell NULL from a zero-length value, so the column's type is asked for.
    EXPECT_EQ(query("SELECT typeof(AN03_PICTURE) FROM AN03_CLIENTI")->IdxField(1).StringValue(), "null");
    // Nothing to export: no dialog (an unscripted one would fail the test).
    EXPECT_FALSE(store.GetPicFromDatabase("AN03_CLIENTI", "AN03_PICTURE", "AN03_ID = ?", id).value_or(true));
    EXPECT_EQ(scripted.ui.shown.size(), 1u);
}
