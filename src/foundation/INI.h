#pragma once
// The settings holder: "Orvalen.ini" (database path, last user, calendar
// view, register kind, window geometry and state), the remembered login of
// "Login.ini" with its password in the system's credential store, and the
// search for the database file.
#include "platform/DatabaseFiles.h"
#include "platform/Events.h"
#include "platform/Placement.h"

#include <QSize>
#include <QString>
#include <cstdint>
#include <optional>

class DB;
class QWidget;

class INI {
public:
    virtual ~INI() = default;

    QString nameFileIni;
    QString nameDb;
    int64_t idUsername = 0;
    QString pathDb;
    int64_t nVisCalend = 0;
    int64_t anagCond = 0;
    int64_t iniLeft = 0;
    int64_t iniTop = 0;
    int64_t iniHeight = 0;
    int64_t iniWidth = 0;
    int64_t iniWinState = 0;
    uint32_t colorUsername = 0;
    // The program's database: a start whose check finds its file held hands
    // it the wait, so that the preparation goes on under the same notice.
    ::DB* DB = nullptr;
    bool LoginReq = false;
    QString LoginPass;
    QString LoginUser;

    // How the database files are renamed, and how the start waits for a file
    // another program holds; tests make a rename fail or count the waits here.
    orv::DatabaseFileSteps FileSteps;

    // The main window whose geometry is kept (its frame position and size).
    QWidget* Window = nullptr;
    // The height of a native toolbar that stands outside the window's frame,
    // when there is one. With Qt the toolbar is inside the frame: left unset,
    // the window's top is stored as it is.
    orv::Event<std::optional<double>()> ToolbarHeightOutsideFrame;

    // Writes the whole settings file, replacing it atomically. On failure the
    // old file stays whole, the user is told, and the program quits (False).
    virtual bool ScriveTuttoFileIni(const QString& text);
    // The start-up read; always 0.
    virtual int64_t LeggiFileIni();
    virtual bool SetNewPathDB();
    virtual bool SalvaFileIni();
    virtual bool SetDefaultDB();
    virtual void GetLogin();
    // Writes "Login.ini" and the remembered password; False when the file
    // could not be written (the program then quits).
    virtual bool ScriviFileLogin(const QString& user, const QString& password, bool required);

    bool EsisteFileIni() const;
    bool EsisteDb(const QString& path) const;
    // The recovery chain of a database file that is missing, or (with
    // `refused`, the reason said to the user) there but unusable: the default
    // database, another file chosen (each checked), or, when the default file
    // itself is unusable, the template in its place; else the program quits.
    // A refused file is never written.
    void DbNonTrovato(const QString& refused = {});
    QString LeggiRigaDaIniFile(int64_t n);
    bool EsisteFileLogin() const;

    // The nine lines as they would be written.
    QString SettingsText() const;
    // Places the window by the settings: a size of 0 or less keeps the
    // window's size, a position that shows nothing of it on any screen
    // centres it; state 1 maximizes, 2 centres. Either way it opens wholly
    // on a screen, shrunk only where it is larger than the screen; the size
    // it was shrunk from stays the remembered one until the window is resized.
    void ApplyGeometry(QWidget* window);
    // Keeps a window placed before its frame was known on its screen by the
    // frame now told; the size this cuts it from stays the remembered one.
    void KeepOnScreen(QWidget* window, const orv::FrameOf& frameOf);

    QString FileIniPath() const;
    QString FileLoginPath() const;
    QString DefaultDbPath() const;

    // The credential-store entry of the remembered login password.
    static QString CredentialService;
    static QString CredentialAccount;

private:
    // A window cut to fit a smaller screen: the size it was wanted at, and
    // the one it got.
    struct Fitted {
        QSize wanted, cut;
    };
    void readSettings(const QStringList& lines);
    // The start's check of the settings' file: refused, held (the wait
    // handed on to the preparation), or, when it could not be tried, asked
    // about until it is or the user quits.
    void checkSettingsDb();
    // The start's check of a file (the light one, or `thorough`): a file
    // another program holds is waited for under the held-file notice, and
    // one that may be used (sound, or held) hands the wait on to the
    // preparation. One that could not be tried is asked about until it is.
    // None when the user quit or gave up the wait (the quit is asked).
    std::optional<orv::DatabaseFileResult> checkAtStart(const QString& path, bool thorough);
    // Asks whether to try a file the check could not try again, saying what
    // to free; False when the user quits (the quit is asked).
    bool tryAgain(const QString& path, const orv::DatabaseFileResult& untried);
    // The default file's thorough check (checkAtStart), as `pathDb`.
    std::optional<orv::DatabaseFileResult> checkDefault();
    // Notes whether fitting the window on a screen cut it from `wanted`.
    void noteFit(const QSize& wanted, const QWidget& window);
    // The size to remember for a window now `now` large: the wanted one
    // while it keeps the size it was cut to.
    QSize rememberedSize(const QSize& now) const;
    // What became of an unusable default file when the shipped template was
    // to take its place.
    struct TemplatePlaced {
        bool placed = false;  // the template's copy stands under the default name
        QString keptAs;       // the unusable file, renamed aside
        QString notPutBack;   // a failed undo: which files stay where, and where they belong
    };
    // A default file that cannot be used is renamed aside and a copy of the
    // shipped template takes its place; on a failure it is put back.
    TemplatePlaced templateForDefault();
    QString templatePath() const;

    std::optional<Fitted> fitted_;
};
