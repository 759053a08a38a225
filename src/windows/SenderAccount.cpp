/*
 * Overwrites nine settings of the mail sender, eight from the account and the timeout with a fixed
 * 30 seconds.
 */
#include "windows/SenderAccount.h"

#include "stores/UTENTI.h"
#include "zarnfields/ZarnSmtp.h"

void LoadSender(ZarnSmtp& s, const MITTENTE& a) {
    s.VisualizedName = a.NomeVisual;
    s.Email = a.Email;
    s.ServerSMTP = a.ServerSMTP;
    s.ServerPort = a.ServerPort;
    s.ServerConnectionMode = a.SSL;
    s.RequiredAuthentication = a.UseAuth;
    s.Username = a.Username;
    s.Password = a.Password;
    s.TimeOutSeconds = 30;
}
