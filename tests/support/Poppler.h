#pragma once
// Poppler's tools on a printed PDF: what one prints on its standard output.
#include <QProcess>
#include <QString>
#include <QStringList>
#include <gtest/gtest.h>

#include <optional>

// The tool's standard output; nothing, and a failed test, when it fails.
inline std::optional<QString> Poppler(const QString& tool, const QStringList& args) {
    QProcess p;
    p.start(tool, args);
    if (!p.waitForFinished(-1) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
        ADD_FAILURE() << tool.toStdString() << ": " << p.readAllStandardError().toStdString();
        return std::nullopt;
    }
    return QString::fromUtf8(p.readAllStandardOutput());
}
