#pragma once
// The print dialog's choice and a QPrinter, in both directions. What one
// writes the other reads, so a choice made in the dialog reaches the printer
// the printout opens: printer or PDF file, paper, margins, orientation,
// copies and collation, page ranges and colour mode.
#include "platform/prompts.h"

class QPrintDialog;
class QPrinter;

namespace morv8::platform::qt {

// Sets up printer from choice. Fields left at their defaults (no paper, no
// margins, no ranges) keep the printer's own settings.
void ApplyPrinterChoice(const PrinterChoice& choice, QPrinter* printer);
// What printer is set up for.
PrinterChoice ReadPrinterChoice(const QPrinter& printer);

// Leaves in the print dialog only the choices a PrinterChoice carries: no
// current page or selection, no server-side page lists or odd/even sets, no
// reverse order or duplex, no pages per sheet, no printer-side job options.
// The printer properties dialog it opens is trimmed the same way, for as
// long as the print dialog lives.
void OfferOnlyHonouredChoices(QPrintDialog& dialog);

}  // namespace morv8::platform::qt
