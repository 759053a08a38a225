#pragma once
// The program's two failure forms, both through the UI services, for every
// store and foundation operation that reports a failure.
#include <QString>

#include "platform/Result.h"

namespace ErrorReporter {

// The recoverable form: a box titled "Error" whose message names the step and
// routine ("Routine LeggiUtenti module UTENTI") and whose explanation is the
// failure's "<code> - <message>" (the database's code and message). The
// program goes on.
void Error(const QString& routine, const orv::Failure& why);

// The stop form of a failed read that the program survives: a stop box
// titled "Error" with the routine's text, two line ends and the failure's
// "<code> - <message>". The program goes on.
void Stop(const QString& routine, const orv::Failure& why);

// The fatal form: a stop box titled "Error" with the routine's text, two line
// ends and "The program will be closed.", and as explanation why it failed
// (the database's "<code> - <message>", such as "8 - attempt to write a
// readonly database"), then the program quits. The caller still returns its
// failure: the quit takes effect once control is back in the event loop.
void Fatal(const QString& routine, const orv::Failure& why = {});

// A read that failed: the fatal form when it cannot work at all; when the
// file was only busy (another copy holding it, and the user chose not to wait
// again), the recoverable form, and the program goes on without those rows.
void ReadFailed(const QString& routine, const orv::Failure& why);

// What no program could open (an address, a document), told to the user;
// otherwise only the terminal would say it. Nothing when it opened.
void ReportNotOpened(bool opened, const QString& what);

}  // namespace ErrorReporter
