#pragma once
// The program's two failure forms, both through the UI services, for every
// store and foundation operation that reports a failure.
#include <QString>

#include "platform/Result.h"

namespace orv {
struct DatabaseFileResult;
}

namespace ErrorReporter {

// The recoverable form: a box titled "Error" whose message names the step and
// routine ("Routine LeggiUtenti module UTENTI") and whose explanation is the
// failure's "<code> - <message>" (the database's code and message). The
// program goes on. Of a busy failure, every form explains below what it
// shows, after a blank line, kHeldByAnotherCopy.
void Error(const QString& routine, const orv::Failure& why);

// The stop form of a failed read that the program survives: a stop box
// titled "Error" with the routine's text, two line ends and the failure's
// "<code> - <message>" (of a busy failure kHeldByAnotherCopy as its
// explanation). The program goes on.
void Stop(const QString& routine, const orv::Failure& why);

// The fatal form: a stop box titled "Error" with the routine's text, two line
// ends and "The program will be closed.", and as explanation why it failed
// (the database's "<code> - <message>", such as "8 - attempt to write a
// readonly database"), then the program quits. The caller still returns its
// failure: the quit takes effect once control is back in the event loop.
// A file that another program holds is never fatal, nor a connection still
// in use: such a failure (orv::IsBusy) takes the recoverable form instead,
// and the program goes on without what the operation would have read or
// written.
void Fatal(const QString& routine, const orv::Failure& why = {});
// What a failure is, which decides its form and whether the program goes
// on: another program holds the file (busy: never fatal, and trying again
// later may work), an operation of this program still runs on the
// connection (in use: never fatal, and nobody else is involved), no
// connection could be had, or the database refused the statement. Every
// caller that tells failures apart asks here.
enum class FailureKind { Busy, InUse, NoConnection, Refused };
FailureKind KindOf(const orv::Failure& why);
// The same of a whole-file operation's failure (a check, a copy).
FailureKind KindOf(const orv::DatabaseFileResult& why);
// The recoverable form of a failure whose code is the step's own (a record
// navigator's "4 - Can not save record"), its kind told by the caller.
void Error(const QString& routine, const orv::Failure& why, FailureKind kind);

// What a user reads of a busy failure besides the routine and the code:
// another program is using the file, and what he typed is kept.
QString kHeldByAnotherCopy();
// What a box of a failure explains: `shown`, and of a busy failure, after a
// blank line, kHeldByAnotherCopy.
QString Explained(const QString& shown, FailureKind kind);
// Whether the fatal form closes the program for this failure: for every one
// but a busy file or a connection in use. A caller that met a failure after
// the fatal form stops when it did; otherwise it goes on as after a
// recoverable failure.
bool IsFatal(const orv::Failure& why);

// What no program could open (an address, a document), told to the user;
// otherwise only the terminal would say it. Nothing when it opened.
void ReportNotOpened(bool opened, const QString& what);

}  // namespace ErrorReporter
