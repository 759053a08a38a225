#include "foundation/INI.h"

#include "foundation/App.h"
#include "foundation/DB.h"
#include "foundation/FileTypes.h"
#include "foundation/STARTUP.h"
#include "foundation/mFunz.h"
#include "platform/CredentialStore.h"
#include "platform/DatabaseFiles.h"
#include "platform/Files.h"
#include "platform/Localized.h"
#include "platform/Placement.h"
#include "platform/UiServices.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>

QString INI::CredentialService = QStringLiteral("Orvalen");
QString INI::CredentialAccount = QStringLiteral("Login.ini");

namespace {

QString settingsFolder() {
    STARTUP folders;
    return App::cStart ? App::cStart->pathAppIni() : folders.pathAppIni();
}

// The leading integer of a line ("12abc" is 12, "abc" and "" are 0); values
// beyond the 64-bit range stop at its ends.
int64_t lineNumber(const QString& line) {
    const QString t = line.trimmed();
    int i = 0;
    bool negative = false;
    if (i < t.size() && (t[i] == '-' || t[i] == '+')) negative = t[i++] == '-';
    int64_t v = 0;
    for (; i < t.size() && t[i].isDigit() && t[i].unicode() < 128; ++i) {
        int d = t[i].unicode() - '0';
        if (v > (std::numeric_limits<int64_t>::max() - d) / 10)
            return negative ? std::numeric_limits<int64_t>::min() : std::numeric_limits<int64_t>::max();
        v = v * 10 + d;
    }
    return negative ? -v : v;
}

QString line(const QStringList& lines, int n) { return n < lines.size() ? lines[n] : QString(); }

// A plain box with the system's error first, then the file's own dialog.
void reportFileError(const orv::Failure& err, const QString& title, const QString& message, const QString& explanation,
                     const QString& kept = {}) {
    orv::Ui().Notice(orv::MessageIcon::Note, QString(), err.Text(), kept);
    mFunz::ShowDialog(title, message, explanation, false);
    orv::Ui().Quit(0);
}

QString kNoDbFound() { return orv::Tr("wMain.kNoDbFound", "No database Orvalen found."); }
QString kRipDbDefault() { return orv::Tr("wMain.kRipDbDefault", "Default database recovery"); }
QString kRipDbDefaultDesc() {
    return orv::Tr("wMain.kRipDbDefaultDesc", "It has been restored to the default database");
}
QString kSelectValidDb() { return orv::Tr("wMain.kSelectValidDb", "Select a valid archive."); }
QString kOpAnnullata() { return orv::Tr("wMain.kOpAnnullata", "Operation canceled"); }
QString kOpAnnullataUser() { return orv::Tr("wMain.kOpAnnullataUser", "Operation canceled from user"); }
QString kDbUnusable() { return orv::Tr("wMain.kDbUnusable", "The database cannot be used."); }
QString kDbKeptAside() {
    return orv::Tr("wMain.kDbKeptAside", "The file that could not be used was kept as it was, as %1.");
}

QString kDbNotPutBack() {
    return orv::Tr("wMain.kDbNotPutBack", "The file that could not be used could not be put back under its own name.");
}

QString kDbNotTried() { return orv::Tr("wMain.kDbNotTried", "The database cannot be checked."); }
QString kDbTryAgain() { return orv::Tr("wMain.kDbTryAgain", "Try again"); }
QString kDbQuit() { return orv::Tr("wMain.kDbQuit", "Quit"); }

// The database path with why the file cannot be used; for one that could
// not be tried, what to free for its check.
QString unusable(const QString& path, const orv::DatabaseFileResult& why) {
    return DB::WithTrialRoom(path + "\n" + why.message, why);
}
QString unusable(const QString& path, const QString& why) { return unusable(path, {.message = why}); }

// A free name beside the file: "<name>-unusable.<ext>", then numbered.
QString asideName(const QString& path) {
    const QFileInfo info(path);
    const QString stem = info.absolutePath() + "/" + info.completeBaseName() + "-unusable";
    const QString ext = info.suffix().isEmpty() ? QString() : "." + info.suffix();
    QString name = stem + ext;
    for (int n = 2; !orv::DatabaseNameFree(name); ++n) name = stem + "-" + QString::number(n) + ext;
    return name;
}

}  // namespace

