#pragma once
// The readers of outside input, as the fuzzers and the corpus replay feed
// them. Each takes any bytes and must neither crash nor hang.
#include <cstddef>
#include <cstdint>

// Calendar text: a recurrence rule, an iCalendar file, a JSON export.
void FuzzRRule(const uint8_t* data, size_t size);
void FuzzICS(const uint8_t* data, size_t size);
void FuzzJSON(const uint8_t* data, size_t size);

// The settings folder's files, written with the bytes and read as the
// program reads them: "Orvalen.ini", "Login.ini", "PrintSetting.ini".
void FuzzSettingsIni(const uint8_t* data, size_t size);
void FuzzLoginIni(const uint8_t* data, size_t size);
void FuzzPrintSetting(const uint8_t* data, size_t size);

// A picture file the user chooses or drops, and a picture's BLOB cell.
void FuzzPictureFile(const uint8_t* data, size_t size);
void FuzzPictureCell(const uint8_t* data, size_t size);

// An SMTP server's replies to the sender, from a peer on 127.0.0.1.
void FuzzSmtpReplies(const uint8_t* data, size_t size);
