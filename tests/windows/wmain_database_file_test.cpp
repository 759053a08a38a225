// The start on a database file that cannot be used: refused as the restore
// refuses one, nothing written into it, and the start going on with what the
// user takes in its place.
#include "MainWindowFixture.h"
#include "TestFiles.h"

namespace {

class UnusableDatabaseStart : public MainWindowTest {
protected:
    // The default database replaced by `bytes`, the chooser cancelled: the
    // template takes its place and the unusable file is kept aside whole.
    void StartOn(const QByteArray& bytes) {
        PrepareDataFolder();
        PutFile(DataDb(), bytes);
        const QString aside = data.path(QStringLiteral("Orvalen Data/IniFiles/Data-unusable.orvalendb"));
        scripted.ui.AnswerFile(QString());
        wMain* w = Start();
        ASSERT_TRUE(w);
        EXPECT_EQ(scripted.ui.QuitCount(), 0) << Shown();
        const auto shown = scripted.ui.Messages();
        ASSERT_FALSE(shown.empty());
        EXPECT_EQ(shown.front().text, "The database cannot be used.") << Shown();
        EXPECT_TRUE(shown.front().explanation.startsWith(DataDb() + "\n")) << Shown();
        EXPECT_EQ(GetFile(aside), bytes) << "nothing was written into it";
        EXPECT_TRUE(DB::CheckUsable(DataDb())) << "the template's copy is in use";
        ASSERT_TRUE(App::cCurrUser);
        EXPECT_TRUE(App::cCurrUser->LoginOK) << "the start went on to the login";
        CloseWindow();
    }
};

TEST_F(UnusableDatabaseStart, ZeroLengthFile) { StartOn(QByteArray()); }

TEST_F(UnusableDatabaseStart, TruncatedFile) {
    QFile t(QStringLiteral(ORVALEN_BUNDLE_DIR "/IniFiles/Data.orvalendb"));
    ASSERT_TRUE(t.open(QIODevice::ReadOnly));
    const QByteArray whole = t.readAll();
    StartOn(whole.left(whole.size() / 2));
}

}  // namespace