QString INI::FileIniPath() const { return settingsFolder() + nameFileIni; }
QString INI::FileLoginPath() const { return settingsFolder() + "Login.ini"; }
QString INI::DefaultDbPath() const { return settingsFolder() + "Data.orvalendb"; }

// Anything under the file's name counts: a folder there is a file that cannot
// be read, not a missing one to be written over.
bool INI::EsisteFileIni() const { return !nameFileIni.isEmpty() && QFileInfo::exists(FileIniPath()); }
bool INI::EsisteFileLogin() const { return QFileInfo::exists(FileLoginPath()); }

bool INI::EsisteDb(const QString& path) const {
    // Only looks: the file is never opened here, so nothing can create it.
    if (path.trimmed().isEmpty()) return false;
    return QFileInfo(path).isFile();
}

QString INI::SettingsText() const {
    const QStringList lines{pathDb,
                            QString::number(idUsername),
                            QString::number(nVisCalend),
                            anagCond != 0 ? "1" : "0",
                            QString::number(iniLeft),
                            QString::number(iniTop),
                            QString::number(iniWidth),
                            QString::number(iniHeight),
                            QString::number(iniWinState)};
    return lines.join('\n') + '\n';
}

bool INI::ScriveTuttoFileIni(const QString& text) {
    const orv::Status saved = orv::SaveTextFileAtomically(FileIniPath(), text);
    if (saved) return true;
    reportFileError(saved.Why(), "Configuration file", "Configuration file error.",
                    "Errore during write the configuration file, the App will close",
                    "The settings file was left as it was.");
    return false;
}

bool INI::SalvaFileIni() {
    if (iniWinState == 0 && Window) {
        iniLeft = Window->x();
        iniTop = Window->y();
        if (auto h = ToolbarHeightOutsideFrame()) iniTop = int64_t(std::trunc(double(Window->y()) - *h));
        const QSize size = rememberedSize(Window->size());
        iniWidth = size.width();
        iniHeight = size.height();
    }
    return ScriveTuttoFileIni(SettingsText());
}

void INI::readSettings(const QStringList& lines) {
    pathDb = line(lines, 0);
    idUsername = lineNumber(line(lines, 1));
    nVisCalend = lineNumber(line(lines, 2));
    anagCond = lineNumber(line(lines, 3)) != 0 ? 1 : 0;
    iniLeft = lineNumber(line(lines, 4));
    iniTop = lineNumber(line(lines, 5));
    iniWidth = lineNumber(line(lines, 6));
    iniHeight = lineNumber(line(lines, 7));
    iniWinState = lineNumber(line(lines, 8));
}

int64_t INI::LeggiFileIni() {
    if (!EsisteFileIni()) {
        pathDb = DefaultDbPath();
        idUsername = 0;
        nVisCalend = 3;
        anagCond = 0;
        if (Window) {
            const QSize wanted = Window->size();
            mFunz::CenterScreen(Window);
            noteFit(wanted, *Window);
            iniLeft = Window->x();
            iniTop = Window->y();
            iniWidth = wanted.width();
            iniHeight = wanted.height();
        }
        iniWinState = 0;
        if (!SalvaFileIni()) return 0;
    }
    if (const orv::Result<QStringList> lines = orv::ReadTextLines(FileIniPath())) readSettings(*lines);
    if (!EsisteDb(pathDb)) {
        DbNonTrovato();
        return 0;
    }
    checkSettingsDb();
    return 0;
}

void INI::checkSettingsDb() {
    const std::optional<orv::DatabaseFileResult> usable = checkAtStart(pathDb, false);
    if (usable && !*usable && !usable->undecided) DbNonTrovato(usable->message);
}

