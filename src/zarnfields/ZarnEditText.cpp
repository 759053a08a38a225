#include "zarnfields/ZarnEditText.h"

#include "zarnfields/TypingLimit.h"

#include <QLineEdit>
#include <QPushButton>
#include <QValidator>

// The typing limit on the line (QLineEdit's own limit would cut a text set in
// code as well). It knows the text as last shown, which a code-set text
// updates before it reaches the line.
class ZarnEditText::TypingLimitValidator : public QValidator {
public:
    using QValidator::QValidator;
    int64_t limit = 0;
    qsizetype shownLength = 0;

    State validate(QString& input, int& pos) const override {
        const std::optional<TypedExcess> excess = TypingExcess(limit, shownLength, input.size(), pos);
        if (!excess) return Acceptable;
        input.remove(excess->from, excess->count);
        if (pos > excess->from) pos = int(std::max(excess->from, qsizetype(pos) - excess->count));
        return Acceptable;
    }
};

ZarnEditText::ZarnEditText(QWidget* parent) : ZarnLineField(parent) {
    limit_ = new TypingLimitValidator(this);
    Txt->setValidator(limit_);
    connect(Txt, &QLineEdit::textChanged, this, [this] {
        limit_->shownLength = Txt->text().size();
        ToSave = true;
        Changed();
    });
    connect(Cmd, &QPushButton::clicked, this, [this] {
        (void)ActionButton();  // a click has no default action to keep or cancel
    });
    watchKeys(Txt);
}

QString ZarnEditText::StringValue() const { return Txt->text(); }
void ZarnEditText::SetStringValue(const QString& v) {
    limit_->shownLength = std::max(limit_->shownLength, v.size());
    Txt->setText(v);
}

int64_t ZarnEditText::LimitText() const { return limit_->limit; }
void ZarnEditText::SetLimitText(int64_t v) { limit_->limit = std::max<int64_t>(v, 0); }
bool ZarnEditText::ReadOnly() const { return Txt->isReadOnly(); }
void ZarnEditText::SetReadOnly(bool v) { Txt->setReadOnly(v); }
bool ZarnEditText::Password() const { return Txt->echoMode() == QLineEdit::Password; }
void ZarnEditText::SetPassword(bool v) { Txt->setEchoMode(v ? QLineEdit::Password : QLineEdit::Normal); }

bool ZarnEditText::innerKeyDown(const QString&) {
    BeforeEdit();
    return false;
}

void ZarnEditText::innerKeyUp(const QString&) { AfterEdit(); }
