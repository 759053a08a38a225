#pragma once
// The guides' text sources as a document: "# " the title, "## " a section,
// "- " a list item, other lines paragraphs; the line after the title is its
// subtitle. Shared by the PDF builder and the screens.
#include <QString>
#include <QStringList>

inline QString GuideHtml(const QStringList& lines) {
    QString html = "<html><body style='font-family: sans-serif; font-size: 11pt;'>";
    bool inList = false;
    bool afterTitle = false;
    for (const QString& raw : lines) {
        const QString line = raw.trimmed();
        const bool item = line.startsWith("- ");
        if (inList && !item) html += "</ul>";
        if (item && !inList) html += "<ul>";
        inList = item;
        if (line.isEmpty()) continue;
        if (line.startsWith("## "))
            html += "<h2 style='color:#B03A1E;'>" + line.mid(3).toHtmlEscaped() + "</h2>";
        else if (line.startsWith("# "))
            html += "<h1 style='color:#FF5533; font-size: 24pt;'>" + line.mid(2).toHtmlEscaped() + "</h1>";
        else if (item)
            html += "<li>" + line.mid(2).toHtmlEscaped() + "</li>";
        else if (afterTitle)
            html += "<p style='color:#666666;'>" + line.toHtmlEscaped() + "</p>";
        else
            html += "<p>" + line.toHtmlEscaped() + "</p>";
        afterTitle = line.startsWith("# ");
    }
    if (inList) html += "</ul>";
    return html + "</body></html>";
}
