// The event by e-mail, to the linked contact or as a reminder to the user
// whose calendar is shown, through that user's own account. The send runs in
// the background; the mail sender's reports only write the status line.
#include "foundation/App.h"
#include "platform/Smtp.h"
#include "windows/SenderAccount.h"
#include "windows/wEventi/wEventi.h"
#include "zarnfields/ZarnEditDate.h"
#include "zarnfields/ZarnEditText.h"
#include "zarnfields/ZarnSmtp.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>

#include <array>

namespace {

// One line of both bodies: the label, the value of the plain text and the
// value of the HTML body (which adds the times to the dates).
struct MailLine {
    QString label;
    QString plain;
    QString html;
};

std::array<MailLine, 5> mailLines(const wEventi& w) {
    const QString start = w.txtDataIni->StringValue(), end = w.txtDataFin->StringValue();
    const QString title = w.txtTitolo->StringValue(), place = w.txtLuogo->text(), notes = w.txaNote->toPlainText();
    return {{{wEventi::kLblTitolo(), title, title},
             {wEventi::kLblDataOraIni(), start, start + ' ' + w.cboOraIni->currentText()},
             {wEventi::kLblDataOraFin(), end, end + ' ' + w.cboOraFin->currentText()},
             {wEventi::kLblLuogo(), place, place},
             {wEventi::kLblNote(), notes, notes}}};
}

// Typed text inside the HTML body reads as typed, never as markup, and its
// line ends break the line there as they do in the plain text.
QString htmlText(const QString& s) {
    QString html = s.toHtmlEscaped().replace(QLatin1Char('\''), QLatin1String("&#39;"));
    html.replace(QLatin1String("\r\n"), QLatin1String("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return html.replace(QLatin1Char('\n'), QLatin1String("<br>\n"));
}

QString plainBody(const std::array<MailLine, 5>& lines) {
    QString out;
    for (const MailLine& l : lines) out += l.label + ':' + l.plain + '\n';
    return out;
}

QString htmlBody(const std::array<MailLine, 5>& lines) {
    QString out = QStringLiteral("<html><body style='font-family: Courier New; font-size: 14px;'>\n");
    for (const MailLine& l : lines)
        out += QStringLiteral("<p>") + htmlText(l.label) + QStringLiteral(": <strong>") + htmlText(l.html) +
               QStringLiteral("</strong></p>\n");
    out += QStringLiteral("<p>&nbsp;</p>\n<p>&nbsp;</p>\n");
    out += wEventi::EventMailFooter() + '\n';
    out += QStringLiteral("</body></html>\n");
    return out;
}

bool holdsLineEnd(const QString& s) {
    for (QChar c : s)
        if (c.category() == QChar::Other_Control || c.category() == QChar::Separator_Line ||
            c.category() == QChar::Separator_Paragraph)
            return true;
    return false;
}

// Why the account cannot send, or nothing: a user with no account row reads
// as an account never tested.
QString accountRefusal(const MITTENTE& account) {
    if (!account.TestOK) {
        QString text = wEventi::kAccountError();
        const QString user = App::cSelUser ? App::cSelUser->Username : QString();
        return text.replace(QLatin1String("{user}"), user).replace(QRegularExpression(QStringLiteral("\r+")), " ");
    }
    if (account.UseAuth && account.Password.isEmpty() && !account.PasswordError.isEmpty())
        return wEventi::kMailPasswordNonLetta().arg(account.PasswordError);
    return {};
}

// A line end in an address could start a header or a command of its own.
QString addressRefusal(const QString& address) {
    if (address.isEmpty()) return wEventi::kMailSenzaIndirizzo();
    if (holdsLineEnd(address)) return wEventi::kMailIndirizzoACapo();
    return {};
}

}  // namespace

std::shared_ptr<orv::EmailMessage> wEventi::BuildEventMail(const QString& fromAddress, const QString& recipient) const {
    auto m = std::make_shared<orv::EmailMessage>();
    m->FromAddress = fromAddress;
    m->Subject = txtTitolo->StringValue();
    const auto lines = mailLines(*this);
    m->BodyPlainText = plainBody(lines);
    m->BodyHTML = htmlBody(lines);
    m->AddRecipient(recipient);
    return m;
}

void wEventi::SendEventMail(bool toUser) {
    const auto account = oUtenti.GetMittente(App::cSelUser->IdUtente);
    if (!account) return lblTest->setText(kMailAccountNonLetto());  // the store has shown why
    const QString recipient = (toUser ? account->Email : txtEmail->text()).trimmed();
    QString refusal = accountRefusal(*account);
    if (refusal.isEmpty()) refusal = addressRefusal(recipient);
    if (!refusal.isEmpty()) return lblTest->setText(refusal);
    LoadSender(*mySmtp, *account);
    mySmtp->MailMessage = BuildEventMail(account->Email, recipient);
    mailGoing_ = true;
    mySmtp->Send();
}

void wEventi::cmdSendEmail_Action() { SendEventMail(false); }

void wEventi::cmdSendEmailToUser_Action() { SendEventMail(true); }

// ---- The mail sender's reports

void wEventi::mySmtp_ConnectionEstablished(const QString& greeting) {
    lblTest->setText(QStringLiteral("Connection estabilished... ") + greeting);
}

void wEventi::mySmtp_SendProgress(int64_t bytesSent, int64_t bytesLeft) {
    (void)bytesSent, (void)bytesLeft;
    lblTest->setText(QStringLiteral("Sending email... "));
}

void wEventi::mySmtp_MessageSent(const std::shared_ptr<orv::EmailMessage>& mail) {
    (void)mail;
    lblTest->setText(QStringLiteral("Message sent."));
}

void wEventi::mySmtp_MailSent() {
    lblTest->setText(QStringLiteral("Email sent!"));
    endOfSend();
}

void wEventi::mySmtp_ServerError(int64_t code, const QString& message, const std::shared_ptr<orv::EmailMessage>& mail) {
    (void)mail;
    lblTest->setText(QStringLiteral("Server error: %1 - %2").arg(code).arg(message));
    endOfSend();
}

void wEventi::mySmtp_Error(int64_t code, const QString& message) {
    // A connection the server drops once the mail went changes nothing; one
    // dropped before that is a failed send and says so.
    if (code != 102 || !mySmtp->bMailSent) lblTest->setText(QStringLiteral("Error: %1 - %2").arg(code).arg(message));
    endOfSend();
}

void wEventi::endOfSend() {
    mailGoing_ = false;
    if (retiring_) deleteLater();
}
