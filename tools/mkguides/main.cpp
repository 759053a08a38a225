// Builds a user's guide in PDF from its text source:
//   mkguides <source.txt> <guide.pdf>
#include "GuideText.h"

#include <QFile>
#include <QGuiApplication>
#include <QPageLayout>
#include <QPageSize>
#include <QPdfWriter>
#include <QTextDocument>
#include <cstdio>

int main(int argc, char** argv) {
    // Fonts and text layout need a QGuiApplication, so it is made before the document and the PDF
    // writer.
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
    // A final newline leaves an empty last entry, which GuideHtml skips.
    const QStringList lines = QString::fromUtf8(source.readAll()).split('\n');
    QPdfWriter pdf(QString::fromLocal8Bit(argv[2]));
    pdf.setPageSize(QPageSize(QPageSize::A4));
    pdf.setPageMargins(QMarginsF(20, 20, 20, 20), QPageLayout::Millimeter);
    // The first line must be the title: mid(2) drops two characters whatever they are, so "#
    // Guide" gives "Guide". value(0) gives an empty string for an empty list.
    pdf.setTitle(lines.value(0).mid(2).trimmed());
    pdf.setCreator("Orvalen");
    QTextDocument doc;
    doc.setHtml(GuideHtml(lines));
    doc.print(&pdf);
    return 0;
}
