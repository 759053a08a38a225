#include "foundation/ErrorReporter.h"

#include "foundation/App.h"
#include "foundation/mFunz.h"
#include "platform/Database.h"
#include "platform/UiServices.h"

namespace ErrorReporter {

void Error(const QString& routine, const orv::Failure& why) {
    mFunz::ShowDialog(QStringLiteral("Error"), routine, why.Text(), false);
}

void Stop(const QString& routine, const orv::Failure& why) {
    orv::Ui().Notice(orv::MessageIcon::Stop, QStringLiteral("Error"), routine + QStringLiteral("\n\n") + why.Text());
}

FailureKind KindOf(const orv::Failure& why) {
    if (orv::IsBusy(why)) return FailureKind::Busy;
    return why.connection ? FailureKind::NoConnection : FailureKind::Refused;
}

bool IsFatal(const orv::Failure& why) { return KindOf(why) != FailureKind::Busy; }

void Fatal(const QString& routine, const orv::Failure& why) {
    if (!IsFatal(why)) return Error(routine, why);
    orv::Ui().Notice(orv::MessageIcon::Stop, QStringLiteral("Error"),
                     routine + QStringLiteral("\n\n") + App::kAppWillBeClosed(), why.Text());
    orv::Ui().Quit(1);
}

void ReportNotOpened(bool opened, const QString& what) {
    if (!opened) mFunz::ShowDialog(App::kAttenzione(), App::kCannotOpen(), what, false);
}

}  // namespace ErrorReporter
