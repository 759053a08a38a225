#include "zarnfields/ZarnEditText.h"

#include <QLineEdit>
#include <QPushButton>

// QLineEdit's own limit stands for "no limit".
static constexpr int kNoLimit = 32767;

ZarnEditText::ZarnEditText(QWidget* parent) : ZarnLineField(parent) {
    connect(Txt, &QLineEdit::textChanged, this, [this] {
        ToSave = true;
        Changed();
    });
    connect(Cmd, &QPushButton::clicked, this, [this] { (void)ActionButton(); });
    watchKeys(Txt);
}

QString ZarnEditText::StringValue() const { return Txt->text(); }
void ZarnEditText::SetStringValue(const QString& v) { Txt->setText(v); }

int64_t ZarnEditText::LimitText() const { return Txt->maxLength() == kNoLimit ? 0 : Txt->maxLength(); }
void ZarnEditText::SetLimitText(int64_t v) { Txt->setMaxLength(v <= 0 ? kNoLimit : int(v)); }
bool ZarnEditText::ReadOnly() const { return Txt->isReadOnly(); }
void ZarnEditText::SetReadOnly(bool v) { Txt->setReadOnly(v); }
bool ZarnEditText::Password() const { return Txt->echoMode() == QLineEdit::Password; }
void ZarnEditText::SetPassword(bool v) { Txt->setEchoMode(v ? QLineEdit::Password : QLineEdit::Normal); }

bool ZarnEditText::innerKeyDown(const QString&) {
    BeforeEdit();
    return false;
}

void ZarnEditText::innerKeyUp(const QString&) { AfterEdit(); }
