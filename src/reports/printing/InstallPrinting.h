#pragma once
// Puts the print window and the customer and supplier list previews behind
// the main window's print hooks; they print in the given fonts, which the
// application keeps for as long as it runs and the first report loads.
namespace orv {
class ReportFonts;
}

void InstallPrinting(const orv::ReportFonts& fonts);