std::optional<orv::DatabaseFileResult> INI::checkAtStart(const QString& path, bool thorough) {
    for (;;) {
        // A file another program holds: after a second a notice says so, and
        // a user who gives up ends the start as a start without a database does.
        auto held = std::make_unique<orv::HeldFileWait>(FileSteps.Wait);
        orv::DatabaseFileSteps steps = FileSteps;
        steps.Wait = [wait = held.get()](int ms) { return wait->Turn(ms); };
        const orv::DatabaseFileResult usable = ::DB::CheckUsable(path, thorough, steps);
        if (held->GaveUp()) {
            held.reset();
            orv::Ui().Quit(0);
            return std::nullopt;
        }
        // A check that could not be made says nothing of the file: it is
        // neither replaced nor set aside, and the settings keep its path.
        if (usable.untried) {
            held.reset();
            if (tryAgain(path, usable)) continue;
            return std::nullopt;
        }
        // One that may well be sound (another copy holds it) is not refused.
        // The check's wait may end while the holder still holds the file: the
        // preparation goes on with it, under the same notice.
        if ((usable || usable.undecided) && DB) DB->ContinueWait(std::move(held));
        return usable;
    }
}

bool INI::tryAgain(const QString& path, const orv::DatabaseFileResult& untried) {
    orv::MessageSpec question;
    question.icon = orv::MessageIcon::Caution;
    question.title = "Orvalen Database";
    question.text = kDbNotTried();
    question.explanation = unusable(path, untried);
    question.buttons = {kDbTryAgain(), kDbQuit()};
    question.cancelButton = 1;
    if (orv::Ui().ShowMessage(question) == 0) return true;
    orv::Ui().Quit(0);
    return false;
}

std::optional<orv::DatabaseFileResult> INI::checkDefault() {
    if (!SetDefaultDB() || !EsisteDb(pathDb))
        return orv::DatabaseFileResult{.message = "no file at " + DefaultDbPath()};
    return checkAtStart(pathDb, true);
}

bool INI::SetDefaultDB() {
    // A reference can be formed where the settings folder exists.
    const QString path = DefaultDbPath();
    if (!QFileInfo(QFileInfo(path).absolutePath()).isDir()) return false;
    pathDb = path;
    return true;
}

void INI::DbNonTrovato(const QString& refused) {
    const QString title = "Orvalen Database";
    const QString given = pathDb;
    if (!refused.isEmpty()) mFunz::ShowDialog(title, kDbUnusable(), unusable(given, refused), false);
    // Falling back is only a restore when the default file is there and
    // usable, or may well be (another program holds it): it is never created
    // here. One the check could not try is asked about until it is tried or
    // the user quits; then, or when the user gave up the wait for a held
    // one, the settings keep the path they had.
    const auto defaultUsable = [&] {
        const std::optional<orv::DatabaseFileResult> checked = checkDefault();
        if (!checked) pathDb = given;
        return checked;
    };
    const auto taken = [](const orv::DatabaseFileResult& checked) { return checked || checked.undecided; };
    if (refused.isEmpty() || !orv::SameFile(DefaultDbPath(), given)) {
        const std::optional<orv::DatabaseFileResult> fallback = defaultUsable();
        if (!fallback) return;
        if (taken(*fallback)) return mFunz::ShowDialog(title, kNoDbFound(), kRipDbDefaultDesc(), false);
    }
    mFunz::ShowDialog(title, kNoDbFound(), kSelectValidDb(), false);
    for (;;) {
        const QString chosen = orv::Ui().ChooseFileToOpen("Open Orvalen Database", DatabaseFileType().DialogFilter(),
                                                          QCoreApplication::applicationDirPath());
        if (chosen.isEmpty()) break;
        const orv::DatabaseFileResult usable = ::DB::CheckUsable(chosen, true, FileSteps);
        if (usable) {
            pathDb = chosen;
            return;
        }
        mFunz::ShowDialog(title, kDbUnusable(), unusable(chosen, usable), false);
    }
    const std::optional<orv::DatabaseFileResult> fallback = defaultUsable();
    if (!fallback) return;
    if (taken(*fallback)) return mFunz::ShowDialog(title, kRipDbDefault(), kRipDbDefaultDesc(), false);
    // Only a default file the check found unusable makes way for the template.
    const bool damaged = SetDefaultDB() && EsisteDb(pathDb);
    const TemplatePlaced t = damaged ? templateForDefault() : TemplatePlaced{};
    if (t.placed) {
        mFunz::ShowDialog(title, kRipDbDefault(), kRipDbDefaultDesc() + "\n" + kDbKeptAside().arg(t.keptAs), false);
        return;
    }
    // The user must know where the file is now.
    if (!t.notPutBack.isEmpty()) mFunz::ShowDialog(title, kDbNotPutBack(), t.notPutBack, false);
    mFunz::ShowDialog(title, kOpAnnullata(), kNoDbFound(), false);
    orv::Ui().Quit(0);
}

