#pragma once
// Reading back a printed report: its PDF through the poppler tools.
#include "platform/report/Report.h"

#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <QString>
#include <QStringList>
#include <gtest/gtest.h>

#include <optional>

// Every page of the document printed into a PDF file.
inline bool PrintToPdf(const orv::ReportDocument& doc, const QString& path) {
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(path);
    const orv::Status printed = doc.Print(printer);
    EXPECT_TRUE(printed) << printed.Error().toStdString();
    return bool(printed);
}

// Runs a started process to its end: true when it ended on its own with
// code 0. The bound is only a safety net far beyond any run here: a process
// that hangs is killed and the test fails instead of waiting for ever.
inline bool RanToEnd(QProcess& p, const QString& what) {
    constexpr int kBoundMs = 300000;
    if (!p.waitForFinished(kBoundMs)) {
        p.kill();
        (void)p.waitForFinished(kBoundMs);  // reaping it; it was killed
        ADD_FAILURE() << what.toStdString() << " did not finish: " << p.errorString().toStdString();
        return false;
    }
    return p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
}

// What a poppler tool prints on its standard output; nothing when it fails.
inline std::optional<QString> Poppler(const QString& tool, const QStringList& args) {
    QProcess p;
    p.start(tool, args);
    if (!RanToEnd(p, tool)) {
        ADD_FAILURE() << tool.toStdString() << ": " << p.readAllStandardError().toStdString();
        return std::nullopt;
    }
    return QString::fromUtf8(p.readAllStandardOutput());
}

// The text holds the words with blanks or its ends around them.
inline bool HasWords(const QString& text, const QString& words) {
    return text.contains(QRegularExpression("(^|\\s)" + QRegularExpression::escape(words) + "(\\s|$)"));
}
