#pragma once
// A user's mail account copied into a window's mail sender, field by field.
struct MITTENTE;
class ZarnSmtp;

void LoadSender(ZarnSmtp& sender, const MITTENTE& account);
