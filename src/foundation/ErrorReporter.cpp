/*
 * Sorts a failure into a kind and shows it in the form that fits. KindOf decides from the busy
 * test and the failure's connection flag; Explained adds the advice for a busy file, and IsFatal
 * decides whether Fatal quits or falls back to Error. Boxes go out through mFunz::ShowDialog or
 * orv::Ui().
 */
#include "foundation/ErrorReporter.h"

#include "foundation/App.h"
#include "foundation/mFunz.h"
#include "platform/Database.h"
#include "platform/DatabaseFiles.h"
#include "platform/Localized.h"
#include "platform/UiServices.h"

namespace ErrorReporter {

QString kHeldByAnotherCopy() {
    return orv::Tr("ErrorReporter.kHeldByAnotherCopy",
                   "Another program is using the database file. Nothing you entered is lost: try again once it is "
                   "done.");
}

QString Explained(const QString& shown, FailureKind kind) {
    if (kind != FailureKind::Busy) return shown;
    // An empty text gets the advice alone, without leading blank lines; Stop relies on this.
    return shown.isEmpty() ? kHeldByAnotherCopy() : shown + QStringLiteral("\n\n") + kHeldByAnotherCopy();
}

void Error(const QString& routine, const orv::Failure& why) { Error(routine, why, KindOf(why)); }

void Error(const QString& routine, const orv::Failure& why, FailureKind kind) {
    mFunz::ShowDialog(QStringLiteral("Error"), routine, Explained(why.Text(), kind), false);
}

void Stop(const QString& routine, const orv::Failure& why) {
    // The failure's text is already in the message, so the explanation stays empty unless the file
    // is busy.
    orv::Ui().Notice(orv::MessageIcon::Stop, QStringLiteral("Error"), routine + QStringLiteral("\n\n") + why.Text(),
                     Explained({}, KindOf(why)));
}

FailureKind KindOf(const orv::Failure& why) {
    // Busy and told of its connection: another operation of this program
    // still runs on it.
    if (orv::IsBusy(why)) return why.connection ? FailureKind::InUse : FailureKind::Busy;
    // Reached only when not busy, so the connection flag now means that none could be had.
    return why.connection ? FailureKind::NoConnection : FailureKind::Refused;
}

FailureKind KindOf(const orv::DatabaseFileResult& why) { return why.busy ? FailureKind::Busy : FailureKind::Refused; }

bool IsFatal(const orv::Failure& why) {
    const FailureKind kind = KindOf(why);
    return kind != FailureKind::Busy && kind != FailureKind::InUse;
}

void Fatal(const QString& routine, const orv::Failure& why) {
    if (!IsFatal(why)) return Error(routine, why);
    // The plain text is enough as explanation: busy failures have left above, and Explained would
    // add nothing to the others.
    orv::Ui().Notice(orv::MessageIcon::Stop, QStringLiteral("Error"),
                     routine + QStringLiteral("\n\n") + App::kAppWillBeClosed(), why.Text());
    orv::Ui().Quit(1);
}

void ReportNotOpened(bool opened, const QString& what) {
    if (!opened) mFunz::ShowDialog(App::kAttenzione(), App::kCannotOpen(), what, false);
}

}  // namespace ErrorReporter
