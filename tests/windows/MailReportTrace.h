#pragma once
// Records a window's status label after each report of its mail sender,
// through the window's own handlers, and lets the sender trust the test
// server's certificate.
#include <QLabel>
#include <QStringList>

#include "SmtpServer.h"
#include "platform/Smtp.h"
#include "zarnfields/ZarnSmtp.h"

template <class Window>
void TraceMailReports(Window& w, QStringList& seen) {
    auto note = [&w, &seen] {
        if (seen.isEmpty() || seen.last() != w.lblTest->text()) seen << w.lblTest->text();
    };
    ZarnSmtp& s = *w.mySmtp;
    s.ConnectionEstablished = [&w, note](const QString& g) { w.mySmtp_ConnectionEstablished(g), note(); };
    s.SendProgress = [&w, note](int64_t a, int64_t b) { w.mySmtp_SendProgress(a, b), note(); };
    s.MessageSent = [&w, note](std::shared_ptr<orv::EmailMessage> m) { w.mySmtp_MessageSent(m), note(); };
    s.MailSent = [&w, note] { w.mySmtp_MailSent(), note(); };
    s.ServerError = [&w, note](int64_t c, const QString& t, std::shared_ptr<orv::EmailMessage> m) {
        w.mySmtp_ServerError(c, t, m), note();
    };
    s.Error = [&w, note](int64_t c, const QString& t) { w.mySmtp_Error(c, t), note(); };
    s.SmtpSSL().CAFile = SmtpServer::caFile();
}
