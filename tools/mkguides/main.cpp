// Builds a user's guide in PDF from its text source:
//   mkguides <source.txt> <guide.pdf>
// The source: "# " the title, "## " a section, "- " a list item, other lines
// paragraphs; the line after the title is its subtitle.
#include <QFile>
#include <QGuiApplication>
#include <QPageLayout>
#include <QPageSize>
#include <QPdfWriter>
#include <QTextDocument>
#include <cstdio>

namespace {

QString Html(const QStringList& lines) {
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

}  // namespace

int main(int argc, char** argv) {
    QGuiApplication app(argc, argv);
    if (argc != 3) {
        std::fprintf(stderr, "usage: mkguides <source.txt> <guide.pdf>\n");
        return 2;
    }
    QFile source(QString::fromLocal8Bit(argv[1]));
    if (!source.open(QIODevice::ReadOnly | QIODevice::Text)) {
        std::fprintf(stderr, "mkguides: cannot read %s\n", argv[1]);
        return 1;
    }
    const QStringList lines = QString::fromUtf8(source.readAll()).split('\n');
    QPdfWriter pdf(QString::fromLocal8Bit(argv[2]));
    pdf.setPageSize(QPageSize(QPageSize::A4));
    pdf.setPageMargins(QMarginsF(20, 20, 20, 20), QPageLayout::Millimeter);
    pdf.setTitle(lines.value(0).mid(2).trimmed());
    pdf.setCreator("Orvalen");
    QTextDocument doc;
    doc.setHtml(Html(lines));
    doc.print(&pdf);
    return 0;
}