QString INI::templatePath() const {
    STARTUP folders;
    return (App::cStart ? App::cStart->pathContIni() : folders.pathContIni()) + "Data.orvalendb";
}

INI::TemplatePlaced INI::templateForDefault() {
    // A link keeps leading to the file's place: what it names is set aside.
    const QString target = orv::LinkedFile(DefaultDbPath());
    const QString shipped = templatePath();
    if (!::DB::CheckUsable(shipped, true, FileSteps)) return {};
    // Renamed, never written: the file stays as it lay for whoever looks at
    // it, its journal with it, so that nothing of it is played into the copy.
    const QString keptAs = asideName(target);
    if (const orv::DatabaseFileResult moved = orv::MoveDatabaseFile(target, keptAs, FileSteps); !moved)
        return {.placed = false, .keptAs = {}, .notPutBack = moved.notPutBack.join('\n')};
    if (orv::FolderItem(shipped).CopyTo(orv::FolderItem(target), false))
        return {.placed = true, .keptAs = keptAs, .notPutBack = {}};
    const orv::DatabaseFileResult back = orv::MoveDatabaseFileBack(target, keptAs, FileSteps);
    return {.placed = false, .keptAs = {}, .notPutBack = back.notPutBack.join('\n')};
}

bool INI::SetNewPathDB() {
    const QString chosen = orv::Ui().ChooseFileToOpen("Selezione database Orvalen", DatabaseFileType().DialogFilter(),
                                                      QCoreApplication::applicationDirPath());
    if (chosen.isEmpty()) {
        mFunz::ShowDialog("Orvalen Database", kOpAnnullata(), kOpAnnullataUser(), false);
        return false;
    }
    pathDb = chosen;
    return true;
}

QString INI::LeggiRigaDaIniFile(int64_t n) {
    orv::Result<QString> read = orv::ReadTextFile(FileIniPath());
    if (!read) {
        mFunz::ShowDialog("Configuration file", "Configuration file error.",
                          "Errore during read the configuration file, the App will close", false);
        orv::Ui().Quit(0);
        return {};
    }
    QString text = *read;
    const QStringList pieces = text.remove('\r').split('\n');
    return n >= 1 && n <= pieces.size() ? pieces[int(n - 1)] : QString();
}

void INI::noteFit(const QSize& wanted, const QWidget& window) {
    fitted_.reset();
    if (window.size() != wanted) fitted_ = Fitted{wanted, window.size()};
}

QSize INI::rememberedSize(const QSize& now) const { return fitted_ && fitted_->cut == now ? fitted_->wanted : now; }

