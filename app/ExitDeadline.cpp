#include "app/ExitDeadline.h"

#include <chrono>
#include <cstring>
#include <thread>
#include <unistd.h>

namespace App {

void endWithin(int ms, int code)
{
    // By the deadline the application's objects may be half destroyed: the thread touches none of them.
    std::thread([ms, code] {
        std::this_thread::sleep_for(std::chrono::milliseconds(ms));
        static constexpr char Line[] = "mossbell: the program's teardown did not end in time; ending it\n";
        [[maybe_unused]] const ssize_t written = ::write(STDERR_FILENO, Line, std::strlen(Line));
        _exit(code);
    }).detach();
}

int exitDeadlineMs()
{
#if defined(__SANITIZE_ADDRESS__)
    return 120000;
#else
    return 10000;
#endif
}

} // namespace App
