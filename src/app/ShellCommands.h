#pragma once
// The application's menu commands that open something (help, registers,
// printed lists, users) and the four database commands (path, restore,
// backup, clear events), shared by the menu bar and the toolbar.
#include "foundation/App.h"
#include "platform/DatabaseFiles.h"
#include "windows/wMain/ShellHost.h"

#include <QString>
#include <QStringList>

class ShellCommands {
public:
    explicit ShellCommands(ShellHost& host) : host_(host) {}
    ShellHost& Host() { return host_; }

    // Where the Help menu's two addresses lead (the home page is the one the
    // event mail's footer names).
    static inline const QString kHomePage = App::HomePage();
    static inline const QString kSupportAddress = QStringLiteral("support@orvalen.org");
    // The guides in the help folder.
    static inline const QString kGuideEnglish = QStringLiteral("OrvalenGuide_ENG.pdf");
    static inline const QString kGuideSpanish = QStringLiteral("OrvalenGuide_ESP.pdf");
    static inline const QString kGuideItalian = QStringLiteral("OrvalenGuide_ITA.pdf");

    // Each answers True: the menu choice was handled, whatever came of it.
    bool HomePage();
    bool Email();
    bool Guide(const QString& fileName);
    bool Register(int64_t kind);
    bool PrintList(int64_t kind, bool withImages);
    // The users window on the logged-in user, or on the shown one.
    bool UsersCurrent();
    bool UsersSelected();

    bool DbPath();
    bool DbRestore();
    bool DbBackup();
    bool DbClear();

    // How the database commands' checks and copies of a file wait for one
    // another program holds (a test's own step).
    orv::DatabaseFileSteps FileSteps;

    // The database commands are a super user's.
    static bool DatabaseCommandsAllowed();

    // Puts these commands behind the application's menu handlers.
    void Bind();
    static void Unbind();

private:
    void Users(bool current);
    // False, after telling the user, when the logged-in user may not.
    bool CheckSuperUser();
    // A dragged event's store still pending goes into the file it was made
    // in before the command changes the file; false, after telling the user
    // in a box of that title, when it could not.
    bool PendingMoveStored(const QString& title);
    // Upgrades the file to this version's columns; fails when it proved unusable.
    orv::DatabaseFileResult PrepareFile(const QString& path);
    void LoginAgain();
    // "<name>-before-<step>.<ext>" beside the database.
    QString SafetyCopyPath(const QString& dbPath, const QString& step = QStringLiteral("restore")) const;
    // The chosen file's pages over the current one, a safety copy of it kept
    // first under the same hold; a current file that another program holds
    // is left as it is.
    orv::DatabaseFileResult RestoreOver(const QString& chosen, const QString& current) const;

    ShellHost& host_;
};
