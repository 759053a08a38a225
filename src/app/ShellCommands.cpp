#include "app/ShellCommands.h"

#include "app/ShellTexts.h"
#include "foundation/App.h"
#include "foundation/DB.h"
#include "foundation/ErrorReporter.h"
#include "foundation/FileTypes.h"
#include "foundation/INI.h"
#include "foundation/STARTUP.h"
#include "foundation/mFunz.h"
#include "platform/DatabaseFiles.h"
#include "platform/Files.h"
#include "platform/UiServices.h"

#include <QFileInfo>
#include <QUrl>

using T = ShellTexts;

using ErrorReporter::ReportNotOpened;

namespace {

// A command's box of what it would not or could not do; of a file another
// copy held, the box says so below.
void Canceled(const QString& title, const QString& explanation, ErrorReporter::FailureKind kind) {
    mFunz::ShowDialog(title, T::kOpAnnullata(), ErrorReporter::Explained(explanation, kind), false);
}

// A step that failed: the command's text, with the reason below it.
void Failed(const QString& title, const QString& text, const orv::Failure& why) {
    Canceled(title, text + "\n" + why.Text(), ErrorReporter::KindOf(why));
}
void Failed(const QString& title, const QString& text, const orv::DatabaseFileResult& why) {
    Canceled(title, text + "\n" + why.message, ErrorReporter::KindOf(why));
}

// Why a chosen file is refused: not ours, or, with the reason the start
// gives, one that may well be ours but cannot be used as it is (of one that
// could not be tried, what to free for its check).
void Refuse(const QString& title, const orv::DatabaseFileResult& refused, const QString& notOurs,
            const QString& cannotUse) {
    const bool maybeOurs = refused.readOnly || refused.untried || refused.undecided;
    Canceled(title, maybeOurs ? ::DB::WithTrialRoom(cannotUse + "\n" + refused.message, refused) : notOurs,
             ErrorReporter::KindOf(refused));
}

}  // namespace

bool ShellCommands::HomePage() {
    ReportNotOpened(orv::OpenAddress(QUrl(kHomePage)), kHomePage);
    return true;
}

bool ShellCommands::Email() {
    ReportNotOpened(orv::OpenAddress(QUrl("mailto:" + kSupportAddress)), kSupportAddress);
    return true;
}

bool ShellCommands::Guide(const QString& fileName) {
    const orv::FolderItem guide(App::cStart ? App::cStart->pathAppHelp() + fileName : fileName);
    ReportNotOpened(App::cStart && orv::LaunchDocument(guide), guide.NativePath());
    return true;
}

bool ShellCommands::Register(int64_t kind) {
    host_.ShowCliFor(kind);
    return true;
}

bool ShellCommands::PrintList(int64_t kind, bool withImages) {
    host_.ShowListaCliFor(kind, withImages);
    return true;
}

bool ShellCommands::UsersCurrent() {
    Users(true);
    return true;
}

bool ShellCommands::UsersSelected() {
    Users(false);
    return true;
}

void ShellCommands::Users(bool current) {
    // The record is read again after the window closed: browsing users there
    // changes the selected one.
    auto record = [current] { return current ? App::cCurrUser : App::cSelUser; };
    if (!record()) return;
    host_.GestioneUtenti(record()->IdUtente);
    if (!record()) return;
    host_.SelectRow(record()->IdUtente);
    host_.ReClickOnUser();
}

bool ShellCommands::DatabaseCommandsAllowed() { return App::IsSuperUser(); }

bool ShellCommands::CheckSuperUser() {
    if (DatabaseCommandsAllowed()) return true;
    mFunz::ShowDialog(App::kAttenzione(), T::kOpAnnullata(), T::kSuperUserOnly(), false);
    return false;
}

bool ShellCommands::PendingMoveStored(const QString& title) {
    const orv::Status stored = host_.StorePendingMove();
    if (!stored) Failed(title, T::kMoveNotStored(), stored.Why());
    return stored.ok();
}

