#pragma once
// Puts the print window and the customer and supplier list previews behind
// the main window's print hooks.
void InstallPrinting();