void INI::ApplyGeometry(QWidget* window) {
    if (!window) return;
    if (iniWidth > 0 && iniHeight > 0 && iniWidth < 100000 && iniHeight < 100000)
        window->resize(int(iniWidth), int(iniHeight));
    const QSize asked = window->size();
    const QRect wanted(int(std::clamp<int64_t>(iniLeft, -100000, 100000)),
                       int(std::clamp<int64_t>(iniTop, -100000, 100000)), asked.width(), asked.height());
    bool visible = false;
    for (QScreen* s : QGuiApplication::screens()) visible = visible || s->geometry().intersects(wanted);
    if (visible && iniWinState != 2) {
        orv::PlaceWindow(window, wanted.topLeft());
    } else {
        mFunz::CenterScreen(window);
    }
    noteFit(asked, *window);
    if (iniWinState == 1) window->setWindowState(window->windowState() | Qt::WindowMaximized);
}

void INI::KeepOnScreen(QWidget* window, const orv::FrameOf& frameOf) {
    if (!window) return;
    const QSize wanted = rememberedSize(window->size());
    orv::KeepOnScreen(window, frameOf);
    noteFit(wanted, *window);
}

void INI::GetLogin() {
    if (!EsisteFileLogin() && !ScriviFileLogin("SUPER", "", true)) return;
    const orv::Result<QStringList> read = orv::ReadTextLines(FileLoginPath());
    if (!read) {
        reportFileError(read.Why(), "Login file", "Login file error.",
                        "Error during read the Login file, the App will close");
        return;
    }
    const QStringList& lines = *read;
    LoginUser = line(lines, 0);
    const QString readable = line(lines, 1);
    LoginReq = line(lines, 2) == "1";
    QString problem;
    if (!readable.isEmpty() && LoginReq) {
        // A login that asks for its password never uses a remembered one:
        // the readable copy goes, and nothing is remembered in its place.
        LoginPass.clear();
        // A file that cannot be rewritten was reported there, and the program quits.
        return static_cast<void>(ScriviFileLogin(LoginUser, QString(), true));
    }
    if (!readable.isEmpty()) {
        // A password still written in the file moves into the credential
        // store; the file keeps it only while the store refuses it.
        LoginPass = readable;
        const orv::Status kept = orv::CredentialStore::Store(CredentialService, CredentialAccount, readable);
        // The file loses the readable copy; one that cannot be rewritten was
        // reported there, and the program quits.
        if (kept) return static_cast<void>(ScriviFileLogin(LoginUser, LoginPass, LoginReq));
        problem = kept.Error();
    } else {
        const orv::Result<std::optional<QString>> stored =
            orv::CredentialStore::Read(CredentialService, CredentialAccount);
        LoginPass = stored ? stored->value_or(QString()) : QString();
        problem = stored.Error();
    }
    if (!problem.isEmpty())
        orv::Ui().Notice(orv::MessageIcon::Caution, "Login file", "The remembered password is not available.", problem);
}

bool INI::ScriviFileLogin(const QString& user, const QString& password, bool required) {
    // The name is one line of the file: a line end typed or pasted into it
    // would move the flag onto the wrong line.
    QString name = user;
    name.remove(QLatin1Char('\r')).remove(QLatin1Char('\n'));
    const QString text = name + "\n\n" + (required ? "1" : "0") + "\n";
    if (const orv::Status saved = orv::SaveTextFileAtomically(FileLoginPath(), text); !saved) {
        reportFileError(saved.Why(), "Login file", "Login file error.",
                        "Errore during write the Login file, the App will close", "The login file was left as it was.");
        return false;
    }
    const orv::Status kept = password.isEmpty()
                                 ? orv::CredentialStore::Remove(CredentialService, CredentialAccount)
                                 : orv::CredentialStore::Store(CredentialService, CredentialAccount, password);
    if (!kept)
        orv::Ui().Notice(orv::MessageIcon::Caution, "Login file",
                         password.isEmpty()
                             ? "The remembered password could not be removed from the system's credential store."
                             : "The password could not be kept in the system's credential store.",
                         kept.Error());
    return true;
}