orv::DatabaseFileResult ShellCommands::PrepareFile(const QString& path) {
    if (orv::DatabaseFileResult usable = ::DB::CheckUsable(path, true, FileSteps); !usable) return usable;
    ::DB file(path);
    file.StartWaitStep = FileSteps.Wait;
    if (const orv::Status prepared = file.PreparaDatabase(); !prepared) {
        // Held by another program, the file may well be ours.
        const bool held = ErrorReporter::KindOf(prepared.Why()) == ErrorReporter::FailureKind::Busy;
        return {.message = prepared.Why().Text(), .undecided = held, .busy = held};
    }
    // The upgrade must leave a file that still reads as ours.
    return ::DB::CheckUsable(path, true, FileSteps);
}

void ShellCommands::LoginAgain() {
    App::LoginWindow();
    host_.ApplyUserRights();
}

QString ShellCommands::SafetyCopyPath(const QString& dbPath, const QString& step) const {
    const QFileInfo info(dbPath);
    return info.absolutePath() + "/" + info.completeBaseName() + "-before-" + step + "." + info.suffix();
}

orv::DatabaseFileResult ShellCommands::RestoreOver(const QString& chosen, const QString& current) const {
    // A sound current file is kept aside first; the pages then go into it in
    // one transaction, so a failure leaves it as it was.
    const orv::DatabaseFileResult sound = orv::CheckDatabaseFile(current, {}, true, FileSteps);
    if (sound) return orv::RestoreDatabase(chosen, current, SafetyCopyPath(current), FileSteps);
    // One that another program holds or writes to is no damaged file: put
    // in its place, it would lose that program's write.
    if (sound.undecided) return sound;
    // A damaged one is kept aside as it lies, with its journal; a missing one
    // needs no copy. The restored file then takes its place whole.
    if (QFileInfo::exists(current))
        if (orv::DatabaseFileResult kept = orv::CopyDatabaseFile(current, SafetyCopyPath(current)); !kept) return kept;
    return orv::BackupDatabase(chosen, current, false, FileSteps);
}

bool ShellCommands::DbPath() {
    if (!CheckSuperUser() || !PendingMoveStored("Orvalen Database")) return true;
    INI* ini = host_.iniFile();
    ::DB* db = host_.DB();
    if (!ini || !db) return true;
    const QString previous = ini->pathDb;
    if (!ini->SetNewPathDB()) return true;
    // The settings only name a file that proved usable.
    if (const orv::DatabaseFileResult prepared = PrepareFile(ini->pathDb); !prepared) {
        ini->pathDb = previous;
        Refuse("Orvalen Database", prepared, T::kPathNotDb(), T::kPathUnusable());
        return true;
    }
    db->pathDb = ini->pathDb;
    db->SetDatabaseFile(ini->pathDb);
    host_.SetStatusText(ini->pathDb, 1);
    ini->SalvaFileIni();
    host_.CaricaUtenti("");
    host_.ClickOnUser(0);
    LoginAgain();
    return true;
}

bool ShellCommands::DbRestore() {
    if (!CheckSuperUser() || !PendingMoveStored("Restore")) return true;
    const QString chosen = orv::Ui().ChooseFileToOpen("Restore Orvalen", DatabaseFileType().DialogFilter(), {});
    if (chosen.isEmpty()) {
        mFunz::ShowDialog("Restore", T::kOpAnnullata(), T::kRestoreCancel(), false);
        return true;
    }
    INI* ini = host_.iniFile();
    if (!ini) return true;
    const QString current = ini->pathDb;
    if (!orv::SameFile(chosen, current)) {
        if (const orv::DatabaseFileResult usable = ::DB::CheckUsable(chosen, true, FileSteps); !usable) {
            Refuse("Restore", usable, T::kRestoreNotDb(), T::kRestoreUnusable());
            return true;
        }
        // The reason goes with the box, as the backup's does.
        if (const orv::DatabaseFileResult restored = RestoreOver(chosen, current); !restored) {
            Failed("Restore", T::kRestoreError(), restored);
            return true;
        }
        ::DB* db = host_.DB();
        if (db && !db->PreparaDatabase().ok()) {
            mFunz::ShowDialog("Restore", T::kOpAnnullata(), T::kRestoreError(), false);
            return true;
        }
    }
    host_.CaricaUtenti("");
    host_.ClickOnUser(0);
    mFunz::ShowDialog("Restore", T::kOpRiuscita(), T::kRestoreOk(), false);
    LoginAgain();
    return true;
}

