/*
 * Lays out a text line with a button at its right and passes display settings straight to those
 * controls. Showing, hiding or lifting the button sets cmdBottomGap_, which followSize then uses
 * to stretch the button with the field.
 */
#include "zarnfields/ZarnLineField.h"

#include "zarnfields/ZarnInnerText.h"

#include <QLineEdit>
#include <QPushButton>

ZarnLineField::ZarnLineField(QWidget* parent) : ZarnEditField(parent) {
    Txt = new QLineEdit(this);
    Txt->setGeometry(0, 0, 100, kDesignHeight);
    SetInnerTextColor(Txt, 0x000000);
    SetInnerBackColor(Txt, 0xFFFFFF);
    Cmd = new QPushButton(QStringLiteral("..."), this);
    Cmd->setGeometry(100, 0, 30, kDesignHeight);
    // In a dialog an auto-default button could be pressed by Return typed in the line.
    Cmd->setAutoDefault(false);
    rctObbl->raise();
    handFocusTo(Txt);
    font_.SetTargets({Txt, Cmd});
}

// isHidden rather than isVisible, so the answer is right even before the window is shown.
bool ZarnLineField::ShowButton() const { return !Cmd->isHidden(); }

void ZarnLineField::SetShowButton(bool v) {
    Cmd->setVisible(v);
    liftButton();
    Txt->resize(width() - (v ? Cmd->width() : 0), Txt->height());
}

void ZarnLineField::liftButton() {
    Cmd->setGeometry(Cmd->x(), -1, Cmd->width(), kDesignHeight);
    // A field kDesignHeight high gives a gap of 1, since the button starts at -1; followSize then
    // keeps that pixel at any height.
    cmdBottomGap_ = height() - (Cmd->y() + Cmd->height());
}

orv::Color ZarnLineField::TextColorEdit() const { return InnerTextColor(Txt); }
void ZarnLineField::SetTextColorEdit(orv::Color c) { SetInnerTextColor(Txt, c); }
orv::Color ZarnLineField::BackColorEdit() const { return InnerBackColor(Txt); }
void ZarnLineField::SetBackColorEdit(orv::Color c) { SetInnerBackColor(Txt, c); }
bool ZarnLineField::Border() const { return Txt->hasFrame(); }
void ZarnLineField::SetBorder(bool v) { Txt->setFrame(v); }
int64_t ZarnLineField::TextAlignment() const { return AlignmentCode(Txt->alignment()); }
// Code 0 is applied as left, so it reads back as 1.
void ZarnLineField::SetTextAlignment(int64_t v) { Txt->setAlignment(AlignmentFromCode(v)); }

void ZarnLineField::SelectAll() { Txt->selectAll(); }

QWidget* ZarnLineField::innerControl() const { return Txt; }
int ZarnLineField::sideButtonWidth() const { return ShowButton() ? Cmd->width() : 0; }

void ZarnLineField::followSize() {
    ZarnEditField::followSize();
    // The button keeps to the right edge and follows the height.
    Cmd->setGeometry(width() - Cmd->width(), Cmd->y(), Cmd->width(), height() - Cmd->y() - cmdBottomGap_);
}
