/*
 * Runs a multi-line note on a QTextEdit. Typed and code-set text both arrive in textChanged, which
 * cuts typed excess over the limit, then marks the field to be saved and reports the change. Both
 * paths share shownLength_: SetStringValue raises it before the text arrives, so that a long text
 * set in code is not cut as typing. Line height and spacing are formats of the text blocks, so
 * they are applied again after a text is set in code.
 */
#include "zarnfields/ZarnEditTextArea.h"

#include "platform/Canvas.h"
#include "zarnfields/TypingLimit.h"
#include "zarnfields/ZarnInnerText.h"

#include <QSignalBlocker>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextEdit>

// The text area's settings that Qt has no property for live on the control
// itself, so that the field keeps no copy.
static const char* const kMultiline = "zarnMultiline";
static const char* const kLineHeight = "zarnLineHeight";
static const char* const kLineSpacing = "zarnLineSpacing";
static const char* const kLimit = "zarnLimitText";

ZarnEditTextArea::ZarnEditTextArea(QWidget* parent) : ZarnEditField(parent) {
    resize(150, 50);
    rctObbl->resize(3, 50);
    Txt = new QTextEdit(this);
    Txt->setGeometry(0, 0, 150, 50);
    Txt->setTabChangesFocus(true);
    // QTextEdit starts with WidgetWidth wrapping, so the property alone is enough here and
    // SetMultiline need not run.
    Txt->setProperty(kMultiline, true);
    Txt->setProperty(kLineHeight, 0.0);
    Txt->setProperty(kLineSpacing, 1.0);
    Txt->setProperty(kLimit, qint64(0));
    SetInnerTextColor(Txt, 0x000000);
    SetInnerBackColor(Txt, 0xFFFFFF);
    SetScrollBarHorizontal(false);
    SetScrollBarVertical(true);
    // Txt was created after rctObbl and so lies above it; this puts rctObbl back on top.
    rctObbl->raise();
    handFocusTo(Txt);
    font_.SetTargets({Txt});
    connect(Txt, &QTextEdit::textChanged, this, &ZarnEditTextArea::textChanged);
    watchKeys(Txt);
}

void ZarnEditTextArea::textChanged() {
    const QString text = Txt->toPlainText();
    const std::optional<TypedExcess> excess =
        TypingExcess(LimitText(), shownLength_, text.size(), Txt->textCursor().position());
    if (excess) {
        // Cutting back re-enters this handler, which then reports the change.
        QTextCursor c(Txt->document());
        // The first call sets the anchor, the second drags the selection to the end: from 10 with
        // count 3 selects positions 10 to 13.
        c.setPosition(int(excess->from));
        c.setPosition(int(excess->from + excess->count), QTextCursor::KeepAnchor);
        c.removeSelectedText();
        return;
    }
    // Reached only when nothing was cut. After a cut, text still holds the uncut string, so going
    // on would store too great a length and report the change twice.
    shownLength_ = text.size();
    ToSave = true;
    Changed();
}

QString ZarnEditTextArea::StringValue() const { return Txt->toPlainText(); }
void ZarnEditTextArea::SetStringValue(const QString& v) {
    // Must come before setPlainText, which fires textChanged before it returns. Going from 5
    // characters to 40 raises the length to 40 first; from 40 to 5 it stays 40 until the handler
    // stores the new length.
    shownLength_ = std::max(shownLength_, v.size());
    Txt->setPlainText(v);
    applyLineFormat();
}
orv::Color ZarnEditTextArea::TextColorEdit() const { return InnerTextColor(Txt); }
void ZarnEditTextArea::SetTextColorEdit(orv::Color c) { SetInnerTextColor(Txt, c); }
orv::Color ZarnEditTextArea::BackColorEdit() const { return InnerBackColor(Txt); }
void ZarnEditTextArea::SetBackColorEdit(orv::Color c) { SetInnerBackColor(Txt, c); }
bool ZarnEditTextArea::Border() const { return Txt->frameShape() != QFrame::NoFrame; }
void ZarnEditTextArea::SetBorder(bool v) { Txt->setFrameShape(v ? QFrame::StyledPanel : QFrame::NoFrame); }