bool ShellCommands::DbBackup() {
    if (!CheckSuperUser()) return true;
    const QString typed = orv::Ui().ChooseFileToSave("Backup Orvalen", DatabaseFileType().DialogFilter(), {});
    if (typed.isEmpty()) {
        mFunz::ShowDialog("Backup", T::kOpAnnullata(), T::kBackupCancel(), false);
        return true;
    }
    INI* ini = host_.iniFile();
    if (!ini) return true;
    // Restore lists only files with the database's extension.
    const FileType& type = DatabaseFileType();
    const QString chosen = type.Matches(typed) ? typed : typed + type.Extensions.value(0);
    // A copy onto itself would be no backup at all.
    if (orv::SameFile(ini->pathDb, chosen)) {
        mFunz::ShowDialog("Backup", T::kOpAnnullata(), T::kBackupItself(), false);
        return true;
    }
    // The dialog asked about replacing the name typed, not this one.
    if (chosen != typed && QFileInfo::exists(chosen) &&
        !mFunz::ShowQuestionYesNo("Backup", T::kBackupReplace().arg(chosen), App::kSeiSicuro())) {
        mFunz::ShowDialog("Backup", T::kOpAnnullata(), T::kBackupCancel(), false);
        return true;
    }
    // The reason goes with the box (a full disk says so), as at the start.
    if (const orv::DatabaseFileResult done = orv::BackupDatabase(ini->pathDb, chosen, false, FileSteps); done)
        mFunz::ShowDialog("Backup", T::kOpRiuscita(), T::kBackupOk(), false);
    else
        Failed("Backup", T::kBackupError(), done);
    return true;
}

bool ShellCommands::DbClear() {
    if (!CheckSuperUser() || !PendingMoveStored(T::kCmdDelEventiDB())) return true;
    if (!mFunz::ShowQuestionYesNo(App::kAttenzione(), T::kTotEventDeleting(), App::kSeiSicuro())) return true;
    INI* ini = host_.iniFile();
    ::DB* db = host_.DB();
    if (!ini || !db) return true;
    // Every user's events go: a copy of the file is kept beside it first, as
    // the restore keeps one, and without it nothing is deleted.
    orv::Status cleared;
    const orv::DatabaseFileResult kept = db->KeepCopyThen(
        SafetyCopyPath(ini->pathDb, "clear"), [&] { cleared = host_.EliminaTotEventi(); }, FileSteps);
    if (!kept) {
        Failed(T::kCmdDelEventiDB(), T::kClearError(), kept);
        return true;
    }
    if (!cleared) {
        Failed(T::kCmdDelEventiDB(), T::kClearError(), cleared.Why());
        return true;
    }
    host_.CaricaEventiDaDb(false);
    return true;
}

void ShellCommands::Bind() {
    App::Shell.mnuHomePage = [this] { return HomePage(); };
    App::Shell.mnuEmail = [this] { return Email(); };
    App::Shell.mnuEnglish = [this] { return Guide(kGuideEnglish); };
    App::Shell.mnuEspanol = [this] { return Guide(kGuideSpanish); };
    App::Shell.mnuItaliano = [this] { return Guide(kGuideItalian); };
    App::Shell.mnuClienti = [this] { return Register(0); };
    App::Shell.mnuStampaClienti = [this] { return PrintList(0, false); };
    App::Shell.mnuStampaClientiImg = [this] { return PrintList(0, true); };
    App::Shell.mnuFornitori = [this] { return Register(1); };
    App::Shell.mnuStampaFornitori = [this] { return PrintList(1, false); };
    App::Shell.mnuStampaFornitoriImg = [this] { return PrintList(1, true); };
    App::Shell.mnuUsersCurr = [this] { return UsersCurrent(); };
    App::Shell.mnuUsersAll = [this] { return UsersSelected(); };
    App::Shell.mnuDbPath = [this] { return DbPath(); };
    App::Shell.mnuDbRestore = [this] { return DbRestore(); };
    App::Shell.mnuDbBackup = [this] { return DbBackup(); };
    App::Shell.mnuDbClear = [this] { return DbClear(); };
}

void ShellCommands::Unbind() { App::Shell = App::ShellCommands{}; }
