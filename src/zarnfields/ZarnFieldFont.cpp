/*
 * Keeps a field's font settings and pushes them to its inner controls. Each setter stores its
 * value, then apply rebuilds the whole font for every target from the application's font for that
 * widget, so nothing of an earlier setting lingers.
 */
#include "zarnfields/ZarnFieldFont.h"

#include <QApplication>
#include <QFont>
#include <QWidget>

void ZarnFieldFont::SetBold(bool v) { mBold = v, apply(); }
void ZarnFieldFont::SetItalic(bool v) { mItalic = v, apply(); }
void ZarnFieldFont::SetUnderline(bool v) { mUnderline = v, apply(); }
void ZarnFieldFont::SetTextFont(const QString& v) { mTextFont = v, apply(); }
void ZarnFieldFont::SetTextSize(float v) { mTextSize = v, apply(); }
void ZarnFieldFont::SetTextUnit(int64_t v) { mTextUnit = v, apply(); }

void ZarnFieldFont::apply() const {
    for (QWidget* w : targets_) applyTo(w);
}

void ZarnFieldFont::applyTo(QWidget* w) const {
    const QFont base = QApplication::font(w);
    QFont f = base;
    // "System" names the platform's own font.
    if (mTextFont.compare(QLatin1String("System"), Qt::CaseInsensitive) != 0 && !mTextFont.isEmpty())
        f.setFamily(mTextFont);
    // The default size is copied in the unit the base font uses, as QFont gives a pixel size of -1
    // when sized in points.
    if (mTextSize <= 0)
        base.pixelSize() > 0 ? f.setPixelSize(base.pixelSize()) : f.setPointSizeF(base.pointSizeF());
    else if (mTextUnit == FontUnits::Pixel)
        f.setPixelSize(int(mTextSize));
    else
        f.setPointSizeF(mTextSize);
    f.setBold(mBold);
    f.setItalic(mItalic);
    f.setUnderline(mUnderline);
    w->setFont(f);
}
