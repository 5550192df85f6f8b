// Times a program's start-up as a user sees it: from exec to the moment its first top-level
// window is mapped on the X display, then ends the program. Prints the seconds.
//   start_timer PROGRAM [ARGUMENT...]
#include <X11/Xlib.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <span>
#include <vector>

namespace {

constexpr int kTimeoutMilliseconds = 30'000;

}  // namespace

int main(int argc, char** argv) {
    const std::span<char*> arguments(argv, static_cast<std::size_t>(argc));
    if (arguments.size() < 2) {
        std::fputs("usage: start_timer PROGRAM [ARGUMENT...]\n", stderr);
        return 2;
    }
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr) {
        std::fputs("start_timer: no X display\n", stderr);
        return 2;
    }
    // Top-level windows are children of the root: their mapping is reported here.
    XSelectInput(display, DefaultRootWindow(display), SubstructureNotifyMask);
    XSync(display, False);

    std::vector<char*> command(arguments.begin() + 1, arguments.end());
    command.push_back(nullptr);
    const auto start = std::chrono::steady_clock::now();
    const pid_t child = fork();
    if (child == 0) {
        execvp(command[0], command.data());
        _exit(127);
    }
    double seconds = -1;
    pollfd connection{ConnectionNumber(display), POLLIN, 0};
    while (seconds < 0) {
        while (XPending(display) > 0) {
            XEvent event;
            XNextEvent(display, &event);
            if (event.type == MapNotify && !event.xmap.override_redirect) {
                seconds =
                    std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
                break;
            }
        }
        if (seconds < 0 && poll(&connection, 1, kTimeoutMilliseconds) <= 0) {
            break;
        }
    }
    kill(child, SIGTERM);
    waitpid(child, nullptr, 0);
    XCloseDisplay(display);
    if (seconds < 0) {
        std::fputs("start_timer: no window was mapped\n", stderr);
        return 1;
    }
    std::printf("%.6f\n", seconds);
    return 0;
}