bool ZarnEditTextArea::Multiline() const { return Txt->property(kMultiline).toBool(); }
void ZarnEditTextArea::SetMultiline(bool v) {
    Txt->setProperty(kMultiline, v);
    Txt->setLineWrapMode(v ? QTextEdit::WidgetWidth : QTextEdit::NoWrap);
}

// Tells whether the bar may appear, not whether it shows now: when allowed, it comes only as
// needed.
bool ZarnEditTextArea::ScrollBarHorizontal() const {
    return Txt->horizontalScrollBarPolicy() != Qt::ScrollBarAlwaysOff;
}
void ZarnEditTextArea::SetScrollBarHorizontal(bool v) {
    Txt->setHorizontalScrollBarPolicy(v ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
}
bool ZarnEditTextArea::ScrollBarVertical() const { return Txt->verticalScrollBarPolicy() != Qt::ScrollBarAlwaysOff; }
void ZarnEditTextArea::SetScrollBarVertical(bool v) {
    Txt->setVerticalScrollBarPolicy(v ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
}
bool ZarnEditTextArea::Styled() const { return Txt->acceptRichText(); }
void ZarnEditTextArea::SetStyled(bool v) { Txt->setAcceptRichText(v); }

double ZarnEditTextArea::LineHeight() const { return Txt->property(kLineHeight).toDouble(); }
void ZarnEditTextArea::SetLineHeight(double v) {
    Txt->setProperty(kLineHeight, v);
    applyLineFormat();
}
double ZarnEditTextArea::LineSpacing() const { return Txt->property(kLineSpacing).toDouble(); }
void ZarnEditTextArea::SetLineSpacing(double v) {
    Txt->setProperty(kLineSpacing, v);
    applyLineFormat();
}

// A format is no change of the note: it neither marks nor reports one.
void ZarnEditTextArea::applyLineFormat() {
    if (LineHeight() <= 0 && LineSpacing() == 1.0) return;
    // Blocks the control's signals only, until the function returns; the document is an object of
    // its own and still updates its layout.
    const QSignalBlocker quiet(Txt);
    QTextBlockFormat f;
    // A positive height wins over the spacing. The height is in pixels, while the spacing is a
    // factor that Qt takes as a percentage: 1.5 becomes 150.
    if (LineHeight() > 0)
        f.setLineHeight(LineHeight(), QTextBlockFormat::FixedHeight);
    else
        f.setLineHeight(LineSpacing() * 100.0, QTextBlockFormat::ProportionalHeight);
    QTextCursor c(Txt->document());
    c.select(QTextCursor::Document);
    c.mergeBlockFormat(f);
}

int64_t ZarnEditTextArea::LimitText() const { return Txt->property(kLimit).toLongLong(); }
void ZarnEditTextArea::SetLimitText(int64_t v) { Txt->setProperty(kLimit, qint64(v)); }
bool ZarnEditTextArea::ReadOnly() const { return Txt->isReadOnly(); }
void ZarnEditTextArea::SetReadOnly(bool v) { Txt->setReadOnly(v); }

void ZarnEditTextArea::SelectAll() { Txt->selectAll(); }

QWidget* ZarnEditTextArea::innerControl() const { return Txt; }

bool ZarnEditTextArea::innerKeyDown(const QString& key) {
    // Runs for a refused key too, as it comes before the decision; returning true keeps the key
    // from the text.
    BeforeEdit();
    // A one-line note takes no line break.
    return !Multiline() && key == QString(QChar(orv::Keys::Return));
}

void ZarnEditTextArea::innerKeyUp(const QString&) { AfterEdit(); }
