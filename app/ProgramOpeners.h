#pragma once

// Hands the pets how to open the windows of the rooms above them: settings, shop, the tools window
// and its editors, and the statistics panel. The program does it at start; tests that open them
// through a pet do it too.
void installWindowOpeners();
