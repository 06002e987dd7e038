#pragma once

namespace App {

// Once the event loop has ended and the settings are saved, the process ends within `ms` with `code`
// even when a library's teardown hangs (a media back end still starting on a pool thread the
// application object waits for): a process that lingers keeps the single-instance name, and the next
// start would hand over to it.
void endWithin(int ms, int code);

// How long the teardown may take: a sanitized build scans for leaks on the way out.
int exitDeadlineMs();

} // namespace App
