#pragma once
// Puts the print window and the customer and supplier list previews behind
// the main window's print hooks; they print in the given fonts, which the
// application keeps for as long as it runs.
namespace orv {
class ReportFonts;
}

void InstallPrinting(const orv::ReportFonts& fonts);
