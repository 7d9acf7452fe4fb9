#pragma once

// The long-lived windows and the data module, created in a fixed order: the
// splash first (it is the application's main form), then the main window,
// the data module (which opens the question bank before any window shows) and
// the other windows. An error while creating one, or while opening the bank,
// is shown in the standard error box and creation goes on with the next.
void createForms();
// Frees them again, the data module (and so the connection) last.
void destroyForms();
